/*
 * Fills land-register tables with a few records and checks the texts that the page heads and
 * detail lines take from them: joined district names and category names of fixed width.
 */
#include <gtest/gtest.h>

#include <string>

#include "names.h"
#include "tables_fixture.h"  // the land-register tables of libs/landreg's tests

namespace {

using landreg_test::cku;

class Names : public landreg_test::Tables {};

// The text must not be longer than the width, as the unsigned difference would wrap.
std::string padded(std::string s, size_t width) { return s.append(width - s.size(), ' '); }

TEST_F(Names, DistrictNameOfAPage) {
  landreg_test::make_tables();
  CKU_STT();
  int32_t st = -1;
  for (const CKU_REC& r : {cku(1000, "中央町  "), cku(1002, "二丁目"), cku(3000, "西町"),
                           cku(4001, "北一")}) {
    CKU_PUT(r.code, &r, &st);
    ASSERT_EQ(st, 0);
  }
  struct Case {
    int32_t code;
    std::string want;
  };
  // Code 1002 joins the names of 1000 and 1002, without the spaces stored after the first. An
  // unknown code gives an empty text.
  const Case cases[] = {
      {1002, padded("中央町二丁目", 40)},
      {1000, padded("中央町", 40)},
      {3000, padded("西町", 40)},
      {4001, padded("北一", 40)},      // no district 4000: the sub name alone
      {3005, "西町"},                   // no district 3005: not padded
      {7000, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(disttotl::CKU_NAME_SET(c.code), c.want) << c.code;
}

TEST_F(Names, LandCategoryNameInTwentyColumns) {
  landreg_test::make_tables();
  CMK_STT();
  int32_t st = -1;
  CMK_REC r{};
  r.code = 1;
  qor::pstr_set(r.name, "宅地", 80);
  CMK_PUT(1, &r, &st);
  ASSERT_EQ(st, 0);
  r.code = 2;
  qor::pstr_set(r.name, "A山林山林山林山林山林", 80);  // a character over column 20
  CMK_PUT(2, &r, &st);
  ASSERT_EQ(st, 0);
  CMK_END();
  std::string name;
  disttotl::TIMO_NAM_GET(1, &name, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(name, padded("宅地", 20));
  disttotl::TIMO_NAM_GET(2, &name, &st);
  EXPECT_EQ(st, 0);
  // One byte and nine two-byte characters make 19. The tenth would reach 21, so it is dropped and
  // a space fills column 20.
  EXPECT_EQ(name, "A山林山林山林山林山 ");
  disttotl::TIMO_NAM_GET(9, &name, &st);
  EXPECT_NE(st, 0);
  // A category that is not found still gives a full-width blank beside its status.
  EXPECT_EQ(name, std::string(20, ' '));
}

}  // namespace

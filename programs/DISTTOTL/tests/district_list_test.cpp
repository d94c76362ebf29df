/*
 * Checks that district records are accepted only in unbroken order up to 2000, and that accuracy
 * class codes outside the named ones give blanks.
 */
#include <gtest/gtest.h>

#include <string>

#include "district_list.h"

namespace {

using disttotl::PutResult;

TEST(DistrictList, RecordsStoredWithoutGapsUpToTheLimit) {
  disttotl::DistrictList list;
  EXPECT_EQ(disttotl::SEKA_PNT_PUT(list, 1, 100, "東町"), PutResult::Stored);
  EXPECT_EQ(disttotl::SEKA_PNT_PUT(list, 2, 200, "西町"), PutResult::Stored);
  EXPECT_EQ(disttotl::SEKA_PNT_PUT(list, 4, 400, "北町"), PutResult::Refused);  // a gap
  EXPECT_EQ(disttotl::SEKA_PNT_PUT(list, 0, 1, "x"), PutResult::Refused);
  EXPECT_EQ(list.count, 2);
  EXPECT_EQ(list.entries[1].code, 200);
  EXPECT_EQ(list.entries[1].name, "西町");
  // Goes on at 3 because the refused record 4 left the count at 2. Codes 100 and 200 come a second
  // time here and are stored again.
  for (int32_t r = 3; r <= 2000; ++r)
    ASSERT_EQ(disttotl::SEKA_PNT_PUT(list, r, r, "n"), PutResult::Stored) << r;
  EXPECT_EQ(disttotl::SEKA_PNT_PUT(list, 2001, 1, "n"), PutResult::OverLimit);
  EXPECT_EQ(list.count, 2000);
  EXPECT_EQ(std::string(disttotl::kDistrictLimitMessage), "入力は最大２０００です");
}

TEST(DistrictList, AccuracyClassNames) {
  EXPECT_EQ(disttotl::GET_SEIDO_NM(1), "甲一");
  EXPECT_EQ(disttotl::GET_SEIDO_NM(6), "乙三");
  // Four spaces take the width of a name of two two-byte characters.
  EXPECT_EQ(disttotl::GET_SEIDO_NM(0), "    ");
  EXPECT_EQ(disttotl::GET_SEIDO_NM(7), "    ");
}

}  // namespace

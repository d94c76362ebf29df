// The entity-name services in a temporary entity database: the sort values
// of the position table from the names of its keys, point and parcel names
// on the screen and in printed lists.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "entity_fixture.h"
#include "form_fixture.h"
#include "qcore/record.h"
#include "y4listct/position.h"
#include "y4listct/screen.h"

namespace {

using namespace listct_test;

class EntityNames : public enttest::EntityStoreTest {
 protected:
  void SetUp() override {
    enttest::EntityStoreTest::SetUp();
    char name[41];
    for (int32_t n : {12, 30}) {
      std::snprintf(name, sizeof name, "%6d#P%d", int(n), int(n));
      file(1, 1, n, name);
    }
    file(4, 37, 1, "    12#A-1");
  }
};

TEST_F(EntityNames, SortValuesFromTheKeysNames) {
  auto table = std::make_unique<TBL_POS_TABLE>();
  TBL_POS_STT(table.get());
  for (int32_t key : {30, 12, 99}) TBL_POS_ADD(table.get(), key);
  TBL_POS_NAME_MAKE(edb, table.get(), 1);
  std::vector<int32_t> got;
  for (int32_t p = 1; p <= 3; ++p) {
    int32_t s1, s2, s3;
    TBL_POS_GET_CBN(table.get(), p, &s1, &s2, &s3);
    got.insert(got.end(), {TBL_POS_GET(table.get(), p), s1, s2});
  }
  // Key, number part, figure kind; a key with no point gives zeros.
  EXPECT_EQ(got, (std::vector<int32_t>{30, 30, 1, 12, 12, 1, 99, 0, 0}));
  TBL_POS_END(table.get());
}

TEST_F(EntityNames, PointsAndParcelsOnScreenAndInLists) {
  auto form = new_form();
  add_item(form.get(), {.kind = 'N', .title = "[NO   ]", .lo = 1});
  add_item(form.get(), {.kind = 'P', .width = 16, .title = "[POINT           ]", .lo = 1});
  add_item(form.get(), {.kind = 'F', .width = 16, .title = "[PARCEL          ]", .lo = 1});
  FORM_CLM_DEF(form.get(), 2);
  ITEM_VALUES v;
  IBUFF_CLR(form.get(), &v);
  qor::st_i32(v.slots[1], 12);
  qor::st_i32(v.slots[2], 12);
  uint8_t line[81];
  qor::pstr_set(line, std::string(60, '.'), 80);
  MAKE_MSG(edb, form.get(), &v, line, 1, 2);
  MAKE_MSG_LST(edb, form.get(), &v, line, 30, 3);
  EXPECT_EQ(str(line), "." + std::string("   12:P12       ") + std::string(13, '.') +
                           "   12:A-1" + std::string(13, ' ') + std::string(8, '.'));
  qor::pstr_set(line, std::string(30, '.'), 80);
  MAKE_MSG_LST(edb, form.get(), &v, line, 1, 2);
  EXPECT_EQ(str(line), ".P12" + std::string(19, ' ') + std::string(7, '.'));
  // The unset number writes nothing.
  qor::st_i32(v.slots[2], 0);
  qor::pstr_set(line, std::string(30, '.'), 80);
  MAKE_MSG_LST(edb, form.get(), &v, line, 1, 3);
  EXPECT_EQ(str(line), std::string(30, '.'));
}

}  // namespace

// The list input control over a keyed table with a position whose record
// is gone: the line shows its key with unset values, and a delete that
// takes it removes the position without a complaint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form_fixture.h"
#include "keyed_fixture.h"
#include "qcore/record.h"
#include "y4conlib/console.h"
#include "y4listct/control.h"
#include "y4listct/keyed.h"
#include "y4listct/position.h"
#include "y4listct/screen.h"

namespace {

using namespace listct_test;

class ListControl : public SheetFolder {};

TEST_F(ListControl, MissingRecordsShowTheirKeyAndDeleteCleanly) {
  qor::con::reset();
  auto form = new_form();
  add_item(form.get(), {.kind = 'N', .width = 5, .title = "No     ", .lo = 1});
  add_item(form.get(), {.kind = 'N', .width = 5, .title = "Value                                          ",
                        .unset = -1});
  add_item(form.get(), {.kind = 'C', .width = 8, .title = "Note      "});
  FORM_FILE_NAME_PUT(form.get(), qor::PStr("CTL.DBF").raw());
  auto table = std::make_unique<RDB_ACS_BLOCK>();
  ASSERT_EQ(RDB_ACS_STT(table.get(), form.get()), 0);
  TBL_POS_TABLE positions{};
  TBL_POS_STT(&positions);
  for (int32_t key = 1; key <= 5; ++key) {
    ITEM_VALUES v;
    IBUFF_CLR(form.get(), &v);
    qor::st_i32(v.slots[0], key);
    qor::st_i32(v.slots[1], 100 + key);
    bool added = false;
    ASSERT_EQ(RDB_ACS_DEF(table.get(), form.get(), key, &v, &added), 0);
    TBL_POS_ADD(&positions, key);
  }
  TBL_POS_ADD(&positions, 9);  // no record has it

  // Delete selection; key 9 (line 8) and key 2 (line 4) picked and
  // confirmed; the script then runs out, which ends the screen.
  qor::con::use_script("snapshot\nclick 0 5\nclick 8 3\nclick 4 3\nkey 5\nkey 5\n");
  LIST_SCREEN screen{};
  int32_t result = -1;
  INP_CTL(qor::PStr("LIST").raw(), nullptr, &positions, table.get(), form.get(), &screen, 0, 1,
          &result);
  EXPECT_EQ(result, 0);

  const std::vector<std::string> shots = qor::con::snapshots();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NE(shots[0].find("|     5    105"), std::string::npos) << shots[0];
  EXPECT_NE(shots[0].find("|     9       "), std::string::npos) << shots[0];

  std::vector<int32_t> keys;
  for (int32_t p = 1; p <= TBL_POS_MAX_GET(&positions); ++p) keys.push_back(TBL_POS_GET(&positions, p));
  EXPECT_EQ(keys, (std::vector<int32_t>{1, 3, 4, 5}));
  // No message window (it flushes the keys when it opens).
  for (const std::string& line : qor::con::call_log())
    EXPECT_EQ(line.rfind("KEY_FLUSH", 0), std::string::npos) << line;
  ITEM_VALUES v;
  int32_t rc = 0;
  RDB_ACS_GET(table.get(), form.get(), 2, &v, &rc);
  EXPECT_EQ(rc, LISTCT_NO_KEY);
  TBL_POS_END(&positions);
  RDB_ACS_END(table.get());
}

}  // namespace

// The list screen of the table types: twelve types of kind 13 in the list
// file, paged ten at a time, against golden snapshots; cancel answers 0
// and a row answers its list number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "areatabl.h"
#include "qcore/text.h"
#include "qortest/golden.h"
#include "qortest/tempdir.h"
#include "seikaset/seikaset.h"
#include "y4conlib/console.h"

namespace {

class ListScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    qor::con::reset();
    ASSERT_EQ(STT_QSEK(), 0);
    // Types 12 down to 1, so that the screen sorts them; type 7 is named
    // ABC and type 3 has a name of 17 characters.
    for (int no = 12; no >= 1; --no) {
      QSEK_ENTRY e{};
      std::string name = no == 7 ? "ABC" : no == 3 ? "ABCDEFGHIJKLMNOPQ" : "TYPE" + std::to_string(no);
      qor::pstr_set(e.qsek_name, name.substr(0, 16), 16);
      e.qsek_kind = 13;
      int32_t st = 1;
      PUT_QSEK_1DATA(no, &e, &st);
      ASSERT_EQ(st, 0);
    }
  }
  void TearDown() override {
    END_QSEK();
    qor::con::reset();
  }
  qortest::TempWorkspace ws_;
};

TEST_F(ListScreen, PagesOfTenAndTheChosenNumber) {
  qor::con::use_script(
      "snapshot first\n"
      "click 11 3\n"
      "click 11 3\n"
      "snapshot down2\n"
      "click 0 3\n"
      "click 0 3\n"
      "click 11 20\n"
      "snapshot pagedown\n"
      "click 2 3\n");
  EXPECT_EQ(areatabl::GET_QSEK_ICHIRAN('I', 'Z'), 11);
  const std::vector<std::string> shots = qor::con::snapshots();
  ASSERT_EQ(shots.size(), 3u);
  const std::string dir = std::string(AREATABL_GOLDEN);
  qortest::expect_golden_file(dir + "/list_first.txt", shots[0]);
  qortest::expect_golden_file(dir + "/list_down2.txt", shots[1]);
  qortest::expect_golden_file(dir + "/list_pagedown.txt", shots[2]);
}

TEST_F(ListScreen, CancelAndAGroupWithoutTables) {
  qor::con::use_script("key 7\n");
  EXPECT_EQ(areatabl::GET_QSEK_ICHIRAN('I', 'Z'), 0);
  qor::con::use_script("click 1 3\nkey 5\n");
  EXPECT_EQ(areatabl::GET_QSEK_ICHIRAN('Q', 'S'), 0);  // no row to choose
}

}  // namespace

// The attribute check list against a recording sheet server: the plain
// list with a record that is gone, and the list of undetermined-boundary
// parcels across a page break, after which the caller's positions are
// back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "check_list_module.h"
#include "form_fixture.h"
#include "keyed_fixture.h"
#include "qcore/record.h"
#include "qcore/run_log.h"
#include "sheet_recorder.h"
#include "y4appkit/outmode.h"
#include "y4conlib/console.h"
#include "y4listct/keyed.h"
#include "y4listct/parcels.h"
#include "y4listct/position.h"
#include "y4listct/screen.h"

namespace {

using namespace listct_test;

class CheckList : public SheetFolder {
 protected:
  void SetUp() override {
    SheetFolder::SetUp();
    rec = sheettest::serve(&link);
    qor::con::reset();
    form = new_form();
    add_item(form.get(), {.kind = 'N', .width = 5, .title = "No     ", .lo = 1});
    add_item(form.get(), {.kind = 'N', .width = 5, .title = "A      ", .unset = -1});
    add_item(form.get(), {.kind = 'N', .width = 5, .title = "B      "});
    add_item(form.get(), {.kind = 'N', .width = 5, .title = "Parent ", .displayed = false});
    FORM_FILE_NAME_PUT(form.get(), qor::PStr("CHK.DBF").raw());
    access = std::make_unique<RDB_ACS_BLOCK>();
    ASSERT_EQ(RDB_ACS_STT(access.get(), form.get()), 0);
    TBL_POS_STT(&positions);
  }
  void TearDown() override {
    TBL_POS_END(&positions);
    RDB_ACS_END(access.get());
    SDBM_UNLNK(&link);
    nubex::unregister_server(shtdbmgr::kServerName);
    SheetFolder::TearDown();
  }
  void put(int32_t key, int32_t a, int32_t parent) {
    ITEM_VALUES v;
    IBUFF_CLR(form.get(), &v);
    qor::st_i32(v.slots[0], key);
    qor::st_i32(v.slots[1], a);
    MCBN_IBUFF_OUT(parent, &v);
    bool added = false;
    ASSERT_EQ(RDB_ACS_DEF(access.get(), form.get(), key, &v, &added), 0);
  }
  std::string line(int record) { return rec->line(2, record); }

  TCB link{};
  std::shared_ptr<sheettest::Recorder> rec;
  std::unique_ptr<FORM_TABLE> form;
  std::unique_ptr<RDB_ACS_BLOCK> access;
  TBL_POS_TABLE positions{};
};

TEST_F(CheckList, PlainListPrintsEveryPositionAndAGoneRecordAsUnset) {
  put(1, 10, 0);
  put(2, 20, 0);
  for (int32_t key : {2, 9, 1}) TBL_POS_ADD(&positions, key);  // 9: no record
  PUT_OM_SENSE(1);
  LIST_SCREEN screen{};
  screen.button_set = 0;
  screen.sheet_selector = 1;
  y4listct::GET_CHKLIST(nullptr, form.get(), &screen, access.get(), &positions);
  EXPECT_NE(line(1).find(cp(u8"属性チェックリスト")), std::string::npos) << line(1);
  EXPECT_EQ(line(2), "No     A      B      ");
  EXPECT_EQ(line(3), "     2     20        ");
  EXPECT_EQ(line(4), "     9               ");  // unset values
  EXPECT_EQ(line(5), "     1     10        ");
  EXPECT_EQ(line(6), "<none>");
  int32_t sense = 0;
  GET_OM_SENSE(&sense);
  EXPECT_EQ(sense, 1);  // given back
}

TEST_F(CheckList, MadeOnlyWhenAskedAndInsideTheOutputBracket) {
  put(1, 10, 0);
  TBL_POS_ADD(&positions, 1);
  LIST_SCREEN screen{};
  screen.sheet_selector = 1;
  qor::con::use_script("key 7\nkey 5\n");
  y4listct::CHK_LIST(nullptr, form.get(), &screen, access.get(), &positions);
  EXPECT_EQ(line(3), "<none>");  // declined
  EXPECT_FALSE(std::filesystem::exists(qor::run_log_path("y4cdclep.log")));
  y4listct::CHK_LIST(nullptr, form.get(), &screen, access.get(), &positions);
  EXPECT_EQ(line(3), "     1     10        ");
  std::ifstream log(qor::run_log_path("y4cdclep.log"));
  std::string all((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all.substr(0, 16), "EPCDMVOKAPSTART\n") << all;
  EXPECT_NE(all.find("EPCDMVOKAPEND\n"), std::string::npos) << all;
}

TEST_F(CheckList, ParcelListFillsTheParcelColumnOnFirstRowsAndAfterAPageBreak) {
  // Parcel 7: components 1..45, parcel 9: 46; key 47 without a parent.
  for (int32_t key = 1; key <= 45; ++key) put(key, key, 7);
  put(46, 46, 9);
  put(47, 47, 0);
  for (int32_t key : {5, 3}) TBL_POS_ADD(&positions, key);
  LIST_SCREEN screen{};
  screen.button_set = 2;
  screen.sheet_selector = 0;  // 44 lines a page
  y4listct::GET_CHKLIST(nullptr, form.get(), &screen, access.get(), &positions);
  // 44 lines a page: the title block and components 1..42, then the title
  // block again with the parcel column filled on the first row after it;
  // an empty line between parcels; no parcel 0.
  EXPECT_EQ(line(2), "Parent No     A      B      ");
  EXPECT_EQ(line(3), "     7      1      1        ");
  EXPECT_EQ(line(4), "            2      2        ");
  EXPECT_EQ(line(44), "           42     42        ");
  EXPECT_NE(line(45).find(cp(u8"属性チェックリスト")), std::string::npos) << line(45);
  EXPECT_EQ(line(46), "Parent No     A      B      ");
  EXPECT_EQ(line(47), "     7     43     43        ");
  EXPECT_EQ(line(48), "           44     44        ");
  EXPECT_EQ(line(50), "");
  EXPECT_EQ(line(51), "     9     46     46        ");
  EXPECT_EQ(line(52), "<none>");
  // The caller's positions again.
  ASSERT_EQ(TBL_POS_MAX_GET(&positions), 2);
  EXPECT_EQ(TBL_POS_GET(&positions, 1), 5);
  EXPECT_EQ(TBL_POS_GET(&positions, 2), 3);
}

}  // namespace

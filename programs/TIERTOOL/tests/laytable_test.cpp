// The layer table dialogue and its windows run in process on a drawing
// file opened as the command's drawing, with scripted console sessions:
// layouts (golden snapshots), scrolling, sorting, number and range input,
// the display-item word kept between runs, the information window and the
// printed layer list.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "command_session.h"
#include "console_support.h"
#include "drawfix/drawfix.h"
#include "dsp_srv.h"
#include "framework/framework.h"
#include "laybuff.h"
#include "laydlg.h"
#include "laytable.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "tiertool.h"
#include "y4conlib/console.h"
#include "y4dbcal/layerdata.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/y4nubexd.h"
#include "y4tqdap/y4tqdap.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kDrawing = "B:\\LAYERS.DRW";

// A script line of the sources in UTF-8.
std::string u8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Layers 1 to `count`: names "層n", groups 1 and 2 in turn (group 1 named,
// group 2 not), scales 1/500 by 1/250 and a rotation on layer 2; the
// current layer `current`; a line (0,0)-(10,0) on layer 3.
void make_drawing(int16_t count, int16_t current = 1) {
  fs::create_directories(qor::host_path("B:\\").path);
  fs::remove(qor::host_path(kDrawing).path);
  {
    drawfix::Builder b(kDrawing);
    ASSERT_TRUE(b.ok());
    db_element_ex line = drawfix::line_rec(0, 0, 10, 0);
    line.layno = 3;
    b.add(line);
    b.close();
  }
  uint8_t cb[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(cb, kDrawing), 0);
  for (int16_t i = 1; i <= count; ++i) {
    LAYTRNS t{0, 0, 4, 2, i == 2 ? M_PI / 2 : 0.0, 1, 1, 0, 0};
    const std::string name = "層" + std::to_string(i);
    DEF_LAYER_EX(cb, i, name.c_str(), 1, int16_t(1 + (i + 1) % 2), i == 3 ? 1 : 0, &t, int16_t(i));
  }
  SET_GNAME_EX(cb, 1, "道路");
  uint8_t v[2];
  qor::st_i16(v, current);
  PUT_MODE_INF(cb, 512, v, 2);
  DB_CLOSE(cb);
}

class LayTable : public ::testing::Test {
 protected:
  void SetUp() override {
    qor::con::reset();
    const uint16_t none = 0;  // as if the command had never run
    CDI_SAVE(1, &none);
  }
  void TearDown() override {
    DB_CLOSE(tiertool::cmcb.dbcb);
    qor::con::reset();
  }

  // The drawing as the command's own; then one showing of the table with
  // the script, as the layer selection makes it. Answers the work layer.
  int32_t show(const std::string& script, bool* cancel = nullptr) {
    DB_CLOSE(tiertool::cmcb.dbcb);
    EXPECT_EQ(DB_OPEN_LONG(tiertool::cmcb.dbcb, kDrawing), 0);
    qor::con::use_script(script);
    tiertool::INIT();
    INIT_SUB("********");
    int32_t layno = -5;
    bool c = false;
    INPUT_WORK(tiertool::COMDBCB, &layno, &c);
    states_.clear();
    for (int32_t l = 0; l < 20; ++l) states_.push_back(LAY_EXIST(l) ? WHAT_IS_LAY_STATE(l) : 0);
    order_.clear();
    for (int32_t i = 1; i <= tiertool::MAX_LAY_COUNT; ++i) order_.push_back(LAYCOUNT_TO_LAYNO(i));
    FINISH_SUB(layno, c);
    tiertool::FINISH(layno, c);
    if (cancel) *cancel = c;
    return layno;
  }

  // Layers marked after the last showing.
  std::vector<int32_t> marked() const {
    std::vector<int32_t> out;
    for (size_t l = 0; l < states_.size(); ++l)
      if (states_[l] == tiertool::WORK_OBJ_LAY) out.push_back(int32_t(l));
    return out;
  }

  static std::vector<std::string> errors() {
    std::vector<std::string> out;
    for (auto& l : qor::con::call_log())
      if (l.rfind("ERROR_DISP", 0) == 0) out.push_back(l.substr(l.rfind(' ') + 1));
    return out;
  }

  static uint16_t saved_word() {
    uint16_t w = 0;
    CDI_LOAD(&w, 2);
    return w;
  }

  qortest::TempWorkspace ws;
  std::vector<int16_t> states_;
  std::vector<int32_t> order_;
};

TEST_F(LayTable, ThreeEntriesSmallLayout) {
  make_drawing(2);
  show("snapshot three\nkey 8\n");
  contest::expect_golden("laytable_3.txt", qor::con::snapshots().at(0));
}

// 11 entries in the large layout: ten lines, the page keys, the group and
// note columns, then the scale column, a page down and a line down.
TEST_F(LayTable, ElevenEntriesLargeLayoutAndScrolling) {
  make_drawing(10, 2);
  show("key -999\nsnapshot large\nkey -404\nkey 11\nsnapshot scale_page_down\nkey 3\nkey 3\nsnapshot end\n"
       "key 8\n");
  std::string all;
  for (auto& s : qor::con::snapshots()) all += s + "\n";
  contest::expect_golden("laytable_11.txt", all);
}

TEST_F(LayTable, FirstRunSavesTheDisplayItemBits) {
  make_drawing(2);
  bool cancel = true;
  show("key 8\n", &cancel);
  EXPECT_FALSE(cancel);
  EXPECT_EQ(saved_word(), (1u << 2) | (1u << 3) | (1u << 6) | (1u << 7));
  // Key 7 ends with cancel; the word is kept the same.
  show("key 7\n", &cancel);
  EXPECT_TRUE(cancel);
  EXPECT_EQ(saved_word(), (1u << 2) | (1u << 3) | (1u << 6) | (1u << 7));
}

TEST_F(LayTable, HeadingFlipsTheOrderAndAnotherHeadingSortsAscending) {
  make_drawing(3);
  show("click 0 4\nsnapshot\nkey 8\n");
  EXPECT_EQ(order_, (std::vector<int32_t>{0, 3, 2, 1}));
  auto snaps = qor::con::snapshots();
  ASSERT_EQ(snaps.size(), 1u);
  EXPECT_NE(snaps[0].find(u8(u8"層No▼     層名称  ")), std::string::npos) << snaps[0];
  // The order is kept for the next run; the name heading sorts ascending.
  EXPECT_EQ(saved_word() & 0x78, 1u << 3);
  show("click 0 15\nsnapshot\nkey 8\n");
  EXPECT_EQ(order_, (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_NE(qor::con::snapshots().back().find(u8(u8"層No       層名称▲")), std::string::npos);
  EXPECT_EQ(saved_word() & 0x78, (1u << 4) | (1u << 6));
}

TEST_F(LayTable, NumbersMarkLayersAndEndTheInput) {
  make_drawing(5, 3);
  struct Case {
    const char* name;
    std::string script;
    int32_t work;
    std::vector<int32_t> marked;
    std::vector<std::string> errors;
  } cases[] = {
      {"typed numbers toggle", "type 2\ntype 4\ntype 2\nkey 8\n", 2, {4}, {}},
      // The field takes three digits: 1000 is refused there.
      {"1000 and a missing layer refused", "type 1000\ntype 9\ntype 999\ntype 5\nkey 8\n", 5, {5},
       {"231", "231"}},
      {"0 ends with work layer 0", "type 0\nkey 8\n", 0, {0}, {}},
      {"next and previous from the current layer", "key 29\nkey 30\nkey 30\nkey 8\n", 2, {2, 3, 4}, {}},
      {"a picked element's layer", "pick 5 0 0.5\nkey 8\n", 3, {3}, {}},
      {"a picked element starts a range", u8(u8"click 9 8\npick 5 0 0.5\ntype 5\nkey 8\n"), 3, {3, 4, 5}, {}},
      {"a pick on nothing", "pick 50 50 0.5\ntype 4\nkey 8\n", 4, {4}, {}},
      {"a line of the table", "click 4 10\nkey 8\n", 3, {2}, {}},
      {"mark all", u8(u8"popup \"全てのデータに\"\nkey 8\n"), 3, {0, 1, 2, 3, 4, 5}, {}},
      {"mark all then clear all in one showing",
       u8(u8"popup \"全てのデータに\"\npopup 3\ntype 4\nkey 8\n"), 4, {4}, {}},
      {"range end before start", u8(u8"popup \"画面内の範囲で\"\ntype 5\ntype 3\nkey 8\n"), 3, {3, 4, 5}, {}},
      {"range start then end", u8(u8"popup \"画面内の範囲で\"\ntype 3\ntype 5\nkey 8\n"), 3, {3, 4, 5}, {}},
      {"range of a line and a number", u8(u8"click 9 8\nclick 3 4\ntype 2\nkey 8\n"), 3, {1, 2}, {}},
  };
  for (const Case& c : cases) {
    qor::con::reset();
    const int32_t work = show(c.script);
    EXPECT_EQ(work, c.work) << c.name;
    EXPECT_EQ(marked(), c.marked) << c.name;
    EXPECT_EQ(errors(), c.errors) << c.name;
  }
}

TEST_F(LayTable, InformationWindowOfALayer) {
  make_drawing(3);
  DB_CLOSE(tiertool::cmcb.dbcb);
  ASSERT_EQ(DB_OPEN_LONG(tiertool::cmcb.dbcb, kDrawing), 0);
  qor::con::use_script("snapshot layer2\nkey 8\nsnapshot layer0\nkey 5\n");
  DSP_LAYER_INFO(tiertool::cmcb.dbcb, 2);
  DSP_LAYER_INFO(tiertool::cmcb.dbcb, 0);
  std::string all;
  for (auto& s : qor::con::snapshots()) all += s + "\n";
  contest::expect_golden("layer_info.txt", all);
}

// With list files 1 and 2 in folder 0 the list goes to the third, which
// the print system has copied and which is gone afterwards.
TEST_F(LayTable, PrintedListIsHandedOverThenDeleted) {
  make_drawing(7);
  const fs::path folder0 = qor::host_path(qor::dirs::folder(0)).path;
  qortest::write_file(folder0 / "work1.TXT", "one");
  qortest::write_file(folder0 / "work2.txt", "two");
  show("type 7\npopup 4\nkey 8\nkey 8\n");
  EXPECT_FALSE(fs::exists(folder0 / "work3.txt"));
  EXPECT_EQ(qortest::read_file(folder0 / "work1.TXT"), "one");
  std::vector<std::string> jobs;
  for (auto& e : fs::directory_iterator(qor::Workspace::run_dir() / y4tqdap::kSpoolFolder))
    jobs.push_back(qortest::read_file(e.path()));
  ASSERT_EQ(jobs.size(), 1u);
  const std::string text = qor::cp932_to_utf8(jobs[0]);
  EXPECT_EQ(text.substr(0, text.find("\r\n")), u8(u8"層NO    表示  層名称              ｸﾞﾙｰﾌﾟ  備考"));
  auto pad = [](std::string s, size_t n) { return s + std::string(n - s.size(), ' '); };
  const std::string seven = qor::cp932_to_utf8("00007   ON    " + pad("層7", 22) + " 01    " + pad("層7", 27) + "  \r\n");
  EXPECT_NE(text.find(seven), std::string::npos) << text;
  EXPECT_NE(text.find(u8(u8"00001   OFF   層1")), std::string::npos);
  EXPECT_EQ(text.find("00000"), std::string::npos);  // the auxiliary layer is not listed
}

// A hand-over the print system refuses is reported with its number; the
// list file is deleted all the same.
TEST_F(LayTable, RefusedPrintIsReportedAndTheFileDeleted) {
  make_drawing(2);
  const fs::path folder0 = qor::host_path(qor::dirs::folder(0)).path;
  fs::create_directories(qor::Workspace::run_dir());
  qortest::write_file(qor::Workspace::run_dir() / y4tqdap::kSpoolFolder, "not a folder");
  show("popup 4\nkey 8\nsnapshot\nkey 5\nkey 8\n");
  EXPECT_FALSE(fs::exists(folder0 / "work1.TXT"));
  const auto snaps = qor::con::snapshots();
  ASSERT_EQ(snaps.size(), 1u);
  // 37 bytes: a window of 38 columns.
  EXPECT_NE(snaps[0].find(u8(u8"window #3 38x2\ncursor 1,16 colour -1 attribute 0\n"
                             "|出力中にエラーが発生しました Error[2] |\n|確認してください")),
            std::string::npos)
      << snaps[0];
}

TEST_F(LayTable, SortPopupChoosesNameDescending) {
  make_drawing(3);
  show(u8(u8"key -204\nsnapshot\nkey -111\nkey -201\nkey 8\nkey 8\n"));
  EXPECT_EQ(order_, (std::vector<int32_t>{0, 3, 2, 1}));
  contest::expect_golden("sort_popup.txt", qor::con::snapshots().at(0));
}

// In the delete operation layer 1 cannot be marked: typed or as a line it
// gives console error 202, and mark all leaves it out.
TEST_F(LayTable, LayerOneIsNotMarkedInDelete) {
  contest::fresh_drawing(kDrawing);
  make_drawing(3);
  contest::lend_drawing(kDrawing);
  qor::con::use_script(u8(u8"type 3\ntype 1\nclick 3 10\npopup \"全てのデータに\"\nsnapshot\nkey 7\nkey 7\n"));
  COMMAND();
  CANCELAF();
  DB_CLOSE(DBCB);
  EXPECT_EQ(errors(), (std::vector<std::string>{"202", "202"}));
  const auto snaps = qor::con::snapshots();
  ASSERT_EQ(snaps.size(), 1u);
  for (const char8_t* line : {u8"|<F3A0>  0: ", u8"|□  1: ", u8"|<F3A0>  2: ", u8"|<F3A0>  3: "})
    EXPECT_NE(snaps[0].find(u8(line)), std::string::npos) << u8(line) << "\n" << snaps[0];
  contest::end_lent_drawing();
}

}  // namespace

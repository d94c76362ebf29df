// The layer-number change run in process on the host's drawing (lent
// through the drawing-database server registered here) with scripted
// console sessions: the main paths, the edge cases of the change, step
// undo, the edit block and the window.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "command_session.h"
#include "console_support.h"
#include "drawfix/drawfix.h"
#include "framework/framework.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "tierreno.h"
#include "y4conlib/console.h"
#include "y4dbcal/call_log.h"
#include "y4dbcal/server.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/nubex.h"
#include "y4windca/y4windca.h"

namespace {

constexpr const char* kDrawing = "B:\\HOST.DRW";

// Element numbers of the fixture drawing.
enum : int32_t {
  kLine = 1,    // (0,0)-(10,0): the picked line
  kArea1 = 2,   // three elements inside (95,95)-(115,115)
  kArea2 = 3,
  kArea3 = 4,
  kFar = 5,     // (200,0)-(210,0): never chosen
  kMember = 6,  // (300,0)-(310,0): a line in the set
  kBlock = 7,   // set members that stay: a block and a pause
  kPause = 8,
  kInsert = 9,  // an insert of kind 3 in the set
  kCross = 10,  // (8,-5)-(8,5): crosses the picked line, found first at 8,0
  kSetEl = 11,  // the set of 6 .. 9
};

// A bare element of a kind without geometry: kind, layer 1, view field 0,
// pen 1, then `tail` (an insert's kind) and zeros.
std::vector<uint8_t> bare(int16_t kind, int16_t tail = 0) {
  std::vector<uint8_t> b(40, 0);
  qor::st_i16(b.data(), kind);
  qor::st_i16(b.data() + 2, 1);
  qor::st_i16(b.data() + 6, 1);
  qor::st_i16(b.data() + 8, tail);
  return b;
}

// A script line of the sources in UTF-8 (the sources compile to code page
// 932, the console reads scripts as UTF-8).
std::string u8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

int16_t layer_of(const drawfix::Elements& e, int32_t id) {
  auto it = e.find(id);
  return it == e.end() || it->second.size() < 4 ? -1 : qor::ld_i16(it->second.data() + 2);
}

class Tierreno : public ::testing::Test {
 protected:
  void SetUp() override {
    contest::fresh_drawing(kDrawing);
    {
      drawfix::Builder b(kDrawing);
      ASSERT_TRUE(b.ok());
      uint8_t v[2];
      qor::st_i16(v, 1);
      put_mode_inf(&b.cb(), 512, v, 2);  // current layer 1, line mode 0
      ASSERT_EQ(b.line(0, 0, 10, 0), kLine);
      b.line(100, 100, 110, 100);
      b.line(100, 105, 110, 105);
      b.circle(105, 110, 2);
      ASSERT_EQ(b.line(200, 0, 210, 0), kFar);
      b.line(300, 0, 310, 0);
      auto block = bare(28), pause = bare(22), insert = bare(25, 3);
      b.raw(block.data(), block.size());
      b.raw(pause.data(), pause.size());
      ASSERT_EQ(b.raw(insert.data(), insert.size()), kInsert);
      ASSERT_EQ(b.line(8, -5, 8, 5), kCross);
      b.close();
    }
    {
      uint8_t dbcb[kDbcalDbcbSize] = {};
      ASSERT_EQ(DB_OPEN_LONG(dbcb, kDrawing), 0);
      uint8_t trans[72] = {};
      for (int16_t layer : {1, 5}) DEF_LAYER(dbcb, layer, qor::PStr("L").raw(), 1, 1, trans);
      ASSERT_EQ(DB_PRMSET_MAKE(dbcb, 0, qor::PStr("GRP").raw(), 0, kMember, kInsert, 0), 0);
      DB_CLOSE(dbcb);
    }
    start_ = drawfix::read_elements(kDrawing);
    start_view_ = mode(514);
    ASSERT_EQ(insert_kind(), 3);
    ASSERT_EQ(layer_of(start_, kSetEl), 0);  // the set itself is on no layer
    contest::lend_drawing(kDrawing);
  }
  void TearDown() override {
    contest::end_lent_drawing();
  }

  // One run of the command as the task start-up makes it: COMMAND, then
  // CANCELAF. Answers the drawing's elements afterwards.
  drawfix::Elements run(const std::string& script) {
    qor::con::reset();
    qor::con::use_script(script);  // UTF-8
    tierreno::exec_flg = false;
    COMMAND();
    CANCELAF();
    DB_CLOSE(DBCB);  // the start-up's open of the drawing
    return drawfix::read_elements(kDrawing);
  }

  int16_t mode(int16_t at) {
    dfa_dbcb cb{};
    int16_t v = -1;
    if (db_open_ex(&cb, kDrawing, 0, 0) == 0) {
      uint8_t b[2] = {};
      get_mode_inf(&cb, at, b, 2);
      v = qor::ld_i16(b);
      db_close(&cb);
    }
    return v;
  }

  // The insert's kind as the interface's element record gives it.
  int16_t insert_kind() {
    uint8_t dbcb[kDbcalDbcbSize] = {};
    if (DB_OPEN_LONG(dbcb, kDrawing) != 0) return -1;
    DBCAL_ELEMENT rec{};
    DB_SEEK(dbcb, kInsert);
    DB_READ_EX2(dbcb, &rec);
    DB_CLOSE(dbcb);
    return qor::ld_i16(reinterpret_cast<uint8_t*>(&rec) + 8);
  }

  // Lines of the console's call log that hold `what`.
  static std::vector<std::string> logged(const std::string& what) {
    std::vector<std::string> out;
    for (auto& l : qor::con::call_log())
      if (l.find(what) != std::string::npos) out.push_back(l);
    return out;
  }

  qortest::TempWorkspace ws;
  drawfix::Elements start_;
  int16_t start_view_ = -1;
};

// Layer 5 typed, a line picked, an area over three elements, code 30, and
// the end: the elements are on layer 5 and so is the current layer.
const std::string kMainSession = u8(
    u8"key up\n"
    "type 5\n"
    "pick 5 0 0.5\n"
    u8"popup \"範囲指定\"\n"
    u8"pick 95 95\n"
    u8"pick 115 115\n"
    u8"key 30\n");

TEST_F(Tierreno, EndWithEightMovesAndMakesTheLayerCurrent) {
  y4windca::call_log_on();
  auto e = run(kMainSession + "key 8\n");
  y4windca::call_log_off();
  EXPECT_EQ(y4windca::call_log(), std::vector<std::string>{"MODE_DSP_REFRESH"});
  for (int32_t id : {kLine, kArea1, kArea2, kArea3}) EXPECT_EQ(layer_of(e, id), 5) << id;
  EXPECT_EQ(layer_of(e, kFar), 1);
  EXPECT_EQ(mode(512), 5);
  EXPECT_EQ(mode(514), 5);  // the current view follows
  EXPECT_EQ(mode(4), 0);
}

TEST_F(Tierreno, CancelKeepsTheMovesButNotTheCurrentLayer) {
  y4windca::call_log_on();
  auto e = run(kMainSession + "key 7\n");
  y4windca::call_log_off();
  EXPECT_TRUE(y4windca::call_log().empty());  // no mode display refresh
  for (int32_t id : {kLine, kArea1, kArea2, kArea3}) EXPECT_EQ(layer_of(e, id), 5) << id;
  EXPECT_EQ(mode(512), 1);
  EXPECT_EQ(mode(514), start_view_);
}

TEST_F(Tierreno, ScenariosOfTheChange) {
  struct Case {
    const char* name;
    const char* script;
    std::map<int32_t, int16_t> layers;  // element -> layer afterwards
    int16_t current;                    // mode 512 afterwards
    int16_t line_mode;                  // mode 4 afterwards
    std::vector<std::string> errors;    // ERROR_DISP numbers shown, in order
  };
  const Case cases[] = {
      {"layer 0 is taken without a lookup",
       "key up\ntype 0\npick 5 0 0.5\nkey 8\n", {{kLine, 0}, {kFar, 1}}, 1, 1, {}},
      {"negative and unknown layers are asked again",
       "key up\ntype -3\ntype 7\ntype 5\npick 5 0 0.5\nkey 5\n", {{kLine, 5}}, 5, 0, {"0", "231"}},
      {"the layer of a picked element is taken in the number field",
       "key up\ntype 5\npick 5 0 0.5\nkey up\npick 205 0 0.5\npick 5 0 0.5\nkey 8\n",
       {{kLine, 1}, {kFar, 1}}, 1, 0, {}},
      {"nothing at the pick gives 100 and the field again",
       "pick 500 500 0.5\npick 5 0 0.5\nkey 8\n", {{kLine, 1}}, 1, 0, {"100"}},
      {"set members move, blocks and pauses stay, an insert gets kind 0",
       "key up\ntype 5\npick 305 0 0.5\nkey 8\n",
       {{kMember, 5}, {kBlock, 1}, {kPause, 1}, {kInsert, 5}, {kSetEl, 0}}, 5, 0, {}},
      {"an empty undo list selects nothing and says nothing",
       "key 30\nkey 8\n", {{kLine, 1}, {kArea1, 1}}, 1, 0, {}},
      {"an exhausted script ends as cancel would",
       "key up\ntype 5\npick 5 0 0.5\n", {{kLine, 5}}, 1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    auto e = run(c.script);
    for (auto [id, layer] : c.layers) EXPECT_EQ(layer_of(e, id), layer) << id;
    EXPECT_EQ(mode(512), c.current);
    EXPECT_EQ(mode(4), c.line_mode);
    std::vector<std::string> errors;
    for (auto& l : logged("ERROR_DISP")) errors.push_back(l.substr(l.rfind(' ') + 1));
    EXPECT_EQ(errors, c.errors);
    if (c.layers.count(kInsert)) { EXPECT_EQ(insert_kind(), 0); }
  }
}

TEST_F(Tierreno, NextCandidateMovesItInsteadOfTheFirst) {
  auto e = run(u8(u8"key up\ntype 5\npick 8 0 0.5\npopup \"次 候 補\"\nkey 8\n"));
  EXPECT_EQ(layer_of(e, kCross), 1);
  EXPECT_EQ(layer_of(e, kLine), 5);
  // The replacement is one step: a step undo after it gives the start.
  TearDown();
  SetUp();
  e = run(u8(u8"key up\ntype 5\npick 8 0 0.5\npopup \"次 候 補\"\n"
             u8"popup \"ＳｔｅｐＵＮＤＯ\"\nkey 8\n"));
  EXPECT_EQ(e, start_);
}

TEST_F(Tierreno, AnEndOnAnOrdinaryLayerResetsTheLineMode) {
  uint8_t dbcb[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  uint8_t one[2] = {1, 0};
  PUT_MODE_INF(dbcb, 4, one, 2);
  DB_CLOSE(dbcb);
  ASSERT_EQ(mode(4), 1);
  run("key 8\n");  // the target stays the current layer 1
  EXPECT_EQ(mode(4), 0);
  EXPECT_EQ(mode(512), 1);
}

TEST_F(Tierreno, LayerZeroIsNotLookedUp) {
  y4dbcal::call_log_on();
  run("key up\ntype 0\nkey 7\n");
  y4dbcal::call_log_off();
  EXPECT_EQ(y4dbcal::call_count("REP_LAYER"), 0);
}

TEST_F(Tierreno, TwoPicksThenTwoStepUndosGiveTheStart) {
  auto e = run(u8(
      u8"key up\ntype 5\n"
      u8"pick 5 0 0.5\n"
      u8"pick 205 0 0.5\n"
      u8"popup \"ＳｔｅｐＵＮＤＯ\"\n"
      u8"popup \"ＳｔｅｐＵＮＤＯ\"\n"
      u8"key 7\n"));
  EXPECT_EQ(e, start_);
}

TEST_F(Tierreno, OneStepUndoTakesBackOnlyTheLastPick) {
  auto e = run(u8(u8"key up\ntype 5\npick 5 0 0.5\npick 205 0 0.5\npopup \"ＳｔｅｐＵＮＤＯ\"\nkey 7\n"));
  EXPECT_EQ(layer_of(e, kLine), 5);
  EXPECT_EQ(layer_of(e, kFar), 1);
}

TEST_F(Tierreno, ASessionWithoutChangesOpensNoEditBlock) {
  y4dbcal::call_log_on();
  run(u8(u8"key up\ntype 5\npick 500 500 0.5\npopup \"ＳｔｅｐＵＮＤＯ\"\nkey 8\n"));
  y4dbcal::call_log_off();
  EXPECT_EQ(y4dbcal::call_count("DB_BLOCK_START"), 0);
  EXPECT_EQ(y4dbcal::call_count("DB_BLOCK_END"), 0);
  EXPECT_EQ(y4dbcal::call_count("DB_STEP_RECOVER"), 0);
  EXPECT_EQ(mode(512), 5);  // the end effects still apply
}

TEST_F(Tierreno, EachPickIsOneStepOfOneBlock) {
  y4dbcal::call_log_on();
  run("key up\ntype 5\npick 5 0 0.5\npick 205 0 0.5\npick 305 0 0.5\nkey 8\n");
  y4dbcal::call_log_off();
  EXPECT_EQ(y4dbcal::call_count("DB_BLOCK_START"), 1);
  EXPECT_EQ(y4dbcal::call_count("DEF_BREAK_POINT"), 2);
  EXPECT_EQ(y4dbcal::call_count("DB_BLOCK_END"), 1);
}

TEST_F(Tierreno, ASecondUndoListSelectionContinuesTheList) {
  y4dbcal::call_log_on();
  auto e = run("key up\ntype 5\npick 5 0 0.5\nkey 30\nkey 30\nkey 8\n");
  y4dbcal::call_log_off();
  EXPECT_EQ(y4dbcal::call_count("UNDO_LIST_POP_START"), 1);
  EXPECT_EQ(layer_of(e, kLine), 5);
  // Neither undo-list selection reports anything.
  EXPECT_TRUE(logged("ERROR_DISP").empty());
}

TEST_F(Tierreno, AnElementTheDrawingNoLongerReachesIsSkipped) {
  uint8_t dbcb[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  DB_IDDEL(dbcb, kFar);
  EXPECT_FALSE(IS_INCLUDE_LAYNO_PKD(dbcb, kFar));
  EXPECT_FALSE(IS_INCLUDE_LAYNO_PKD2(dbcb, kFar));
  EXPECT_FALSE(IS_INCLUDE_INSERT_PKD(dbcb, kFar));
  EXPECT_FALSE(IS_INCLUDE_LAYNO_PKD(dbcb, 9999));
  bool done = true;
  y4dbcal::call_log_on();
  CHANGE_ATTRIB_DB(dbcb, kFar, tierreno::kDeletePickMode, 5, &done);
  y4dbcal::call_log_off();
  EXPECT_FALSE(done);
  EXPECT_EQ(y4dbcal::call_count("DB_BLOCK_START"), 0);
  DB_CLOSE(dbcb);
}

TEST_F(Tierreno, ElementTestsByKind) {
  uint8_t dbcb[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  struct {
    int32_t id;
    bool pick, change, insert;
  } cases[] = {{kLine, true, true, false},    {kBlock, false, false, false},
               {kPause, false, false, false}, {kInsert, true, false, true},
               {kSetEl, false, false, false}};
  for (auto c : cases) {
    EXPECT_EQ(IS_INCLUDE_LAYNO_PKD(dbcb, c.id), c.pick) << c.id;
    EXPECT_EQ(IS_INCLUDE_LAYNO_PKD2(dbcb, c.id), c.change) << c.id;
    EXPECT_EQ(IS_INCLUDE_INSERT_PKD(dbcb, c.id), c.insert) << c.id;
  }
  DB_CLOSE(dbcb);
}

TEST_F(Tierreno, TheWindow) {
  run("snapshot tierreno\nkey up\ntype 5\nsnapshot typed\nkey 7\n");
  contest::expect_golden("tierreno_window.txt", contest::session(qor::con::snapshots()));
}

}  // namespace

// Layer display states: set and get through the display codes, the display
// record and the extended records' flags kept across save and reopen, the
// range and flag codes, the extended layer records' flags (1509, 1510).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dfaccess/dfaccess.h"
#include "engine.h"
#include "fixture.h"
#include "open_drawing.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"

using namespace dbeng;
using namespace dbeng::testing;

namespace {

struct LayDisp : ::testing::Test, OpenDrawing {
  const char* name = "B:\\DISP.DWG";

  void SetUp() override { open_new(name); }
  void reopen() { OpenDrawing::reopen(name); }
  void set(int16_t layer, int16_t state) {
    qor::st_i16(blk.at(286), state);
    qor::st_i16(blk.at(288), layer);
    cmd(911);
  }
  int16_t get(int16_t layer) {
    qor::st_i16(blk.at(286), layer);
    cmd(913);
    return qor::ld_i16(blk.at(288));
  }
  void layer(int16_t n) {
    static const double ident[9] = {0, 0, 1, 1, 0, 1, 1, 0, 0};
    qor::st_i16(blk.at(286), n);
    qor::pstr_set(blk.at(288), "L", 16);
    std::memcpy(blk.at(309), ident, 72);
    cmd(62);
  }
};

TEST_F(LayDisp, StatesByLayerRange) {
  struct Case {
    int16_t layer, set, got;
  } cases[] = {
      {5, 0, 0},    {5, 1, 1},    {5, 2, 0},  // ordinary layers: shown or hidden
      {1005, 0, 0}, {1005, 2, 2}, {1005, 1, 1},
      {2000, 0, 1},                             // always shown
      {-3, 0, 1},   {2500, 0, 1},               // no state is kept outside 0 .. 2000
  };
  for (const auto& c : cases) {
    set(c.layer, c.set);
    EXPECT_EQ(get(c.layer), c.got) << c.layer << " set " << c.set;
  }
  EXPECT_EQ(get(7), 1);
  EXPECT_EQ(get(1999), 1);
}

TEST_F(LayDisp, KeptAcrossSaveAndReopenAndReadByDfaccess) {
  layer(5);
  layer(6);
  set(5, 0);       // a defined layer: kept as its extended record's flag
  set(9, 0);       // no layer 9, and layer 0: kept in records made for them
  set(0, 0);
  set(8, 0);       // hidden and shown again: no record is made
  set(8, 1);
  set(1005, 2);    // extended layers: kept in the display record
  set(1007, 0);
  reopen();
  EXPECT_EQ(get(5), 0);
  EXPECT_EQ(get(6), 1);
  EXPECT_EQ(get(9), 0);
  EXPECT_EQ(get(0), 0);
  EXPECT_EQ(get(8), 1);
  EXPECT_EQ(get(1005), 2);
  EXPECT_EQ(get(1007), 0);
  EXPECT_EQ(get(1006), 1);

  // Shown again, and the flag follows at the next save.
  set(5, 1);
  eng.zumen_close(blk.dbcb());
  auto img = read_file(ws.drive('B') / "DISP.DWG");
  EXPECT_EQ(std::memcmp(img.data() + 1022, "POPO2", 5), 0);

  dfa_dbcb cb{};
  ASSERT_EQ(db_open_long(&cb, name), 0);
  uint8_t flag = 9;
  int16_t st = 1;
  rep_layer_ex(&cb, 5, nullptr, nullptr, nullptr, nullptr, nullptr, &flag, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(flag, 1);
  db_close(&cb);

  open_file(name);
  set(6, 0);
  eng.zumen_close(blk.dbcb());
  ASSERT_EQ(db_open_long(&cb, name), 0);
  rep_layer_ex(&cb, 6, nullptr, nullptr, nullptr, nullptr, nullptr, &flag, &st);
  EXPECT_EQ(flag, 0);
  db_close(&cb);
}

TEST_F(LayDisp, LayerDefinedWithFullNameTakesItsDisplayState) {
  set(12, 0);
  cmd(-107);  // saved while no layer 12 exists: a record of its own keeps it
  static const double ident[9] = {0, 0, 1, 1, 0, 1, 1, 0, 0};
  qor::st_i16(blk.at(286), 12);
  qor::pstr_set(blk.at(288), "ROADS", 255);
  std::memcpy(blk.at(550), ident, 72);
  cmd(1409);
  reopen();
  EXPECT_EQ(get(12), 0);
}

TEST_F(LayDisp, RangeAndFlagCodes) {
  set(1003, 0);
  set(1150, 0);
  qor::st_i16(blk.at(286), 1200);
  qor::st_i16(blk.at(288), 1100);
  cmd(918);
  EXPECT_EQ(get(1100), 1);
  EXPECT_EQ(get(1150), 1);  // in the range: shown
  EXPECT_EQ(get(1200), 1);
  EXPECT_EQ(get(1050), 2);
  EXPECT_EQ(get(1999), 2);
  EXPECT_EQ(get(1005), 1);  // 1000 .. 1009 unchanged
  EXPECT_EQ(get(1003), 0);

  qor::st_i16(blk.at(286), 0);
  qor::st_i16(blk.at(288), 0);
  cmd(918);
  EXPECT_EQ(get(1000), 0);
  EXPECT_EQ(get(1999), 0);

  blk.at(286)[0] = 0;
  blk.at(287)[0] = 1;
  cmd(914);
  std::memset(blk.at(286), 7, 2);
  cmd(915);
  EXPECT_EQ(blk.at(286)[0], 0);
  EXPECT_EQ(blk.at(287)[0], 1);
  reopen();  // the flags travel in the record
  cmd(915);
  EXPECT_EQ(blk.at(286)[0], 0);
  EXPECT_EQ(blk.at(287)[0], 1);

  // The hidden set out and in.
  set(3, 0);
  qor::st_i16(blk.at(286), 0);
  qor::st_i16(blk.at(288), 1);
  cmd(916);
  EXPECT_EQ(blk.at(290)[0], 1u << 3);
  blk.at(290)[0] = 1u << 4;
  qor::st_i16(blk.at(288), 0);
  cmd(916);
  EXPECT_EQ(get(3), 1);
  EXPECT_EQ(get(4), 0);
}

// What the drawing code draws by: the mode word over the layers' own
// states, and the hidden-layers flag (mode information offset 14).
TEST_F(LayDisp, StatesUnderTheModeWord) {
  layer(5);
  set(5, 0);
  set(1005, 2);
  qor::st_i32(blk.at(286), 1200);  // an extended layer record, shown
  qor::pstr_set(blk.at(290), "EX", 255);
  blk.at(626)[0] = 1;
  cmd(1506);
  auto mode = [&](int16_t m) {
    qor::st_i16(blk.at(286), m);
    qor::st_i16(blk.at(288), 0);
    cmd(917);
  };
  auto hidden_flag = [&](int16_t f) {
    eng.mode_inf_put(14, &f, 2);
    cmd(811);
  };
  struct Case {
    int16_t m, flag;
    int16_t shown6, hidden5, record1200, record1300;
    bool shown_test;
  } cases[] = {
      {0, 0, 0, 0, 0, 0, false}, {1, 0, 1, 0, 1, 0, true}, {2, 0, 2, 0, 2, 0, false},
      {1, 1, 1, 2, 1, 2, true},  {0, 1, 0, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    mode(c.m);
    hidden_flag(c.flag);
    EXPECT_EQ(eng.laydisp_ordinary_state(6), c.shown6) << c.m << " " << c.flag;
    EXPECT_EQ(eng.laydisp_ordinary_state(5), c.hidden5) << c.m << " " << c.flag;
    EXPECT_EQ(eng.laydisp_ordinary_state(-1), c.hidden5) << c.m << " " << c.flag;
    EXPECT_EQ(eng.laydisp_record_state(1200), c.record1200) << c.m << " " << c.flag;
    EXPECT_EQ(eng.laydisp_record_state(1300), c.record1300) << c.m << " " << c.flag;
    EXPECT_EQ(eng.laydisp_shown(6), c.shown_test) << c.m;
    EXPECT_FALSE(eng.laydisp_shown(5));
    EXPECT_TRUE(eng.laydisp_shown(2000));
    // M = 0 hides for the drawing code only: each layer keeps its state.
    EXPECT_EQ(get(6), 1);
  }
  // Without a view the element's layer state is the layer's own.
  EXPECT_EQ(eng.laydisp_element_state(0, 1, 1005), 2);
  EXPECT_EQ(eng.laydisp_element_state(0, 1, 5), 0);
  EXPECT_EQ(eng.laydisp_element_state(0, 1, 2000), 1);
}

TEST_F(LayDisp, DatabaseOnlySlotKeepsSetAndGetOnly) {
  Engine db{SlotConfig{8, true, true}};
  qor::PStr n(name);
  eng.zumen_close(blk.dbcb());
  db.zumen_open_long(n.raw(), blk.dbcb());
  auto run = [&](int16_t c) {
    blk.code(c);
    db.dbx_control(&blk.redrawn, &blk.copy_back, blk.b);
  };
  qor::st_i16(blk.at(286), 0);
  qor::st_i16(blk.at(288), 1010);
  run(911);
  qor::st_i16(blk.at(286), 1010);
  run(913);
  EXPECT_EQ(qor::ld_i16(blk.at(288)), 0);
  qor::st_i16(blk.at(286), 0);
  qor::st_i16(blk.at(288), 0);
  run(918);  // not in these builds
  qor::st_i16(blk.at(286), 1500);
  run(913);
  EXPECT_EQ(qor::ld_i16(blk.at(288)), 1);
  db.zumen_close(blk.dbcb());
}

TEST_F(LayDisp, ExtendedLayerRecordFlags) {
  // An extended layer record of layer 1200, shown.
  qor::st_i32(blk.at(286), 1200);
  qor::pstr_set(blk.at(290), "EX", 255);
  blk.at(626)[0] = 1;
  cmd(1506);
  auto state = [&](int32_t n) {
    qor::st_i32(blk.at(286), n);
    qor::st_i16(blk.at(546), -5);
    cmd(1509);
    return qor::ld_i16(blk.at(546));
  };
  EXPECT_EQ(state(1200), 1);
  EXPECT_EQ(state(1300), 2);  // no record
  EXPECT_EQ(state(12), 2);    // below 1000
  qor::st_i32(blk.at(286), 1200);
  qor::st_i16(blk.at(546), 0);
  cmd(1510);
  EXPECT_EQ(state(1200), 2);
}

}  // namespace

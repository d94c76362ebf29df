// The engine on input found by fuzzing: conditions of a damaged drawing
// reach the base system as the last one found, values that are no numbers,
// element items without bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine.h"
#include "fixture.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4nubexd/y4nubexd.h"

using namespace dbeng;
using namespace dbeng::testing;

namespace {

struct BadInput : ::testing::Test {
  qortest::TempWorkspace ws;

  void cmd(Engine& eng, Block& blk, int16_t c) {
    blk.code(c);
    eng.dbx_control(&blk.redrawn, &blk.copy_back, blk.b);
  }
  void open(Engine& eng, Block& blk, const std::vector<uint8_t>& img) {
    write_file(ws.drive('B') / "BAD.DWG", img);
    qor::PStr n("B:\\BAD.DWG");
    eng.zumen_open_long(n.raw(), blk.dbcb());
    cmd(eng, blk, 9);
  }
  static int32_t reported() {
    int32_t c = -1;
    SYS_MEM_GET(0xF9F0, &c, 4);
    return c;
  }
};

// Every damaged directory entry finds a condition; the base system holds the
// last one found when the open and each command end.
TEST_F(BadInput, ConditionsOfADamagedDrawingReachTheBaseSystem) {
  auto img = new_drawing();
  qor::st_i32(img.data() + 554, 0x7fffffff);  // elements far beyond the directory
  qor::st_u16(img.data() + 512, 12);          // a capacity of 12 pages: every page is near it
  SETNUBEXDBERROR(0);
  Engine eng{SlotConfig{3, false, false}};
  Block blk;
  open(eng, blk, img);
  ASSERT_NE(eng.last_db_error(), 0);
  EXPECT_EQ(reported(), eng.last_db_error());
  SETNUBEXDBERROR(0);
  cmd(eng, blk, 12);
  for (int i = 0; i < 50 && blk.rtn1() == 0; ++i) cmd(eng, blk, 14);
  EXPECT_EQ(reported(), eng.last_db_error());
  cmd(eng, blk, 10);
  eng.zumen_close(blk.dbcb());
}

// Mode values whose product overflows an int are kept; only a zero among
// them brings back the defaults.
TEST_F(BadInput, ModeValuesWithALargeProductAreKept) {
  for (int16_t first : {int16_t(1024), int16_t(0)}) {
    SCOPED_TRACE(first);
    const int16_t want[3] = {first, 2048, 2048};
    {
      Engine eng{SlotConfig{3, false, false}};
      Block blk;
      open(eng, blk, new_drawing());
      eng.mode_inf_put(592, want, 6);
      cmd(eng, blk, -107);
      cmd(eng, blk, 10);
      eng.zumen_close(blk.dbcb());
    }
    Engine eng{SlotConfig{3, false, false}};
    Block blk;
    qor::PStr n("B:\\BAD.DWG");
    eng.zumen_open_long(n.raw(), blk.dbcb());
    int16_t got[3] = {};
    eng.mode_inf_get(592, got, 6);
    if (first != 0) {
      EXPECT_EQ(got[0], 1024);
      EXPECT_EQ(got[1], 2048);
      EXPECT_EQ(got[2], 2048);
    } else {
      EXPECT_EQ(got[0], 70);
      EXPECT_EQ(got[1], 15);
      EXPECT_EQ(got[2], 20);
    }
    eng.zumen_close(blk.dbcb());
  }
}

// Line pattern lengths that are no numbers are taken as zero lengths.
TEST_F(BadInput, LinePatternLengthsThatAreNoNumbers) {
  Engine eng{SlotConfig{3, false, false}};
  Block blk;
  open(eng, blk, new_drawing());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  qor::st_i16(blk.at(286), 2);
  qor::st_i16(blk.at(288), 3);
  qor::st_f64(blk.at(290), nan);
  qor::st_f64(blk.at(298), 1.5);
  qor::st_f64(blk.at(306), nan);
  cmd(eng, blk, 33);
  int16_t id = qor::ld_i16(blk.at(314));
  ASSERT_GT(id, 0);
  std::memset(blk.at(286), 0, 28);
  qor::st_i16(blk.at(314), id);
  cmd(eng, blk, 34);
  // A zero length is stored as the shortest one.
  EXPECT_FLOAT_EQ(float(qor::ld_f64(blk.at(290))), 0.01f);
  EXPECT_FLOAT_EQ(float(qor::ld_f64(blk.at(298))), 1.5f);
  EXPECT_FLOAT_EQ(float(qor::ld_f64(blk.at(306))), 0.01f);
  cmd(eng, blk, 10);
  eng.zumen_close(blk.dbcb());
}

// An element item of no bytes is kept and read back as empty.
TEST_F(BadInput, AnEmptyElementItem) {
  Engine eng{SlotConfig{3, false, false}};
  Block blk;
  open(eng, blk, new_drawing());
  cmd(eng, blk, 13);
  auto e = element(1, 3, 20, 1);
  qor::st_u16(blk.at(286), uint16_t(e.size()));
  std::memcpy(blk.at(288), e.data(), e.size());
  cmd(eng, blk, 18);
  for (int16_t c : {int16_t(1502), int16_t(1501)}) {
    std::memset(blk.at(286), 0, 736 - 286);
    qor::st_i32(blk.at(286), 1);
    qor::st_i32(blk.at(290), 5);
    qor::st_u16(blk.at(594), c == 1502 ? 0 : 300);
    cmd(eng, blk, c);
  }
  EXPECT_EQ(qor::ld_u16(blk.at(594)), 0);
  cmd(eng, blk, 10);
  eng.zumen_close(blk.dbcb());
}

// A stream block that reads a kind outside 1..99, or from a record number
// before the first, ends its stream without opening a record of that kind.
TEST_F(BadInput, AStreamBlockOfAnUnknownKind) {
  Engine eng{SlotConfig{3, false, false}};
  Block blk;
  open(eng, blk, new_drawing());
  for (int16_t kind : {int16_t(0), int16_t(100), int16_t(10498), int16_t(-5)}) {
    std::memset(blk.at(286), 0, 21);
    qor::st_i32(blk.at(286), kind == 0 ? -1000000 : 0);  // a record number before the first
    qor::st_i16(blk.at(290), kind);
    blk.at(294)[0] = 2;  // reading
    cmd(eng, blk, 1422);
    EXPECT_EQ(qor::ld_i32(blk.at(286)), 0) << kind;
  }
  cmd(eng, blk, 10);
  eng.zumen_close(blk.dbcb());
}

// A set search continued from the largest element number finds nothing.
TEST_F(BadInput, SearchesContinuedFromTheLargestNumber) {
  Engine eng{SlotConfig{3, false, false}};
  Block blk;
  open(eng, blk, new_drawing());
  for (auto [code, at] : {std::pair{414, 290}, {419, 286}, {429, 286}}) {
    std::memset(blk.at(286), 0, 40);
    qor::st_i32(blk.at(at), std::numeric_limits<int32_t>::max());
    cmd(eng, blk, int16_t(code));
    EXPECT_EQ(qor::ld_i32(blk.at(at)), -1) << code;
  }
  cmd(eng, blk, 10);
  eng.zumen_close(blk.dbcb());
}

}  // namespace

// A full drawing refuses every further append, and every refused command
// hands its condition to the base system, also after the session's
// workspace changed.
TEST_F(BadInput, RefusedAppendsOfAFullDrawingReachTheBaseSystem) {
  auto img = new_drawing();
  qor::st_u16(img.data() + 512, 40);  // a capacity of 40 pages
  Engine eng{SlotConfig{3, false, false}};
  Block blk;
  open(eng, blk, img);
  const auto e = element(1, 1, 40, 0);
  auto append = [&] {
    cmd(eng, blk, 13);
    qor::st_u16(blk.at(286), uint16_t(e.size()));
    std::memcpy(blk.at(288), e.data(), e.size());
    cmd(eng, blk, 18);
  };
  for (int i = 0; i < 5000 && eng.last_db_error() != 3; ++i) append();
  ASSERT_EQ(eng.last_db_error(), 3);
  for (int round = 0; round < 3; ++round) {
    SETNUBEXDBERROR(0);
    append();
    EXPECT_EQ(reported(), 3);
  }
  {
    qortest::TempWorkspace other;
    SETNUBEXDBERROR(0);
    append();
    EXPECT_EQ(reported(), 3);
  }
  eng.zumen_close(blk.dbcb());
}

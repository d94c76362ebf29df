// The command run in process on the host's drawing (lent through the
// drawing server registered here): the condition file at the first run and
// its version, the leader modes put back, the display sense kept, and the
// deletion of nested and cyclic sets.
#include <gtest/gtest.h>

#include <cstring>
#include <numbers>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "command_session.h"
#include "drawfix/drawfix.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "framework/framework.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "set_element.h"
#include "svtxedit.h"
#include "y4conlib/console.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/nubex.h"

namespace {

constexpr const char* kDrawing = "B:\\LOT.D01";
constexpr const char* kInf = "C:\\SVT\\SVTXEDIT.INF";

class Svtxedit : public ::testing::Test {
 protected:
  void SetUp() override {
    contest::fresh_drawing(kDrawing);
    {
      drawfix::Builder b(kDrawing);
      ASSERT_TRUE(b.ok());
      uint8_t v[2];
      qor::st_i16(v, 2);
      put_mode_inf(&b.cb(), 928, v, 1);  // leader kind 2
      v[0] = 4;
      put_mode_inf(&b.cb(), 770, v, 1);  // line-end kind 4
      qor::st_i16(v, 7);
      put_mode_inf(&b.cb(), 2, v, 2);    // view frame 7
      qor::st_i16(v, 9);
      put_mode_inf(&b.cb(), 128, v, 2);
      b.text(10, 10, "P1");
      b.close();
    }
    flsvc::set_folder(2, "C:\\SVT");
    std::filesystem::create_directories(qor::host_path("C:\\SVT").path);
    nubex::register_server("FLSVC", flsvc::make_server());
    contest::lend_drawing(kDrawing);
  }
  void TearDown() override {
    nubex::unregister_server("FLSVC");
    contest::end_lent_drawing();
    nubex::set_part_no(0);
  }

  void run(int32_t part) {
    nubex::set_part_no(part);
    COMMAND();
    CANCELAF();
    DB_CLOSE(DBCB);
  }

  int16_t mode(int16_t at, int16_t size) {
    uint8_t cb[kDbcalDbcbSize] = {};
    uint8_t b[2] = {};
    if (DB_OPEN(cb, "********") == 0) {
      GET_MODE_INF(cb, at, b, size);
      DB_CLOSE(cb);
    }
    return size == 1 ? b[0] : qor::ld_i16(b);
  }

  std::string inf() {
    std::ifstream in(qor::host_path(kInf).path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  qortest::TempWorkspace ws_;
};

TEST_F(Svtxedit, FirstRunWritesVersionThreeAndPutsTheModesBack) {
  ASSERT_TRUE(inf().empty());
  nubex::set_part_no(0);
  COMMAND();
  EXPECT_EQ(mode(928, 1), 3);  // the default leader kind, in the drawing at once
  EXPECT_EQ(mode(2, 2), 0);    // the editor's display sense
  EXPECT_EQ(mode(128, 2), 0);
  CANCELAF();
  DB_CLOSE(DBCB);
  const std::string rec = inf();
  ASSERT_EQ(rec.size(), sizeof(SVTX_INF));
  const auto* r = reinterpret_cast<const uint8_t*>(rec.data());
  EXPECT_EQ(qor::ld_i16(r + 45), 3);
  EXPECT_EQ(qor::ld_i16(r + 25), 3);
  EXPECT_EQ(qor::ld_i16(r + 19), 0);
  double length = 0;
  std::memcpy(&length, r + 8, 8);
  EXPECT_DOUBLE_EQ(length, 3.0);
  EXPECT_EQ(r[16], 1);
  EXPECT_EQ(mode(928, 1), 2);  // the drawing's own leader modes again
  EXPECT_EQ(mode(770, 1), 4);
  EXPECT_EQ(mode(2, 2), 7);    // and its display sense
  EXPECT_EQ(mode(128, 2), 9);

  // The next run takes the file's modes into the drawing while it works.
  SVTX_INF next{};
  std::memcpy(&next, rec.data(), sizeof next);
  next.leader_kind = 6;
  next.version = 2;
  next.offset1 = 4.0;
  std::ofstream(qor::host_path(kInf).path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(&next), sizeof next);
  COMMAND();
  EXPECT_EQ(mode(928, 1), 6);
  double off = -1;
  GET_OFFSET(&off, 1);
  EXPECT_DOUBLE_EQ(off, 0.0);  // a record of version 2 brings no offsets
  CANCELAF();
  DB_CLOSE(DBCB);
  EXPECT_EQ(mode(928, 1), 2);
}

// A click on the text-kind label switches to the triangle editor without
// ending the command; the kind last active is the one saved.
TEST_F(Svtxedit, TheKindLabelSwitchesEditorsAndTheLastKindIsSaved) {
  qor::con::use_script("click 0 1\nsnapshot tri\nkey 8\n");
  run(0);
  ASSERT_EQ(qor::con::snapshots().size(), 1u);
  EXPECT_NE(qor::con::snapshots()[0].find(reinterpret_cast<const char*>(u8"|三斜")), std::string::npos);
  EXPECT_NE(qor::con::snapshots()[0].find(":85"), std::string::npos);
  const std::string rec = inf();
  ASSERT_EQ(rec.size(), sizeof(SVTX_INF));
  EXPECT_EQ(rec[16], 0);
  qor::con::reset();
  qor::con::use_script("click 0 1\nkey 5\n");
  run(0);
  EXPECT_EQ(inf()[16], 1);
}

// The angle typed in its field (point mode 0) is the one saved; in point
// mode 1 the field answers no click.
TEST_F(Svtxedit, TheTypedAngleIsSaved) {
  qor::con::use_script("click 1 8\ntype 30\nkey 8\n");
  run(0);
  double a = 0;
  std::memcpy(&a, inf().data(), 8);
  EXPECT_NEAR(a, std::numbers::pi / 6, 1e-9);
  qor::con::reset();
  qor::con::use_script("click 0 24\nclick 1 8\nkey 8\n");
  run(0);
  std::memcpy(&a, inf().data(), 8);
  EXPECT_NEAR(a, std::numbers::pi / 6, 1e-9);
  EXPECT_EQ(inf()[21], 1);  // point mode 1 saved
}

// The offset typed in its window reaches slot 1 when the window is closed
// with 8, not with 7; slot 1 is saved at offset 29.
TEST_F(Svtxedit, TheOffsetWindowStoresOnlyOnAConfirmingEnd) {
  qor::con::use_script(reinterpret_cast<const char*>(u8"popup \"離れ量入力\"\ntype 1.5\nkey 8\nkey 8\n"));
  run(0);
  double off = 0;
  std::memcpy(&off, inf().data() + 29, 8);
  EXPECT_DOUBLE_EQ(off, 1.5);
  qor::con::reset();
  qor::con::use_script(reinterpret_cast<const char*>(u8"popup \"離れ量入力\"\ntype 2.5\nkey 7\nkey 8\n"));
  run(0);
  std::memcpy(&off, inf().data() + 29, 8);
  EXPECT_DOUBLE_EQ(off, 1.5);
}

TEST_F(Svtxedit, TheCoordinateEditorLeavesTheConditionFileAlone) {
  std::ofstream(qor::host_path(kInf).path, std::ios::binary) << "short";
  run(1);
  EXPECT_EQ(inf(), "short");
  EXPECT_EQ(mode(928, 1), 2);
  EXPECT_EQ(mode(2, 2), 7);
}

// A set of a line and a set, the inner set holding a line and the outer
// set again: every member goes, each set after its members, and the walk
// ends. An id that is no element changes nothing.
TEST_F(Svtxedit, SetDeletionRemovesNestedMembersAndStopsOnACycle) {
  contest::end_lent_drawing();
  contest::fresh_drawing(kDrawing);
  int32_t keep = 0, outer = 0;
  {
    drawfix::Builder b(kDrawing);
    ASSERT_TRUE(b.ok());
    keep = b.line(0, 0, 1, 0);         // 1
    const int32_t l1 = b.line(0, 1, 1, 1);  // 2
    const int32_t l2 = b.line(0, 2, 1, 2);  // 3
    auto inner = svtx_test::set_bytes("", {l2, 5});
    const int32_t in = b.raw(inner.data(), inner.size());  // 4
    auto outer_b = svtx_test::set_bytes("", {l1, in});
    outer = b.raw(outer_b.data(), outer_b.size());  // 5
    ASSERT_EQ(outer, 5);
    b.close();
  }
  uint8_t cb[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN(cb, kDrawing), 0);
  int32_t id = 77;
  PRM_ID_DEL(cb, &id);
  EXPECT_EQ(id, -1);
  id = outer;
  PRM_ID_DEL(cb, &id);
  EXPECT_EQ(id, -1);
  DB_CLOSE(cb);
  const drawfix::Elements e = drawfix::read_elements(kDrawing);
  EXPECT_EQ(e.size(), 1u);
  EXPECT_TRUE(e.count(keep));
  EXPECT_EQ(GET_SETPID_FM_FIP(1, -12), -1);
}

}  // namespace

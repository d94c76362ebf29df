// The leader input played from console scripts on an open drawing: point
// mode 0 computing the last point (leader kind 1 after one point, other
// kinds after two), equal points refused, Shift snapping, point mode 1
// taking the angle from the last segment and the back step; the two pick
// lists, the condition list and the coordinate editor's learned values.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "drawfix/drawfix.h"
#include "framework/framework.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "svtxedit.h"
#include "y4appkit/console.h"
#include "y4appkit/study.h"
#include "y4conlib/console.h"
#include "y4conlib/y4conlib.h"
#include "y4dbcal/y4dbcal.h"

namespace {

constexpr const char* kDrawing = "B:\\LOT.D03";

bool logged(const std::string& what) {
  for (const std::string& l : qor::con::call_log())
    if (l.find(what) != std::string::npos) return true;
  return false;
}

class Input : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(qor::host_path("B:\\").path);
    drawfix::Builder b(kDrawing);
    ASSERT_TRUE(b.ok());
    b.line(100, 100, 110, 100);
    b.close();
    ASSERT_EQ(DB_OPEN(DBCB, kDrawing), 0);
    qor::con::reset();
    OPN_WND2(&ccb_, 5, 32, qor::PStr("測量文字編集").raw(), 2, 3);
    PUT_TEN_MODE(0);
    PUT_ROLLING_MODE(0);
  }
  void TearDown() override {
    CLS_WND(&ccb_);
    qor::con::reset();
    DB_CLOSE(DBCB);
  }
  // One placement of a word text with the script; answers its code.
  int32_t place(const char8_t* script, DRAG_POINTS* points, double* angle, bool marker = false) {
    qor::con::use_script(reinterpret_cast<const char*>(script));
    bool m = marker;
    svtx::Placement pl;
    pl.ccb = &ccb_;
    pl.marker = &m;
    pl.angle = angle;
    pl.leader_length = 3.0;
    return svtx::INPUT_DRAGOUT_POINT(pl, points);
  }
  qortest::TempWorkspace ws_;
  CCB ccb_{};
};

TEST_F(Input, PointModeZeroWithLeaderKindOneComputesTheSecondPoint) {
  SET_DRAGOUT_MODE(1);
  DRAG_POINTS p{};
  double angle = std::numbers::pi / 6;
  EXPECT_EQ(place(u8"pick 10 10\n", &p, &angle), 5);
  ASSERT_EQ(p.count, 2);
  EXPECT_DOUBLE_EQ(p.xy[1][0], 10 + 3 * std::cos(angle));
  EXPECT_NEAR(p.xy[1][1], 11.5, 1e-12);
}

TEST_F(Input, AnEqualPointIsRefusedAndShiftSnapsAtThirtyDegrees) {
  SET_DRAGOUT_MODE(3);
  DRAG_POINTS p{};
  double angle = 0;
  // 30° from the first point: onto the horizontal line through it.
  EXPECT_EQ(place(u8"pick 0 0\npick 0 0\nshiftpick 10 5.7735\n", &p, &angle), 5);
  EXPECT_TRUE(logged("ERROR_DISP #1 8"));
  ASSERT_EQ(p.count, 3);
  EXPECT_DOUBLE_EQ(p.xy[1][0], 10);
  EXPECT_DOUBLE_EQ(p.xy[1][1], 0);
  EXPECT_DOUBLE_EQ(p.xy[2][0], 13);  // the leader length along the tilt angle 0
  // 60°: onto the vertical line.
  p = DRAG_POINTS{};
  EXPECT_EQ(place(u8"pick 0 0\nshiftpick 5.7735 10\n", &p, &angle), 5);
  EXPECT_DOUBLE_EQ(p.xy[1][0], 0);
  EXPECT_DOUBLE_EQ(p.xy[1][1], 10);
}

TEST_F(Input, PointModeOneTakesTheAngleFromTheLastSegment) {
  PUT_TEN_MODE(1);
  SET_DRAGOUT_MODE(2);
  DRAG_POINTS p{};
  double angle = 0;
  // The third point taken back and another given; three points end it.
  EXPECT_EQ(place(u8"pick 0 0\npick 10 0\nkey 1\npick 10 10\npick 0 20\n", &p, &angle), 0);
  ASSERT_EQ(p.count, 3);
  EXPECT_DOUBLE_EQ(p.xy[2][0], 0);
  EXPECT_NEAR(angle, 3 * std::numbers::pi / 4, 1e-12);
  // Typed coordinates are taken as well; 7 ends without the point.
  p = DRAG_POINTS{};
  EXPECT_EQ(place(u8"type 1 2\nkey 7\n", &p, &angle), 7);
  ASSERT_EQ(p.count, 1);
  EXPECT_DOUBLE_EQ(p.xy[0][1], 2);
}

TEST_F(Input, TheMarkerLeaderTakesOverAnExistingLeaderAndComputesItsEnd) {
  SET_DRAGOUT_MODE(5);
  DRAG_POINTS p{};
  p.count = 2;
  p.xy[1][0] = 5;
  double angle = 0;
  EXPECT_EQ(place(u8"", &p, &angle, true), 5);
  ASSERT_EQ(p.count, 2);
  EXPECT_DOUBLE_EQ(p.xy[1][0], 3);
}

TEST_F(Input, TheListsOfLeaderKindsLineEndsAndConditions) {
  int32_t status = -1, kind = 0;
  // The triangle list has no kinds 5 and 6: the click where 5 would be is
  // not even a box, the next chooses kind 4.
  qor::con::use_script("click 2 1\nclick 1 7\n");
  INP_HIKI_FM_IRN(&status, &kind, 2);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(kind, 4);
  qor::con::use_script("click 2 7\n");
  INP_HIKI_FM_IRN(&status, &kind, 1);
  EXPECT_EQ(kind, 6);
  // 18 is no line-end kind: a beep and the list stays.
  qor::con::clear_log();
  qor::con::use_script("type 18\ntype 12\n");
  INP_LINE_FM_IRN(&status, &kind);
  EXPECT_TRUE(logged("BUZZER"));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(kind, 12);
  qor::con::use_script("click 2 8\n");
  INP_LINE_FM_IRN(&status, &kind);
  EXPECT_EQ(kind, 10);
  qor::con::use_script("key 7\n");
  INP_LINE_FM_IRN(&status, &kind);
  EXPECT_EQ(status, 7);
  EXPECT_EQ(kind, 10);

  // The condition list: paging up from the first entry stays there; the
  // third entry is the control-point conditions.
  uint8_t id[81] = {}, name[17] = {};
  qor::con::use_script("key 1\nclick 3 4\n");
  JYOKEN_LIST(&status, id, name, &kind);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(kind, 5);
  EXPECT_EQ(qor::pstr_view(id), "JKNKIJU");
  qor::con::use_script("key 3\nclick 1 4\n");
  JYOKEN_LIST(&status, id, name, &kind);
  EXPECT_EQ(kind, 3);
  qor::con::use_script("key 8\n");
  JYOKEN_LIST(&status, id, name, &kind);
  EXPECT_EQ(status, 1);
}

TEST_F(Input, LearnedValuesOfTheCoordinateEditor) {
  bool xy = false, z = true;
  int32_t mode = 0, kind = 0;
  STUDY_GET(2301, &xy, &z, &mode, &kind);
  EXPECT_TRUE(xy);
  EXPECT_FALSE(z);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(kind, 3);
  STUDY_SET(2301, false, true, 2, 5);
  STUDY_GET(2301, &xy, &z, &mode, &kind);
  EXPECT_FALSE(xy);
  EXPECT_TRUE(z);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(kind, 5);
  // A record of version 2 gives the defaults.
  uint8_t rec[kStudyRecordSize] = {2};
  STUDY_ENTRY e{};
  OPN_STUDY(&e, 2301);
  PUT_STUDY(&e, rec);
  STUDY_GET(2301, &xy, &z, &mode, &kind);
  EXPECT_TRUE(xy);
  EXPECT_EQ(kind, 3);
}

}  // namespace

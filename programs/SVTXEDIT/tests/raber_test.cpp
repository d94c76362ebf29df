// The rubber-band preview of the leader input for each leader kind: what
// is registered on the fixed channel (the leader to the cursor, the arrow)
// and on the channel that follows the cursor (the text box, the underline
// of kinds 3 and 4, the marker of kind 5, the computed last segment).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "drawfix/drawfix.h"
#include "framework/framework.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "svtxedit.h"
#include "y4appkit/console.h"
#include "y4conlib/console.h"
#include "y4conlib/y4conlib.h"
#include "y4dbcal/y4dbcal.h"
#include "y4rabdrg/call_log.h"

namespace {

constexpr const char* kDrawing = "B:\\LOT.D04";

// The lines of the call log that start with `prefix`.
std::vector<std::string> calls(const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& l : y4rabdrg::call_log())
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

class Raber : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(qor::host_path("B:\\").path);
    drawfix::Builder b(kDrawing);
    ASSERT_TRUE(b.ok());
    b.close();
    ASSERT_EQ(DB_OPEN(DBCB, kDrawing), 0);
    qor::con::reset();
    OPN_WND2(&ccb_, 5, 32, qor::PStr("測量文字編集").raw(), 2, 3);
    PUT_TEN_MODE(1);
    PUT_ROLLING_MODE(0);
    SET_DRAGOUTLINE_MODE(2);
  }
  void TearDown() override {
    y4rabdrg::call_log_off();
    CLS_WND(&ccb_);
    qor::con::reset();
    DB_CLOSE(DBCB);
  }
  // The preview while the second point is read: the first point (10, 10)
  // picked, then 7. A text "P1" 4.0 long and 2.0 high.
  void preview(svtx::Placement::Kind kind, double angle, bool marker = false) {
    qor::con::use_script("pick 10 10\nkey 7\n");
    bool m = marker;
    double a = angle;
    svtx::Placement pl;
    pl.kind = kind;
    pl.ccb = &ccb_;
    pl.marker = &m;
    pl.angle = &a;
    pl.leader_length = 3.0;
    pl.text_length = 4.0;
    pl.text_height = 2.0;
    qor::pstr_set(pl.text, "P1", 80);
    DRAG_POINTS p{};
    y4rabdrg::call_log_on();
    svtx::INPUT_DRAGOUT_POINT(pl, &p);
    y4rabdrg::call_log_off();
  }
  qortest::TempWorkspace ws_;
  CCB ccb_{};
};

TEST_F(Raber, EachLeaderKindRegistersItsFigures) {
  struct Case {
    int32_t kind;
    std::vector<std::string> moving;  // what follows the cursor
  };
  const std::vector<Case> cases = {
      {1, {"VO_RABDRG_STR 2 0.3 0 0 4 2 P1"}},
      {2, {"VO_RABDRG_STR 2 0.3 0 0 4 2 P1"}},
      {3, {"VO_RABDRG_LINE 2 0 0 5 0", "VO_RABDRG_STR 2 0.5 0 0 4 2 P1"}},
      {4, {"VO_RABDRG_LINE 2 0 0 5 0", "VO_RABDRG_STR 2 0.5 0 0 4 2 P1"}},
      {6, {"VO_RABDRG_STR 2 0.3 0 0 4 2 P1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SET_DRAGOUT_MODE(c.kind);
    preview(svtx::Placement::kWord, 0.0);
    // The fixed channel at the first point, the moving one at the cursor.
    ASSERT_EQ(calls("VO_RABDRG_PARAM 1 10 10 1 1 0 1 1 0 0 1 1").size(), 1u);
    EXPECT_EQ(calls("VO_RABDRG_LINE 1 10 10 ").size(), 1u);  // to the cursor
    // The arrow of line-end kind 2 at the first point.
    EXPECT_EQ(calls("VO_RABDRG_FIGURE 1 2 10 10"), std::vector<std::string>{"VO_RABDRG_FIGURE 1 2 10 10"});
    std::vector<std::string> moving;
    for (const std::string& l : calls("VO_RABDRG_"))
      if (l.rfind("VO_RABDRG_LINE 2 ", 0) == 0 || l.rfind("VO_RABDRG_STR 2 ", 0) == 0) moving.push_back(l);
    // Both reads register the kind's figures about the cursor.
    std::vector<std::string> twice = c.moving;
    twice.insert(twice.end(), c.moving.begin(), c.moving.end());
    EXPECT_EQ(moving, twice);
    EXPECT_EQ(calls("VO_RABDRG_START").size(), 4u);
    EXPECT_EQ(calls("VO_RABDRG_END").size(), 4u);
    EXPECT_EQ(calls("VO_RABDRG_CLEAR").size(), 4u);
  }
}

TEST_F(Raber, TheMarkerLeaderAndATurnedText) {
  // The marker: the text centred on the first point, a circle of 0.6
  // heights about the cursor, no arrow.
  SET_DRAGOUT_MODE(5);
  preview(svtx::Placement::kWord, 0.0, true);
  EXPECT_EQ(calls("VO_RABDRG_STR 1 "), std::vector<std::string>{"VO_RABDRG_STR 1 8 9 0 4 2 P1"});
  EXPECT_EQ(calls("VO_RABDRG_LINE 2 ").size(), 8u);  // four quarters, twice
  EXPECT_EQ(calls("VO_RABDRG_LINE 2 1.2 0 ").size(), 2u);
  EXPECT_TRUE(calls("VO_RABDRG_FIGURE").empty());
  // A tilt angle of 180°: the text reads left to right and ends a gap
  // before the cursor.
  SET_DRAGOUT_MODE(2);
  preview(svtx::Placement::kWord, std::numbers::pi);
  const auto str = calls("VO_RABDRG_STR 2 -4.3 ");
  ASSERT_EQ(str.size(), 2u);
  EXPECT_NE(str[0].find(" 0 4 2 P1"), std::string::npos) << str[0];
}

TEST_F(Raber, PointModeZeroShowsTheComputedSegmentAndTheCoordinateTexts) {
  PUT_TEN_MODE(0);
  SET_DRAGOUT_MODE(2);
  preview(svtx::Placement::kWord, 0.0);
  // While the second point is read the third follows it a leader length
  // on: the moving channel carries the pair.
  const auto params = calls("VO_RABDRG_PARAM 2 ");
  // The first point's read carries the cursor alone, the second's the pair.
  ASSERT_EQ(params.size(), 3u);
  EXPECT_EQ(params[1].rfind("VO_RABDRG_PARAM 2 0 0 1 1 0 1 1 ", 0), 0u) << params[1];
  EXPECT_EQ(params[2].rfind("VO_RABDRG_PARAM 2 3 0 1 1 0 1 1 ", 0), 0u) << params[2];
  EXPECT_EQ(params[1].substr(32), params[2].substr(32));  // both follow the cursor
  EXPECT_EQ(calls("VO_RABDRG_LINE 2 0 0 3 0").size(), 1u);
  EXPECT_EQ(calls("VO_RABDRG_STR 2 3.3 0 0 4 2 P1").size(), 1u);
  // The coordinate editor: a plain leader with the texts at its end.
  preview(svtx::Placement::kSurvey, 0.0);
  EXPECT_EQ(calls("VO_RABDRG_STR 2 0.3 0 0 4 2 P1").size(), 2u);
  EXPECT_TRUE(calls("VO_RABDRG_LINE 2 ").empty());
}

}  // namespace

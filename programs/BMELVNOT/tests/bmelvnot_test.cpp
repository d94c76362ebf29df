// The longitudinal conversions, the datum ranges, the clamping, the
// symbol of the bench-mark annotation and the rubber-band bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "annotation.h"
#include "longitudinal.h"
#include "qcore/record.h"
#include "rubber_bar.h"
#include "y4conlib/console.h"
#include "y4rabdrg/call_log.h"

using namespace bmelvnot;

namespace {

Longitudinal section(std::initializer_list<DatumRange> ranges) {
  Longitudinal l;
  l.origin_x = 100, l.origin_y = 50, l.start = 0, l.hfactor = 2, l.vfactor = 0.2;
  l.ranges = ranges;
  return l;
}

}  // namespace

TEST(Longitudinal, DrawingPointAndBack) {
  const Longitudinal l = section({{500, 20}});
  double x = 120, y = 25;
  JTI_Z_TO_ZMN(l, x, y);
  EXPECT_NEAR(x, 60100, 1e-9);
  EXPECT_NEAR(y, 25050, 1e-9);
  ZMN_Z_TO_JTI(l, x, y);
  EXPECT_NEAR(x, 120, 1e-9);
  EXPECT_NEAR(y, 25, 1e-9);
}

TEST(Longitudinal, DatumRanges) {
  const Longitudinal l = section({{100, 10}, {200, 20}, {300, 30}});
  struct Case {
    double d;
    float datum;
  } cases[] = {{0, 10}, {-0.000005, 10}, {100, 10}, {150, 20}, {200.000005, 20}, {250, 30}, {350, 30}, {-10, 30}};
  for (const auto& c : cases) EXPECT_EQ(BASE_DL_GET(l, c.d), c.datum) << c.d;
  EXPECT_EQ(BASE_DL_GET(section({}), 5), 0.0f);
  // A picked point converting to -10 keeps the height of the last datum;
  // its distance is clamped to the start.
  double x = 100 - 10 * 1000 / 2.0, y = 50;
  ZMN_Z_TO_JTI(l, x, y);
  EXPECT_NEAR(x, -10, 1e-9);
  EXPECT_NEAR(y, 30, 1e-9);
  EXPECT_EQ(clamp_distance(l, x), -1);
  EXPECT_EQ(x, 0);
}

TEST(Longitudinal, Clamping) {
  const Longitudinal l = section({{500, 20}});
  double d = -5;
  EXPECT_EQ(clamp_distance(l, d), -1);
  EXPECT_EQ(d, 0);
  d = 520;
  EXPECT_EQ(clamp_distance(l, d), 1);
  EXPECT_EQ(d, 500);
  d = 250;
  EXPECT_EQ(clamp_distance(l, d), 0);
  EXPECT_EQ(d, 250);
}

TEST(Longitudinal, FromConditions) {
  uint8_t k10[768] = {}, k13[768] = {};
  qor::st_f64(k10, 90), qor::st_f64(k10 + 8, 50), qor::st_f64(k10 + 16, 10);
  k10[101] = 12;  // more than ten ranges: ten are taken
  for (int i = 0; i < 12; ++i) qor::st_f64(k10 + 102 + 12 * i, 100.0 * (i + 1)), qor::st_f32(k10 + 110 + 12 * i, float(i));
  qor::st_f32(k13, 10);
  const Longitudinal l = from_conditions(k10, k13);
  EXPECT_EQ(l.origin_x, 100);
  EXPECT_EQ(l.origin_y, 50);
  EXPECT_EQ(l.start, 10);
  ASSERT_EQ(l.ranges.size(), 10u);
  EXPECT_EQ(l.ranges[9].end, 1000);
  EXPECT_EQ(l.ranges[9].datum, 9);
}

TEST(Annotation, SymbolTextsAndName) {
  const auto lines = symbol_lines(10, 20, 2, 1.5);
  const Segment want[4] = {{9, 18.5, 10, 20}, {11, 18.5, 10, 20}, {10, 18.5, 10, 20}, {9, 20, 11, 20}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(lines[i].x1, want[i].x1);
    EXPECT_EQ(lines[i].y1, want[i].y1);
    EXPECT_EQ(lines[i].x2, want[i].x2);
    EXPECT_EQ(lines[i].y2, want[i].y2);
  }
  EXPECT_EQ(elevation_text(12.3), "H = 12.300");
  EXPECT_EQ(elevation_text(-1.25), "H = -1.250");
  // Rounded as the road programs round (half up, by magnitude), not as
  // the C library prints the nearest binary value.
  EXPECT_EQ(elevation_text(-1.2345), "H = -1.235");
  EXPECT_EQ(elevation_text(2.0005), "H = 2.001");
  EXPECT_EQ(elevation_text(12345.6), "H = 12345.600");
  EXPECT_EQ(kbm_text(3), "KBM 3");
  EXPECT_EQ(group_name(3), "KBM-3           ");
}

// While the elevation or the position is read: one bar as wide as the
// symbol on channel 1, the three channels moving only along the vertical,
// the Shift key reported; all of it ended and forgotten afterwards.
TEST(RubberBar, RegisteredAlongTheVertical) {
  Settings s;
  s.sym_width = 2;
  qor::con::reset();
  y4rabdrg::call_log_on();
  BAR_START(60100, 25050, s);
  BAR_END();
  const std::vector<std::string> log = y4rabdrg::call_log();
  y4rabdrg::call_log_off();
  std::vector<std::string> want;
  for (int ch = 1; ch <= 3; ++ch) {
    want.push_back("VO_RABDRG_PARAM " + std::to_string(ch) + " 60100 25050 1 1 0 1 1 0 0 1 1");
    want.push_back("VO_RABDRG_PARAM " + std::to_string(ch) + " 60100 25050 1 1 0 1 1 0 inf 1 1");
  }
  want.push_back("VO_RABDRG_LINE 1 60099 25050 60101 25050");
  for (int ch = 1; ch <= 3; ++ch) want.push_back("VO_RABDRG_START " + std::to_string(ch));
  for (int ch = 1; ch <= 3; ++ch) {
    want.push_back("VO_RABDRG_END " + std::to_string(ch));
    want.push_back("VO_RABDRG_CLEAR " + std::to_string(ch));
  }
  EXPECT_EQ(log, want);
  std::vector<std::string> shift;
  for (const std::string& l : qor::con::call_log())
    if (l.rfind("CON_SHIFT_READ_OP", 0) == 0) shift.push_back(l.substr(l.size() - 1));
  EXPECT_EQ(shift, (std::vector<std::string>{"1", "0"}));
  qor::con::reset();
}

// The row computations of the field book from hand-worked rows: every
// distance and height against the same arithmetic written out here, with
// three decimals half up for every rounding pair.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "qcore/record.h"
#include "xsfbook/calc.h"

namespace {

using namespace xsfbook;
constexpr double kPi = std::numbers::pi;

double r3(double v) { return std::round(v * 1000) / 1000; }
double deg(double d, double m = 0, double s = 0) { return (d + m / 60 + s / 3600) * kPi / 180; }

struct Row {
  uint8_t b[road::kFxRow] = {};
  explicit Row(uint8_t kind, const std::string& name = "", int name_at = 1) {
    b[0] = kind;
    b[name_at] = uint8_t(name.size());
    std::memcpy(b + name_at + 1, name.data(), name.size());
  }
  Row& f(int at, float v) {
    qor::st_f32(b + at, v);
    return *this;
  }
  Row& a(int at, double v) {
    qor::st_f64(b + at, v);
    return *this;
  }
  Row& byte(int at, uint8_t v) {
    b[at] = v;
    return *this;
  }
  double at(int off) const { return qor::ld_f32(b + off); }
};

road::ODAN_HEAD header(float obs_distance, float obs_elevation, float stake) {
  road::ODAN_HEAD h{};
  h.obs_distance = obs_distance;
  h.obs_elevation = obs_elevation;
  h.stake_height = stake;
  return h;
}

FieldBook book(uint8_t vertical_kind = 0) {
  FieldBook fb;
  fb.pairs.vertical_kind = vertical_kind;
  return fb;
}

// A result pair of a row equals the expected distance and height (as the
// row's 4-byte reals hold them).
void expect_result(const Row& r, double d, double g) {
  const int at = result_offset(r.b[0]);
  ASSERT_GE(at, 0);
  EXPECT_NEAR(r.at(at), double(float(d)), 1e-9);
  EXPECT_NEAR(r.at(at + 4), double(float(g)), 1e-9);
}

TEST(FieldBookCalc, LevelSectionWithPoleRemAndHeightDifference) {
  FieldBook fb = book();
  road::ODAN_HEAD h = header(0, 100.0f, 0.1f);
  fb.begin_section(h);
  Row setup = Row(kLevelSetup, "BM").f(12, 1.5f);
  fb.choose_reference(setup.b, nullptr);
  fb.LINE_PRN_OUT(setup.b, h);
  const double ground0 = r3(100.0) - r3(0.1f), inst = r3(100.0) + r3(1.5f);
  EXPECT_NEAR(h.ground_height, float(ground0), 1e-9);
  EXPECT_NEAR(fb.ref.instrument, inst, 1e-9);
  // A level sight to the left: instrument height - reading - stake.
  Row level = Row(kLevel, "L1").byte(12, 1).f(24, 1.234f).f(28, 0.05f).f(32, 3.2f);
  fb.LINE_PRN_OUT(level.b, h);
  const double d1 = 0 - r3(3.2f), g1 = r3(inst - r3(1.234f) - r3(0.05f));
  expect_result(level, d1, g1);
  // A pole after it builds on the last point and the sight's stake.
  Row pole = Row(kPole, "P1").byte(12, 0).f(24, -0.3f).f(28, 2.0f);
  fb.LINE_PRN_OUT(pole.b, h);
  const double d2 = r3(float(d1)) + 2.0, g2 = r3(r3(double(float(g1)) + double(0.05f)) + r3(-0.3f));
  expect_result(pole, d2, g2);
  // REM: the distance always added, whatever byte 50 holds; it sets the
  // set-up height.
  Row rem = Row(kRem, "R1").f(23, 0.5f).f(27, 4.0f).f(42, 1.5f).f(46, 0.0f).byte(50, 1);
  fb.LINE_PRN_OUT(rem.b, h);
  const double d3 = 0 + 4.0, g3 = r3(inst + r3(0.5f) - r3(1.5f) - 0);
  expect_result(rem, d3, g3);
  EXPECT_TRUE(fb.setup_flag);
  // A pole after the REM takes the set-up height and clears the flag; its
  // base distance is the last distance.
  Row pole2 = Row(kPole, "P2").byte(12, 1).f(24, 0.2f).f(28, 1.0f);
  fb.LINE_PRN_OUT(pole2.b, h);
  expect_result(pole2, d3 - 1.0, r3(g3 + 0.0 + r3(0.2f)));
  EXPECT_FALSE(fb.setup_flag);
  // Height difference with the side flag set subtracts its distance.
  Row hiko = Row(kHeightDiff, "H1").f(23, 0.1f).f(27, 2.5f).f(42, 1.2f).f(46, 0.02f).byte(50, 1);
  fb.LINE_PRN_OUT(hiko.b, h);
  expect_result(hiko, -2.5, r3(inst + r3(0.1f) - r3(1.2f) - r3(0.02f)));
  ASSERT_EQ(fb.table.size(), 6u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(fb.table[0].name + 1), fb.table[0].name[0]), "BM");
  // The centre: the set-up point at 0 is the nearest on the left.
  EXPECT_NEAR(fb.centre_ground(), double(float(ground0)), 1e-9);
}

TEST(FieldBookCalc, BacksightOneAndTacheometerWithZenithAngles) {
  FieldBook fb = book(2);
  road::ODAN_HEAD h = header(0, 50.0f, 0.0f);
  fb.begin_section(h);
  // A zenith angle of 90 degrees is a horizontal sight: V = 0.
  Row bs = Row(kBacksight1, "K1").f(12, 1.4f).a(20, deg(30)).f(28, 20.0f).a(32, deg(90));
  fb.choose_reference(bs.b, nullptr);
  fb.LINE_PRN_OUT(bs.b, h);
  const double inst = 50.0 + 0 + r3(1.4f) + 0;
  EXPECT_NEAR(fb.ref.instrument, inst, 1e-9);
  EXPECT_NEAR(fb.last_v, 0, 1e-12);
  const double bx = 20 * std::cos(deg(30) + kPi), by = 20 * std::sin(deg(30) + kPi);
  EXPECT_NEAR(fb.b.x, bx, 1e-9);
  EXPECT_NEAR(fb.b.y, by, 1e-9);
  // A sight to the right, zenith 84 degrees.
  Row t1 = Row(kTacheometer, "T1").f(24, 1.6f).f(28, 0.03f).a(32, deg(120)).f(40, 15.0f).a(44, deg(84));
  fb.LINE_PRN_OUT(t1.b, h);
  const double th1 = kPi / 2 - deg(84);
  const double hd1 = 15 * std::cos(th1), v1 = r3(15 * std::sin(th1));
  const double ax1 = bx + hd1 * std::cos(deg(120)), ay1 = by + hd1 * std::sin(deg(120));
  const double dist1 = r3(std::sqrt(ax1 * ax1 + ay1 * ay1));
  expect_result(t1, dist1, r3(inst - r3(1.6f) + v1 - r3(0.03f)));
  // A sight to the left whose angle carries 0.3 seconds too many: the
  // angle counts in whole seconds.
  Row t2 = Row(kTacheometer, "T2").byte(12, 1).f(24, 1.5f).a(32, deg(200)).f(40, 8.0f).a(44, deg(92, 30, 15.3));
  fb.LINE_PRN_OUT(t2.b, h);
  const double th2 = kPi / 2 - deg(92, 30, 15);
  const double hd2 = 8 * std::cos(th2), v2 = r3(8 * std::sin(th2));
  const double ax2 = bx + hd2 * std::cos(deg(200)), ay2 = by + hd2 * std::sin(deg(200));
  expect_result(t2, -r3(std::sqrt(ax2 * ax2 + ay2 * ay2)), r3(inst - r3(1.5f) + v2 - 0));
}

TEST(FieldBookCalc, BacksightTwoPair) {
  struct Case {
    float obs_elevation;
    float obs_distance;
  };
  for (const Case c : {Case{kObsUnset, 0.0f}, Case{40.0f, -1.5f}}) {
    SCOPED_TRACE(c.obs_elevation);
    const bool set = obs_elevation_set(c.obs_elevation);
    FieldBook fb = book();
    road::ODAN_HEAD h = header(c.obs_distance, c.obs_elevation, 0.0f);
    fb.begin_section(h);
    Row bs2 = Row(kBacksight2, "P1", 21).f(1, 30.0f).f(5, 1.2f).f(9, 10.0f).a(13, deg(2)).f(46, 0.1f);
    Row back = Row(kTacheometer, "P1").f(24, 1.3f).a(32, deg(45)).f(40, 10.0f).a(44, deg(-2));
    fb.choose_reference(bs2.b, back.b);
    fb.LINE_PRN_OUT(bs2.b, h);
    // The stake elevation (when the observation elevation is unset) less
    // the row's stake height on the first row.
    const double ground = set ? r3(40.0 - r3(0.1f)) : r3(30.0 - double(0.1f));
    EXPECT_NEAR(fb.ref.ground, ground, 1e-9);
    const double v = r3(-10 * std::sin(deg(2)));
    const double inst = (set ? 40.0 : ground) + r3(1.2f) + v;
    EXPECT_NEAR(fb.ref.instrument, inst, 1e-9);
    if (!set) fb.table.pop_back();  // as the section walk does
    fb.LINE_PRN_OUT(back.b, h);
    // The sight of the backsight point lies at the reference distance (the
    // observation distance when the elevation is set).
    const double vb = r3(10 * std::sin(deg(-2)));
    expect_result(back, set ? c.obs_distance : 0.0, r3(inst - r3(1.3f) + vb));
    const double hd = 10 * std::cos(deg(-2));
    const double bx = hd * std::cos(deg(45) + kPi), by = hd * std::sin(deg(45) + kPi);
    // The next sight is measured from the backsight point.
    Row next = Row(kTacheometer, "N1").f(24, 1.0f).a(32, deg(100)).f(40, 6.0f).a(44, deg(0));
    fb.LINE_PRN_OUT(next.b, h);
    const double ax = bx + 6 * std::cos(deg(100)), ay = by + 6 * std::sin(deg(100));
    const double base = r3(fb.table[set ? 1 : 0].distance);
    expect_result(next, base + r3(std::sqrt(ax * ax + ay * ay)), r3(inst - 1.0));
    EXPECT_EQ(fb.table.size(), set ? 3u : 2u);
  }
}

TEST(FieldBookCalc, KnownPointAndNamedReference) {
  FieldBook fb = book();
  road::ODAN_HEAD h = header(0, kObsUnset, 0.0f);
  fb.begin_section(h);
  Row known = Row(kKnownPoint, "KP").f(12, 25.0f).f(16, -4.0f).f(20, 0.15f);
  fb.LINE_PRN_OUT(known.b, h);
  EXPECT_NEAR(fb.ref.distance, -4.0, 1e-9);
  EXPECT_NEAR(fb.ref.ground, 25.0 - r3(0.15f), 1e-9);
  Row level = Row(kLevel, "A").f(24, 1.0f).f(32, 2.0f);
  // A set-up that names no point stands on the last entry; one that names
  // " KP " stands on the known point.
  Row setup = Row(kSetup, "  KP  ").f(12, 1.6f);
  fb.LINE_PRN_OUT(level.b, h);
  fb.choose_reference(setup.b, nullptr);
  EXPECT_NEAR(fb.ref.distance, -4.0, 1e-9);
  EXPECT_NEAR(fb.ref.stake, double(float(0.15)), 1e-9);
  fb.LINE_PRN_OUT(setup.b, h);
  // Not the first row: instrument := H + r + k.
  EXPECT_NEAR(fb.ref.instrument, r3(25.0 - r3(0.15f)) + r3(1.6f) + r3(0.15f), 1e-9);
}

TEST(FieldBookCalc, SetUpHeightCarriesIntoTheNextSection) {
  FieldBook fb = book();
  road::ODAN_HEAD h1 = header(0, 20.0f, 0.0f);
  fb.begin_section(h1);
  Row setup = Row(kLevelSetup, "S").f(12, 1.0f);
  fb.LINE_PRN_OUT(setup.b, h1);
  Row rem = Row(kRem, "R").f(23, 0.4f).f(27, 3.0f).f(42, 1.0f);
  fb.LINE_PRN_OUT(rem.b, h1);
  const double carried = r3(21.0 + 0.4 - 1.0);
  // Next section: a pole first builds on the set-up height of the REM and
  // this header's stake height, at this header's observation distance.
  road::ODAN_HEAD h2 = header(2.0f, 30.0f, 0.2f);
  fb.begin_section(h2);
  Row pole = Row(kPole, "P").f(24, 0.3f).f(28, 1.5f);
  fb.LINE_PRN_OUT(pole.b, h2);
  expect_result(pole, 3.5, r3(r3(carried + double(0.2f)) + r3(0.3f)));
}

TEST(FieldBookCalc, CentreGroundHeight) {
  struct Case {
    std::vector<std::pair<float, float>> points;
    double ground;
  };
  const Case cases[] = {
      {{}, 0.0},
      {{{-2.0f, 10.0f}, {3.0f, 15.0f}, {-5.0f, 1.0f}, {6.0f, 2.0f}}, 10.0 + 5.0 * 2.0 / 5.0},
      {{{2.0f, 5.0f}, {1.0f, 4.0f}}, 4.0},        // right only: the nearest
      {{{-2.0f, 5.0f}, {-1.0f, 4.0f}}, 4.0},      // left only
      {{{-1.0f, 7.0f}, {0.00005f, 9.0f}, {1.0f, 3.0f}}, 9.0},  // a point at the centre
  };
  for (const Case& c : cases) {
    FieldBook fb;
    for (auto [d, g] : c.points) {
      Computed e{};
      e.distance = d;
      e.ground = g;
      fb.table.push_back(e);
    }
    EXPECT_NEAR(fb.centre_ground(), c.ground, 1e-6);
  }
}

}  // namespace

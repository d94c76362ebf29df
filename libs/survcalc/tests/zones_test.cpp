// Zone constants and the reduction of grid lines, compared with geodesics
// on GRS80 computed by the PROJ tools (proj, geod) when they are installed.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qortest/run.h"
#include "qortest/tempdir.h"
#include "survcalc/constants.h"
#include "survcalc/zones.h"

namespace {

using survcalc::kPi;
// Checks the zone constants and the reduction of grid lines, partly against values written in the
// tests and partly against the PROJ tools. For a comparison, `geographic` turns both grid points
// into latitude and longitude, geod gives the geodesic between them, and `north_on_grid` turns its
// azimuth into a direction on the grid. The projection commands take their origin from GENTEN_SET,
// so a separate test pins five of those origins to literal degrees.
constexpr double kDeg = 180 / kPi;

// Looks in three fixed folders and does not read PATH: a tool installed elsewhere counts as
// absent, and the geodesic comparison is skipped.
bool on_path(const char* tool) {
  for (const char* dir : {"/usr/bin/", "/usr/local/bin/", "/bin/"})
    if (::access((std::string(dir) + tool).c_str(), X_OK) == 0) return true;
  return false;
}

// Runs a PROJ tool with `input` on its standard input; its numbers.
std::vector<double> run_tool(const std::vector<std::string>& argv, const std::string& input) {
  qortest::RunOptions opt;
  opt.input = input + "\n";
  opt.limit_ms = -1;
  const qortest::Run run = qortest::run_program(argv, opt);
  EXPECT_EQ(run.code, 0) << argv[0];
  std::istringstream r(run.out);
  std::vector<double> v;
  // Reading stops at the first token that is no number, so callers check the count before they
  // index the result.
  double d;
  while (r >> d) v.push_back(d);
  return v;
}

std::vector<std::string> tmerc(const char* tool, int zone, bool inverse) {
  double phi0 = 0, lambda0 = 0, r0 = 0;
  GENTEN_SET(zone, &phi0, &lambda0, &r0);
  char lat[32], lon[32];
  std::snprintf(lat, sizeof lat, "+lat_0=%.12f", phi0 * kDeg);
  std::snprintf(lon, sizeof lon, "+lon_0=%.12f", lambda0 * kDeg);
  std::vector<std::string> a = {tool};
  if (inverse) a.push_back("-I");
  for (const char* s : {"+proj=tmerc", "+k=0.9999", "+ellps=GRS80", "+x_0=0", "+y_0=0"})
    a.push_back(s);
  a.push_back(lat);
  a.push_back(lon);
  // A format makes the inverse projection print decimal degrees; its default of degrees, minutes
  // and seconds could not be read as plain numbers.
  a.insert(a.end(), {"-f", "%.12f"});
  return a;
}

// Latitude and longitude (degrees) of a grid point (X north, Y east).
std::pair<double, double> geographic(int zone, double x, double y) {
  // PROJ takes and gives the east value first: Y goes in before X, and longitude comes back before
  // latitude, hence the swap below.
  const auto v = run_tool(tmerc("proj", zone, true), std::to_string(y) + " " + std::to_string(x));
  EXPECT_EQ(v.size(), 2u);
  return v.size() == 2 ? std::make_pair(v[1], v[0]) : std::make_pair(0.0, 0.0);
}

// Grid direction of the meridian through a geographic point (the angle from
// the grid X axis to north).
double north_on_grid(int zone, double lat, double lon) {
  std::ostringstream in;
  // The second point lies only 0.00001 degrees further north. At the default six digits 32.89176
  // and 32.89177 would both print as 32.8918 and the direction would be lost.
  in.precision(15);
  in << lon << " " << lat << "\n" << lon << " " << lat + 1e-5;
  const auto v = run_tool(tmerc("proj", zone, false), in.str());
  EXPECT_EQ(v.size(), 4u);
  return v.size() == 4 ? std::atan2(v[2] - v[0], v[3] - v[1]) : 0.0;
}

TEST(Zones, OriginsOfTheNineteenZones) {
  struct Case {
    int zone;
    double lat, lon;  // degrees
  } cases[] = {{1, 33, 129.5}, {9, 36, 139 + 50.0 / 60}, {11, 44, 140.25},
               {18, 20, 136},  {19, 26, 154}};
  for (const Case& c : cases) {
    double phi0 = 0, lambda0 = 0, r0 = 0;
    GENTEN_SET(c.zone, &phi0, &lambda0, &r0);
    EXPECT_NEAR(phi0 * kDeg, c.lat, 1e-12) << c.zone;
    EXPECT_NEAR(lambda0 * kDeg, c.lon, 1e-12) << c.zone;
    const double v = FV(phi0);
    EXPECT_DOUBLE_EQ(r0, 6399593.625864023 / (v * v));
  }
  // Starts from 1 so that a zero radius can only come from the call.
  double phi0 = 1, lambda0 = 1, r0 = 1;
  GENTEN_SET(20, &phi0, &lambda0, &r0);
  EXPECT_EQ(r0, 0.0);
}

TEST(Zones, ReducedLinesAgreeWithGeodesics) {
  if (!on_path("geod") || !on_path("proj")) GTEST_SKIP() << "PROJ tools not installed";
  struct Case {
    int zone;
    double x1, y1, x2, y2;
  } cases[] = {
      {1, -12000.0, 35000.0, -9000.0, 39000.0},
      {1, 52000.0, -81000.0, 50500.0, -86200.0},
      {9, -35000.0, -2000.0, -34000.0, 5000.0},
      {9, 10000.0, 95000.0, 10000.0, 91000.0},  // along X, far east
      {19, 1500.0, 1200.0, 800.0, 400.0},
  };
  for (const Case& c : cases) {
    double length = 0, direction = 0;
    ASSERT_TRUE(KYUMEN_ST(c.zone, c.x1, c.y1, c.x2, c.y2, &length, &direction));
    const auto [lat1, lon1] = geographic(c.zone, c.x1, c.y1);
    const auto [lat2, lon2] = geographic(c.zone, c.x2, c.y2);
    std::ostringstream in;
    in.precision(15);
    in << lat1 << " " << lon1 << " " << lat2 << " " << lon2;
    const auto g = run_tool({"geod", "+ellps=GRS80", "-I", "-f", "%.12f"}, in.str());
    ASSERT_EQ(g.size(), 3u);
    EXPECT_NEAR(length, g[2], 0.001) << c.zone << " " << c.x1;
    // geod answers azimuth, back azimuth and length. The azimuth counts from true north, so the
    // direction of north on the grid is added to compare it with a grid direction.
    double want = g[0] / kDeg + north_on_grid(c.zone, lat1, lon1);
    // Brings the difference into -pi to pi, so that directions just either side of a full turn
    // compare as close.
    double diff = std::remainder(direction - want, 2 * kPi);
    EXPECT_LT(std::fabs(diff) * survcalc::kRhoSeconds, 1.0) << c.zone << " " << c.x1;
  }
}

TEST(Zones, ShortLinesAndUnknownZonesAnswerFalse) {
  double length = 9, direction = 9;
  // These points are about 0.000007 apart and are refused with zeros; the pair 0.00002 apart below
  // is accepted, so the limit lies between the two.
  EXPECT_FALSE(KYUMEN_ST(9, 100.0, 200.0, 100.000005, 200.000005, &length, &direction));
  EXPECT_EQ(length, 0.0);
  EXPECT_EQ(direction, 0.0);
  EXPECT_TRUE(KYUMEN_ST(9, 100.0, 200.0, 100.0, 200.00002, &length, &direction));
  EXPECT_FALSE(KYUMEN_ST(0, 0, 0, 100, 100, &length, &direction));
  EXPECT_FALSE(KYUMEN_ST(20, 0, 0, 100, 100, &length, &direction));
}

TEST(Zones, OppositeXDifferencesDifferByPiAndTwiceTheCorrection) {
  double l1 = 0, d1 = 0, l2 = 0, d2 = 0;
  ASSERT_TRUE(KYUMEN_ST(9, 0, 80000, 3000, 80000, &l1, &d1));
  ASSERT_TRUE(KYUMEN_ST(9, 0, 80000, -3000, 80000, &l2, &d2));
  EXPECT_DOUBLE_EQ(l1, l2);
  EXPECT_LT(l1, 3000.0 / 0.9999);  // the line scale factor above 0.9999 shortens it
  const double corr = d1;           // grid direction 0
  EXPECT_GT(corr, 0);
  // The second line has grid direction pi and the same correction with the opposite sign, hence pi
  // - corr.
  EXPECT_NEAR(d2, kPi - corr, 1e-15);
}

}  // namespace

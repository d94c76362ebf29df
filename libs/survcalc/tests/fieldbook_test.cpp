// Field-book observation access and its radian service over the angle and
// distance tables of the sheet data folder: forward, reversed and
// instrument-0 distances, zenith angles, the vertical-angle reversal, ±90°,
// scale factor 0, the GET3 distances and the full store.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "survcalc/sttrvlib.h"
#include "y4appkit/obs_keys.h"
#include "y4nubexd/nubex.h"

namespace {

namespace fs = std::filesystem;
using qor::PStr;

// Runs the field-book functions against real tables in a temporary workspace. The fixture
// registers the file server, sets up the data folder and opens the angle and distance tables.
// Tests then store records, read them back through the packed or the radian functions and compare.
// Outputs start at a marker value, which shows whether a function wrote to them or left them
// alone.
constexpr double kDeg = 3.1415926535897936 / 180;
constexpr double kUntouched = -777;

PStr pt(int n) {
  // Point 0 is the empty name and stands for a distance record without an instrument.
  if (n == 0) return PStr();
  char b[16];
  // Point 12 becomes "    12#P12": a blank, the number five wide, then the name after the #.
  std::snprintf(b, sizeof b, " %5d#P%d", n, n);
  return PStr(b);
}
// The parts are simply added, so a negative angle is written as -dms(2, 15, 0) and not with a
// negative degree.
double dms(int d, int m, double s) { return (d + m / 60.0 + s / 3600.0) * kDeg; }

// One stored distance record.
struct Stored {
  int from, to;
  double vertical, slope, ih, th, spherical, scale;
};

// What a read gives.
struct Read {
  double h = kUntouched, v = kUntouched, ih = kUntouched, th = kUntouched, slope = kUntouched,
         sph = kUntouched, hd = kUntouched, scale = kUntouched;
  // -1 is none of the codes 0, 1, 2 and 9, so a reader that sets no result is noticed.
  int32_t result = -1;
};

class FieldBook : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order counts: the server must be there before the folder is set, and the folder must
    // exist before the tables are opened in it.
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    flsvc::set_folder(10, "B:\\DATA\\SHEET");
    fs::create_directories(qor::host_path("B:\\DATA\\SHEET").path);
    STT_TRV_DATA(&dist, &angle);
  }
  void TearDown() override {
    // The tables are closed while the file server is still registered.
    END_TRV_DATA(&dist, &angle);
    nubex::unregister_server(flsvc::kServerName);
    nubex::reset_process_state();
  }
  void store(const Stored& s) {
    // The fixed 7.25 is the provisional elevation, which the store test later expects to find
    // unchanged.
    RDB_KYORI_PUT(&dist, pt(s.from).raw(), pt(s.to).raw(), s.vertical, s.slope, s.ih, s.th, 7.25,
                  s.spherical, s.scale);
  }
  void store_angle(int i, int b, int t, double packed) {
    RDB_HORI_PUT(&angle, pt(i).raw(), pt(b).raw(), pt(t).raw(), packed);
  }
  Read get2(int i, int b, int t, int32_t kind) {
    Read r;
    R_YACHO_GET2(&dist, &angle, pt(i).raw(), pt(b).raw(), pt(t).raw(), kind, &r.h, &r.v, &r.ih,
                 &r.th, &r.slope, &r.sph, &r.hd, &r.scale, &r.result);
    return r;
  }
  Read get3(int i, int b, int t, int32_t kind) {
    Read r;
    R_YACHO_GET3(&dist, &angle, pt(i).raw(), pt(b).raw(), pt(t).raw(), kind, &r.h, &r.v, &r.ih,
                 &r.th, &r.slope, &r.sph, &r.hd, &r.scale, &r.result);
    return r;
  }
  Read rep(int i, int b, int t, int32_t kind) {
    Read r;
    // The radian service takes kind after the horizontal distance, unlike the two packed readers
    // above.
    REP_YCHO_DATA(&dist, &angle, pt(i).raw(), pt(b).raw(), pt(t).raw(), &r.h, &r.v, &r.ih, &r.th,
                  &r.slope, &r.sph, &r.hd, kind, &r.scale, &r.result);
    return r;
  }

  qortest::TempWorkspace ws;
  RDB_TABLE_BLOCK dist{}, angle{};
};

TEST_F(FieldBook, DistanceLookupsAndVerticalAngles) {
  struct Case {
    const char* what;
    Stored stored;
    int instrument, target, kind;
    double vertical, ih, th, hd, scale;
  };
  // Rounded to six decimals like the cosine in R_YACHO_GET2; the plain cosine would differ by
  // about 2e-5 over 100, far beyond the 1e-9 allowed.
  const double cos5_5 = std::round(std::cos(dms(5, 30, 0)) * 1e6) / 1e6;
  const Case cases[] = {
      {"forward", {1, 2, 5.3, 100, 1.5, 1.6, 99.5, 0.9999}, 1, 2, 1, 5.3, 1.5, 1.6,
       100 * cos5_5, 0.9999},
      {"reversed: sign flip, heights swapped", {2, 1, 5.3, 100, 1.5, 1.6, 99.5, 0.9999}, 1, 2,
       1, -5.3, 1.6, 1.5, 100 * cos5_5, 0.9999},
      {"instrument 0", {0, 2, 5.3, 100, 1.5, 1.6, 99.5, 0.9999}, 1, 2, 1, 5.3, 1.5, 1.6,
       100 * cos5_5, 0.9999},
      {"zenith angle", {1, 2, 84.3, 100, 1.5, 1.6, 0, 1}, 1, 2, 2, 5.3, 1.5, 1.6, 100 * cos5_5,
       1},
      {"zenith 0 stays 0", {1, 2, 0, 100, 1.5, 1.6, 0, 1}, 1, 2, 2, 0, 1.5, 1.6, 100, 1},
      {"+90 degrees: slope taken", {1, 2, 90, 50, 0, 0, 0, 1}, 1, 2, 1, 90, 0, 0, 50, 1},
      {"-90 degrees: slope taken", {1, 2, -90, 50, 0, 0, 0, 1}, 1, 2, 1, -90, 0, 0, 50, 1},
      {"scale factor 0 reads 1", {1, 2, 0, 80, 0, 0, 80, 0}, 1, 2, 1, 0, 0, 0, 80, 1.0},
      {"reversed near 0 unchanged", {2, 1, 0, 60, 1, 2, 0, 1}, 1, 2, 1, 0, 2, 1, 60, 1},
      {"reversed at 90 unchanged", {2, 1, 90, 60, 1, 2, 0, 1}, 1, 2, 1, 90, 2, 1, 60, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts on empty tables. A forward record 1-2 left from an earlier case would be
    // found first and hide the reversed or instrument-0 record under test.
    END_TRV_DATA(&dist, &angle);
    fs::remove_all(qor::host_path("B:\\DATA\\SHEET").path);
    fs::create_directories(qor::host_path("B:\\DATA\\SHEET").path);
    STT_TRV_DATA(&dist, &angle);
    store(c.stored);
    const Read r = get2(c.instrument, 9, c.target, c.kind);
    // No angle is stored in this test, so a found distance gives 2 and the horizontal angle keeps
    // its marker.
    EXPECT_EQ(r.result, 2);
    EXPECT_EQ(r.h, kUntouched);
    EXPECT_NEAR(r.v, c.vertical, 1e-9);
    EXPECT_DOUBLE_EQ(r.ih, c.ih);
    EXPECT_DOUBLE_EQ(r.th, c.th);
    EXPECT_DOUBLE_EQ(r.slope, c.stored.slope);
    EXPECT_NEAR(r.hd, std::fabs(c.hd), 1e-9);
    EXPECT_DOUBLE_EQ(r.scale, c.scale);
  }
}

TEST_F(FieldBook, ResultsAndRadians) {
  // Points 2, 3, 5 and 7 cover the four results in turn: both halves, angle alone, distance alone,
  // and nothing stored at all.
  store_angle(1, 9, 2, 123.4530);
  store({1, 2, 5.3, 100, 1.5, 1.6, 0, 1});
  store_angle(1, 9, 3, 45);  // angle only
  store({4, 5, -2.15, 30, 0, 0, 0, 1});  // distance only

  Read r = rep(1, 9, 2, 1);
  EXPECT_EQ(r.result, 0);
  EXPECT_NEAR(r.h, dms(123, 45, 30), 1e-12);
  EXPECT_NEAR(r.v, dms(5, 30, 0), 1e-12);

  r = rep(1, 9, 3, 1);
  EXPECT_EQ(r.result, 1);
  EXPECT_NEAR(r.h, 45 * kDeg, 1e-12);
  EXPECT_EQ(r.v, kUntouched);
  EXPECT_EQ(r.hd, kUntouched);

  r = rep(4, 9, 5, 1);
  EXPECT_EQ(r.result, 2);
  EXPECT_EQ(r.h, kUntouched);  // left as the caller passed it
  EXPECT_NEAR(r.v, -dms(2, 15, 0), 1e-12);

  r = rep(6, 9, 7, 1);
  EXPECT_EQ(r.result, 9);
  EXPECT_EQ(r.h, kUntouched);
  EXPECT_EQ(r.v, kUntouched);
  EXPECT_EQ(r.slope, kUntouched);
}

TEST(PackedAngles, FractionOfASecondRoundsHalfUp) {
  // 12°30'59.5" reads as 12°31'00".
  EXPECT_NEAR(appkit::obs::packed_to_rad(12.30595), dms(12, 31, 0), 1e-13);
  EXPECT_NEAR(appkit::obs::packed_to_rad(12.30594), dms(12, 30, 59), 1e-13);
  // Packing rounds as well: 59.5 seconds carry into the minute and give 12.3100, not 12.30595.
  EXPECT_NEAR(appkit::obs::rad_to_packed(dms(12, 30, 59.5)), 12.3100, 1e-12);
}

TEST_F(FieldBook, Get3Distances) {
  store({1, 2, 5.3, 100, 1.5, 1.6, 99.1234, 0.9999});  // spherical given
  store({1, 3, 5.3, 100, 1.5, 1.6, 0, 0.9998});        // spherical derived
  store({4, 1, 5.3, 100, 1.5, 1.6, 0, 1});             // reversed
  Read r = get3(1, 9, 2, 1);
  EXPECT_EQ(r.result, 2);
  EXPECT_DOUBLE_EQ(r.v, 5.3);
  EXPECT_NEAR(r.sph, 99.123, 1e-9);  // the field keeps 3 decimals
  EXPECT_NEAR(r.hd, 99.113, 1e-9);   // 99.123 x 0.9999 = 99.11309...

  r = get3(1, 9, 3, 1);
  // R_YACHO_GET3 rounds the product to three decimals and not the cosine, so the expected value is
  // built the same way: 99.540.
  const double hd = std::round(100 * std::cos(dms(5, 30, 0)) * 1000) / 1000;
  EXPECT_NEAR(r.hd, hd, 1e-9);
  EXPECT_NEAR(r.sph, std::round(hd / 0.9998 * 1000) / 1000, 1e-9);

  // Only 4 to 1 is stored, so the lookup from 1 to 4 takes it reversed: the sign flips and the
  // stored target height 1.6 becomes the instrument height.
  r = get3(1, 9, 4, 1);
  EXPECT_NEAR(r.v, -5.3, 1e-9);
  EXPECT_DOUBLE_EQ(r.ih, 1.6);

  for (int32_t kind : {1, 2}) {
    r = get3(7, 9, 8, kind);
    EXPECT_EQ(r.result, 9);
    // The default for kind 2 is a level sight as a zenith angle, π/2 in radians, even though this
    // reader gives found angles packed.
    EXPECT_DOUBLE_EQ(r.v, kind == 2 ? 3.1415926535897936 / 2 : 0.0);
    EXPECT_EQ(r.ih + r.th + r.slope + r.sph + r.hd + r.scale, 0.0);
  }
}

TEST_F(FieldBook, StoreAddsThenChangesKeepingTheProvisionalElevation) {
  int32_t result = -1;
  // No record 1-2 exists yet, so this takes the adding path; the read that follows must return the
  // same values in radians.
  ADD_YCHO_DATA3(&dist, &angle, pt(1).raw(), pt(9).raw(), pt(2).raw(), dms(80, 0, 10),
                 dms(3, 0, 0), 1.45, 1.3, 120.5, 120.4, 0, 0.99995, &result);
  EXPECT_EQ(result, 0);
  Read r;
  REP_YCHO_DATA3(&dist, &angle, pt(1).raw(), pt(9).raw(), pt(2).raw(), &r.h, &r.v, &r.ih, &r.th,
                 &r.slope, &r.sph, &r.hd, 1, &r.scale, &r.result);
  EXPECT_EQ(r.result, 0);
  EXPECT_NEAR(r.h, dms(80, 0, 10), 1e-12);
  EXPECT_NEAR(r.v, dms(3, 0, 0), 1e-12);
  EXPECT_DOUBLE_EQ(r.ih, 1.45);
  EXPECT_DOUBLE_EQ(r.th, 1.3);
  EXPECT_DOUBLE_EQ(r.slope, 120.5);
  EXPECT_DOUBLE_EQ(r.sph, 120.4);
  EXPECT_DOUBLE_EQ(r.scale, 0.99995);

  // Stored beforehand so that the next call finds the key and takes the changing path.
  store({1, 3, 1, 10, 1, 1, 10, 1});  // provisional elevation 7.25
  R_YACHO_PUT3(&dist, &angle, pt(1).raw(), pt(9).raw(), pt(3).raw(), 0, 10.2030, 1.5, 1.6,
               -1.3, 20, 19.9, 0.9999);
  double v = 0, slope = 0, reserved = 0, ih = 0, th = 0, prov = 0, sph = 0, plane = 0, sc = 0;
  int32_t nf = 1;
  // The table is read directly because the field-book readers do not hand out the provisional
  // elevation.
  RDB_KYORI_GET_2P(&dist, pt(1).raw(), pt(3).raw(), &v, &slope, &reserved, &ih, &th, &prov, &sph,
                   &plane, &sc, &nf);
  ASSERT_EQ(nf, 0);
  EXPECT_DOUBLE_EQ(v, -1.3);
  EXPECT_DOUBLE_EQ(slope, 20);
  EXPECT_DOUBLE_EQ(ih, 1.5);
  EXPECT_DOUBLE_EQ(th, 1.6);
  EXPECT_DOUBLE_EQ(prov, 7.25);
  EXPECT_DOUBLE_EQ(sph, 19.9);
  EXPECT_DOUBLE_EQ(sc, 0.9999);
  // Shows that the same call stored the angle too; R_YACHO_GET2 returns it packed, exactly as
  // given.
  r = get2(1, 9, 3, 1);
  EXPECT_EQ(r.result, 0);
  EXPECT_DOUBLE_EQ(r.h, 10.2030);
}

}  // namespace

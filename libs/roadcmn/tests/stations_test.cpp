// Stations and added distances with and without break points, in both
// builds, and "BRAKIPNT.DAT" as it may come.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "roadcmn/conditions.h"
#include "roadcmn/stations.h"
#include "y4nubexd/y4nubexd.h"

namespace {

// Checks the conversions between added distance and station plus remainder against a break-point
// file built by the tests. The fixture sets the ids, pitch and origin in shared areas, and the
// conversions take these from there, not as arguments. A test that rewrites the file calls
// BRAKI_POINT_KEISAN_START before converting again, while BRAKI_POINT_GET is checked on its own
// for status and table.
constexpr const char* kFile = "B:\\ROAD\\SYS\\BRAKIPNT.DAT";

class Stations : public ::testing::Test {
 protected:
  void SetUp() override {
    const uint8_t road_id = 15, survey_id = 11;
    AP_COM_AREA_PUT(0, 0, &road_id, 1);
    AP_COM_AREA_PUT(1, 4096, &survey_id, 1);
    set_pitch(20.0f, 0.0);
    road::BRAKI_POINT_KEISAN_START();  // no file: the identity
  }
  // Interval and origin through road drawing condition kind 1, which also
  // writes the survey condition area.
  static void set_pitch(float interval, double origin) {
    // The interval is a float at byte 13 and the origin a double at byte 21. All other bytes are
    // zero, so a call also writes zeros to the rounding bytes 29 and 30.
    std::vector<uint8_t> k1(road::kGrJknSize, 0);
    qor::st_f32(k1.data() + 13, interval);
    qor::st_f64(k1.data() + 21, origin);
    road::STR_GRJKN(1, k1.data());
  }
  // Byte 0 holds the count, then come pairs of 32-bit thousandths: 90000 means 90.0. Ten pairs
  // fill the 81 bytes (1 + 10 * 8); with a smaller size the points must still fit, as nothing
  // checks it here.
  static void write_points(std::vector<std::pair<int32_t, int32_t>> points, size_t size = 81) {
    std::string bytes(size, '\0');
    bytes[0] = static_cast<char>(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
      qor::st_i32(bytes.data() + 1 + 8 * i, points[i].first);
      qor::st_i32(bytes.data() + 5 + 8 * i, points[i].second);
    }
    qortest::write_suite_file(kFile, bytes);
  }
  qortest::TempWorkspace ws_;
};

struct StationCase {
  double added;
  int32_t station;
  double plus;
};

}  // namespace

TEST_F(Stations, PitchTwentyWithoutBreakPoints) {
  // The remainder stays in 0 to 20 for negative distances too: -5 is station -1 plus 15 (-20 +
  // 15), and -20 is exactly station -1 plus 0.
  const StationCase cases[] = {{45.0, 2, 5.0}, {-5.0, -1, 15.0}, {-20.0, -1, 0.0}, {0.0, 0, 0.0}};
  for (const StationCase& c : cases) {
    int32_t s = 99;
    double p = 99;
    EXPECT_EQ(road::sok::T_TO_S(c.added, s, p), 0);
    EXPECT_EQ(s, c.station) << c.added;
    EXPECT_NEAR(p, c.plus, 1e-9) << c.added;
    EXPECT_EQ(road::st::T_TO_S(c.added, s, p), 0);
    EXPECT_EQ(s, c.station) << c.added;
    EXPECT_NEAR(p, c.plus, 1e-5) << c.added;
    double back = 0;
    road::sok::S_TO_T(c.station, c.plus, back);
    EXPECT_NEAR(back, c.added, 1e-9);
  }
}

TEST_F(Stations, BreakPoints) {
  // At station-based 100 the added distance jumps back by 10: A 90, B 100.
  write_points({{90000, 100000}});
  road::BRAKI_POINT_KEISAN_START();
  double r = 0;
  road::TUIKA_TO_BRAKI_MAIN(120.0, r);
  EXPECT_DOUBLE_EQ(r, 110.0);
  road::TUIKA_TO_BRAKI_MAIN(99.9995, r);  // within 0.001: reaches it
  EXPECT_DOUBLE_EQ(r, 89.9995);
  road::TUIKA_TO_BRAKI_MAIN(99.998, r);  // 0.002 below: does not
  EXPECT_DOUBLE_EQ(r, 99.998);
  // 95 also exists before the break; the stretch after it wins, since 95 has reached A = 90,
  // giving 95 + 10.
  road::BRAKI_TO_TUIKA_MAIN(95.0, r);
  EXPECT_DOUBLE_EQ(r, 105.0);
  int32_t s = 0;
  double p = 0;
  road::sok::T_TO_S(105.0, s, p);  // station-based 115
  EXPECT_EQ(s, 5);
  EXPECT_NEAR(p, 15.0, 1e-9);
  road::sok::S_TO_T(2, 5.0, r);
  EXPECT_DOUBLE_EQ(r, 45.0);

  // Two break points with one B: the higher-numbered wins.
  write_points({{90000, 100000}, {95000, 100000}});
  road::BRAKI_POINT_KEISAN_START();
  // The second pair shifts by 5, giving 95; the first would give 90.
  road::TUIKA_TO_BRAKI_MAIN(100.0, r);
  EXPECT_DOUBLE_EQ(r, 95.0);

  // n = 0: loaded, every correction the identity.
  write_points({});
  uint8_t table[road::kBreakTableSize];
  int32_t status = -1;
  road::BRAKI_POINT_GET(table, status);
  EXPECT_EQ(status, 0);
  road::BRAKI_POINT_KEISAN_START();
  road::TUIKA_TO_BRAKI_MAIN(120.0, r);
  EXPECT_DOUBLE_EQ(r, 120.0);
}

TEST_F(Stations, MissingShortOrDamagedFileGivesStatusOne) {
  uint8_t table[road::kBreakTableSize];
  table[0] = 0x77;
  int32_t status = 0;
  road::BRAKI_POINT_GET(table, status);
  EXPECT_EQ(status, 1);
  write_points({{1, 2}}, 40);  // short
  road::BRAKI_POINT_GET(table, status);
  EXPECT_EQ(status, 1);
  std::string damaged(81, '\0');
  damaged[0] = static_cast<char>(200);  // more than ten break points
  qortest::write_suite_file(kFile, damaged);
  road::BRAKI_POINT_GET(table, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(table[0], 0x77);  // untouched
}

TEST_F(Stations, ZeroPitchGivesStatusOne) {
  set_pitch(0.0f, 100.0);
  int32_t s = 9;
  double p = 0;
  // With no pitch to divide by, the whole distance from the origin stays in the remainder: 145 -
  // 100 = 45, at station 0.
  EXPECT_EQ(road::sok::T_TO_S(145.0, s, p), 1);
  EXPECT_EQ(s, 0);
  EXPECT_DOUBLE_EQ(p, 45.0);
  float pf = 0;
  EXPECT_EQ(road::st::KYORI_SOKTEN(145.0, s, pf), 1);
}

TEST_F(Stations, StationRoundingSetting) {
  std::vector<uint8_t> k1(road::kGrJknSize, 0);
  // The two rounding bytes follow directly on the origin, which ends at byte 28.
  k1[29] = 1;
  k1[30] = 3;
  road::STR_GRJKN(1, k1.data());
  uint8_t r[2] = {};
  road::GET_JDN_SOKMARUME(r);
  EXPECT_EQ(r[0], 1);
  EXPECT_EQ(r[1], 3);
}

// Reference-point observations: the eccentric-point table built from the
// walk of the angle table, the names a triple is looked up under, and the
// angle and distance reads and writes through them; damaged tables.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "elmsrv/server.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "tables/hen_chk.h"
#include "tables/obs_internal.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4appkit/blocks.h"
#include "y4appkit/entities.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/ref_points.h"
#include "y4nubexd/nubex.h"

namespace {

namespace fs = std::filesystem;
using qor::PStr;

constexpr double kPi = 3.14159265358979323846;
double deg(double d) { return d * kPi / 180; }

// The entity name of point n with a name part.
std::string en(int n, const std::string& part = {}) {
  char b[16];
  std::snprintf(b, sizeof b, " %5d#", n);
  return b + part;
}

class RefPoints : public ::testing::Test {
 protected:
  void SetUp() override {
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    flsvc::set_folder(10, "B:\\SHEET");
    fs::create_directories(qor::host_path("B:\\SHEET").path);
    nubex::register_server("ELMSRV", elmsrv::make_server(ws.root() / "plan.qdb"));
    EFADB_LNK(edb);
    SET_EDB(edb);
  }
  void TearDown() override {
    END_KIJUN_RDB();
    EFADB_UNLNK(edb);
    nubex::unregister_server("ELMSRV");
    nubex::unregister_server(flsvc::kServerName);
    nubex::reset_process_state();
  }
  static fs::path table(const char8_t* name) {
    return qor::host_path("B:\\SHEET").path / name;
  }

  // A point entity (figure kind 1) under its entity name.
  void entity(int n, const std::string& part) {
    int32_t id = 0;
    PUT_EDB_INFORMATION(edb, 1, 1, n, -1, 0, PStr(en(n, part)).raw(), &id);
    ASSERT_GT(id, 0);
  }
  // Angle records written straight into the table (packed angles).
  void angles(std::initializer_list<std::array<double, 5>> records) {
    RDB_TABLE_BLOCK d{}, a{};
    RDB_HORI_KYORI_OPEN(&d, &a);
    for (const auto& r : records) {
      RDB_HORI_PUT(&a, PStr(r[0] ? en(int(r[0])) : "").raw(),
                   PStr(r[1] ? en(int(r[1])) : "").raw(), PStr(en(int(r[2]))).raw(), r[3]);
      if (r[4] != 0) {  // a corrected angle: rewrite the record
        uint8_t rec[kRdbRecordBytes];
        int32_t st = -1;
        char key[16];
        std::snprintf(key, sizeof key, "%5d%5d%5d", int(r[0]), int(r[1]), int(r[2]));
        RDB_SEK(&a, PStr(key).raw(), &st);
        RDB_GET(&a, rec, &st);
        double c = r[4];
        RDB_FIELD_PUT(&a, rec, 5, &c, &st);
        RDB_CHG(&a, rec, &st);
      }
    }
    RDB_HORI_KYORI_CLOSE(&d, &a);
  }
  // A distance record: slope, packed vertical angle, spherical, scale.
  void distance(int i, int s, double slope, double vertical, double spherical, double scale) {
    RDB_TABLE_BLOCK d{}, a{};
    RDB_HORI_KYORI_OPEN(&d, &a);
    RDB_KYORI_PUT(&d, PStr(en(i)).raw(), PStr(en(s)).raw(), vertical, slope, 1.5, 1.2, 0,
                  spherical, scale);
    RDB_HORI_KYORI_CLOSE(&d, &a);
  }

  qortest::TempWorkspace ws;
  alignas(8) uint8_t edb[1536] = {};
};

// ------------------------------------------------ names and eccentric kinds

TEST_F(RefPoints, BaseNamesAndKindsOfEccentricStations) {
  struct {
    const char* part;
    int32_t kind;
    const char* base;
  } cases[] = {
      {"A1++1", 1, "A1"},         {"A1++4", 4, "A1"},      {"A1++5", 0, "A1"},
      {"A1+", 0, "A1"},           {"A1", 0, "A1"},         {"+A1", 0, ""},
      {"ABCDEFGHIJKLM++1", 1, "ABCDEFGHIJKLM"},  // the "+" at position 14
      {"ABCDEFGHIJKLMN++", 0, "ABCDEFGHIJKLMN++"},  // at 15 it is not looked at
      {"測点++2", 2, "測点"},
  };
  for (const auto& c : cases) {
    std::string base;
    int32_t kind = -1;
    appkit::HENSIN_JUG(en(7, c.part), &base, &kind);
    EXPECT_EQ(kind, c.kind) << c.part;
    std::string want = c.base;
    want.resize(16, ' ');
    EXPECT_EQ(base, want) << c.part;
  }
  struct {
    std::string instrument, sighted;
    int32_t kind;
    std::string first, second;
  } pairs[] = {
      {en(12, "A1++1"), en(11, "A1"), 1, en(11, "A1"), en(12, "A1++1")},
      {en(11, "A1"), en(13, "A1++2"), 2, en(11, "A1"), en(13, "A1++2")},
      {en(11, "A1"), en(13, "A1++1"), 0, "", ""},
      {en(12, "A1++2"), en(11, "A1"), 0, "", ""},
      {en(12, "A1++3"), en(11, "B1"), 0, "", ""},
      {en(14, "A1++4"), en(13, "A1++2"), 4, en(13, "A1++2"), en(14, "A1++4")},
  };
  for (const auto& p : pairs) {
    int32_t kind = -1;
    std::string first = "x", second = "x";
    appkit::HEN_HON_JUG(p.instrument, p.sighted, &kind, &first, &second);
    EXPECT_EQ(kind, p.kind) << p.instrument << " " << p.sighted;
    EXPECT_EQ(first, p.first);
    EXPECT_EQ(second, p.second);
  }
}

// ------------------------------------------------ the walk and the table

TEST_F(RefPoints, TheWalkHandsOutRecordsWithInstrumentAndBackSight) {
  entity(11, "A1");
  entity(12, "A1++1");
  entity(13, "A1++2");
  entity(20, "BS");
  angles({{12, 20, 11, 10, 0},
          {12, 21, 11, 11, 0},  // the same relation again, another back-sight
          {11, 20, 13, 20, 0},
          {11, 0, 13, 30, 0},   // no back-sight: passed over
          {0, 0, 12, 40, 0},    // sighted-only: passed over
          {11, 20, 12, 50, 0}});  // kind 1 at the sighted end: no relation
  STT_SRC_KAKUDO();
  uint8_t i[41], b[41], s[41];
  std::vector<std::string> seen;
  while (SERCH_KAKUDO(i, b, s))
    seen.push_back(std::string(qor::pstr_view(i)) + "|" + std::string(qor::pstr_view(b)) + "|" +
                   std::string(qor::pstr_view(s)));
  END_SRC_KAKUDO();
  EXPECT_EQ(seen, (std::vector<std::string>{
                      en(11, "A1") + "|" + en(20, "BS") + "|" + en(12, "A1++1"),
                      en(11, "A1") + "|" + en(20, "BS") + "|" + en(13, "A1++2"),
                      en(12, "A1++1") + "|" + en(20, "BS") + "|" + en(11, "A1"),
                      en(12, "A1++1") + "|" + "" + "|" + en(11, "A1"),  // 21 has no entity
                  }));

  EXPECT_EQ(appkit::HENSIN_TBL_OPEN(), 0);
  ASSERT_EQ(appkit::hensin_count(), 2);
  auto entry = [](int n) {
    const appkit::HENSIN_ENTRY* e = appkit::hensin_entry(n);
    return std::to_string(e->kind) + "|" + std::string(qor::pstr_view(e->first)) + "|" +
           std::string(qor::pstr_view(e->second));
  };
  EXPECT_EQ(entry(1), "2|" + en(11, "A1") + "|" + en(13, "A1++2"));
  EXPECT_EQ(entry(2), "1|" + en(11, "A1") + "|" + en(12, "A1++1"));
  appkit::HENSIN_TBL_CLOSE();
  EXPECT_EQ(appkit::hensin_count(), 0);

  // The marker file switches the mechanism off.
  qortest::write_file(qor::host_path("HENSIN.NAI").path, "");
  STT_SRC_KAKUDO();
  EXPECT_FALSE(SERCH_KAKUDO(i, b, s));
  END_SRC_KAKUDO();
  EXPECT_EQ(appkit::HENSIN_TBL_OPEN(), 0);
  EXPECT_EQ(appkit::hensin_count(), 0);
  // Angle names re-resolved to the entity's current name, distance names
  // of a pair that is one point as given.
  appkit::HensinNames n = appkit::HENSIN_TEN_CHK(en(11), en(20), en(11, "OLD"));
  EXPECT_EQ(n.angle_instrument, en(11));
  EXPECT_EQ(n.angle_backsight, en(20, "BS"));
  EXPECT_EQ(n.angle_sighted, en(11, "OLD"));
  EXPECT_EQ(n.distance_instrument, en(11));
  EXPECT_EQ(n.distance_sighted, en(11, "OLD"));
  n = appkit::HENSIN_TEN_CHK(en(12), en(20), en(13));
  EXPECT_EQ(n.angle_instrument, en(12, "A1++1"));
  EXPECT_EQ(n.distance_sighted, en(13, "A1++2"));
}

// More relations than the table holds: the first 100 are kept and the
// build says the table was full.
TEST_F(RefPoints, TheEccentricTableIsBounded) {
  RDB_TABLE_BLOCK d{}, a{};
  RDB_HORI_KYORI_OPEN(&d, &a);
  for (int k = 1; k <= 101; ++k) {
    const std::string base = "P" + std::to_string(k);
    entity(k, base);
    entity(1000 + k, base + "++1");
    RDB_HORI_PUT(&a, PStr(en(1000 + k)).raw(), PStr(en(k)).raw(), PStr(en(k)).raw(), 1.0);
  }
  RDB_HORI_KYORI_CLOSE(&d, &a);
  EXPECT_EQ(appkit::HENSIN_TBL_OPEN(), 1);
  EXPECT_EQ(appkit::hensin_count(), appkit::kHensinEntries);
  appkit::HENSIN_TBL_CLOSE();
}

// The names a triple's angle and distance are kept under, for each kind
// of eccentric station at the instrument and at the sighted end.
TEST_F(RefPoints, NamesOfAnObservationThroughEccentricStations) {
  const std::map<int, std::string> parts = {{11, "A1"}, {12, "A1++1"}, {21, "B1"}, {23, "B1++2"},
                                            {31, "C1"}, {33, "C1++3"}, {41, "D1"}, {44, "D1++4"},
                                            {50, "E"},  {60, "F"}};
  for (const auto& [n, part] : parts) entity(n, part);
  angles({{12, 50, 11, 1, 0}, {21, 50, 23, 1, 0}, {33, 50, 31, 1, 0}, {44, 50, 41, 1, 0}});
  ASSERT_EQ(appkit::HENSIN_TBL_OPEN(), 0);
  ASSERT_EQ(appkit::hensin_count(), 4);
  // n: the entity's name; -n: the name as given (without its name part).
  auto name = [&](int n) { return n < 0 ? en(-n) : en(n, parts.at(n)); };
  struct {
    int i, b, t;
    int ai, ab, at, di, dt;
  } cases[] = {
      {50, 60, 50, -50, 60, -50, -50, -50},  // one point: as given
      {44, 60, 41, -44, 60, -41, -44, -41},  // a station and its point: as given
      {50, 60, 60, 50, 60, 60, 50, 60},      // no eccentric station
      {12, 60, 50, 12, 60, 50, 12, 50},      // kind 1 at the instrument
      {11, 12, 50, 12, 12, 50, 12, 50},      // the point of a kind 1 station
      {50, 60, 12, 50, 60, 12, 50, 12},      // kind 1 at the sighted end
      {23, 60, 50, 21, 60, 50, 21, 50},      // kind 2 at the instrument
      {50, 60, 23, 50, 60, 23, 21, 50},      // kind 2 at the sighted end: reversed
      {33, 60, 50, 33, 60, 50, 50, 31},      // kind 3 at the instrument: reversed
      {50, 60, 33, 50, 60, 31, 50, 31},      // kind 3 at the sighted end
      {44, 60, 50, 44, 60, 50, 44, -50},     // kind 4 at the instrument
      {50, 41, 44, 50, 44, 44, -50, 44},     // kind 4 at the back-sight and sighted end
      {12, 60, 23, 12, 60, 23, 21, 11},      // kinds 1 and 2: rule 2 after rule 1
      {33, 60, 23, 33, 60, 23, 21, 31},      // kinds 3 and 2
      {23, 60, 33, 21, 60, 31, 21, 31},      // kinds 2 and 3
  };
  for (const auto& c : cases) {
    const appkit::HensinNames n = appkit::HENSIN_TEN_CHK(en(c.i), en(c.b), en(c.t));
    SCOPED_TRACE(std::to_string(c.i) + " " + std::to_string(c.b) + " " + std::to_string(c.t));
    EXPECT_EQ(n.angle_instrument, name(c.ai));
    EXPECT_EQ(n.angle_backsight, name(c.ab));
    EXPECT_EQ(n.angle_sighted, name(c.at));
    EXPECT_EQ(n.distance_instrument, name(c.di));
    EXPECT_EQ(n.distance_sighted, name(c.dt));
  }
  appkit::HENSIN_TBL_CLOSE();
}

// ------------------------------------------------ reads and writes

TEST_F(RefPoints, AnglesFoundDirectReversedAndComposed) {
  angles({{1, 3, 2, 30.0, 0},                             // reversed
          {4, 7, 5, 100.0, 0}, {4, 8, 6, 40.0, 0},        // composed: 60
          {9, 7, 5, 40.0, 0},  {9, 8, 6, 100.0, 0},       // composed: 300
          {10, 7, 5, 100.0, 0}, {10, 8, 6, 40.0, 10.0},   // plain sighted direction
          {11, 7, 5, 100.0, 95.0}, {11, 8, 6, 40.0, 0},   // plain back-sight direction
          {12, 7, 5, 12.0, 0}});                          // half a composition
  STT_KIJUN_RDB();
  struct {
    int i, b, s;
    double h, c;
    bool stored;
    int32_t result;
  } cases[] = {
      {1, 2, 3, 330, 0, true, 0}, {4, 6, 5, 60, 0, false, 0},  {9, 6, 5, 300, 0, false, 0},
      {10, 6, 5, 60, 90, false, 0}, {11, 6, 5, 60, 55, false, 0}, {12, 6, 5, 0, 0, true, 1},
      {13, 6, 5, 0, 0, true, 1},
  };
  for (const auto& c : cases) {
    double h = -1, cor = -1;
    bool stored = !c.stored;
    int32_t result = -1;
    RKIJUN_ANG_SERCH(PStr(en(c.i)).raw(), PStr(en(c.b)).raw(), PStr(en(c.s)).raw(), &h, &cor,
                     &stored, &result);
    SCOPED_TRACE(c.i);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(stored, c.stored);
    EXPECT_NEAR(h, deg(c.h), 1e-12);
    EXPECT_NEAR(cor, deg(c.c), 1e-12);
  }
  // A write keeps whole seconds: 12 deg 34 min 56.6 sec is 12.3457.
  int32_t result = -1;
  RKIJUN_ANG_WRITE(PStr(en(20)).raw(), PStr(en(21)).raw(), PStr(en(22)).raw(),
                   deg(12 + 34 / 60.0 + 56.6 / 3600), deg(1), &result);
  EXPECT_EQ(result, 0);
  RDB_TABLE_BLOCK d{}, a{};
  RETURN_CTL_BLK(&d, &a);
  double packed = 0;
  int32_t nf = -1;
  RDB_HORI_GET(&a, PStr(en(20)).raw(), PStr(en(21)).raw(), PStr(en(22)).raw(), &packed, &nf);
  EXPECT_EQ(nf, 0);
  EXPECT_NEAR(packed, 12.3457, 1e-9);
  // ... and a second write changes the same record.
  RKIJUN_ANG_WRITE(PStr(en(20)).raw(), PStr(en(21)).raw(), PStr(en(22)).raw(), deg(45), 0,
                   &result);
  double h = 0, cor = -1;
  bool stored = false;
  RKIJUN_ANG_SERCH(PStr(en(20)).raw(), PStr(en(21)).raw(), PStr(en(22)).raw(), &h, &cor,
                   &stored, &result);
  EXPECT_NEAR(h, deg(45), 1e-12);
  EXPECT_EQ(cor, 0);
  int32_t count = -1, st = -1;
  RDB_KEY_COUNT(&a, &count, &st);
  EXPECT_EQ(count, 11);
}

TEST_F(RefPoints, DistanceRecordsUnderTheirNamesAndThroughEccentricStations) {
  entity(21, "B1");
  entity(23, "B1++2");
  entity(50, "E");
  angles({{21, 50, 23, 1, 0}});
  distance(21, 50, 100.0, 30.0, 100.0, 0.9999);
  STT_KIJUN_RDB();
  double r[8];
  int32_t result = -1;
  // Under the names as given: point 23 has no record of its own.
  RKIJUN_LNG_SERCH(PStr(en(23)).raw(), PStr(en(50)).raw(), 1, r, &result);
  EXPECT_EQ(result, 1);
  // The eccentric station 23 stands for 21.
  RKIJUN_KYO_SERCH(PStr(en(23)).raw(), PStr(en(50)).raw(), r, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(r[0], 100.0);
  EXPECT_NEAR(r[1], deg(30), 1e-12);
  EXPECT_EQ(r[2], 1.5);
  EXPECT_EQ(r[5], 100.0);
  EXPECT_EQ(r[6], 0.9999);
  RKIJUN_LNG_SERCH(PStr(en(21)).raw(), PStr(en(50)).raw(), 2, r, &result);
  EXPECT_EQ(result, 0);
  EXPECT_NEAR(r[1], deg(60), 1e-12);  // read as a zenith angle

  // Reduced distances: the spherical distance times a scale factor that
  // is not 0.
  double h = -1, plane = -1;
  RKIJUN_HEI_SERCH(PStr(en(21)).raw(), PStr(en(60)).raw(), PStr(en(50)).raw(), &h, &plane,
                   &result);
  EXPECT_EQ(result, 2);  // no angle (21, 60, 50)
  EXPECT_NEAR(plane, 99.99, 1e-9);
  RKIJUN_HEI_WRITE(PStr(en(21)).raw(), PStr(en(60)).raw(), PStr(en(50)).raw(), deg(10), 49.995,
                   &result);
  EXPECT_EQ(result, 0);
  RKIJUN_HEI_SERCH(PStr(en(21)).raw(), PStr(en(60)).raw(), PStr(en(50)).raw(), &h, &plane,
                   &result);
  EXPECT_EQ(result, 0);
  EXPECT_NEAR(h, deg(10), 1e-12);
  EXPECT_NEAR(plane, 49.995, 1e-9);  // 50.000 stored, times 0.9999
  RKIJUN_LNG_SERCH(PStr(en(21)).raw(), PStr(en(50)).raw(), 1, r, &result);
  EXPECT_EQ(r[5], 50.0);
  EXPECT_EQ(r[0], 100.0);  // the rest as it was
  // A new pair: slope and spherical distance alike, scale 0 keeps it.
  RKIJUN_HEI_WRITE(PStr(en(60)).raw(), {}, PStr(en(61)).raw(), deg(20), 100.0004, &result);
  EXPECT_EQ(result, 0);
  RKIJUN_HEI_SERCH(PStr(en(60)).raw(), {}, PStr(en(61)).raw(), &h, &plane, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(plane, 100.0);
  RKIJUN_LNG_SERCH(PStr(en(60)).raw(), PStr(en(61)).raw(), 1, r, &result);
  EXPECT_EQ(r[0], 100.0);
  EXPECT_EQ(r[1], 0.0);

  // An empty record is not written; the whole record otherwise.
  const double empty[8] = {123.0, 0, 1, 1, 1, 0, 1, 1};
  RKIJUN_LNG_WRITE(PStr(en(70)).raw(), PStr(en(71)).raw(), 1, empty, &result);
  EXPECT_EQ(result, 0);
  RKIJUN_LNG_SERCH(PStr(en(70)).raw(), PStr(en(71)).raw(), 1, r, &result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(r[0], 0.0);
  const double full[8] = {123.0, deg(90 - 12.5), 1.4, 1.3, 25.0, 122.9, 0.99995, 122.85};
  RKIJUN_LNG_WRITE(PStr(en(70)).raw(), PStr(en(71)).raw(), 2, full, &result);
  EXPECT_EQ(result, 0);
  RKIJUN_LNG_SERCH(PStr(en(70)).raw(), PStr(en(71)).raw(), 1, r, &result);
  EXPECT_NEAR(r[1], deg(12.5), 1e-12);  // stored as an elevation
  for (int k : {0, 2, 3, 4, 5, 6, 7}) EXPECT_EQ(r[k], full[k]) << k;

  // Both reads: 2 whenever the angle is missing, whatever the distance.
  double c = 0;
  RKIJUN_ALL_SERCH(PStr(en(70)).raw(), PStr(en(1)).raw(), PStr(en(71)).raw(), &h, &c, r, &result);
  EXPECT_EQ(result, 2);
  RKIJUN_ALL_WRITE(PStr(en(70)).raw(), PStr(en(1)).raw(), PStr(en(71)).raw(), deg(5), 0, full,
                   &result);
  EXPECT_EQ(result, 0);
  RKIJUN_ALL_SERCH(PStr(en(70)).raw(), PStr(en(1)).raw(), PStr(en(71)).raw(), &h, &c, r, &result);
  EXPECT_EQ(result, 0);
  RKIJUN_ALL_SERCH(PStr(en(70)).raw(), PStr(en(71)).raw(), PStr(en(1)).raw(), &h, &c, r, &result);
  EXPECT_EQ(result, 1);  // the angle reversed, no distance 70 -> 1
  EXPECT_NEAR(h, deg(355), 1e-12);
}

// The accuracy table keeps point numbers and gives back the entity names
// the entity database knows; its result is that of the last name's lookup.
TEST_F(RefPoints, AccuracyRecordsCarryPointsAsNumbers) {
  entity(12, "START");
  entity(40, "END");
  RDB_TABLE_BLOCK acc{};
  appkit::obs::RDB_SEID_OPEN(&acc);
  appkit::obs::SEIDO_REC r{};
  r.stations = 7;
  qor::pstr_set(r.start_point, en(12), 40);
  qor::pstr_set(r.closing_point, en(40), 40);
  appkit::obs::RDB_SEID_PUT(&acc, PStr(en(3)).raw(), &r);
  appkit::obs::SEIDO_REC back{};
  int32_t result = -1;
  appkit::obs::RDB_SEID_GET(&acc, PStr(en(3)).raw(), &back, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(qor::pstr_view(back.start_point), en(12, "START"));
  EXPECT_EQ(qor::pstr_view(back.closing_point), en(40, "END"));
  EXPECT_EQ(back.backsight_point[0], 0);  // point 0: no entity
  EXPECT_EQ(back.stations, 7);
  qor::pstr_set(r.closing_point, {}, 40);
  appkit::obs::RDB_SEID_PUT(&acc, PStr(en(3)).raw(), &r);
  appkit::obs::RDB_SEID_GET(&acc, PStr(en(3)).raw(), &back, &result);
  EXPECT_EQ(result, 1);  // the closing point has no entity
  appkit::obs::RDB_SEID_CLOSE(&acc);
}

// A table file that cannot be read is kept as it is: nothing is written
// into it, and a write that did not happen is never answered with 0.
TEST_F(RefPoints, DamagedTablesAreKeptAndWritesReportTheFailure) {
  const std::string cut = "\x03\x7a\x01\x01\x05\x00\x00";
  qortest::write_file(table(u8"角度ＤＢ.DBF"), cut);
  STT_KIJUN_RDB();
  const double rec[8] = {10.0, 0.1, 0, 0, 0, 10.0, 1, 0};
  int32_t result = 0;
  RKIJUN_ANG_WRITE(PStr(en(1)).raw(), PStr(en(2)).raw(), PStr(en(3)).raw(), 1.0, 0, &result);
  EXPECT_NE(result, 0);
  RKIJUN_ALL_WRITE(PStr(en(1)).raw(), PStr(en(2)).raw(), PStr(en(3)).raw(), 1.0, 0, rec, &result);
  EXPECT_NE(result, 0);  // the distance was written, the angle was not
  RKIJUN_HEI_WRITE(PStr(en(1)).raw(), PStr(en(2)).raw(), PStr(en(3)).raw(), 1.0, 5.0, &result);
  EXPECT_NE(result, 0);
  double r[8];
  RKIJUN_LNG_SERCH(PStr(en(1)).raw(), PStr(en(3)).raw(), 1, r, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(r[5], 5.0);
  END_KIJUN_RDB();
  EXPECT_EQ(qortest::read_file(table(u8"角度ＤＢ.DBF")), cut);

  // A record the index still shows but the table no longer holds (the
  // file was cut short behind the open table): not found, zeros.
  fs::remove(table(u8"角度ＤＢ.DBF"));
  STT_KIJUN_RDB();
  const double d[8] = {10.0, 0.1, 0, 0, 0, 10.0, 1, 0};
  RKIJUN_LNG_WRITE(PStr(en(4)).raw(), PStr(en(5)).raw(), 1, d, &result);
  ASSERT_EQ(result, 0);
  const fs::path dbf = table(u8"距離ＤＢ.DBF");
  fs::resize_file(dbf, fs::file_size(dbf) - 40);
  RKIJUN_LNG_SERCH(PStr(en(4)).raw(), PStr(en(5)).raw(), 1, r, &result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(r[0], 0.0);
  RKIJUN_KYO_SERCH(PStr(en(4)).raw(), PStr(en(5)).raw(), r, &result);
  EXPECT_EQ(result, 1);
}

}  // namespace

// The calculation and the element writer of one three-dimensional radial
// sheet over the servers in process: directions, plane components, height
// differences and coordinates in the rows; the base direction from the
// backsight, from the header (mode 2) and without backsight entity; the
// results 3, 4 and 5; scale factors; the flag-0 roundings; the elements;
// and the net-point list with its 8000 numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "elmsrv/server.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "framework/framework.h"
#include "jkn_srv/jkn_srv.h"
#include "jkn_srv/server.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/point_table.h"
#include "qortest/tempdir.h"
#include "radtrv3d.h"
#include "shtdbmgr/server.h"
#include "shtdbmgr/shtdbmgr.h"
#include "y4appkit/blocks.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/side_tables.h"
#include "y4fdbman/y4fdbman.h"
#include "y4nubexd/nubex.h"

namespace {

namespace fs = std::filesystem;
using namespace rad3;

// Runs the real calculation and element writer against servers registered inside the test process.
// The Calc fixture sets up storage, conditions and open field-book tables; each sheet test then
// adds points and observations, builds a sheet, calls CAL_AP and reads the stored records back.
// The expected values repeat the roundings of the calculation step by step. The last two tests
// cover the net-point list and the number parser.
constexpr double kDeg = M_PI / 180;

// Builds a name with the "#" as its seventh character: en(3) is a blank, the 3 right-aligned in
// five places and "#", followed by any part text.
std::string en(int n, const std::string& part = {}) {
  char b[16];
  std::snprintf(b, sizeof b, " %5d#", n);
  return b + part;
}

class Calc : public ::testing::Test {
 protected:
  // The order matters: file service and folders come first, then the element and sheet servers
  // with their links, then the form, the conditions and last the tables.
  void SetUp() override {
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    flsvc::set_folder(10, "B:\\SHEET");
    flsvc::set_folder(16, "B:\\WORK");
    for (const char* f : {"B:\\SHEET", "B:\\WORK"}) fs::create_directories(qor::host_path(f).path);
    nubex::register_server("ELMSRV", elmsrv::make_server(ws.root() / "plan.qdb"));
    EFADB_LNK(EDB);
    SET_EDB(EDB);
    nubex::register_server(shtdbmgr::kServerName, shtdbmgr::make_server());
    SDBM_LNK(SDBM);
    SET_SDBM(SDBM);
    nubex::register_server(jkn::kServerName, jkn_srv::make_server());
    shtdbmgr::Form form = shtdbmgr::default_form(kForm);
    // The two record sizes must match RAD3_SHEET_HEAD and RAD3_SHEET_ROW, since sheets are read
    // and written with exactly these lengths.
    form.dbs.push_back({1, 587, {}});
    form.dbs.push_back({28, 323, {}});
    ASSERT_TRUE(shtdbmgr::put_form(form));
    conditions(1);
    RDB_HORI_KYORI_OPEN(&g_dist, &g_angle);
  }
  void TearDown() override {
    RDB_HORI_KYORI_CLOSE(&g_dist, &g_angle);
    SDBM_UNLNK(SDBM);
    EFADB_UNLNK(EDB);
    for (const char* s : {jkn::kServerName, shtdbmgr::kServerName, "ELMSRV", flsvc::kServerName})
      nubex::unregister_server(s);
    // Clears what the linked libraries hold in the process, so the next test starts fresh.
    nubex::reset_process_state();
  }
  // Page 7: coordinates (flag), heights and distances to 3 decimals, angles
  // to whole seconds, elevation angles, trigonometric values to 6
  // decimals; item 10 = attribute value and side-length mode.
  static void conditions(int8_t coord_flag, int8_t attribute = 0, int8_t side_mode = 0) {
    JKN_PAGE page = jkn_srv::default_page(7);
    // The 28 values follow the items of Conditions in order, with widths 3, 2, 3, 2, 2, 2, 3, 3, 6
    // and 2, so the last two are the attribute value and the side-length mode.
    const int8_t values[28] = {coord_flag, 3, 1, 0, 1, 0, 1, 1, 3, 1, 3, 1, 3, 1,
                               1,          6, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, attribute, side_mode};
    std::memcpy(page.value, values, sizeof values);
    jkn_srv::put_page(7, jkn_srv::current_sub_page(7), page);
  }
  int32_t point(int n, double x, double y, double z, int16_t flag = 1) {
    COD_REC c{x, y, z, flag};
    int32_t fip = 0, eid = 0;
    WT_FDB_PNT(EDB, &fip, &c);
    // The name is tied to the new figure, which is how the calculation and WRITE_ENTITY find the
    // point by name.
    WT_INF_EDB(EDB, &eid, 101, qor::PStr(en(n)).raw(), 1, fip);
    return fip;
  }
  void observe(int t, double packed_angle, double vertical, double slope, double ih, double th,
               double spherical = 0, double scale = 0, int inst = 1, int back = 2) {
    // The angle is keyed by instrument, backsight and target, the distance only by instrument and
    // target; a second call with another backsight therefore addresses the same distance.
    RDB_HORI_PUT(&g_angle, qor::PStr(en(inst)).raw(), qor::PStr(en(back)).raw(),
                 qor::PStr(en(t)).raw(), packed_angle);
    RDB_KYORI_PUT(&g_dist, qor::PStr(en(inst)).raw(), qor::PStr(en(t)).raw(), vertical, slope,
                  ih, th, 0, spherical, scale);
  }
  // A sheet of instrument 1, backsight 2 and the targets, as the command
  // writes it (route 50, direction mode and base direction given).
  SHEET_REC sheet(const std::vector<int>& targets, int8_t mode = 1, double base = 0,
                  int inst = 1, int back = 2) {
    SHEET_REC s{};
    int32_t rc = 0, spare = 0;
    READ_SHEET(qor::PStr(kForm).raw(), -1, &s, &rc);
    uint8_t hh[6] = {}, rh[6] = {};
    CSD_DBH_GET(&s, kHeadLabel, hh, &rc);
    CSD_DBH_GET(&s, kRowLabel, rh, &rc);
    RAD3_SHEET_HEAD head{};
    put_text(head.bytes, head::kRoute, en(50, "R"), 40);
    put_text(head.bytes, head::kInst, en(inst), 40);
    put_text(head.bytes, head::kBack, en(back), 40);
    put_real(head.bytes, head::kBaseDir, base);
    head.bytes[head::kDirMode] = uint8_t(mode);
    CSD_WRITE_RECORD(hh, 1, head.bytes, sizeof head.bytes, &spare, &rc);
    // As in the command, one buffer serves all rows, so the instrument name of row 1 is carried
    // into the target rows.
    RAD3_SHEET_ROW row{};
    put_text(row.bytes, row::kInst, en(inst), 40);
    put_text(row.bytes, row::kSight, en(back), 40);
    put_text(row.bytes, row::kSurvey, en(inst), 40);
    CSD_WRITE_RECORD(rh, 1, row.bytes, sizeof row.bytes, &spare, &rc);
    for (size_t k = 0; k < targets.size(); ++k) {
      put_text(row.bytes, row::kSight, en(targets[k]), 40);
      put_text(row.bytes, row::kSurvey, en(targets[k]), 40);
      CSD_WRITE_RECORD(rh, int32_t(k) + 2, row.bytes, sizeof row.bytes, &spare, &rc);
    }
    return s;
  }
  // Reads from the sheet database through the label's handle, so a SHEET_REC taken before CAL_AP
  // still leads to the calculated values.
  static RAD3_SHEET_ROW row_of(const SHEET_REC& s, int32_t r) {
    uint8_t rh[6] = {};
    int32_t rc = 0, spare = 0;
    CSD_DBH_GET(&s, kRowLabel, rh, &rc);
    RAD3_SHEET_ROW row{};
    CSD_READ_RECORD(rh, r, row.bytes, sizeof row.bytes, &spare, &rc);
    return row;
  }
  static double head_base(const SHEET_REC& s) {
    uint8_t hh[6] = {};
    int32_t rc = 0, spare = 0;
    CSD_DBH_GET(&s, kHeadLabel, hh, &rc);
    RAD3_SHEET_HEAD head{};
    CSD_READ_RECORD(hh, 1, head.bytes, sizeof head.bytes, &spare, &rc);
    return get_real(head.bytes, head::kBaseDir);
  }

  qortest::TempWorkspace ws;
};

// Rounding to 3 and 6 decimals as the conditions ask for; the expected values must round at the
// same points as the calculation to agree within 1e-9.
double r3(double v) { return std::round(v * 1000) / 1000; }
double r6(double v) { return std::round(v * 1e6) / 1e6; }

TEST_F(Calc, RowsHoldDirectionsComponentsHeightsAndCoordinates) {
  point(1, 1000, 2000, 50);
  point(2, 1000, 2100, 40);  // east: base direction 90°
  // Base 90° plus the observed 90° gives 180°, so x falls by 100 to 900; z is 50 + 1.5 - 1.2 =
  // 50.3.
  observe(3, 90.0, 0, 100, 1.5, 1.2);                 // south, level
  observe(4, 270.0, 10.0, 50, 1.4, 2.0);              // north, 10° up
  // The vertical angle is packed, so -5.3 means -5°30', the -5.5 degrees used below. The given
  // 79.5 replaces a reduction of the slope distance 80, and the equal heights of 1.5 cancel out.
  observe(5, 180.0, -5.3, 80, 1.5, 1.5, 79.5, 0.9999);  // west, spherical given
  const SHEET_REC s = sheet({3, 4, 5});
  int32_t result = -1;
  CAL_AP(reinterpret_cast<const uint8_t*>(&s), &result);
  ASSERT_EQ(result, 0);
  EXPECT_DOUBLE_EQ(head_base(s), 90.0);
  const RAD3_SHEET_ROW setup = row_of(s, 1);
  EXPECT_DOUBLE_EQ(get_real(setup.bytes, row::kDir), 90.0);
  EXPECT_DOUBLE_EQ(get_real(setup.bytes, row::kZ), 50.0);

  struct Want {
    int row;
    double dir, x, y, z, reduced, spherical;
  };
  // The cosine is rounded first: 0.984808 * 50 = 49.2404 gives 49.240, so x is 1049.240.
  const double s4 = r3(r6(std::cos(10 * kDeg)) * 50);
  // The rounded tangent 0.176327 times 49.240 gives 8.682; with 1.4 - 2.0 the difference is 8.082
  // and z is 58.082.
  const double dh4 = r3(r6(std::tan(10 * kDeg)) * s4) + 1.4 - 2.0;
  // Uses 79.5 before the scale factor, which acts only on the plane distance: -0.096289 * 79.5
  // gives -7.655 and z = 42.345, while 79.5 * 0.9999 gives 79.492.
  const double dh5 = r3(r6(std::tan(-5.5 * kDeg)) * 79.5);
  const Want wants[] = {
      {2, 180.0, 900.0, 2000.0, 50.3, 100.0, 100.0},
      {3, 0.0, r3(1000 + s4), 2000.0, r3(50 + dh4), s4, s4},
      {4, 270.0, 1000.0, r3(2000 - r3(79.5 * 0.9999)), r3(50 + dh5), r3(79.5 * 0.9999), 79.5},
  };
  for (const Want& w : wants) {
    SCOPED_TRACE(w.row);
    const RAD3_SHEET_ROW r = row_of(s, w.row);
    EXPECT_NEAR(get_real(r.bytes, row::kDir), w.dir, 1e-9);
    EXPECT_NEAR(get_real(r.bytes, row::kX), w.x, 1e-9);
    EXPECT_NEAR(get_real(r.bytes, row::kY), w.y, 1e-9);
    EXPECT_NEAR(get_real(r.bytes, row::kZ), w.z, 1e-9);
    EXPECT_NEAR(get_real(r.bytes, row::kReduced), w.reduced, 1e-9);
    EXPECT_NEAR(get_real(r.bytes, row::kSpherical), w.spherical, 1e-9);
    // The stored height difference is checked against the height itself, so both columns of a row
    // must agree.
    EXPECT_NEAR(get_real(r.bytes, row::kDh), r3(w.z - 50), 1e-9);
  }
}

TEST_F(Calc, BaseDirectionSources) {
  point(1, 1000, 2000, 50);
  // Lies 100 north and 100 east of the instrument, which makes the base direction 45°.
  point(2, 1100, 2100, 0);
  observe(3, 0.0, 0, 10, 0, 0);
  observe(3, 0.0, 0, 10, 0, 0, 0, 0, 1, 9);  // backsight 9 is no point
  struct Case {
    const char* what;
    bool backsight;
    int8_t mode;
    double header, want;
  };
  // The negative header of -30 is expected as 30 + 180 = 210, not as 330. Mode 7 shows that an
  // unknown mode still uses the backsight.
  const Case cases[] = {
      {"mode 1 from the backsight", true, 1, 0, 45.0},
      {"mode 2 from the header", true, 2, 30.1530, 30.1530},
      {"mode 1 without backsight entity keeps the header", false, 1, 0.0, 0.0},
      {"other modes count as 1", true, 7, 0, 45.0},
      {"a negative direction turns round", false, 2, -30.0, 210.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SHEET_REC s = sheet({3}, c.mode, c.header, 1, c.backsight ? 2 : 9);
    int32_t result = -1;
    CAL_AP(reinterpret_cast<const uint8_t*>(&s), &result);
    ASSERT_EQ(result, 0);
    EXPECT_NEAR(head_base(s), c.want, 1e-9);
    // The observed angle is 0, so the direction of the target must equal the base direction.
    EXPECT_NEAR(get_real(row_of(s, 2).bytes, row::kDir), c.want, 1e-9);
  }
}

TEST_F(Calc, FailuresOfTheSetUpAndTheObservations) {
  struct Case {
    const char* what;
    bool instrument;
    int16_t flag;
    bool observed;
    int32_t result;
  };
  // Each case breaks one condition and keeps the others: no point gives 3, a point with flag 0
  // gives 5, and no observation gives 4.
  const Case cases[] = {
      {"no instrument point", false, 1, true, 3},
      {"instrument without height", true, 0, true, 5},
      {"observation incomplete", true, 1, false, 4},
  };
  int inst = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case takes a new instrument number, since points and observations of earlier cases
    // stay stored within the test.
    ++inst;
    if (c.instrument) point(inst, 0, 0, 10, c.flag);
    if (c.observed) observe(30, 1.0, 0, 10, 0, 0, 0, 0, inst, 2);
    const SHEET_REC s = sheet({30}, 1, 0, inst, 2);
    int32_t result = -1;
    CAL_AP(reinterpret_cast<const uint8_t*>(&s), &result);
    EXPECT_EQ(result, c.result);
  }
}

TEST_F(Calc, CoordinateFlagZeroLeavesValuesButRowsAreRounded) {
  conditions(0);
  // The extra 0.00049 would vanish in a rounding to 3 decimals, so it shows which values are
  // rounded.
  point(1, 1000.00049, 2000, 50.00049);
  point(2, 1100, 2000, 0);
  observe(3, 30.0, 0, 10.0004, 0, 0);
  const SHEET_REC s = sheet({3});
  int32_t result = -1;
  CAL_AP(reinterpret_cast<const uint8_t*>(&s), &result);
  ASSERT_EQ(result, 0);
  const RAD3_SHEET_ROW r = row_of(s, 2);
  // The distance 10.0004 is stored as 10.000, and the cosine 0.866025 gives 8.66025. The x
  // coordinate keeps all digits, 1008.66074, while the component in the row becomes 8.660.
  const double dx = 10.0 * r6(std::cos(30 * kDeg));  // the field keeps 3 decimals
  EXPECT_NEAR(get_real(r.bytes, row::kX), 1000.00049 + dx, 1e-9);
  EXPECT_NEAR(get_real(r.bytes, row::kDx), r3(dx), 1e-12);
  EXPECT_NEAR(get_real(r.bytes, row::kZ), 50.00049, 1e-9);
  // The set-up row holds the instrument's x rounded to 1000.000, unlike the target's x above.
  EXPECT_NEAR(get_real(row_of(s, 1).bytes, row::kX), 1000.0, 1e-12);
}

TEST_F(Calc, ElementsOfACalculatedSheet) {
  // Attribute 7 and side mode 2 switch on both optional parts of WRITE_ENTITY, the point attribute
  // and the side-length table.
  conditions(1, 7, 2);
  qortest::make_point_table();
  const int32_t inst = point(1, 1000, 2000, 50);
  const int32_t back = point(2, 1100, 2000, 40);
  observe(3, 90.0, 0, 100, 1.5, 1.2);
  observe(4, 180.0, 0, 20, 1.5, 1.5);
  int32_t route = 0;
  // The route is registered without a figure first, as the command does; the later check of its id
  // shows that the group was added to this element and not to a second one.
  WT_INF_EDB(EDB, &route, 105, qor::PStr(en(50, "R")).raw(), 41, 0);
  const SHEET_REC s = sheet({3, 4});
  int32_t result = -1;
  CAL_AP(reinterpret_cast<const uint8_t*>(&s), &result);
  ASSERT_EQ(result, 0);
  WRITE_ENTITY(reinterpret_cast<const uint8_t*>(&s), &result);
  EXPECT_EQ(result, 0);

  std::vector<int32_t> fips;
  for (int n : {3, 4}) {
    int32_t eid = 0, fk = 0, fip = 0;
    RD_INF_FM_ENM(EDB, 101, qor::PStr(en(n)).raw(), &eid, &fk, &fip);
    ASSERT_GT(fip, 0) << n;
    COD_REC c{};
    RD_FDB_PNT(EDB, &fip, &c);
    EXPECT_EQ(c.flag, 1);
    fips.push_back(fip);
    // The starting values differ from a successful answer, so the checks on got and site cannot
    // pass unless the call fills them.
    int32_t site = 0, stake = -1, accuracy = -1, got = 1;
    TEN_ZOK_STT();
    TEN_ZOK_GET(qor::PStr(en(n)).raw(), &site, &stake, &accuracy, &got);
    TEN_ZOK_END();
    EXPECT_EQ(got, 0);
    EXPECT_EQ(site, 7);
  }
  int32_t eid = 0, fk = 0, group = 0;
  RD_INF_FM_ENM(EDB, 105, qor::PStr(en(50, "R")).raw(), &eid, &fk, &group);
  EXPECT_EQ(eid, route);
  EXPECT_EQ(fk, 41);
  int32_t count = 0;
  FDB_SETREP_S(EDB + 512, group, &count);
  // One arrow and two sight lines; the loop below relies on members coming back in the order in
  // which they were written.
  ASSERT_EQ(count, 3);
  int32_t code = 0;
  const int32_t arrow = FDB_SETREP_M(EDB + 512, &code);
  EXPECT_EQ(code, 51);
  ARW_REC a{};
  FDB_ARWREP(EDB + 512, arrow, &a);
  EXPECT_EQ(qor::ld_i32(a.bytes + 1), inst);
  // The backsight has a figure here, so the arrow holds its positive pointer and not a negated
  // element id.
  EXPECT_EQ(qor::ld_i32(a.bytes + 5), back);
  for (int32_t fip : fips) {
    int32_t line = FDB_SETREP_M(EDB + 512, &code);
    EXPECT_EQ(code, 5);
    SLN_REC l{};
    RD_FDB_SLN(EDB, &line, &l);
    EXPECT_EQ(l.p1, inst);
    EXPECT_EQ(l.p2, fip);
  }
  // The sight directions in the side-length table, without length.
  double length = 0, direction = 0;
  STT_LRDB();
  EXPECT_TRUE(GET_LRDB(inst, fips[0], &length, &direction));
  END_LRDB();
  // WRITE_ENTITY stores -400 in place of a length. The direction is the base 0° plus the observed
  // 90°, in radians.
  EXPECT_LE(length, -400);
  EXPECT_NEAR(direction, 90 * kDeg, 1e-9);
}

// Uses one more point than the list can hold, so exactly the last number has to be left out.
TEST_F(Calc, NetPointListKeepsItsFirst8000Numbers) {
  // One group figure of a route whose arrows point at 8001 points.
  std::vector<int32_t> arrows;
  for (int n = 1; n <= 8001; ++n) {
    ARW_REC a{};
    // Only the second end of the arrow is filled, which shows that the list takes its points from
    // there.
    qor::st_i32(a.bytes + 5, point(n, n, 0, 0));
    int32_t arrow = 0;
    WT_FDB_ARW(EDB, &arrow, &a);
    arrows.push_back(arrow);
  }
  int32_t group = 0, route = 0;
  WTS_FDB_GRP(EDB, &group);
  // The arrows exist before the group is opened, because its members are given by figure pointer.
  for (int32_t a : arrows) WTM_FDB_GRP(EDB, 51, a);
  WTE_FDB_GRP(EDB);
  WT_INF_EDB(EDB, &route, 105, qor::PStr(en(1, "NET")).raw(), 41, group);

  NET_SRV_STT();
  EXPECT_TRUE(NET_SRV_FULL());
  EXPECT_TRUE(NET_SRV_SEK(1));
  EXPECT_TRUE(NET_SRV_SEK(8000));
  EXPECT_FALSE(NET_SRV_SEK(8001));
  NET_SRV_END();
  // Ending the list empties it, so even a number found before is no longer there.
  EXPECT_FALSE(NET_SRV_SEK(1));
}

TEST(Strint, DigitsSignsAndOtherCharacters) {
  struct Case {
    const char* text;
    int32_t want;
  };
  // Digits are joined across other characters, so "a1b2" gives 12. Each minus flips the sign
  // wherever it stands: "1-2" gives -12 and "--5" gives 5. An empty text gives 0.
  for (const Case& c : {Case{"  123", 123}, Case{"-12", -12}, Case{"1-2", -12},
                        Case{"--5", 5}, Case{"a1b2", 12}, Case{"", 0}}) {
    EXPECT_EQ(STRINT(qor::PStr(c.text).raw()), c.want) << c.text;
  }
}

}  // namespace

// The reference-point screens and inputs over an entity store and the
// observation tables of the sheet data folder, all in process: the
// traverse and reciprocal field-book screens, the coordinate window of the
// kind-111 points and the range input that feeds it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "console_support.h"
#include "entity_fixture.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "points/kij_internal.h"
#include "oplogsrv/oplogsrv.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/host_tasks.h"
#include "y4appkit/point_service.h"
#include "y4appkit/ref_measure.h"
#include "y4appkit/nmrec.h"
#include "y4appkit/ref_points.h"
#include "y4conlib/console.h"

namespace {

namespace fs = std::filesystem;
using enttest::Name;

constexpr double kPi = 3.14159265358979323846;
// Turns degrees into the radians that the observation records hold. The scripts type angles with
// the minutes after the point, so a typed 90.3 is 90 degrees 30 minutes and is compared with
// deg(90.5).
double deg(double d) { return d * kPi / 180; }

// The entity name of point n.
Name en(int n) {
  char b[16];
  // The number is right-aligned in five places, so point 3 gives five spaces, the 3 and the #. The
  // name part that may follow the # is left empty.
  std::snprintf(b, sizeof b, " %5d#", n);
  return Name(b);
}

// rc starts at -1 so that a search which leaves it alone is not taken for a hit, which answers 0.
// As the tests use rec, 0 is the slope distance, 1 the vertical angle in radians, 2 and 3 the
// instrument and target heights, and 5 the plane distance.
struct Observation {
  int rc = -1;
  double horizontal = 0, corrected = 0, rec[8] = {};
};

class RefMeasure : public enttest::EntityStoreTest {
 protected:
  // The order matters: the folder service has to know the sheet folder and the entity store has to
  // be set before STT_KIJUN_RDB, which opens the observation tables and looks up entity names
  // while it builds the eccentric-point table.
  void SetUp() override {
    EntityStoreTest::SetUp();
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    flsvc::set_folder(10, "B:\\SHEET");
    fs::create_directories(qor::host_path("B:\\SHEET").path);
    SET_EDB(edb);
    qor::con::reset();
    oplogsrv::set_mode_item(16, 1);  // points by number
    oplogsrv::set_mode_item(17, 0);  // on-screen button 3 off
    STT_KIJUN_RDB();
  }
  // Closes the tables while the folder service and the entity store they were opened with are
  // still there, then undoes the rest of SetUp.
  void TearDown() override {
    END_KIJUN_RDB();
    qor::con::reset();
    nubex::unregister_server(flsvc::kServerName);
    EntityStoreTest::TearDown();
  }

  // Reads the angle of the triple and the distance i to s in one call. rc is 0 when both are
  // found, 1 when just the distance is missing, and 2 whenever the angle is missing.
  Observation all(int i, int b, int s) {
    Observation o;
    int32_t rc = -1;
    RKIJUN_ALL_SERCH(en(i).p(), en(b).p(), en(s).p(), &o.horizontal, &o.corrected, o.rec, &rc);
    o.rc = rc;
    return o;
  }
  // Stores angle and distance so that the traverse screen has nothing to ask for this triple. The
  // assertion needs a void function, and a failure leaves this helper but not the test that called
  // it.
  void store_all(int i, int b, int s) {
    double rec[8] = {10, 0, 1.5, 1.5, 0, 10, 1, 10};
    int32_t rc = -1;
    RKIJUN_ALL_WRITE(en(i).p(), en(b).p(), en(s).p(), 1, 0, rec, &rc);
    ASSERT_EQ(rc, 0);
  }
  // Reads the distance record of one direction, so a reciprocal pair takes two calls with the ends
  // swapped. The two angle members stay 0.
  Observation way(int f, int t) {
    Observation o;
    int32_t rc = -1;
    RKIJUN_KYO_SERCH(en(f).p(), en(t).p(), o.rec, &rc);
    o.rc = rc;
    return o;
  }
  // Runs the traverse from sighted point s up to last. After each point the sighted point becomes
  // the instrument and the old instrument the back-sight: 1, 2, 3 is followed by 3, 1, 4 and then
  // 4, 3, 5. The script must be in place before the call, which reads its input from it.
  bool nin(const std::string& script, int i, int b, int s, int last) {
    qor::con::use_script(script);
    bool completed = false;
    KIJUN_NIN_SOKKYO(en(i).p(), en(b).p(), en(s).p(), en(last).p(), &completed);
    return completed;
  }
  bool kou(const std::string& script, int f, int t, int last) {
    qor::con::use_script(script);
    bool completed = false;
    KIJUN_KOU_SOKKYO(en(f).p(), en(t).p(), en(last).p(), &completed);
    return completed;
  }
  // Searches the log of console calls and not the present screen, so a window that was opened and
  // closed again still counts.
  bool titled(const char* title) {
    const std::string want = contest::shown(title);
    for (auto& l : qor::con::call_log())
      if (l.find(want) != std::string::npos) return true;
    return false;
  }
  // A kind-111 point entity, with coordinates when `fip` is not 0.
  int32_t point111(int n, int32_t fip) {
    int32_t jid = 0;
    WT_INF_EDB2(edb, &jid, 111, en(n).p(), 1, fip, -1);
    return jid;
  }
  // The number goes in as 0 and comes back as that of the new figure point. Flag 1 goes with a
  // height that was given; the coordinate window stores 0 when Z is skipped.
  int32_t coordinates(double x, double y, double z) {
    COD_REC c{};
    c.x = x, c.y = y, c.height = z, c.flag = 1;
    int32_t fip = 0;
    WT_FDB_PNT(edb, &fip, &c);
    return fip;
  }
  // The figure point of the kind-111 entity of point n (0: no entity or
  // none) and its record.
  int32_t fip_of(int n, COD_REC* c = nullptr) {
    Name stored;
    int32_t jid = 0, fip = 0, oprc = 0, rc = 0;
    // The stored name is fetched by number first because it can carry a name part, as in 71#KIJ1,
    // which en(n) lacks. On the early returns of 0 the caller's record is left untouched.
    GET_ENM_FM_NO(edb, 1, n, stored.p(), &rc);
    if (rc != 0) return 0;
    REP_INF_FM_ENM(edb, 111, 1, stored.p(), &jid, &fip, &oprc);
    if (jid == 0) return 0;
    COD_REC r{};
    int32_t f = fip;
    RD_FDB_PNT(edb, &f, &r);
    if (c) *c = r;
    return fip;
  }
};

// ------------------------------------------------------ the traverse screen

TEST_F(RefMeasure, TraverseStoredThroughoutOpensNoWindow) {
  // With 4 as the last point the run needs exactly these two triples, the second one shifted from
  // the first, so an empty script is enough.
  store_all(1, 2, 3);
  store_all(3, 1, 4);
  EXPECT_TRUE(nin("", 1, 2, 3, 4));
  EXPECT_FALSE(titled("野帳データ"));
}

TEST_F(RefMeasure, TraverseOnePointEnteredAndItsPointReserved) {
  int32_t jid = 0;
  WT_INF_EDB2(edb, &jid, 101, en(3).p(), 1, 0, -1);  // the sighted point, no coordinates
  // The values go to the instrument height, target height, horizontal angle, vertical angle and
  // plane distance in that order. The vertical angle -0.3 is minus 30 minutes, hence -0.5 degrees
  // below.
  EXPECT_TRUE(nin("snapshot\ntype 1.5\ntype 1.2\ntype 90.3\ntype -0.3\ntype 123.456\n", 1, 2, 3,
                  3));
  contest::expect_golden("ref_measure_traverse.txt", contest::session(qor::con::snapshots()));
  const Observation o = all(1, 2, 3);
  ASSERT_EQ(o.rc, 0);
  EXPECT_NEAR(o.horizontal, deg(90.5), 1e-9);
  EXPECT_NEAR(o.rec[1], -deg(0.5), 1e-9);
  EXPECT_DOUBLE_EQ(o.rec[2], 1.5);
  EXPECT_DOUBLE_EQ(o.rec[3], 1.2);
  EXPECT_DOUBLE_EQ(o.rec[5], 123.456);
  EXPECT_EQ(all(3, 1, 4).rc, 2) << "one point only";
  int32_t id = 0, fip = 0, oprc = 0;
  REP_INF_FM_ENM(edb, 101, 1, en(3).p(), &id, &fip, &oprc);
  EXPECT_NE(fip, 0) << "a figure point reserved for the sighted point";
}

// Each case leaves the usual order of the fields once, takes a snapshot to see where the cursor
// landed, and then finishes the entry so that the stored record can be checked too.
TEST_F(RefMeasure, TraverseFieldKeys) {
  struct Case {
    const char* what;
    std::string script;
    std::string cursor;  // where the snapshot finds the cursor
    double target, horizontal, plane;
  } cases[] = {
      {"vertical box before the horizontal angle is confirmed",
       "type 1.5\ntype 1.2\nclick 3 25\nsnapshot\ntype 90\ntype 0.3\ntype 100\n", "cursor 3,7",
       1.2, deg(90), 100},
      {"a negative plane distance stays in its field",
       "type 1.5\ntype 1.2\ntype 90\ntype 0.3\ntype -1\nsnapshot\ntype 100\n", "cursor 4,9",
       1.2, deg(90), 100},
      {"key 5 on the target height clears it and skips the horizontal angle",
       "type 1.5\ntype \"1.2\" 5\nsnapshot\ntype 0.3\ntype 100\n", "cursor 3,24", 0, 0, 100},
      {"the horizontal box jumps once the angle was confirmed",
       "type 1.5\ntype 1.2\ntype 90\nclick 3 8\nsnapshot\ntype 91\ntype 0.3\ntype 100\n",
       "cursor 3,7", 1.2, deg(91), 100},
  };
  // Every case sights a new point, 3 to 6, because a triple stored by an earlier case would not be
  // asked again and its script would go unused.
  int sighted = 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qor::con::reset();
    EXPECT_TRUE(nin(c.script, 1, 2, sighted, sighted));
    const auto snaps = qor::con::snapshots();
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_NE(snaps[0].find(c.cursor), std::string::npos) << snaps[0];
    const Observation o = all(1, 2, sighted);
    ASSERT_EQ(o.rc, 0);
    EXPECT_DOUBLE_EQ(o.rec[3], c.target);
    EXPECT_NEAR(o.horizontal, c.horizontal, 1e-9);
    EXPECT_DOUBLE_EQ(o.rec[5], c.plane);
    ++sighted;
  }
}

TEST_F(RefMeasure, TraverseShiftsInstrumentAndBacksightAndStopsOnCancel) {
  // Points 3 and 4 are asked; the second screen stands on 3 sighting back
  // to 1; the cancel on point 5 keeps the two before it.
  const std::string point = "type 1.5\ntype 1.2\ntype 90\ntype 0.3\ntype 100\n";
  // The snapshot stands between two full points, so it shows the second screen before anything is
  // typed there. The third point gets just its instrument height before key 7, and the run answers
  // false although two points were stored.
  EXPECT_FALSE(nin(point + "snapshot\n" + point + "type 1.4\nkey 7\n", 1, 2, 3, 6));
  const auto snaps = qor::con::snapshots();
  ASSERT_EQ(snaps.size(), 1u);
  for (const char* shown : {"|器械点(    3:", "|後視点(    1:", "|視準点(    4:"})
    EXPECT_NE(snaps[0].find(contest::shown(shown)), std::string::npos) << shown << "\n" << snaps[0];
  EXPECT_EQ(all(1, 2, 3).rc, 0);
  EXPECT_EQ(all(3, 1, 4).rc, 0);
  EXPECT_EQ(all(4, 3, 5).rc, 2) << "the point in hand is not written";
}

// ---------------------------------------------------- the reciprocal screen

TEST_F(RefMeasure, ReciprocalPairsAskedUnlessStoredBothWays) {
  double rec[8] = {50, 0, 1.5, 1.5, 0, 0, 0, 0};
  int32_t rc = 0;
  // One record per direction: the pair counts as stored when both are there.
  RKIJUN_KYO_WRITE(en(1).p(), en(2).p(), rec, &rc);
  RKIJUN_KYO_WRITE(en(2).p(), en(1).p(), rec, &rc);
  EXPECT_TRUE(kou("", 1, 2, 2));
  EXPECT_FALSE(titled("野帳データ"));

  // Pair 2-3: a click on the backward target height jumps at once, then
  // all eight fields in order.
  EXPECT_TRUE(kou("click 4 40\nsnapshot\nkey 1\nkey 1\nkey 1\nkey 1\nkey 1\nkey 1\nkey 1\n"
                  "type 0.3\ntype 60.5\ntype 1.5\ntype 1.6\n"
                  "type -0.3\ntype 60.4\ntype 1.4\ntype 1.3\n",
                  2, 3, 3));
  contest::expect_golden("ref_measure_reciprocal.txt",
                         contest::session(qor::con::snapshots()));
  // The click lands on the eighth field and seven presses of key 1 step back to the first. The
  // eight values are then vertical angle, slope distance, instrument height and target height for
  // 2 to 3, followed by the same four for 3 to 2.
  const Observation f = way(2, 3), b = way(3, 2);
  ASSERT_EQ(f.rc, 0);
  ASSERT_EQ(b.rc, 0);
  EXPECT_NEAR(f.rec[1], deg(0.5), 1e-9);
  EXPECT_DOUBLE_EQ(f.rec[0], 60.5);
  EXPECT_DOUBLE_EQ(f.rec[2], 1.5);
  EXPECT_DOUBLE_EQ(f.rec[3], 1.6);
  EXPECT_NEAR(b.rec[1], -deg(0.5), 1e-9);
  EXPECT_DOUBLE_EQ(b.rec[0], 60.4);
  EXPECT_DOUBLE_EQ(b.rec[3], 1.3);
}

// ------------------------------------------------ the coordinate window

TEST_F(RefMeasure, ButtonThreeRegistersARangeWithoutWindow) {
  oplogsrv::set_mode_item(17, 1);
  // The first number is ended with key 18 instead of the usual key, which makes 11 the start of a
  // range, and 13 is its end.
  qor::con::use_script("type \"11\" 18\ntype 13\n");
  CCB w{};
  OPN_WND(&w, 3, 40, 7);
  int32_t sense = -1, key = -1;
  Name start, end;
  KIJ_KEY_REF_RPNT(&w, edb, 0, 0, 0, &sense, start.p(), end.p(), &key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(sense, 1);
  EXPECT_FALSE(titled("\"座標入力\""));
  // Point 12 was never typed, so finding it shows that the whole range is registered and not just
  // its two ends.
  for (int n = 11; n <= 13; ++n) {
    SCOPED_TRACE(n);
    COD_REC c{};
    const int32_t fip = fip_of(n, &c);
    EXPECT_NE(fip, 0) << "a reserved figure point";
  }
  EXPECT_NE(start.str().find("   11#"), std::string::npos) << start.str();
  EXPECT_NE(end.str().find("   13#"), std::string::npos) << end.str();
}

TEST_F(RefMeasure, TypedNewPointGoesToTheCoordinateWindow) {
  int requests = 0;
  // The handler holds a reference to the local counter, so it has to be taken out again before
  // this test returns.
  appkit::set_pointsrv_handler([&](uint8_t* req, void*, void*) {
    ++requests;
    req[0] = 5;
  });
  appkit::set_ref_mode(1);
  qor::con::use_script("type 61\ntype 10\ntype 20\ntype 30\n");
  CCB w{};
  OPN_WND(&w, 3, 40, 7);
  int32_t eid = 0, fip = -1, key = -1;
  Name name;
  KIJ_KEY_REF_SPNT(&w, edb, 0, 0, 0, &eid, &fip, name.p(), &key);
  appkit::set_pointsrv_handler(nullptr);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(eid, -1);
  EXPECT_EQ(requests, 0) << "the point service is not asked";
  // The mode was set to 1 before the call, so the input itself switched it to the reference kind.
  EXPECT_EQ(appkit::ref_mode(), 111);
  EXPECT_TRUE(titled("\"座標入力\""));
  COD_REC c{};
  EXPECT_EQ(fip, fip_of(61, &c));
  // Needed beside the comparison above, which would also hold if both numbers were 0.
  EXPECT_NE(fip, 0);
  EXPECT_DOUBLE_EQ(c.height, 30);
  EXPECT_NE(name.str().find("   61#"), std::string::npos) << name.str();
}

TEST_F(RefMeasure, PickedPointsOfTheReferenceKind) {
  const int32_t known = coordinates(40, 30, 0);
  file(1, 1, known, en(81).str());
  point111(81, known);
  CCB w{};
  OPN_WND(&w, 3, 40, 7);
  int32_t fip = -1;
  Name name;
  // Each of the three calls below uses up one pick. The first hits the known point; the other two
  // hit the same empty place, so just the point-making switch differs between answers 33 and 6.
  qor::con::use_script("pick 40 30 1\npick 100 100 1\npick 100 100 1\n");
  EXPECT_EQ(KIJ_UIF_REF_SPNT(&w, edb, 0, 0, &fip, name.p()), 6);
  EXPECT_EQ(fip, known);
  // An empty place: nothing while reference points are not made, a new
  // point of the reference kind while they are.
  OFF_REF_PMAKE();
  EXPECT_EQ(KIJ_UIF_REF_SPNT(&w, edb, 0, 0, &fip, name.p()), 33);
  ON_REF_PMAKE();
  EXPECT_EQ(KIJ_UIF_REF_SPNT(&w, edb, 0, 0, &fip, name.p()), 6);
  ASSERT_NE(fip, 0);
  int32_t jid = 0, f = 0, oprc = 0;
  REP_INF_FM_ENM(edb, 111, 1, name.p(), &jid, &f, &oprc);
  EXPECT_NE(jid, 0) << name.str();
  EXPECT_EQ(f, fip);
}

TEST_F(RefMeasure, NameTypedFirstWhenTheRunIsByNumberAndName) {
  // The name comes first, then X and Y, and key 5 passes over Z. The snapshot is taken before the
  // name is typed, so the name cells it shows are still blank.
  qor::con::use_script("snapshot\ntype KIJ1\ntype 1\ntype 2\nkey 5\n");
  int32_t f1 = 0, f2 = 0;
  uint8_t done = 0;
  Name empty;
  ZHY_INPUT(edb, 111, 2, 71, 71, empty.p(), empty.p(), &f1, &f2, &done);
  EXPECT_EQ(done, 1);
  Name stored;
  int32_t rc = -1;
  GET_ENM_FM_NO(edb, 1, 71, stored.p(), &rc);
  EXPECT_NE(stored.str().find("   71#KIJ1"), std::string::npos) << stored.str();
  EXPECT_EQ(f1, fip_of(71));
  const auto snaps = qor::con::snapshots();
  ASSERT_EQ(snaps.size(), 1u);
  for (const char* want : {"|点[   71:          ]|", "cursor 0,9", "hits 2 awake 0,3-0,18:-5"})
    EXPECT_NE(snaps[0].find(contest::shown(want)), std::string::npos) << want << "\n" << snaps[0];
}

TEST_F(RefMeasure, PointWithCoordinatesTakenAndTheNextAsked) {
  const int32_t known = coordinates(1, 2, 3);
  point111(21, known);
  // Three values are enough for a range of two points: 21 already has coordinates and is taken as
  // it stands, so they are X, Y and Z of point 22.
  qor::con::use_script("snapshot\ntype 100\ntype 200\ntype 5\n");
  int32_t f1 = 0, f2 = 0;
  uint8_t done = 0;
  Name empty;
  ZHY_INPUT(edb, 111, 1, 21, 22, empty.p(), empty.p(), &f1, &f2, &done);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(f1, known);
  COD_REC c{};
  EXPECT_EQ(f2, fip_of(22, &c));
  EXPECT_DOUBLE_EQ(c.x, 100);
  EXPECT_DOUBLE_EQ(c.y, 200);
  EXPECT_DOUBLE_EQ(c.height, 5);
  EXPECT_EQ(c.flag, 1);
  contest::expect_golden("ref_measure_coordinates.txt",
                         contest::session(qor::con::snapshots()));
}

TEST_F(RefMeasure, CoordinateWindowEnds) {
  Name empty;
  // Key 5 on Z: Z 0, flag 0.
  qor::con::use_script("type 1\ntype 2\ntype \"3\" 5\n");
  int32_t f1 = 0, f2 = 0;
  uint8_t done = 0;
  ZHY_INPUT(edb, 111, 1, 31, 31, empty.p(), empty.p(), &f1, &f2, &done);
  EXPECT_EQ(done, 1);
  COD_REC c{};
  EXPECT_EQ(f1, fip_of(31, &c));
  EXPECT_DOUBLE_EQ(c.y, 2);
  EXPECT_DOUBLE_EQ(c.height, 0);
  EXPECT_EQ(c.flag, 0);

  // Key 7 on the second point keeps the first and answers done.
  qor::con::reset();
  // Point 41 gets 1, 2 and 3; the 4 is the X of point 42, which key 7 then drops. The second
  // answer therefore falls back to the last finished point, 41.
  qor::con::use_script("type 1\ntype 2\ntype 3\ntype 4\nkey 7\n");
  ZHY_INPUT(edb, 111, 1, 41, 43, empty.p(), empty.p(), &f1, &f2, &done);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(f1, fip_of(41));
  EXPECT_EQ(f2, f1);
  EXPECT_EQ(fip_of(42), 0);

  // Key 7 on the only point registers nothing.
  qor::con::reset();
  qor::con::use_script("key 7\n");
  ZHY_INPUT(edb, 111, 1, 51, 51, empty.p(), empty.p(), &f1, &f2, &done);
  // done still held 1 from the run before, so the 0 is written by this call.
  EXPECT_EQ(done, 0);
  EXPECT_EQ(f1, 0);
}

}  // namespace

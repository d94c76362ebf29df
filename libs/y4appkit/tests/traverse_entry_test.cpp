// The traverse point entry and the field-book cut-in window over an entity
// store and the angle and distance tables of the sheet data folder, both in
// process; the windows played from scripts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "console_support.h"
#include "entity_fixture.h"
#include "traverse/fieldbook_cutin.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "traverse/traverse_internal.h"
#include "y4appkit/blocks.h"
#include "y4appkit/enames.h"
#include "y4appkit/lookups.h"
#include "y4appkit/obs_tables.h"
#include "y4conlib/console.h"

using enttest::Name;

namespace {

namespace fs = std::filesystem;

// Point n without a name part: a blank, the number in five places, "#".
std::string pt(int n) {
  char b[16];
  std::snprintf(b, sizeof b, " %5d#", n);
  return b;
}

// Radians of a packed D.MMSS angle.
double rad(double d, double m, double s) { return (d + m / 60 + s / 3600) * M_PI / 180; }

constexpr double kHalfSecond = 0.0000025;

class Traverse : public enttest::EntityStoreTest {
 protected:
  void SetUp() override {
    EntityStoreTest::SetUp();
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    flsvc::set_folder(10, "B:\\DATA\\SHEET");
    fs::create_directories(qor::host_path("B:\\DATA\\SHEET").path);
    SET_EDB(edb);
    qor::con::reset();
    PUT_NAMSNC(4, 1);  // kind 101: points typed by number
    for (int n = 1; n <= 9; ++n) file(1, 1, 0, pt(n));
    appkit::TRV_OPEN();
  }
  void TearDown() override {
    appkit::TRV_CLOSE();
    qor::con::reset();
    nubex::unregister_server(flsvc::kServerName);
    EntityStoreTest::TearDown();
  }
  RDB_TABLE_BLOCK* angle() { return appkit::trv_angle_table(); }
  RDB_TABLE_BLOCK* dist() { return appkit::trv_distance_table(); }

  void store(int i, int b, int s, double h, double v, double d) {
    Name ni(pt(i)), nb(pt(b)), ns(pt(s));
    int32_t rc = -1;
    ADD_TRV_DATA(dist(), angle(), ni.p(), nb.p(), ns.p(), h, v, d, 1, &rc);
    ASSERT_EQ(rc, 0);
  }
  // answer of REP_TRV_DATA; h, v, s of the observation.
  int32_t stored(int i, int b, int s, double* h = nullptr, double* v = nullptr,
                 double* d = nullptr) {
    Name ni(pt(i)), nb(pt(b)), ns(pt(s));
    double hh = 0, vv = 0, dd = 0, hd = 0;
    int32_t answer = -1;
    REP_TRV_DATA(dist(), angle(), ni.p(), nb.p(), ns.p(), &hh, &vv, &dd, &hd, 1, &answer);
    if (h) *h = hh;
    if (v) *v = vv;
    if (d) *d = dd;
    return answer;
  }

  // One run of the cut-in window over (i, b, s); its answer.
  int32_t cut_in(bool editable, Name& i, Name& b, Name& s) {
    int32_t rc = -1;
    appkit::YDB_CUTIN_STT(angle(), dist(), 0, 0, &rc);
    EXPECT_EQ(rc, 0);
    int32_t answer = 99;
    appkit::YDB_CUTIN_MDL(editable, i.p(), b.p(), s.p(), &answer);
    appkit::YDB_CUTIN_END();
    return answer;
  }

  struct Request {
    Name instrument, backsight, first, last;
    uint8_t study[51] = {};
    uint8_t result = 9;
    appkit::TrvArgs args(void* edb, int16_t mode, uint8_t shift) {
      appkit::TrvArgs a;
      a.edb = edb;
      a.instrument = instrument.p();
      a.backsight = backsight.p();
      a.shift = shift;
      a.mode = mode;
      a.vertical_kind = 1;
      a.study = study;
      a.first_sighted = first.p();
      a.last_sighted = last.p();
      a.result = &result;
      return a;
    }
  };
};

TEST(CutInKeys, KeyOfThreePointsBlanksPointZero) {
  uint8_t key[256] = {};
  appkit::BS_KEY_MAKE(12, 0, 15, key);
  EXPECT_EQ(qor::pstr_view(key), std::string(10, ' ') + "   15");
  appkit::BS_KEY_MAKE(12, 3, 15, key);
  EXPECT_EQ(qor::pstr_view(key), "   12    3   15");
}

TEST(CutInKeys, FieldStepsSkipTheVerticalAngleInHorizontalMode) {
  // The window starts in the horizontal-only mode.
  struct Step {
    int32_t key, from, to;
  } steps[] = {
      {0, -104, -106},  // confirm on β goes to s
      {4, -104, -106},  {3, -106, -105},  // down from s stays on θ
      {1, -103, -101},  {2, -103, -103}, {0, -101, -102}, {0, -102, -103},
      {0, -103, -104},  {1, -106, -106},
  };
  for (const Step& s : steps)
    EXPECT_EQ(appkit::GET_POSSTION(s.key, s.from), s.to) << s.key << " from " << s.from;
}

TEST_F(Traverse, CutInListScrollsByTwoThenByOne) {
  // Four observations sighting point 5.
  store(1, 2, 5, rad(10, 0, 0), 0.01, 11);
  store(3, 4, 5, rad(20, 0, 0), 0.02, 12);
  store(6, 7, 5, rad(30, 0, 0), 0.03, 13);
  store(8, 9, 5, rad(40, 0, 0), 0.04, 14);
  qor::con::use_script("snapshot top1\nkey 13\nsnapshot top3\nkey 11\nsnapshot top4\nkey 7\n");
  Name i(pt(1)), b(pt(2)), s(pt(5));
  EXPECT_EQ(cut_in(false, i, b, s), -1);
  contest::expect_golden("cutin_scroll.txt", contest::session(qor::con::snapshots()));
}

TEST_F(Traverse, CutInRefusesABacksightEqualToTheInstrument) {
  // Only the instrument given: the back-sight is asked first.
  qor::con::use_script("type 1\nsnapshot refused\nkey 7\nsnapshot again\nkey 7\n");
  Name i(pt(1)), b, s;
  EXPECT_EQ(cut_in(true, i, b, s), -1);
  auto snaps = qor::con::snapshots();
  ASSERT_EQ(snaps.size(), 2u);
  EXPECT_NE(snaps[0].find(contest::shown("器械と同一点です。")), std::string::npos) << snaps[0];
  // The back-sight field is read again.
  EXPECT_EQ(snaps[1].find(contest::shown("器械と同一点です。")), std::string::npos) << snaps[1];
  EXPECT_NE(snaps[1].find("cursor 9,27"), std::string::npos) << snaps[1];
}

TEST_F(Traverse, ZeroVerticalAngleAndDistanceKeepTheStoredDistance) {
  store(1, 2, 3, rad(10, 0, 0), rad(1, 2, 3), 100.5);
  // β confirmed goes to s in the horizontal-only mode; θ is clicked and
  // set to 0, s to 0.
  qor::con::use_script("type 45.3000\nclick 10 41\ntype 0\ntype 0\n");
  Name i(pt(1)), b(pt(2)), s(pt(3));
  EXPECT_EQ(cut_in(true, i, b, s), 0);
  double h = 0, v = 0, d = 0;
  EXPECT_EQ(stored(1, 2, 3, &h, &v, &d), 0);
  EXPECT_NEAR(h, rad(45, 30, 0), kHalfSecond);
  EXPECT_NEAR(v, rad(1, 2, 3), kHalfSecond);
  EXPECT_EQ(d, 100.5);
}

TEST_F(Traverse, CutInKey8AndKey7LeaveWithoutWriting) {
  for (const char* key : {"key 8", "key 7"}) {
    qor::con::reset();
    qor::con::use_script(std::string("type 45.3000\n") + key + "\n");
    Name i(pt(1)), b(pt(2)), s(pt(3));
    EXPECT_EQ(cut_in(true, i, b, s), -1) << key;
    EXPECT_NE(stored(1, 2, 3), 0) << key;
    EXPECT_NE(stored(1, 2, 3), 1) << key;
  }
}

TEST_F(Traverse, ListHoldsAtMost128Observations) {
  for (int n = 1; n <= appkit::kBsCapacity + 2; ++n) {
    Name ni(pt(1000 + n)), nb(pt(2000 + n)), ns(pt(5));
    int32_t rc = -1;
    ADD_TRV_DATA(dist(), angle(), ni.p(), nb.p(), ns.p(), 0.5, 0, 10, 1, &rc);
    ASSERT_EQ(rc, 0);
  }
  int32_t rc = -1;
  appkit::BS_INIT(angle(), dist(), &rc);
  ASSERT_EQ(rc, 0);
  Name i(pt(1)), s(pt(5));
  appkit::BS_MAKE(i.p(), s.p());
  EXPECT_EQ(appkit::BS_COUNT(), appkit::kBsCapacity);
  appkit::BS_REC last{};
  appkit::BS_REP(&last, appkit::kBsCapacity);
  EXPECT_EQ(last.sighted, 5);
  appkit::BS_FINI();
}

TEST_F(Traverse, FullyStoredTraverseAnswers1WithoutAWindow) {
  store(1, 2, 3, 1.0, 0.1, 50);
  store(3, 1, 4, 2.0, 0.2, 60);
  Request r;
  r.instrument = Name(pt(1));
  r.backsight = Name(pt(2));
  r.first = Name(pt(3));
  r.last = Name(pt(4));
  appkit::TRV_INPUT(r.args(edb, 1, 1));
  EXPECT_EQ(r.result, 1);
  EXPECT_TRUE(qor::con::screen_windows().empty());
  for (const auto& line : qor::con::call_log())
    EXPECT_EQ(line.find("CON_OPEN"), std::string::npos) << line;
}

TEST_F(Traverse, WalkAsksTheMissingLegInTheCutInWindow) {
  store(1, 2, 3, 1.0, 0.1, 50);
  // Leg (3, 1, 4) is missing: the window opens on it at the sighted point,
  // which Enter keeps.
  qor::con::use_script("snapshot leg\ntype P4\ntype 100.0000\ntype 25.5\n");
  Request r;
  r.instrument = Name(pt(1));
  r.backsight = Name(pt(2));
  r.first = Name(pt(3));
  r.last = Name(pt(4));
  appkit::TRV_INPUT(r.args(edb, 1, 1));
  EXPECT_EQ(r.result, 1);
  double h = 0, v = 0, d = 0;
  EXPECT_EQ(stored(3, 1, 4, &h, &v, &d), 0);
  EXPECT_NEAR(h, rad(100, 0, 0), kHalfSecond);
  EXPECT_EQ(d, 25.5);
  EXPECT_EQ(r.first.str(), pt(4));
  EXPECT_EQ(r.last.str(), pt(4));
}

TEST_F(Traverse, SinglePointTraverseReturnsThatPointInBothNames) {
  // First and last sighted point equal: the point is editable, the window
  // opens at β; β and s are typed.
  qor::con::use_script("type 12.3456\ntype 7.5\n");
  Request r;
  r.instrument = Name(pt(1));
  r.backsight = Name(pt(2));
  r.first = Name(pt(6));
  r.last = Name(pt(6));
  appkit::TRV_INPUT(r.args(edb, 1, 0));
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.first.str(), pt(6));
  EXPECT_EQ(r.last.str(), pt(6));
  double h = 0, d = 0;
  EXPECT_EQ(stored(1, 2, 6, &h, nullptr, &d), 0);
  EXPECT_NEAR(h, rad(12, 34, 56), kHalfSecond);
  EXPECT_EQ(d, 7.5);
}

TEST_F(Traverse, RetryInHorizontalFormHasFourRows) {
  // The form button turns it into the slope form of five rows.
  qor::con::use_script("snapshot horizontal\nclick 0 12\nsnapshot slope\nkey 7\n");
  Request r;
  r.instrument = Name(pt(1));
  r.backsight = Name(pt(2));
  r.first = Name(pt(3));
  r.last = Name(pt(3));
  appkit::TRV_RETRY(r.args(edb, 1, 0));
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.study[0], 1);  // the form is kept for the next request
  contest::expect_golden("trv_retry_horizontal.txt", contest::session(qor::con::snapshots()));
  const std::string snap = qor::con::snapshots().at(0);
  EXPECT_NE(snap.find(contest::shown("距  離[            ]    ")), std::string::npos) << snap;
}

TEST_F(Traverse, RetryFilesTheObservationUnderTheRequestsPoints) {
  // Slope form: horizontal angle, vertical angle, slope distance.
  qor::con::use_script("type 90.0000\ntype 1.3000\ntype 40.25\n");
  Request r;
  r.study[0] = 1;
  r.instrument = Name(pt(1));
  r.backsight = Name(pt(2));
  r.first = Name(pt(7));
  r.last = Name(pt(7));
  appkit::TRV_RETRY(r.args(edb, 1, 0));
  EXPECT_EQ(r.result, 1);
  double h = 0, v = 0, d = 0;
  EXPECT_EQ(stored(1, 2, 7, &h, &v, &d), 0);
  EXPECT_NEAR(h, rad(90, 0, 0), kHalfSecond);
  EXPECT_NEAR(v, rad(1, 30, 0), kHalfSecond);
  EXPECT_EQ(d, 40.25);
  // Nothing filed under point 0.
  Name none, n7(pt(7));
  double packed = 0;
  int32_t not_found = 0;
  RDB_HORI_GET(angle(), none.p(), none.p(), n7.p(), &packed, &not_found);
  EXPECT_NE(not_found, 0);
}

}  // namespace

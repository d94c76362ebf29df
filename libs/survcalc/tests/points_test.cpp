// Lines between named points in the three builds of CALC_ALL_ANGLE, and
// entity-name normalisation, over an entity store in process.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "elmsrv/server.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "survcalc/constants.h"
#include "survcalc/names.h"
#include "survcalc/zones.h"
#include "y4appkit/blocks.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/side_tables.h"
#include "y4nubexd/nubex.h"

namespace {

using qor::PStr;
using survcalc::kPi;
// One second of arc in radians, as 180 degrees hold 648000 seconds.
constexpr double kSec = kPi / 648000;

// Runs the sheet folder service and the entity store inside the test process, on a temporary
// workspace that exists before SetUp needs its root. The block edb is linked first and then made
// current, because the calls under test take names and not a store handle.
class NamedPoints : public ::testing::Test {
 protected:
  void SetUp() override {
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    flsvc::set_folder(10, "B:\\SHEET");
    std::filesystem::create_directories(qor::host_path("B:\\SHEET").path);
    nubex::register_server("ELMSRV", elmsrv::make_server(ws.root() / "plan.qdb"));
    EFADB_LNK(edb);
    SET_EDB(edb);
  }
  void TearDown() override {
    // The store is unlinked while its server is still registered. The process state is reset last,
    // so the next test starts without links or folders of this one.
    EFADB_UNLNK(edb);
    nubex::unregister_server("ELMSRV");
    nubex::unregister_server(flsvc::kServerName);
    nubex::reset_process_state();
  }
  // A point entity with its figure and its kind-101 child; the child's id.
  int32_t point(const char* name, double x, double y) {
    COD_REC c{};
    c.x = x;
    c.y = y;
    int32_t fip = 0, eid = 0, child = 0;
    // Each step supplies the id the next one needs: the figure gives fip, the entity on it gives
    // eid, and the child hangs under eid. The child's id, not the entity's, is the key under which
    // sides are stored.
    WT_FDB_PNT(edb, &fip, &c);
    PUT_EDB_INFORMATION(edb, 1, 1, fip, -1, 0, PStr(name).raw(), &eid);
    WT_INF_JDB2(edb, 101, eid, &child, -1);
    SET_EDB(edb);
    return child;
  }
  bool traverse(const char* a, const char* b, double* d, double* t, uint8_t flag = 0) {
    // The three pairs fix the rounding the tests expect: coordinates to 2 decimals, used only when
    // flag is 1, directions to whole seconds and distances to 3 decimals.
    return CALC_ALL_ANGLE(0, 0, PStr(a).raw(), PStr(b).raw(), flag, 2, 1, 0, 1, 3, 1, d, t);
  }

  qortest::TempWorkspace ws;
  alignas(8) uint8_t edb[1536] = {};
};

TEST_F(NamedPoints, TraverseBuildOnThePlane) {
  point("    11#A", 1000.004, 2000.0);
  point("    12#B", 1100.0, 2100.006);
  double d = -1, t = -1;
  ASSERT_TRUE(traverse("    11#A", "    12#B", &d, &t));
  // The angle is counted from the x axis towards y. Here it is about 45 degrees and 10.3 seconds,
  // which the call rounds to 10 seconds.
  double want_t = std::atan2(100.006, 99.996);
  EXPECT_DOUBLE_EQ(d, std::round(std::hypot(99.996, 100.006) * 1000) / 1000);
  EXPECT_NEAR(t, std::round(want_t / kSec) * kSec, 1e-12);  // whole seconds
  // The coordinate condition rounds the coordinates to 2 decimals first.
  ASSERT_TRUE(traverse("    11#A", "    12#B", &d, &t, 1));
  // Rounding first turns the differences into 100.00 and 100.01, so the distance becomes 141.428
  // instead of 141.423.
  EXPECT_DOUBLE_EQ(d, std::round(std::hypot(100.0, 100.01) * 1000) / 1000);
  // The same point twice, and a name that is no point.
  ASSERT_TRUE(traverse("    11#A", "    11#A", &d, &t));
  EXPECT_EQ(d, 0.0);
  EXPECT_EQ(t, 0.0);
  // A line of zero length answers true and an unknown name false, both with zeros. Callers must
  // look at the return value to tell them apart.
  EXPECT_FALSE(traverse("    11#A", "    77#NONE", &d, &t));
  EXPECT_EQ(d, 0.0);
  EXPECT_EQ(t, 0.0);
}

TEST_F(NamedPoints, StoredSidesOverrideByBuild) {
  const int32_t a = point("    21#P", 0, 0);
  const int32_t b = point("    22#Q", 0, 100);
  ASSERT_EQ(STT_LRDB(), 0);
  // The stored direction is 30 degrees, while the coordinates give 90 degrees and 100 m. The
  // results below thus show which source each build used.
  PUT_LRDB(a, b, -399.0, 30 * 3600 * kSec);
  END_LRDB();
  double d = 0, t = 0;
  ASSERT_TRUE(traverse("    21#P", "    22#Q", &d, &t));
  EXPECT_DOUBLE_EQ(d, 100.0) << "-399 is nothing stored for the traverse build";
  // Distance and direction are overridden separately: the distance falls back to the coordinates
  // while the stored direction still counts.
  EXPECT_NEAR(t, 30 * 3600 * kSec, 1e-12);
  ASSERT_TRUE(CALC_ALL_ANGLE_RDL(0, 0, PStr("    21#P").raw(), PStr("    22#Q").raw(), 0, 3, 1,
                                 0, 0, &d, &t));
  EXPECT_DOUBLE_EQ(d, -399.0) << "the radial build takes -399";
  ASSERT_TRUE(CALC_ALL_ANGLE_NET(-1, 0, PStr("    21#P").raw(), PStr("    22#Q").raw(), 0, 3, 1,
                                 0, 0, &d, &t));
  EXPECT_DOUBLE_EQ(d, 100.0) << "the network build reads no stored side";
  EXPECT_NEAR(t, kPi / 2, 1e-12);
}

TEST_F(NamedPoints, NetworkBuildReducesInItsZone) {
  point("    31#R", -12000, 35000);
  // The differences are 3000 and 4000, so the unreduced plane distance would be 5000.
  point("    32#S", -9000, 39000);
  double d = 0, t = 0, kd = 0, kt = 0;
  ASSERT_TRUE(CALC_ALL_ANGLE_NET(1, 0, PStr("    31#R").raw(), PStr("    32#S").raw(), 0, 3, 1,
                                 0, 0, &d, &t));
  ASSERT_TRUE(KYUMEN_ST(1, -12000, 35000, -9000, 39000, &kd, &kt));
  EXPECT_DOUBLE_EQ(d, std::round(kd * 1000) / 1000);
  EXPECT_NEAR(t, std::round(kt / kSec) * kSec, 1e-9);
  // The radial build reduces on Bessel and leaves the direction unrounded.
  double rd = 0, rt = 0;
  ASSERT_TRUE(CALC_ALL_ANGLE_RDL(1, 0, PStr("    31#R").raw(), PStr("    32#S").raw(), 0, 3, 1,
                                 0, 0, &rd, &rt));
  EXPECT_NEAR(rd, kd, 0.01);
  EXPECT_NEAR(rt, kt, 1e-8);
  // Guards the missing rounding: if the radial build also rounded to whole seconds, the two
  // directions would practically coincide.
  EXPECT_GT(std::fabs(rt - t), 1e-9);
}

TEST_F(NamedPoints, NamesTakeTheRegisteredNameOfTheirNumber) {
  point("    41#KAI", 0, 0);
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"    41#", "    41#KAI"}, {"    41#OLD", "    41#KAI"},
               {"    99#X", "    99#X"},  {"KAI", "KAI"}};
  for (const Case& c : cases) {
    uint8_t name[41] = {};
    qor::pstr_set(name, c.in, 40);
    ENM_CHG(1, name);
    EXPECT_EQ(qor::pstr_view(name), c.out) << c.in;
  }
}

}  // namespace

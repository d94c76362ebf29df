// Direction angle, distance and point at a distance, and the operation
// folder from the file-and-folder service.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "flsvcli/flsvcli.h"
#include "qcore/text.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"
#include "seikaset/seikaset.h"
#include "y4nubexd/nubex.h"

namespace {

constexpr double pi = std::numbers::pi;

TEST(Geometry, DirectionAngleCases) {
  struct Case {
    double x1, y1, x2, y2, angle;
  } cases[] = {
      {5, 5, 5.00004, 5.00004, 0},          // closer than the tolerance
      {0, 0, 0, -3, 3 * pi / 2},            // straight below
      {0, 0, 0, 3, pi / 2},                 // straight above
      {0, 0, -2, 0.00005, pi},              // to the left
      {0, 0, 1, -1, -pi / 4},               // right and below
      {0, 0, -1, -1, pi + pi / 4},          // left and below
      {0, 0, -1, 1, 3 * pi / 4},            // left and above
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x2 << "," << c.y2);
    double a = G_INCLINE_P2(c.x1, c.y1, c.x2, c.y2);
    EXPECT_NEAR(a, c.angle, 1e-12);
    EXPECT_GT(a, -pi / 2 - 1e-12);
    EXPECT_LT(a, 3 * pi / 2 + 1e-12);
  }
}

TEST(Geometry, DistanceAndPointAtDistance) {
  double len = 0, u = 0, v = 0;
  G_LENG_P2(1, 2, 4, 6, &len);
  EXPECT_DOUBLE_EQ(len, 5);
  G_PNT_VECTOR(1, 2, 5, G_INCLINE_P2(1, 2, 4, 6), &u, &v);
  EXPECT_NEAR(u, 4, 1e-12);
  EXPECT_NEAR(v, 6, 1e-12);
}

TEST(Geometry, OperationFolderEndsInSeparator) {
  qortest::TempWorkspace ws;
  nubex::register_server("FLSVC", flsvc::make_server());
  ASSERT_EQ(FLSVCSTT(), 0);
  flsvc::set_folder(5, "B:\\OPER");
  uint8_t path[81] = {};
  ASSERT_EQ(ZGETOPRD(path), 0);
  EXPECT_EQ(qor::pstr_view(path), "B:\\OPER\\");
  FLSVCEND();
  nubex::unregister_server("FLSVC");
}

// The per-user work paths of the result programs through the hosted
// service: work number 98 takes folder kind 12, 150 folder kind 16, each
// followed by a fresh user name.
TEST(WorkPathsHosted, UniquePathsFromTheHostedService) {
  qortest::HostWorkspace host;
  auto init = host.init();
  ASSERT_EQ(init.code, 0) << init.out;
  ASSERT_TRUE(host.open());
  flsvc::set_folder(12, "B:\\K12");
  flsvc::set_folder(16, "B:\\K16");
  ASSERT_TRUE(host.serve({flsvc::kServerName}));
  ASSERT_EQ(FLSVCSTT(), 0);
  uint8_t a[81] = {}, b[81] = {};
  ASSERT_EQ(ZGETUNIQ(98, a), 0);
  ASSERT_EQ(ZGETUNIQ(150, b), 0);
  const std::string pa(qor::pstr_view(a)), pb(qor::pstr_view(b));
  EXPECT_EQ(pa.rfind("B:\\K12\\", 0), 0u) << pa;
  EXPECT_EQ(pb.rfind("B:\\K16\\", 0), 0u) << pb;
  EXPECT_NE(pa.substr(8), pb.substr(8));  // a fresh name each time
  FLSVCEND();
}

}  // namespace

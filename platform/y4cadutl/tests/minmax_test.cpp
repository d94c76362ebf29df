// The extent of one element: lines and polylines by their points, circles
// and arcs by their curve, unknown geometry and unreachable elements none.
#include <gtest/gtest.h>

#include <filesystem>

#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "y4cadutl/y4cadutl.h"
#include "y4dbcal/y4dbcal.h"

namespace {

TEST(CadUtlMinMax, ExtentsByKind) {
  qortest::TempWorkspace ws;
  std::filesystem::create_directories(qor::host_path("B:\\").path);
  constexpr const char* kPath = "B:\\MINMAX.DRW";
  int32_t line = 0, circle = 0, arc = 0, flat = 0, poly = 0, point = 0;
  {
    drawfix::Builder b(kPath);
    ASSERT_TRUE(b.ok());
    line = b.line(10, 20, -5, 3);
    circle = b.circle(1, 2, 3);
    arc = b.arc(10, 0, 0, 10, -10, 0);  // upper half circle: its top is (0, 10)
    flat = b.arc(0, 0, 1, 1, 2, 2);     // three points on a line
    poly = b.polyline({{0, 0}, {5, -7}, {9, 4}});
    point = b.point(3, 4);
  }
  uint8_t dbcb[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(dbcb, kPath), 0);
  struct { int32_t id; double x1, y1, x2, y2; } cases[] = {
      {line, -5, 3, 10, 20}, {circle, -2, -1, 4, 5}, {arc, -10, 0, 10, 10},
      {flat, 0, 0, 2, 2},    {poly, 0, -7, 9, 4},    {point, 3, 4, 3, 4},
  };
  for (const auto& c : cases) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_TRUE(CADUTLMINMAXPOINT(dbcb, c.id, &x1, &y1, &x2, &y2)) << c.id;
    EXPECT_NEAR(x1, c.x1, 1e-9) << c.id;
    EXPECT_NEAR(y1, c.y1, 1e-9) << c.id;
    EXPECT_NEAR(x2, c.x2, 1e-9) << c.id;
    EXPECT_NEAR(y2, c.y2, 1e-9) << c.id;
  }
  double x1 = 7, y1 = 7, x2 = 7, y2 = 7;
  EXPECT_FALSE(CADUTLMINMAXPOINT(dbcb, 999, &x1, &y1, &x2, &y2));
  EXPECT_EQ(x1, 0.0);
  DB_CLOSE(dbcb);
  EXPECT_FALSE(CADUTLMINMAXPOINT(dbcb, line, &x1, &y1, &x2, &y2));
}

}  // namespace

// Primitive input on a drawing file opened through the drawing-database
// interface: the walk at a pick, shape records and their lengths and
// directions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "y4cad_de/y4cad_de.h"
#include "y4dbcal/y4dbcal.h"

namespace {

class PrimitiveInput : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(qor::host_path("B:\\").path);
    {
      drawfix::Builder b(kPath);
      ASSERT_TRUE(b.ok());
      line = b.line(0, 0, 10, 0);
      poly = b.polyline({{0, 0}, {0, 10}, {10, 10}});
      text = b.text(20, 20, "ABC", 2.0);
      arc = b.arc(-5, 0, 0, 5, 5, 0);
    }
    ASSERT_EQ(DB_OPEN_LONG(dbcb, kPath), 0);
  }
  void TearDown() override { DB_CLOSE(dbcb); }

  static constexpr const char* kPath = "B:\\PRIM.DRW";
  qortest::TempWorkspace ws;
  uint8_t dbcb[kDbcalDbcbSize] = {};
  int32_t line = 0, poly = 0, text = 0, arc = 0;
};

TEST_F(PrimitiveInput, WalksTheElementsAtThePick) {
  // (0, 0) lies on the line, the polyline and nothing else.
  int32_t c = 0, kind = -1;
  std::vector<std::pair<int32_t, int32_t>> seen;
  for (;;) {
    INP_PRM_GET(dbcb, 0.05, 0.05, 0.5, &c, &kind);
    if (c == -1) break;
    seen.push_back({c, kind});
    ASSERT_LT(seen.size(), 10u);
  }
  EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{poly, 6}, {line, 2}}));
  c = 0;
  INP_PRM_GET(dbcb, 50, 50, 0.5, &c, &kind);
  EXPECT_EQ(c, -1);
}

TEST_F(PrimitiveInput, ShapesLengthsAndDirections) {
  SHAPREC s{};
  double a = 0, b = 0;
  PRM_SHAP_GET(dbcb, line, 5, 0, 0.5, &s);
  EXPECT_EQ(s.pkd, 2);
  PRM_LENG_GET(&a, &b, 1, &s);
  EXPECT_DOUBLE_EQ(b, 10);
  PRM_LENG_GET(&a, &b, 5, &s);
  EXPECT_DOUBLE_EQ(a, 10);
  EXPECT_DOUBLE_EQ(b, 0);

  // A polyline: the whole length, the direction of the segment picked.
  PRM_SHAP_GET(dbcb, poly, 5, 10, 0.5, &s);
  EXPECT_EQ(s.pkd, 6);
  PRM_LENG_GET(&a, &b, 1, &s);
  EXPECT_DOUBLE_EQ(b, 20);
  PRM_LENG_GET(&a, &b, 5, &s);
  EXPECT_DOUBLE_EQ(a, 10);
  EXPECT_DOUBLE_EQ(b, 0);
  PRM_SHAP_GET(dbcb, poly, 0, 4, 0.5, &s);
  PRM_LENG_GET(&a, &b, 5, &s);
  EXPECT_DOUBLE_EQ(a, 0);
  EXPECT_DOUBLE_EQ(b, 10);

  // A string carries its text.
  PRM_SHAP_GET(dbcb, text, 20, 20, 0.5, &s);
  EXPECT_EQ(s.pkd, 7);
  const uint8_t* t = reinterpret_cast<const uint8_t*>(&s) + kShapTextAt;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(t + 1), t[0]), "ABC");
  PRM_LENG_GET(&a, &b, 5, &s);
  EXPECT_GT(a, 0);
  EXPECT_DOUBLE_EQ(b, 0);

  // The half circle through (-5, 0), (0, 5), (5, 0).
  PRM_SHAP_GET(dbcb, arc, 0, 5, 0.5, &s);
  EXPECT_EQ(s.pkd, 3);
  PRM_LENG_GET(&a, &b, 1, &s);
  EXPECT_NEAR(b, 5 * std::acos(-1.0), 1e-9);

  // An element that is not there.
  PRM_SHAP_GET(dbcb, 999, 0, 0, 0.5, &s);
  EXPECT_EQ(s.pkd, 0);
}

}  // namespace

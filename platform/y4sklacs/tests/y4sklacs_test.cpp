// The view-frame conversions on a drawing file opened through the
// drawing-database interface.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "y4dbcal/y4dbcal.h"
#include "y4sklacs/y4sklacs.h"

namespace {

constexpr double kPi = std::numbers::pi;

class Y4sklacs : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(DB_OPEN(dbcb, "B:\\SKL.DRW"), 0); }
  void TearDown() override { DB_CLOSE(dbcb); }

  // View frame n: entity origin, scales, rotation, drawing origin.
  void frame(int16_t n, double x0, double y0, double sx, double sy, double r, double px, double py) {
    double t[9] = {x0, y0, sx, sy, r, px, py, 0, 0};
    uint8_t name[17] = {2, 'V', uint8_t('0' + n)};
    DEF_VFIELD(dbcb, n, name, t);
  }
  void current(int16_t n) {
    uint8_t b[2];
    qor::st_i16(b, n);
    ASSERT_EQ(PUT_MODE_INF(dbcb, 514, b, 2), 0);
  }

  qortest::TempWorkspace ws;
  uint8_t dbcb[kDbcalDbcbSize] = {};
};

TEST_F(Y4sklacs, PointsLengthsAndAnglesGoThroughTheFrame) {
  frame(3, 100, 200, 2, 2, kPi / 2, 10, 20);
  current(3);
  double x = 0, y = 0;
  // (101, 200): one unit along X, scaled to 2, turned a quarter: (0, 2).
  SKL_TRNZ_ETOP(dbcb, nullptr, 0, 101, 200, &x, &y);
  EXPECT_NEAR(x, 10, 1e-12);
  EXPECT_NEAR(y, 22, 1e-12);
  SKL_TRNZ_PTOE(dbcb, nullptr, 0, x, y, &x, &y);
  EXPECT_NEAR(x, 101, 1e-12);
  EXPECT_NEAR(y, 200, 1e-12);

  double v = 0;
  SKL_TRNR_ETOP(dbcb, nullptr, 0, 5, &v);
  EXPECT_EQ(v, 10);
  SKL_TRNR_PTOE(dbcb, nullptr, 0, 10, &v);
  EXPECT_EQ(v, 5);
  SKL_TRNA_ETOP(dbcb, nullptr, 0, 0.25, &v);
  EXPECT_DOUBLE_EQ(v, 0.25 + kPi / 2);
  SKL_TRNH_PTOE(dbcb, nullptr, 0, kPi, &v);
  EXPECT_DOUBLE_EQ(v, kPi / 2);

  // A frame named outright rather than the current one.
  frame(4, 0, 0, 1, 1, 0, 50, 0);
  SKL_TRNZ_ETOP(dbcb, nullptr, 4, 1, 1, &x, &y);
  EXPECT_EQ(x, 51);
  EXPECT_EQ(y, 1);

  double ex = 0, ey = 0, ea = 0;
  TRAN_ZTO_ENTITY(dbcb, nullptr, 3, 10, 22, 4, &ex, &ey, &ea);
  EXPECT_NEAR(ex, 101, 1e-12);
  EXPECT_NEAR(ey, 200, 1e-12);
  EXPECT_EQ(ea, 2);
}

TEST_F(Y4sklacs, UnequalScalesBendDirections) {
  frame(2, 0, 0, 1, 3, 0, 0, 0);
  double v = 0;
  SKL_TRNA_ETOP(dbcb, nullptr, 2, kPi / 4, &v);
  EXPECT_DOUBLE_EQ(v, std::atan2(3.0, 1.0));
  SKL_TRNA_PTOE(dbcb, nullptr, 2, v, &v);
  EXPECT_DOUBLE_EQ(v, kPi / 4);
  // The plain turn ignores the scales.
  SKL_TRNH_ETOP(dbcb, nullptr, 2, kPi / 4, &v);
  EXPECT_EQ(v, kPi / 4);
}

// Frames that change nothing: frame 0, one not defined, a zero scale, and
// a block that designates no drawing.
TEST_F(Y4sklacs, ValuesPassUnchangedWithoutAUsableFrame) {
  frame(5, 1, 1, 0, 2, 1, 5, 5);
  uint8_t closed[kDbcalDbcbSize] = {};
  qor::st_i16(closed + kDbcalDbIdOffset, -1);
  struct Case {
    uint8_t* block;
    int32_t frame;
  };
  for (Case c : {Case{dbcb, 0}, Case{dbcb, 9}, Case{dbcb, 5}, Case{closed, 0}, Case{nullptr, 1}}) {
    double x = 0, y = 0, v = 0, ea = 0;
    SKL_TRNZ_ETOP(c.block, nullptr, c.frame, 3.5, -7.25, &x, &y);
    EXPECT_EQ(x, 3.5);
    EXPECT_EQ(y, -7.25);
    SKL_TRNZ_PTOE(c.block, nullptr, c.frame, 3.5, -7.25, &x, &y);
    EXPECT_EQ(x, 3.5);
    SKL_TRNR_ETOP(c.block, nullptr, c.frame, 2.5, &v);
    EXPECT_EQ(v, 2.5);
    SKL_TRNA_PTOE(c.block, nullptr, c.frame, 1.5, &v);
    EXPECT_EQ(v, 1.5);
    TRAN_ZTO_ENTITY(c.block, nullptr, c.frame, 1, 2, 3, &x, &y, &ea);
    EXPECT_EQ(ea, 3);
  }
}

}  // namespace

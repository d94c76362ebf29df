// Frame modes, mode-aware trigonometry and transform records.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "survey/survey_internal.h"
#include "y4appkit/survey.h"

using namespace y4appkit;

namespace {

class Frames : public ::testing::Test {
 protected:
  void SetUp() override { FASTMTRX(); }
  void TearDown() override { FASTMTRX(); }
};

MTRX_REC make(uint8_t src, uint8_t dst, uint8_t dir, double ox, double oy, double ang,
              uint8_t sk, double s1, double s2) {
  MTRX_REC r{};
  CHG_MATRIX(src, dst, dir, ox, oy, ang, sk, s1, s2, &r);
  return r;
}

}  // namespace

TEST_F(Frames, Atan2InStandardAndMirroredModes) {
  const struct {
    double dx, dy, std_mode, mirrored;
  } cases[] = {
      {0, 0, kThreeHalfPi, kTwoPi - kThreeHalfPi},
      {1, 0, 0.0, kTwoPi},
      {-1, 0, kPi, kTwoPi - kPi},
      {1, -1, 7 * kPi / 4, kPi / 4},
      {0, 2, kHalfPi, kTwoPi - kHalfPi},
      {-1, -1, 5 * kPi / 4, 3 * kPi / 4},
  };
  for (const auto& c : cases) {
    FASTMTRX();
    EXPECT_NEAR(ATAN2(c.dx, c.dy), c.std_mode, 1e-15) << c.dx << "," << c.dy;
    MTRX_INIT();
    EXPECT_NEAR(ATAN2(c.dx, c.dy), c.mirrored, 1e-15) << c.dx << "," << c.dy;
  }
  FASTMTRX();
  EXPECT_EQ(ATAN2(0, 0), kThreeHalfPi);
  MTRX_INIT();
  EXPECT_EQ(ATAN2(1, 0), kTwoPi);  // a vector along +X gives 2pi when mirrored
}

TEST_F(Frames, AtanIgnoresTheModeAndHasADeadZone) {
  MTRX_INIT();
  EXPECT_EQ(ATAN(0.000001, -0.000001), 0.0);
  EXPECT_NEAR(ATAN(-1, -1), 5 * kPi / 4, 1e-15);
  EXPECT_EQ(ATAN(0, 1), kHalfPi);
  EXPECT_NEAR(ATAN(1, -2), kTwoPi - std::atan(2.0), 1e-15);
  EXPECT_NEAR(ATAN(-1, 2), kPi - std::atan(2.0), 1e-15);
  EXPECT_NEAR(ATAN(2, 1), std::atan(0.5), 1e-15);
}

TEST_F(Frames, AngAddSinCos) {
  EXPECT_NEAR(ANG_ADD(-kHalfPi, -kHalfPi), kPi, 1e-15);
  EXPECT_NEAR(ANG_ADD(kThreeHalfPi, kPi), kHalfPi, 1e-15);
  EXPECT_NEAR(SIN2(0.5), std::sin(0.5), 0);
  PUSH_CRD(2);
  EXPECT_EQ(SIN2(0.5), -std::sin(0.5));
  EXPECT_EQ(COS2(0.5), std::cos(0.5));
  POP_CRD();
  EXPECT_EQ(SIN2(0.5), std::sin(0.5));
}

TEST_F(Frames, ModeStackIgnoresOverflowAndUnderflow) {
  for (int i = 0; i < 10; ++i) PUSH_CRD(static_cast<uint8_t>(i % 2 == 0 ? 0 : 2));
  EXPECT_EQ(current_level(), 10);
  EXPECT_EQ(current_mode(), 2);
  PUSH_CRD(1);  // the eleventh changes nothing
  EXPECT_EQ(current_level(), 10);
  EXPECT_EQ(current_mode(), 2);
  for (int i = 0; i < 12; ++i) POP_CRD();
  EXPECT_EQ(current_level(), 0);
  EXPECT_EQ(current_mode(), 1);
}

TEST_F(Frames, RotationAboutAPointAndItsInverse) {
  MTRX_REC r = make(1, 1, 0, 10, 20, kHalfPi, 2, 1, 1);
  EXPECT_EQ(r.kind, 1);
  double x = 10, y = 21;
  CHG_COORD(&r, &x, &y);
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(y, 0, 1e-12);
  MTRX_REC inv = r;
  CHG_INVERSE(&inv);
  double u = 1, v = 0;
  CHG_COORD(&inv, &u, &v);
  EXPECT_NEAR(u, 10, 1e-12);
  EXPECT_NEAR(v, 21, 1e-12);

  double a = 0.0, b = 1.0;  // a vector is turned, not shifted
  CHG_VECTOR(&r, &a, &b);
  EXPECT_NEAR(a, 1, 1e-12);
  EXPECT_NEAR(b, 0, 1e-12);
  const double ang = kPi;
  EXPECT_NEAR(CHG_ANGLE(&r, &ang), kHalfPi, 1e-12);

  MTRX_REC back = make(1, 1, 1, 10, 20, kHalfPi, 2, 1, 1);  // direction 1 builds the inverse
  EXPECT_EQ(back.src_mode, 1);
  EXPECT_NEAR(back.m12, inv.m12, 1e-15);
  EXPECT_NEAR(back.org_x, inv.org_x, 1e-12);
}

TEST_F(Frames, ReflectedFrameMirrorsTheSecondAxis) {
  MTRX_REC r = make(1, 0, 0, 0, 0, 0, 2, 1, 1);
  EXPECT_EQ(r.m22, -1.0);
  double x = 3, y = 4;
  CHG_COORD(&r, &x, &y);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, -4);
  const double ang = 0.5;
  EXPECT_NEAR(CHG_ANGLE(&r, &ang), 0.5, 1e-15);  // the angle keeps its sense in the mirrored frame
}

TEST_F(Frames, PolarRecordsAndVectorAdd) {
  double rx, ry;
  VECTOR_ADD(3, 1, 0, 1, kHalfPi, &rx, &ry);
  EXPECT_NEAR(rx, std::sqrt(2.0), 1e-15);
  EXPECT_NEAR(ry, kPi / 4, 1e-15);
  VECTOR_ADD(0, 1, 2, 3, 4, &rx, &ry);
  EXPECT_EQ(rx, 4);
  EXPECT_EQ(ry, 6);

  MTRX_REC p = make(1, 3, 0, 0, 0, 0, 2, 1, 1);  // rectangular to polar
  EXPECT_EQ(p.kind, 2);
  double x = 0, y = 2;
  CHG_COORD(&p, &x, &y);
  EXPECT_NEAR(x, 2, 1e-15);
  EXPECT_NEAR(y, -kHalfPi, 1e-15);
  EXPECT_EQ(make(3, 1, 0, 0, 0, 0, 2, 1, 1).kind, 3);
  EXPECT_EQ(make(3, 3, 0, 0, 0, 0, 2, 1, 1).kind, 4);
}

TEST_F(Frames, ComposedRecordAppliesFirstThenSecond) {
  const MTRX_REC first = make(1, 1, 0, 10, 20, 0.7, 2, 1, 1);
  MTRX_REC second = make(1, 1, 0, -3, 5, 1.9, 0, 2, 0.5);
  const MTRX_REC second_alone = second;
  CHG_MALT(&first, &second);
  for (double px : {0.0, 12.5, -40.0}) {
    double x = px, y = 3 * px + 1;
    double sx = x, sy = y;
    MTRX_REC f = first, s = second_alone;
    CHG_COORD(&f, &sx, &sy);
    CHG_COORD(&s, &sx, &sy);
    CHG_COORD(&second, &x, &y);
    EXPECT_NEAR(x, sx, 1e-9);
    EXPECT_NEAR(y, sy, 1e-9);
  }
  MTRX_REC none{};
  MTRX_REC keep = second_alone;
  CHG_MALT(&none, &keep);  // first of kind 0: unchanged
  EXPECT_EQ(keep.org_x, second_alone.org_x);
  CHG_MALT(&first, &none);  // second of kind 0: becomes first
  EXPECT_EQ(none.org_x, first.org_x);
  EXPECT_EQ(none.kind, 1);
}

TEST_F(Frames, DegenerateScalesAndMatricesGiveNoTransform) {
  MTRX_REC r = make(1, 1, 0, 5, 5, 0.3, 0, 0.0, 1.0);
  EXPECT_EQ(r.kind, 0);
  double x = 7, y = 8;
  CHG_COORD(&r, &x, &y);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 8);
  EXPECT_EQ(make(1, 1, 1, 5, 5, 0.3, 1, 1.0, 0.0).kind, 0);
  EXPECT_EQ(make(1, 1, 0, 5, 5, 0.3, 2, 0.0, 0.0).kind, 1);  // scale not used

  MTRX_REC singular{};
  singular.src_mode = 1;
  singular.dst_mode = 1;
  singular.kind = 1;  // all-zero matrix
  CHG_INVERSE(&singular);
  EXPECT_EQ(singular.kind, 0);
}

TEST_F(Frames, VecpointOfEqualPoints) {
  double x1 = 0, y1 = 0, x2 = 3, y2 = 4, len = 10, dx, dy;
  uint8_t same = 9;
  VECPOINT(&x1, &y1, &x2, &y2, &len, &dx, &dy, &same);
  EXPECT_EQ(same, 0);
  EXPECT_NEAR(dx, 6, 1e-15);
  EXPECT_NEAR(dy, 8, 1e-15);
  VECPOINT(&x1, &y1, &x1, &y1, &len, &dx, &dy, &same);
  EXPECT_EQ(same, 1);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
}

// Any rotation, reflection or scaled frame, built forwards or backwards,
// maps a point and its inverse maps it back.
TEST_F(Frames, PropertyTransformThenInverseReturnsThePoint) {
  std::mt19937_64 rng(20261216);
  std::uniform_real_distribution<double> coord(-3e5, 3e5), angle(-10, 10), scale(0.5, 2);
  std::uniform_int_distribution<int> pick(0, 2);
  double worst = 0;
  for (int i = 0; i < 5000; ++i) {
    const uint8_t src = static_cast<uint8_t>(pick(rng));
    const uint8_t dst = static_cast<uint8_t>(pick(rng));
    const uint8_t dir = static_cast<uint8_t>(pick(rng) % 2);
    const uint8_t sk = static_cast<uint8_t>(pick(rng));
    PUSH_CRD(static_cast<uint8_t>(pick(rng)));
    MTRX_REC r = make(src, dst, dir, coord(rng), coord(rng), angle(rng), sk, scale(rng), scale(rng));
    POP_CRD();
    ASSERT_EQ(r.kind, 1);
    MTRX_REC inv = r;
    CHG_INVERSE(&inv);
    const double px = coord(rng), py = coord(rng);
    double x = px, y = py;
    CHG_COORD(&r, &x, &y);
    CHG_COORD(&inv, &x, &y);
    worst = std::max({worst, std::fabs(x - px), std::fabs(y - py)});
  }
  EXPECT_LT(worst, 1e-9);
}

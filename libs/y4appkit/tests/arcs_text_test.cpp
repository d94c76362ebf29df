// Directions between point records, arc points, coordinate switches, text
// helpers, and the computations behind picked lines and picked crossings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "qcore/text.h"
#include "survey/survey_internal.h"
#include "y4appkit/survey.h"

using namespace y4appkit;

namespace {

COD_REC pt(double x, double y) {
  COD_REC p{};
  p.x = x;
  p.y = y;
  return p;
}

// The matrix mode and the SORM switch outlive a test, so each test starts from FASTMTRX and switch
// 0, and the switch is put back afterwards. CUR_EORZ is not covered: a test that changes it must
// restore it itself.
class Arcs : public ::testing::Test {
 protected:
  void SetUp() override {
    FASTMTRX();
    SET_SORM(0);
  }
  void TearDown() override { SET_SORM(0); }
};

}  // namespace

TEST_F(Arcs, AnglesetSnapsNearAxes) {
  COD_REC a = pt(0, 0), up = pt(0.000005, 10), down = pt(0.000005, -10);
  // The snapped directions are compared for equality: 0.000005 off the axis must give the constant
  // itself, not an angle close to it. Downwards is three quarters of a turn, not a negative angle.
  EXPECT_EQ(ANGLESET(&a, &up), kHalfPi);
  EXPECT_EQ(ANGLESET(&a, &down), kThreeHalfPi);
  COD_REC left = pt(-7, 0.000009), same = pt(0.000001, -0.000001), diag = pt(-1, -1);
  EXPECT_EQ(ANGLESET(&a, &left), kPi);
  EXPECT_EQ(ANGLESET(&a, &same), 0.0);
  MTRX_INIT();  // the frame mode does not enter
  EXPECT_NEAR(ANGLESET(&a, &diag), 5 * kPi / 4, 1e-15);
  EXPECT_TRUE(REAL_EQUEL(1.0, 1.000009));
  EXPECT_FALSE(REAL_EQUEL(1.0, 1.00001));
}

TEST_F(Arcs, RotationAboutAPointWritesOnlyXY) {
  COD_REC o = pt(10, 20), out = pt(0, 0);
  // Height and flag hold marks that the turn must leave alone.
  out.height = 7.5;
  out.flag = 3;
  // A quarter turn takes (1, 0) to (0, 1), and adding the point (10, 20) gives (10, 21).
  GET_MAT_SL_XY(kHalfPi, &o, &o, 1, 0, &out);
  EXPECT_NEAR(out.x, 10, 1e-12);
  EXPECT_NEAR(out.y, 21, 1e-12);
  EXPECT_EQ(out.height, 7.5);
  EXPECT_EQ(out.flag, 3);
  COD_REC back{};
  GET_MAT_LS_XY(kHalfPi, &o, &o, out.x, out.y, &back);
  EXPECT_NEAR(back.x, 1, 1e-12);
  EXPECT_NEAR(back.y, 0, 1e-12);
}

TEST_F(Arcs, ArcMiddlePointsAndCentres) {
  const COD_REC a = pt(0, 0), b = pt(8, 0);
  COD_REC m{};
  // Half the chord is 4, so the centre lies sqrt(25 - 16) = 3 from it: the minor arc rises 5 - 3 =
  // 2, the major one 5 + 3 = 8. A negative radius changes the side.
  CALC_ARCH_MZ(&a, &b, 5, 0, &m);  // minor arc: sagitta 2 on the negative side
  EXPECT_NEAR(m.x, 4, 1e-12);
  EXPECT_NEAR(m.y, -2, 1e-12);
  CALC_ARCH_MZ(&a, &b, 5, 1, &m);
  EXPECT_NEAR(m.y, -8, 1e-12);
  CALC_ARCH_MZ(&a, &b, -5, 0, &m);
  EXPECT_NEAR(m.y, 2, 1e-12);
  // An exact root would put the centre about 0.0009 off the chord and the middle point about
  // 3.9991 from (4, 0). Expecting the full radius means the centre is taken to lie on the chord.
  CALC_ARCH_MZ(&a, &b, 4.0000001, 0, &m);  // radius of half the chord
  EXPECT_NEAR(std::hypot(m.x - 4, m.y), 4.0000001, 1e-9);
  CALC_ARCH_MZ(&a, &b, 3, 0, &m);  // shorter than half the chord: no NaN
  EXPECT_TRUE(std::isfinite(m.x) && std::isfinite(m.y));

  COD_REC c0{}, c1{};
  CALC_ARCH_CZ(&a, &b, 5, 0, &c0);
  SET_SORM(0x101);  // the lowest byte is the switch
  EXPECT_EQ(CUR_SORM(), 1);
  CALC_ARCH_CZ(&a, &b, 5, 0, &c1);
  EXPECT_NEAR(c0.x, 4, 1e-12);
  EXPECT_NEAR(c0.y, 3, 1e-12);
  EXPECT_NEAR(c1.x, 4, 1e-12);
  EXPECT_NEAR(c1.y, -3, 1e-12);
  SET_EORZ(2);
  EXPECT_EQ(CUR_EORZ(), 2);
  // The fixture does not reset this switch, so it is put back here for the tests that follow.
  SET_EORZ(0);
}

TEST(Text, TrimAndCharacterCount) {
  qor::PStr s("測量点AB");  // three double-byte characters and two letters
  EXPECT_EQ(BAILENGTH(s.raw()), 5);
  // The literal is split because a B straight after \x41 would be read as another hex digit. The
  // characters are A0 41, B and DE 42.
  qor::PStr kana("\xA0\x41" "B\xDE\x42");  // 0xA0 and 0xDE lead in this set
  EXPECT_EQ(BAILENGTH(kana.raw()), 3);
  qor::PStr blanks("    ");
  TRIM2(blanks.raw());
  EXPECT_EQ(blanks.len, 0);
  qor::PStr both("  ab  ");
  // TRIM2 takes blanks from the end only, and LTRIM2 those in front.
  TRIM2(both.raw());
  EXPECT_EQ(both.view(), "  ab");
  LTRIM2(both.raw());
  EXPECT_EQ(both.view(), "ab");
  qor::PStr empty("");
  LTRIM2(empty.raw());
  EXPECT_EQ(empty.len, 0);
}

TEST_F(Arcs, DistanceAndDirectionUnderRoundingConditions) {
  const RoundCond coord{1, 3, 1}, angle{1, -1, 1}, dist{1, 4, 1};
  double d, dir;
  calc_larecsub(coord, angle, dist, 0, 0, 3, 4, d, dir);
  EXPECT_EQ(d, 5);
  // The direction comes back in radians; the two calls convert it in place, first to degrees and
  // then to degrees, minutes and seconds packed in one number.
  RAD_DEG(&dir);
  DEG_DMS(&dir);
  EXPECT_NEAR(dir, 530748.0, 1e-6);  // 53-07-48.37 to whole seconds
  calc_larecsub(coord, angle, dist, 0, 0, 1.0004, 0, d, dir);
  EXPECT_EQ(d, 1.0);
  // With 2 in the first field the coordinate 1.0004 is not rounded to three places, so the
  // distance keeps its fourth decimal.
  const RoundCond floating{2, 3, 1};
  calc_larecsub(floating, angle, dist, 0, 0, 1.0004, 0, d, dir);
  EXPECT_EQ(d, 1.0004);
  calc_larecsub(coord, angle, dist, 0, 0, 0, -2, d, dir);
  EXPECT_NEAR(dir, kThreeHalfPi, 1e-9);
}

TEST_F(Arcs, PickedElementHelpers) {
  EXPECT_TRUE(start_is_near(0, 0, 10, 0, 1, 1));
  EXPECT_FALSE(start_is_near(0, 0, 10, 0, 5, 3));  // equal distances: the end
  // About (0, 0), the way from (1, 0) to (0, 1) is a quarter turn, and to (0, -1) three quarters,
  // counted anticlockwise.
  EXPECT_TRUE(SML_ARCH(0, 0, 1, 0, 0, 1));
  EXPECT_FALSE(SML_ARCH(0, 0, 1, 0, 0, -1));
  EXPECT_TRUE(SML_ARCH(0, 0, 1, 0, -1, 0));  // exactly half a turn counts
  EXPECT_TRUE(SML_ARCH(0, 0, -1, 0, 1, 0));

  double r;
  uint8_t sw;
  arch_radius_switch(5, 12, true, true, false, r, sw);
  EXPECT_EQ(sw, 0);
  EXPECT_EQ(r, -5);
  arch_radius_switch(5, 12, false, false, true, r, sw);
  EXPECT_EQ(sw, 1);
  EXPECT_EQ(r, 5);
  // Against the first call only the sign of the second argument differs: it turns the switch over
  // and leaves the radius at -5.
  arch_radius_switch(5, -12, true, true, false, r, sw);
  EXPECT_EQ(sw, 1);
  EXPECT_EQ(r, -5);

  EXPECT_TRUE(PNT_IN_PIC_CIRC(3, 4, 3.000001, 4, 0));  // on the pick with radius 0
  // The distance is exactly 5, so a point on the rim counts as inside.
  EXPECT_TRUE(PNT_IN_PIC_CIRC(3, 4, 0, 0, 5));
  EXPECT_FALSE(PNT_IN_PIC_CIRC(3, 4, 0, 0, 4.99));
}

// Angles, degrees-minutes-seconds, rounding and number texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "survey/survey_internal.h"
#include "y4appkit/survey.h"

using namespace y4appkit;

namespace {

double rtn(int32_t digits, uint8_t method, double v) {
  MAR_RTN(digits, method, &v);
  return v;
}

std::string text30(const uint8_t* t) { return std::string(reinterpret_cast<const char*>(t + 1), t[0]); }

std::string trimmed(const uint8_t* t) {
  std::string s = text30(t);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Radians of a packed angle.
double rad_of(double packed) {
  DMS_DEG(&packed);
  DEG_RAD(&packed);
  return packed;
}

}  // namespace

TEST(Constants, AngleConstantsAreOneUlpAboveTheNearestDoubles) {
  EXPECT_EQ(kPi, std::nextafter(M_PI, 4.0));
  EXPECT_EQ(kTwoPi, std::nextafter(2 * M_PI, 7.0));
  EXPECT_EQ(kHalfPi, std::nextafter(M_PI / 2, 2.0));
  EXPECT_EQ(kThreeHalfPi, 4.712388980384691);
  EXPECT_EQ(kRoundTol, std::nextafter(1e-14, 1.0));
}

struct RoundCase {
  int32_t digits;
  uint8_t method;
  double in;
  double out;
};

TEST(MarRtn, MethodsDigitCountsAndSigns) {
  const RoundCase cases[] = {
      {2, 1, 2.675, 2.68},            // the stored double lies below 2.675
      {3, 1, 12.3455, 12.346},
      {0, 1, 0.5, 1.0},
      {1, 4, 0.25, 0.2},              // half to even
      {1, 4, 0.35, 0.4},
      {0, 4, 2.5, 2.0},
      {0, 4, 3.5, 4.0},
      {1, 4, 0.26, 0.3},
      {2, 2, 1.23999999, 1.24},       // the nudge 3e-8 reaches the next step
      {2, 2, 1.2399999, 1.23},
      {3, 2, 7.9999, 7.999},
      {1, 3, 1.1, 1.1},               // representation error lies within e
      {1, 3, 1.11, 1.2},
      {3, 3, 0.1, 0.1},               // exact in decimal, not in binary: kept
      {2, 3, 2.05, 2.05},
      {3, 3, 2700000.001, 2700000.001},
      {3, 3, 2700000.0001, 2700000.001},
      {0, 3, 0.0, 0.0},
      {0, 5, 2.94, 2.0},              // digit stop at .95
      {0, 5, 2.96, 3.0},
      {1, 6, 1.23, 1.0},              // two down, three up
      {2, 6, 1.23, 1.25},
      {2, 6, 1.22, 1.20},
      {2, 6, 1.28, 1.30},
      {0, 1, -2.5, -3.0},             // by magnitude, away from zero
      {0, 3, -2.1, -3.0},
      {0, 2, -2.9, -2.0},
      {2, 1, 0.995, 1.0},             // carry into the whole part
      {9, 1, 0.1234567895, 0.12345679},
      {-10, 1, 102034.0, 102030.0},   // seconds of a packed angle, tens
      {-1, 1, 102059.6, 102100.0},    // whole seconds, carry into minutes
      {-1, 1, 105959.6, 110000.0},    // and into degrees
      {-1, 1, -5.4, -5.0},
      {-30, 1, 102045.0, 102100.0},
      {0, 1, 102059.6, 102060.0},     // N >= 0 rounds the packed real plainly
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(rtn(c.digits, c.method, c.in), c.out)
        << "MAR_RTN(" << c.digits << ", " << int(c.method) << ", " << c.in << ")";
  }
}

// The result is rebuilt as whole + decimals x (1 / 10^N), bit for bit.
TEST(MarRtn, ResultIsRebuiltFromItsDigits) {
  EXPECT_EQ(rtn(2, 1, 2.675), 2.68);
  EXPECT_EQ(rtn(1, 4, 0.26), 3 * 0.1);  // 0.30000000000000004, not 0.3
  EXPECT_EQ(rtn(3, 1, -1.0005), -(1.0 + 1 * 0.001));
  EXPECT_EQ(rtn(-1, 1, 102059.6), 102100.0);
}

TEST(MarRtn, CallerErrorsLeaveTheValue) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(rtn(2, 0, 1.234), 1.234);
  EXPECT_EQ(rtn(2, 7, 1.234), 1.234);
  EXPECT_EQ(rtn(10, 1, 1.234), 1.234);
  EXPECT_EQ(rtn(0, 1, 3e9), 3e9);
  EXPECT_TRUE(std::isnan(rtn(2, 1, nan)));
  EXPECT_EQ(rtn(2, 1, INFINITY), INFINITY);
  EXPECT_EQ(rtn(-10, 0, 102034.7), 102034.7);
  EXPECT_EQ(rtn(-10, 9, 102034.7), 102034.7);
  int32_t w = 7, d = 7;
  double v = 1.5;
  MAR0REA(12, 1, &v, &w, &d);
  EXPECT_EQ(v, 1.5);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(d, 0);
}

TEST(MarRtn, SplitResults) {
  int32_t w = 0, d = 0;
  double v = -12.3456;
  MAR0REA(3, 1, &v, &w, &d);
  EXPECT_EQ(v, -12.346);
  EXPECT_EQ(w, 12);
  EXPECT_EQ(d, 346);

  double p = 120304.46;
  MAR0ANG(1, 1, &p, &w, &d);
  EXPECT_NEAR(p, 120304.5, 1e-9);
  EXPECT_EQ(w, 120304);
  EXPECT_EQ(d, 5);

  p = 1235959.7;  // 123 deg 59 min 59.7 sec to tens of seconds
  MAR0ANG(-10, 1, &p, &w, &d);
  EXPECT_EQ(p, 1240000.0);
  EXPECT_EQ(w, 1240000);
  EXPECT_EQ(d, 0);
}

TEST(MarRtn, SwitchAndRadianAngles) {
  double v = 1.23456;
  MAR_RTNA(2, 1, &v, 2);  // floating: untouched
  EXPECT_EQ(v, 1.23456);
  MAR_RTNA(2, 1, &v, 0);
  EXPECT_EQ(v, 1.23456);
  MAR_RTNA(2, 1, &v, 1);
  EXPECT_EQ(v, 1.23);

  double a = rad_of(453015.6);  // 45 deg 30 min 15.6 sec
  ANG_MAR(-1, 1, &a);
  RAD_DEG(&a);
  DEG_DMS(&a);
  EXPECT_NEAR(a, 453016.0, 1e-7);
}

TEST(Dms, ConversionsBothWays) {
  EXPECT_NEAR(DMS0SEC(123456.7), 45296.7, 1e-9);
  EXPECT_NEAR(SEC0DMS(45296.7), 123456.7, 1e-9);
  EXPECT_EQ(DMS0SEC(-5.0), -5.0);
  EXPECT_EQ(SEC0DMS(-5.0), -5.0);
  EXPECT_EQ(DMS0SEC(102060.0), DMS0SEC(102100.0));  // 60 in the seconds place reads
  EXPECT_EQ(DMS0SEC(102030.5), 37230.5);

  double d = 10.0 + 20.0 / 60 + 30.5 / 3600;
  DEG_DMS(&d);
  EXPECT_NEAR(d, 102030.5, 1e-8);
  DMS_DEG(&d);
  EXPECT_NEAR(d, 10.0 + 20.0 / 60 + 30.5 / 3600, 1e-12);

  double r = 180.0;
  DEG_RAD(&r);
  EXPECT_EQ(r, 180.0 * kPi / 180.0);
  RAD_DEG(&r);
  EXPECT_DOUBLE_EQ(r, 180.0);
}

TEST(Dms, DegDmsCarriesASecondShortOfAFullMinute) {
  struct Case { double degrees, packed; };
  const double below90 = std::nextafter(90.0, 0.0);
  const Case cases[] = {
      {90.0, 900000.0},
      {below90, 900000.0},    // 89 59 59.99999999994 as read
      {-below90, -900000.0},
  };
  for (const Case& c : cases) {
    double d = c.degrees;
    DEG_DMS(&d);
    EXPECT_EQ(d, c.packed) << c.degrees;
  }
  double r = kPi / 2;  // a right angle in radians reads back as 90 00 00
  RAD_DEG(&r);
  DEG_DMS(&r);
  EXPECT_EQ(r / 10000, 90.0);
  // A true fraction of a second is kept.
  double d = 89.0 + 59.0 / 60 + 59.99 / 3600;
  DEG_DMS(&d);
  EXPECT_NEAR(d, 895959.99, 1e-7);
}

TEST(Dms, DegDms2KeepsTheFractionOfTheSecond) {
  double a = 10.5 / 3600;  // 10.5 seconds
  DEG_DMS2(3, 2, &a);
  EXPECT_NEAR(a, 10.50001, 1e-9);
  a = -(1.0 + 59.999999 / 3600);  // whole seconds carry, fraction stays
  DEG_DMS2(0, 1, &a);
  EXPECT_NEAR(a, -(10100.0 + 0.000009), 1e-8);
}

TEST(RadNorm, IntoOneTurn) {
  const struct {
    double in, out;
  } cases[] = {
      {-kHalfPi, 3 * kPi / 2}, {2 * kTwoPi, 0.0},     {kTwoPi, 0.0},
      {kTwoPi - 5e-13, 0.0},   {kTwoPi + 1.0, 1.0},   {-1e-300, 0.0},
      {5e-13, 0.0},            {-3 * kTwoPi - 1.0, kTwoPi - 1.0},
  };
  for (const auto& c : cases) {
    double a = c.in;
    RAD_NORM(&a);
    EXPECT_NEAR(a, c.out, 1e-12) << c.in;
  }
  double big = 1e300, inf = INFINITY;
  RAD_NORM(&big);  // must end
  EXPECT_TRUE(big >= 0 && big < kTwoPi);
  RAD_NORM(&inf);
  EXPECT_EQ(inf, INFINITY);
}

TEST(NumberText, FmprWidthSignAndDecimals) {
  uint8_t t[31];
  FMPR(-3.14159, 4, 2, 1, t);
  EXPECT_EQ(t[0], 30);
  EXPECT_EQ(text30(t), "  -3.14" + std::string(23, ' '));
  FMPR(-0.001, 3, 2, 1, t);  // rounds to zero: no minus sign
  EXPECT_EQ(trimmed(t), "  0.00");
  FMPR(1234.5, 2, 1, 1, t);  // a longer integer part is not cut
  EXPECT_EQ(trimmed(t), "1234.5");
  FMPR(2.675, 0, 2, 1, t);
  EXPECT_EQ(trimmed(t), "2.68");
  FMPR(7.0, 3, 0, 1, t);  // no point for 0 decimals
  EXPECT_EQ(trimmed(t), "  7");
  FMPR(0.05, 1, 3, 1, t);  // decimals keep their leading zeros
  EXPECT_EQ(trimmed(t), "0.050");
  FMPR(1.0, 40, 2, 1, t);  // never beyond 30 characters
  EXPECT_EQ(t[0], 30);
}

TEST(NumberText, AngprDegreesMinutesSeconds) {
  uint8_t t[31];
  ANGPR(rad_of(120304.5), 0, 1, 1, t);
  EXPECT_EQ(trimmed(t), "12-03-04.5");
  EXPECT_EQ(t[0], 30);
  ANGPR(rad_of(120304.5), 5, 1, 1, t);  // width counts degrees, minutes, seconds
  EXPECT_EQ(trimmed(t), "12-03-04.5");
  ANGPR(rad_of(1235959.96), 6, 1, 1, t);
  EXPECT_EQ(trimmed(t), "124-00-00.0");
  ANGPR(rad_of(-50709.0), 0, 0, 1, t);
  EXPECT_EQ(trimmed(t), "-5-07-09");
  ANGPR(rad_of(120304.5), 0, -1, 1, t);  // whole seconds, half up
  EXPECT_EQ(trimmed(t), "12-03-05");
  ANGPR(rad_of(1001.0), 0, 2, 1, t);
  EXPECT_EQ(trimmed(t), "0-10-01.00");
}

TEST(NumberText, AngprSumsPastTheThirtyTwoBitPackedRange) {
  // Interior angle sums of regular polygons up to the 2000 points a parcel
  // may have: (n - 2) x 180 degrees.
  struct Case { int n; const char* text; };
  const Case cases[] = {{4, "360-00-00"}, {1195, "214740-00-00"},
                        {1196, "214920-00-00"}, {2000, "359640-00-00"}};
  for (const Case& c : cases) {
    double sum = 0;
    for (int i = 0; i < c.n; ++i) sum += kPi * (c.n - 2) / c.n;
    uint8_t t[31];
    ANGPR(sum, 0, 0, 1, t);
    EXPECT_EQ(trimmed(t), c.text) << c.n;
  }
}

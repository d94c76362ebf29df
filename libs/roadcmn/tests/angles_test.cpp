// Rounding modes, the strict and loose remainder tests, packed angles and
// the 30-character texts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "qcore/text.h"
#include "roadcmn/angles.h"

namespace {

// One rounding call: the places n, the mode, the value given and the value expected.
struct Case {
  int32_t n;
  uint8_t mode;
  double in, out;
};

// MAR0RTN changes its argument in place; working on the copy v lets a test use the result in an
// expression.
double rtn(int32_t n, uint8_t mode, double v) {
  road::MAR0RTN(n, mode, v);
  return v;
}

std::string text_of(const uint8_t* t) { return std::string(qor::pstr_view(t)); }

}  // namespace

TEST(RoadRounding, StrictModes) {
  // Mode 0 rounds halves away from zero (-1.005 to -1.01), mode 3 to the even digit (2.5 to 2, 3.5
  // to 4), and mode 5 to steps of 5 in the last place (12.32 to 12.30). Mode 2 goes up from a
  // remainder of a tenth of the last place: 2.671 gives 2.68, but 2.6709 gives 2.67.
  const Case cases[] = {
      {2, 0, 2.675, 2.68},    {0, 0, 2.4955, 2.0},   {2, 1, 2.679, 2.67000001},
      {2, 1, 0.001, 0.0},     {2, 2, 2.671, 2.68},   {2, 2, 2.6709, 2.67},
      {0, 3, 2.5, 2.0},       {0, 3, 3.5, 4.0},      {1, 3, 0.25, 0.2},
      {1, 3, 0.35, 0.4},      {3, 4, 1.2349, 1.234}, {2, 5, 12.34, 12.35},
      {2, 5, 12.32, 12.30},   {2, 0, -1.005, -1.01},
  };
  // The tolerance must stay far below 1E-8, or the small addition of mode 1 would go unnoticed.
  for (const Case& c : cases)
    EXPECT_NEAR(rtn(c.n, c.mode, c.in), c.out, 1e-12) << c.n << " " << int(c.mode) << " " << c.in;
  // Mode 1 adds 1E-8 to what it keeps: exactly that double.
  EXPECT_EQ(rtn(2, 1, 2.679), 2.0 + 67 * 0.01 + 1.0E-8);
}

TEST(RoadRounding, StrictSplitAndLooseTest) {
  double v = 2.4955;
  // Starting at -1 shows that both parts are really written, the 0 included.
  int32_t ip = -1, fp = -1;
  road::MAR0REA(0, 0, v, ip, fp);
  EXPECT_EQ(v, 2.0);
  EXPECT_EQ(ip, 2);
  EXPECT_EQ(fp, 0);
  v = 2.5;
  road::MARLRTN(0, 0, v);
  EXPECT_EQ(v, 3.0);
  v = 2.499;
  road::MARLRTN(0, 3, v);
  EXPECT_EQ(v, 2.0);
}

TEST(RoadRounding, OutsideTheListedCasesLeavesTheValue) {
  for (auto [n, mode] : {std::pair<int32_t, uint8_t>{10, 0}, {2, 6}}) {
    double v = 1.23456;
    // The 9s show that the parts are cleared even though the value itself is left alone.
    int32_t ip = 9, fp = 9;
    road::MAR0REA(n, mode, v, ip, fp);
    EXPECT_EQ(v, 1.23456);
    EXPECT_EQ(ip, 0);
    EXPECT_EQ(fp, 0);
  }
  double inf = INFINITY;
  road::MAR0RTN(2, 0, inf);
  EXPECT_TRUE(std::isinf(inf));
}

TEST(RoadRounding, PackedAngles) {
  // The values are degrees, minutes and seconds in one number: 1235959.6 is 123 59 59.6, and
  // rounding to whole seconds carries through both sixties to 124 00 00. With n = -60, 30 seconds
  // make a full minute.
  const Case cases[] = {
      {-1, 0, 1234529.6, 1234530.0},
      {-1, 0, 1235959.6, 1240000.0},
      {-10, 0, 1234526.0, 1234530.0},
      {-60, 0, 1234530.0, 1234600.0},
  };
  for (const Case& c : cases) EXPECT_NEAR(rtn(c.n, c.mode, c.in), c.out, 1e-9) << c.n << " " << c.in;

  double v = 1234506.78;
  int32_t ip = 0, fp = 0;
  // One decimal turns 06.78 seconds into 06.8; the second part is that decimal as an integer, 8.
  road::MAR0ANG(1, 0, v, ip, fp);
  EXPECT_NEAR(v, 1234506.8, 1e-9);
  EXPECT_EQ(ip, 1234506);
  EXPECT_EQ(fp, 8);
}

TEST(RoadRounding, NumberTexts) {
  // One length byte and 30 characters; each expected text below is filled with blanks to 30.
  uint8_t t[31];
  road::FMPR(-3.14159, 4, 2, 0, t);
  EXPECT_EQ(text_of(t), "  -3.14" + std::string(23, ' '));
  road::FMPR(5.0, 3, 0, 0, t);
  EXPECT_EQ(text_of(t), "  5" + std::string(27, ' '));
  road::FMPR(0.05, 1, 3, 0, t);
  EXPECT_EQ(text_of(t), "0.050" + std::string(25, ' '));
  // A negative value that rounds to zero loses its sign.
  road::FMPR(-0.001, 1, 2, 0, t);
  EXPECT_EQ(text_of(t), "0.00" + std::string(26, ' '));
}

TEST(RoadRounding, AngleTexts) {
  uint8_t t[31];
  // 123 deg 45 min 06.78 sec as radians, to whole seconds and to tenths.
  const double deg = 123.0 + 45.0 / 60.0 + 6.78 / 3600.0;
  double rad = deg;
  road::DEG0RAD(rad);
  road::ANGPR(rad, 10, 0, 0, t);
  // The literal is split after each \xB0 because a hex escape takes in all hex digits that follow,
  // so "\xB045" would be read as one character.
  EXPECT_EQ(text_of(t), " 123\xB0" "45\xB0" "07" + std::string(20, ' '));
  // The minus sign takes the place of the leading blank, so the degrees stay in their columns.
  road::ANGPR(-rad, 10, 1, 0, t);
  EXPECT_EQ(text_of(t), "-123\xB0" "45\xB0" "06.8" + std::string(18, ' '));
  // One-digit minutes and seconds get their leading zeros.
  rad = 5.0 + 3.0 / 60.0 + 2.0 / 3600.0;
  road::DEG0RAD(rad);
  road::ANGPR(rad, 0, 0, 0, t);
  EXPECT_EQ(text_of(t), "5\xB0" "03\xB0" "02" + std::string(23, ' '));
}

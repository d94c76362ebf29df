// The mode-value readers on a drawing file whose mode information the test
// writes byte by byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <initializer_list>

#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "y4cad_mo/y4cad_mo.h"
#include "y4dbcal/y4dbcal.h"

namespace {

// Tests the mode readers and writers against a real drawing file made for each test. The fixture
// builds the drawing, opens it and zeroes the whole mode record, so a test starts with everything
// unset. Tests then place raw bytes with the fixture's helpers, or call the PUT_MODE_* writers,
// and check what the readers answer. This constant is compared exactly with the library's default
// angle, so its pi must match that of the converter geometry to the last bit; it lies one step
// above the double nearest to pi.
constexpr double kPi12 = 0x1.921fb54442d19p+1 / 12.0;

class ModeValues : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(qor::host_path("B:\\").path);
    {
      // The inner block destroys the builder before the same path is opened below.
      drawfix::Builder b(kPath);
      ASSERT_TRUE(b.ok());
    }
    ASSERT_EQ(DB_OPEN_LONG(dbcb, kPath), 0);
    // Clears whatever the new drawing holds, so the expected defaults do not depend on the
    // builder.
    uint8_t zero[2048] = {};
    PUT_MODE_INF(dbcb, 0, zero, 2048);
  }
  void TearDown() override { DB_CLOSE(dbcb); }

  // Writes the values one after another, two bytes apart: i16s(580, {70, 15, 20}) fills 580, 582
  // and 584.
  void i16s(int16_t at, std::initializer_list<int16_t> vs) {
    for (int16_t v : vs) {
      uint8_t b[2];
      qor::st_i16(b, v);
      PUT_MODE_INF(dbcb, at, b, 2);
      at = int16_t(at + 2);
    }
  }
  void real(int16_t at, double v) {
    uint8_t b[8];
    qor::st_f64(b, v);
    PUT_MODE_INF(dbcb, at, b, 8);
  }
  void byte(int16_t at, uint8_t v) { PUT_MODE_INF(dbcb, at, &v, 1); }

  static constexpr const char* kPath = "B:\\MODE.DRW";
  qortest::TempWorkspace ws;
  uint8_t dbcb[kDbcalDbcbSize] = {};
};

TEST_F(ModeValues, ArrowheadAngleUnsetGivesTheDefault) {
  double a = 0;
  GET_MODE_ARROWH(dbcb, &a);
  EXPECT_EQ(a, kPi12);
  // Eight blanks, the other pattern that counts as unset.
  PUT_MODE_INF(dbcb, 896, "        ", 8);
  GET_MODE_ARROWH(dbcb, &a);
  EXPECT_EQ(a, kPi12);
  // Anything else is taken bit for bit, a negative zero and a tiny value too.
  for (double v : {0.261799, -0.0, 5e-324}) {
    real(896, v);
    GET_MODE_ARROWH(dbcb, &a);
    // Compares bytes because -0.0 == 0.0 would hide a lost sign.
    EXPECT_EQ(std::memcmp(&a, &v, 8), 0) << v;
  }
}

TEST_F(ModeValues, ArrowKindsAreReadUpToTheCappedCount) {
  for (int16_t k = 0; k < 20; ++k) {
    // Kind k gets size (100 + k) / 100 and angle 0.1 * (k + 1), so reading a neighbouring slot
    // would show; kind 17 is 1.17.
    i16s(int16_t(1540 + 2 * k), {int16_t(100 + k)});
    real(int16_t(1580 + 8 * k), 0.1 * (k + 1));
  }
  i16s(1540 + 2 * 3, {250});
  byte(1538, 25);  // only the first 18 kinds are used
  struct {
    int32_t kind;
    // Kinds 18 and 19 have stored values too, 1.18 and 1.19, but lie past the cap and must give
    // the defaults.
    double size, angle;
  } cases[] = {{0, 1.0, 0.1}, {3, 2.5, 0.4}, {17, 1.17, 0.1 * 18}, {18, 3.0, kPi12},
               {19, 3.0, kPi12}, {-1, 3.0, kPi12}};
  for (const auto& c : cases) {
    double size = 0, angle = 0;
    GET_MODE_KIND_ARWSIZE(dbcb, c.kind, &size, &angle);
    EXPECT_DOUBLE_EQ(size, c.size) << c.kind;
    EXPECT_DOUBLE_EQ(angle, c.angle) << c.kind;
  }
  // With count 0 even kind 0 falls back, although its slot still holds 1.00 and 0.1.
  byte(1538, 0);
  double size = 0, angle = 0;
  GET_MODE_KIND_ARWSIZE(dbcb, 0, &size, &angle);
  EXPECT_EQ(size, 3.0);
  EXPECT_EQ(angle, kPi12);
}

TEST_F(ModeValues, LayerPenAndFonts) {
  i16s(512, {7});
  // A negative pen must come back with its sign, not as 65533.
  i16s(544, {-3});
  i16s(640, {12});
  i16s(690, {300});
  int32_t v = 0;
  GET_MODE_LAYNO(dbcb, &v);
  EXPECT_EQ(v, 7);
  GET_MODE_LAYER(dbcb, &v);
  EXPECT_EQ(v, 7);
  // Layer 7 is still stored; only the switch makes GET_MODE_LAYER answer 0.
  i16s(4, {1});
  GET_MODE_LAYER(dbcb, &v);
  EXPECT_EQ(v, 0);
  GET_MODE_PENNO(dbcb, &v);
  EXPECT_EQ(v, -3);
  GET_MODE_FONT(dbcb, &v);
  EXPECT_EQ(v, 12);
  GET_MODE_EXFONT(dbcb, &v);
  EXPECT_EQ(v, 300);
  EXPECT_FALSE(GET_MODE_EXFONT_OK(dbcb));
  // Nonzero is not enough: only 1 switches the extended font on.
  i16s(688, {2});
  EXPECT_FALSE(GET_MODE_EXFONT_OK(dbcb));
  i16s(688, {1});
  EXPECT_TRUE(GET_MODE_EXFONT_OK(dbcb));
}

TEST_F(ModeValues, LineSpacingsByKind) {
  // The third value lands on 580 and is replaced by the 70 of the next line. Kind 2 must still
  // report 0 as its third spacing, not 7.0.
  i16s(576, {20, 10, 99});
  i16s(580, {70, 15, 20});
  i16s(586, {71, 16, 21});
  i16s(592, {72, 17, 22});
  struct {
    int32_t kind;
    double p[3];
  } cases[] = {{1, {0, 0, 0}},       {2, {2.0, 1.0, 0}},   {3, {7.0, 1.5, 2.0}},
               {4, {7.1, 1.6, 2.1}}, {5, {7.2, 1.7, 2.2}}, {6, {0, 0, 0}}};
  for (const auto& c : cases) {
    // Starts at -1 so that a zero in the result proves the reader wrote it.
    double p[3] = {-1, -1, -1};
    GET_MODE_LSPACE(dbcb, c.kind, &p[0], &p[1], &p[2]);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(p[i], c.p[i]) << c.kind << " " << i;
  }
}

}  // namespace

TEST_F(ModeValues, DraftingModeWritersTouchOnlyTheirOwnBytes) {
  uint8_t before[2048];
  GET_MODE_INF(dbcb, 0, before, 2048);
  PUT_MODE_LAYNO(dbcb, 5);
  PUT_MODE_VIEWNO(dbcb, 6);
  PUT_MODE_LINMOD(dbcb, 1);
  int32_t v = 0;
  GET_MODE_LAYNO(dbcb, &v);
  EXPECT_EQ(v, 5);
  GET_MODE_LINMOD(dbcb, &v);
  EXPECT_EQ(v, 1);
  GET_MODE_LAYER(dbcb, &v);  // the line mode is the layer switch
  EXPECT_EQ(v, 0);
  uint8_t after[2048];
  GET_MODE_INF(dbcb, 0, after, 2048);
  EXPECT_EQ(qor::ld_i16(after + 514), 6);
  // Accepts changes in the six bytes of the three written values; any other difference from the
  // snapshot fails the comparison.
  for (int at : {4, 5, 512, 513, 514, 515}) before[at] = after[at];
  EXPECT_EQ(std::memcmp(before, after, 2048), 0);
}

namespace {

TEST_F(ModeValues, MarkSymbolAndArrowValuesRoundTripWithTheirDefaults) {
  // The start values differ from the expected defaults, so a getter that wrote nothing would fail.
  int32_t mark = 0, symno = 0, arrow = -1;
  double msize = 0, ssize = 0;
  GET_MODE_MARKNO(dbcb, &mark);
  GET_MODE_MARKSIZE(dbcb, &msize);
  GET_MODE_SYMBNO(dbcb, &symno);
  GET_MODE_SYMBSIZE(dbcb, &ssize);
  GET_MODE_ARROWK(dbcb, &arrow);
  EXPECT_EQ(mark, 1);
  EXPECT_EQ(msize, 1.0);
  EXPECT_EQ(symno, 1);
  EXPECT_EQ(ssize, 1.0);
  EXPECT_EQ(arrow, 0);
  // 15 and 17 are the highest mark and arrow kind the getters accept.
  PUT_MODE_MARKNO(dbcb, 15);
  PUT_MODE_MARKSIZE(dbcb, 2.5);
  PUT_MODE_SYMBNO(dbcb, 321);
  PUT_MODE_SYMBSIZE(dbcb, 0.75);
  PUT_MODE_ARROWK(dbcb, 17);
  GET_MODE_MARKNO(dbcb, &mark);
  GET_MODE_MARKSIZE(dbcb, &msize);
  GET_MODE_SYMBNO(dbcb, &symno);
  GET_MODE_SYMBSIZE(dbcb, &ssize);
  GET_MODE_ARROWK(dbcb, &arrow);
  EXPECT_EQ(mark, 15);
  EXPECT_EQ(msize, 2.5);
  EXPECT_EQ(symno, 321);
  EXPECT_EQ(ssize, 0.75);
  EXPECT_EQ(arrow, 17);
}

TEST_F(ModeValues, ArrowSizeOfAKindBeyondTheCountKeepsTheOthersAtTheirDefaults) {
  // The count is 0 here, so kinds 0 to 2 are filled with 3.0 and pi/12 and the count becomes 4.
  // Without that filling, kind 1 would fall under the new count and read its zero bytes as size 0
  // and angle 0.
  PUT_MODE_KIND_ARWSIZE(dbcb, 3, 4.56, 0.5);
  double size = 0, angle = 0;
  GET_MODE_KIND_ARWSIZE(dbcb, 3, &size, &angle);
  EXPECT_DOUBLE_EQ(size, 4.56);
  EXPECT_EQ(angle, 0.5);
  GET_MODE_KIND_ARWSIZE(dbcb, 1, &size, &angle);
  EXPECT_DOUBLE_EQ(size, 3.0);
  EXPECT_EQ(angle, kPi12);
  // Kind 4 is the first one past the new count.
  GET_MODE_KIND_ARWSIZE(dbcb, 4, &size, &angle);
  EXPECT_DOUBLE_EQ(size, 3.0);
}

}  // namespace

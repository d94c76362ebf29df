// Angle print formats on a recording sheet server and the angle roundings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "qortest/tempdir.h"
#include "sheet_recorder.h"
#include "survcalc/angle_print.h"
#include "survcalc/constants.h"
#include "y4appkit/free_list.h"

namespace {

using survcalc::kPi;

// Checks printed angles as whole text lines and rounded angles as radians. The print tests run
// against a recording sheet server: the fixture opens a free list on it, printed sends one angle
// and reads back the line it produced. The rounding test needs no server.
double dms(double d, double m, double s) { return (d + m / 60 + s / 3600) * kPi / 180; }

class AnglePrint : public ::testing::Test {
 protected:
  void SetUp() override {
    rec_ = sheettest::serve(&link_);
    SHEET_REC sheet{};
    std::memcpy(sheet.part, sheettest::server_part().data(), 24);
    FREE_ST_OPEN(&sheet, 64, 1, 2);
  }
  void TearDown() override {
    SDBM_UNLNK(&link_);
    nubex::unregister_server(shtdbmgr::kServerName);
    nubex::reset_process_state();
  }
  std::string printed(void (*print)(double, int32_t, int32_t), double angle, int32_t width) {
    // The line feed completes the line before it is read back. line_ counts the lines of the test,
    // so a print that bypasses this helper would put later reads one line off.
    print(angle, width, 11);
    FREE_ST_LF(1);
    return rec_->line(2, ++line_);
  }

  qortest::TempWorkspace ws_;
  TCB link_{};
  std::shared_ptr<sheettest::Recorder> rec_;
  int line_ = 0;
};

TEST_F(AnglePrint, DegreesMinutesSecondsWithBlankSeparators) {
  struct Case {
    void (*print)(double, int32_t, int32_t);
    double angle;
    int32_t width;
    const char* text;
  } cases[] = {
      {ANGPRB, dms(45, 30, 15.4), 9, " 45 30 15  "},
      {ANGPRB, dms(45, 30, 15.5), 9, " 45 30 16  "},
      {ANGPRB, -dms(0, 0, 15), 9, " -0 00 15  "},
      {ANGPRB, dms(0, 0, 40.9), 9, "  0 00 41  "},
      {ANGPRB_OMIT, dms(0, 0, 40.9), 9, "  0 00 40  "},
      {ANGPRB, dms(359, 59, 59.7), 9, "360 00 00  "},  // rounded, not normalised
      {ANGPRB, dms(123, 4, 5), 10, " 123 04 05 "},
      {ANGPRB, dms(7, 59, 59.5), 9, "  8 00 00  "},
  };
  for (const Case& c : cases) EXPECT_EQ(printed(c.print, c.angle, c.width), c.text) << c.text;
}

// 59.7 seconds round up to a full turn, which becomes exactly 0, and -30.2 seconds come out as
// 359°59'30". The last angle carries two extra turns, so taking off a single one would not pass.
TEST_F(AnglePrint, Ang360BringsAFullTurnToZero) {
  double a = dms(359, 59, 59.7);
  ANG360(&a);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(printed(ANGPRB, a, 9), "  0 00 00  ");
  double b = -dms(0, 0, 30.2);
  ANG360(&b);
  EXPECT_NEAR(b, dms(359, 59, 30), 1e-12);
  double c = dms(12, 0, 0.4) + 2 * survcalc::kTwoPi;
  ANG360(&c);
  EXPECT_NEAR(c, dms(12, 0, 0), 1e-12);
}

TEST_F(AnglePrint, AngprcKeepsHyphensAndDecimals) {
  ANGPRC(dms(45, 30, 15.44), 9, 1, 13);
  FREE_ST_LF(1);
  EXPECT_EQ(rec_->line(2, 1), " 45-30-15.4  ");
}

TEST(AngleRounding, Kaku0marRoundsInDegreesMinutesSeconds) {
  double a = dms(10, 20, 30.46);
  KAKU0MAR(&a, 1, 1);
  EXPECT_NEAR(a, dms(10, 20, 30.5), 1e-12);
  a = dms(10, 20, 30.46);
  // The angle is set anew because KAKU0MAR rounds in place.
  KAKU0MAR(&a, 2, 0);
  EXPECT_NEAR(a, dms(10, 20, 30), 1e-12);
}

}  // namespace

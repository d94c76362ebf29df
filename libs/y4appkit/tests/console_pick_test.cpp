// Lines picked in the angle fields and points handed over to the
// coordinate fields, on a figure database in a temporary workspace.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "figure_fixture.h"
#include "console/input_internal.h"
#include "y4appkit/blocks.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4conlib/console.h"
#include "y4nubexd/y4nubexd.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A line from (0, 0) to (10, 10) and a lone point at (40, 30).
class PickTest : public figtest::FigureDb {
 protected:
  void SetUp() override {
    FigureDb::SetUp();
    qor::con::reset();
    a_ = point(0, 0);
    b_ = point(10, 10);
    lone_ = point(40, 30);
    line_ = add_line(figtest::sln(0, a_, b_));
    SET_EDB(edb);
  }
  void TearDown() override {
    qor::con::reset();
    FigureDb::TearDown();
  }
  int32_t a_ = 0, b_ = 0, lone_ = 0, line_ = 0;
};

}  // namespace

TEST_F(PickTest, AngleFieldsTakeTheDirectionOfAPickedLine) {
  CCB w{};
  OPN_WND(&w, 2, 30, 7);
  qor::con::use_script(
      "pick 2 2 0.5\n"       // near the start: towards the end
      "pick 8 8.5 1\n"       // near the end: towards the start
      "pick 5 0 1\n"         // off the line
      "shiftpick 5 5 1\n"    // a read point without a line look-up
      "pick 3 3 0.1\n");     // UIF_ANG
  int32_t oprc = 0, st = 0;
  double ang = 1.0;
  KEY_ANG(&w, 0, 0, 10, 0, &oprc, &ang, &st);
  EXPECT_EQ(st, 0);
  EXPECT_NEAR(ang, kPi / 4, 1e-12);
  EXPECT_NE(qor::con::window_line(1, 0).find(reinterpret_cast<const char*>(u8"45°00'00")), std::string::npos);
  EXPECT_NE(qor::con::snapshot().find("|2222222222"), std::string::npos);  // display kind 4
  KEY_HOUKOU(&w, 0, 0, 10, 0, &oprc, &ang, &st);
  EXPECT_EQ(st, 0);
  EXPECT_NEAR(ang, 5 * kPi / 4, 1e-12);
  ang = 1.0;
  KEY_KAITEN(&w, 0, 0, 10, 0, &oprc, &ang, &st);
  EXPECT_EQ(st, 6);
  EXPECT_EQ(ang, 1.0);
  COD_REC p{};
  double r = 0;
  GET_READ_ZHY(&w, &p, &r);
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, 0);
  KEY_ANG(&w, 0, 0, 10, 0, &oprc, &ang, &st);
  EXPECT_EQ(st, 951);
  EXPECT_EQ(ang, 1.0);
  EXPECT_EQ(UIF_ANG(&w, 1, 0, 10, 0, &ang), 0);
  EXPECT_NEAR(ang, kPi / 4, 1e-12);
}

TEST_F(PickTest, NoLineNearAPickLeavesTheDirection) {
  double dir = 9.0;
  EXPECT_FALSE(appkit::PIC_LIN_HOKO(nullptr, 40, 30, 2, &dir));
  EXPECT_EQ(dir, 9.0);
  // A line that has lost an end point gives nothing either.
  const int32_t c = point(20, 0);
  add_line(figtest::sln(0, c, 99999));
  EXPECT_FALSE(appkit::PIC_LIN_HOKO(nullptr, 20, 0.5, 1, &dir));
  EXPECT_EQ(dir, 9.0);
}

TEST_F(PickTest, CoordinateFieldTakesAPostedPoint) {
  CCB w{};
  OPN_WND(&w, 2, 30, 7);
  uint8_t slot[5] = {1, 0, 0, 0, 0};
  std::memcpy(slot + 1, &lone_, 4);
  SYS_MEM_PUT(0xFCD0, slot, 5);
  qor::con::use_script("pick 1 1 1\n");
  int32_t oprc = 77, st = 0;
  COD_REC xy{5, 5, 9, 3};
  KEY_XY(&w, 0, 0, 12, 0, &oprc, &xy, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(oprc, -1);  // the point has no entity
  EXPECT_EQ(xy.x, 40);
  EXPECT_EQ(xy.y, 30);
  EXPECT_EQ(xy.height, 0);
  EXPECT_NE(qor::con::window_line(1, 0).find("40.000"), std::string::npos);
}

// The tilt angle taken from the drawing: a line picked nearer to its
// second end gives its direction plus pi, nearer to its first end the
// direction itself, a string its baseline; a typed angle is taken as typed.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "drawfix/drawfix.h"
#include "framework/framework.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "svtxedit.h"
#include "y4appkit/console.h"
#include "y4conlib/console.h"
#include "y4conlib/y4conlib.h"
#include "y4dbcal/y4dbcal.h"

namespace {

constexpr const char* kDrawing = "B:\\ANGLE.D01";

class Angle : public ::testing::Test {
 protected:
  void SetUp() override {
    qor::con::reset();
    std::filesystem::create_directories(qor::host_path("B:\\").path);
    drawfix::Builder b(kDrawing);
    ASSERT_TRUE(b.ok());
    b.line(0, 0, 10, 10);      // 45 degrees
    b.text(0, 50, "P1", 2.0);  // along the first axis
    b.close();
    ASSERT_EQ(DB_OPEN(DBCB, kDrawing), 0);
    OPN_WND2(&ccb_, 5, 32, qor::PStr("T").raw(), 2, 3);
  }
  void TearDown() override {
    CLS_WND(&ccb_);
    DB_CLOSE(DBCB);
    qor::con::reset();
  }
  double read(const char* script, int32_t* code) {
    qor::con::use_script(script);
    double a = 1.0;
    GET_ANGLE(code, &a, 7, 1, &ccb_);
    return a;
  }
  qortest::TempWorkspace ws_;
  CCB ccb_{};
};

TEST_F(Angle, APickedLineGivesItsDirectionAwayFromTheNearerEnd) {
  int32_t code = -1;
  EXPECT_NEAR(read("pick 9 9 0.5\n", &code), 5 * std::numbers::pi / 4, 1e-9);
  EXPECT_EQ(code, 0);
  EXPECT_NEAR(read("pick 1 1 0.5\n", &code), std::numbers::pi / 4, 1e-9);
  EXPECT_EQ(code, 0);
  EXPECT_NEAR(read("pick 5 5 0.5\n", &code), std::numbers::pi / 4, 1e-9);  // a tie: the first end
}

TEST_F(Angle, AStringTypedAnglesAndOtherCodes) {
  int32_t code = -1;
  EXPECT_NEAR(read("pick 1 50 1\n", &code), 0.0, 1e-9);
  EXPECT_EQ(code, 0);
  EXPECT_NEAR(read("type 90\n", &code), std::numbers::pi / 2, 1e-9);
  EXPECT_EQ(code, 0);
  EXPECT_DOUBLE_EQ(read("key 1\n", &code), 1.0);
  EXPECT_EQ(code, 1);
  EXPECT_DOUBLE_EQ(read("pick 500 500 0.5\n", &code), 1.0);  // nothing there
  EXPECT_EQ(code, 6);
}

}  // namespace

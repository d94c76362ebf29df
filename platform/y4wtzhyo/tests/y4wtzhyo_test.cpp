// The conversion of map-sheet corners: the identity for systems 1 to 19,
// refused outside them and for the points the test setting lists.
#include <gtest/gtest.h>

#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "y4wtzhyo/y4wtzhyo.h"

namespace {

TEST(Y4wtzhyo, SystemsAndRefusedPoints) {
  qortest::TempWorkspace ws;
  ZHEN_STT();
  const struct {
    int32_t system;
    bool ok;
  } cases[] = {{0, false}, {1, true}, {9, true}, {19, true}, {20, false}, {-3, false}};
  for (const auto& c : cases) {
    double p[2] = {-1234.5, 876.25};
    EXPECT_EQ(ZHEN_MID(c.system, p, p), c.ok) << c.system;
    EXPECT_DOUBLE_EQ(p[0], -1234.5);
    EXPECT_DOUBLE_EQ(p[1], 876.25);
  }
  qortest::write_file(qor::Workspace::settings_dir() / "y4wtzhyo.ini",
                      "[test]\nrefuse=100 200; -50.5,75\n");
  ZHEN_STT();
  const double in1[2] = {100, 200}, in2[2] = {-50.5, 75}, in3[2] = {100, 200.001};
  double out[2] = {7, 8};
  EXPECT_FALSE(ZHEN_MID(9, in1, out));
  EXPECT_FALSE(ZHEN_MID(9, in2, out));
  EXPECT_DOUBLE_EQ(out[0], 7);  // a refused point leaves the output alone
  EXPECT_TRUE(ZHEN_MID(9, in3, out));
  EXPECT_DOUBLE_EQ(out[1], 200.001);
  ZHEN_END();
}

}  // namespace

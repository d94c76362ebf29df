// Console services of the template: texts cut to 80 bytes without halving a
// double-byte character, and the pick-cursor patterns by mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmdtmpl/consrv.h"
#include "qcore/text.h"
#include "y4conlib/console.h"

namespace {

class Consrv : public ::testing::Test {
 protected:
  void SetUp() override {
    qor::con::reset();
    CON_OPEN(&ccb, 90, 2);
    qor::con::clear_log();
  }
  void TearDown() override { qor::con::reset(); }
  CCB ccb{};
};

TEST_F(Consrv, PickCursorPatternsByMode) {
  for (int32_t mode : {1, 2, 5, 3, 0}) PTN_CUR_SET(&ccb, mode);
  std::vector<std::string> want{"CHG_PCUR #1 1 2 4", "CHG_PCUR #1 3 3 3", "CHG_PCUR #1 5 5 5"};
  EXPECT_EQ(qor::con::call_log(), want);
}

TEST_F(Consrv, TextsStopAtEightyBytesOnACharacterBoundary) {
  // 79 single bytes, then a double-byte character across the 80th byte.
  std::string text = std::string(79, 'A') + "漢";
  DISP_STR(&ccb, 0, 0, qor::PStr(text).raw());
  DEF_COLOR(&ccb, 1, 0, qor::PStr(std::string(85, '2')).raw());
  auto log = qor::con::call_log();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[1].rfind("DSP_STRING #1 79 ", 0), 0u) << log[1];
  EXPECT_EQ(log[3].rfind("SET_CON_COLOR #1 80 ", 0), 0u) << log[3];
}

}  // namespace

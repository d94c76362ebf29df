// Program state services: the error display, fixed mode, the point search.
#include <gtest/gtest.h>

#include <string>

#include "trnetadj/state.h"
#include "y4appkit/console.h"
#include "y4conlib/console.h"

namespace {

using trnet::g;

TEST(State, ErrorDisplayWidthAndFlag) {
  // Code -1 only displays the message, while 0 and 1 both set the error flag.
  struct Case {
    const char* message;  // code page 932
    int32_t code;
    // Counts code page 932 bytes, not characters: "abc" with code 0 goes from 3 to 4 to be even,
    // then to 6; the twelve double-byte characters of the last case give 24 + 2 = 26.
    int32_t width;
    bool error;
  } const cases[] = {
      {"abcd", -1, 4, false},
      {"abc", -1, 4, false},  // odd: one more
      {"abcd", 1, 6, true},   // error: two more for the key cursor
      {"abc", 0, 6, true},
      {"正規方程式が解けません。", 1, 26, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    trnet::reset_state();
    qor::con::reset();
    OPN_WND(&g.wnd, 1, 30, 4);
    // Drops what opening the window logged, so that the searches below see only the calls made by
    // NETERR.
    qor::con::clear_log();
    trnet::NETERR(c.message, c.code);
    EXPECT_EQ(trnet::failed(), c.error);
    std::string log;
    for (const std::string& l : qor::con::call_log()) log += l + "\n";
    // The newline in the pattern ends the last argument, so 1 cannot match the start of a longer
    // number.
    EXPECT_NE(log.find("CHG_WINDSIZE #1 " + std::to_string(c.width) + " 1\n"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("GET_FUNCTION") != std::string::npos, c.error) << log;
  }
}

TEST(State, LongMessagesAreCutWithoutSplittingACharacter) {
  trnet::reset_state();
  qor::con::reset();
  OPN_WND(&g.wnd, 1, 30, 4);
  qor::con::clear_log();
  // 79 single bytes then a double-byte character: 80 fit, the pair does not.
  trnet::NETERR(std::string(79, 'a') + "交点", -1);
  std::string log;
  for (const std::string& l : qor::con::call_log()) log += l + "\n";
  EXPECT_NE(log.find("CHG_WINDSIZE #1 80 1\n"), std::string::npos) << log;  // 79, odd: 80
}

TEST(State, FixedMode) {
  struct Case {
    bool cond;
    uint8_t sel;
    bool fixed;
  } const cases[] = {{false, 0, true}, {false, 1, true}, {false, 2, true},
                     {true, 0, false}, {true, 1, false}, {true, 2, true}};
  // With the condition mode off the selector has no influence; with it on, only selector 2 gives
  // fixed mode.
  for (const Case& c : cases) {
    trnet::reset_state();
    trnet::JYOKEN_MODE_SET(c.cond);
    g.mode_sel = c.sel;
    EXPECT_EQ(trnet::FUDOU_SYORI(), c.fixed) << c.cond << " " << int(c.sel);
  }
  trnet::HYOSI_MODE_SET(true);
  EXPECT_TRUE(trnet::HYOSI_MODE_GET());
  trnet::HYOSI_MODE_SET(false);
  EXPECT_FALSE(trnet::HYOSI_MODE_GET());
}

TEST(State, PointSearch) {
  trnet::reset_state();
  // Points are filed from index 1, so the searched range is 1 to G + K = 3 and index 0 is free to
  // mean not found.
  g.G = 2;
  g.K = 1;
  g.pt[1].number = 10;
  g.pt[2].number = 20;
  g.pt[3].number = 30;
  g.pt[4].number = 40;  // beyond G + K
  for (auto [number, index] : {std::pair{10, 1}, {30, 3}, {40, 0}, {0, 0}}) {
    // No case expects -1, so an index that the search leaves unwritten fails the test.
    int32_t i = -1;
    bool missing = false;
    trnet::SRCINDEX(number, &i, &missing);
    EXPECT_EQ(i, index) << number;
    EXPECT_EQ(missing, index == 0) << number;
  }
}

}  // namespace

// The result error window: its size and place from the message, and the
// keys that close it.
#include <gtest/gtest.h>

#include <string>

#include "qcore/text.h"
#include "seikaset/seikaset.h"
#include "y4conlib/console.h"

namespace {

// Checks the error window in two steps, first the computed place alone and then the window itself
// driven by scripted keys. The lines of a message are separated by a zero byte, so the longest one
// sets the width. In each case the column is (80 - width) / 2, for example (80 - 12) / 2 = 34.
TEST(ErrorWindow, SizedToTheLongestLineAndCentred) {
  struct Case {
    std::string msg;
    int32_t width, column, lines;
  } cases[] = {
      {"0123456789", 12, 34, 1},
      {std::string("012345678") + '\0' + "0123456", 10, 35, 2},
      {std::string("01234567") + '\0' + "0123", 8, 36, 2},
      {"結果がありません", 18, 31, 1},
  };
  for (const Case& c : cases) {
    uint8_t msg[256] = {};
    qor::pstr_set(msg, c.msg);
    int32_t w = 0, col = 0, n = 0;
    SKA_ERR_WND_PLACE(msg, &w, &col, &n);
    EXPECT_EQ(w, c.width) << c.msg;
    EXPECT_EQ(col, c.column) << c.msg;
    EXPECT_EQ(n, c.lines) << c.msg;
  }
}

// Keys 3, 0 and 2 are passed over and 5 is returned. The snapshot text gives width x lines and
// then the place, so the eight columns of LINE-ONE lead to column 36.
TEST(ErrorWindow, OtherKeysLeaveTheWindowOpen) {
  qor::con::reset();
  qor::con::use_script("snapshot shown\nkey 3\nkey 0\nkey 2\nkey 5\n");
  uint8_t msg[256] = {};
  qor::pstr_set(msg, std::string("LINE-ONE") + '\0' + "TWO");
  EXPECT_EQ(SKA_ERR_WND(msg), 5);
  EXPECT_TRUE(qor::con::screen_windows().empty());
  auto shots = qor::con::snapshots();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NE(shots[0].find("LINE-ONE"), std::string::npos) << shots[0];
  EXPECT_NE(shots[0].find("TWO"), std::string::npos) << shots[0];
  EXPECT_NE(shots[0].find("8x2 at 4,36"), std::string::npos) << shots[0];
  // A script that runs out cancels (7).
  qor::con::use_script("key 3\n");
  EXPECT_EQ(SKA_ERR_WND(msg), 7);
  qor::con::reset();
}

}  // namespace

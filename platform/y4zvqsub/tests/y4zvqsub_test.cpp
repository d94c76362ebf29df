// Texts by their edge values; the date, entity-name and code-list inputs
// played from console scripts.
#include <gtest/gtest.h>

#include <string>

#include "qcore/text.h"
#include "y4conlib/console.h"
#include "y4zvqsub/y4zvqsub.h"

namespace {

// The text routines are compared directly with expected strings, while the inputs and pick windows
// run against console scripts and are judged by their results, the window contents and the call
// log. Expected Japanese names go through cp, because the library's texts are in code page 932.
// Within a scripted test the order of calls matters, since each call goes on in the script where
// the one before stopped.
std::string text_of(const uint8_t* p) { return std::string(qor::pstr_view(p)); }
std::string cp(const char8_t* s) { return qor::utf8_to_cp932(reinterpret_cast<const char*>(s)); }

std::string rel(double v, int32_t w, int32_t d) {
  uint8_t t[81];
  REL_STR_MAKE(v, w, d, t);
  return text_of(t);
}

TEST(Y4zvqsubTexts, NumbersDatesAndPieces) {
  EXPECT_EQ(rel(42, 5, 0), "   42");
  EXPECT_EQ(rel(-3.14159, 5, 2), "  -3.14");
  // Six digits do not fit five columns, so the field shows five asterisks instead of a cut number.
  EXPECT_EQ(rel(123456, 5, 0), "*****");
  uint8_t t[81];
  // 29 February is taken in 2024 and refused in 2023; zero and a negative value give the same ten
  // blanks.
  for (auto [date, want] : {std::pair{20261218, "2026/12/18"}, {20240229, "2024/02/29"},
                            {20230229, "          "}, {0, "          "}, {-5, "          "}}) {
    DATE_MAKE(date, t);
    EXPECT_EQ(text_of(t), want) << date;
  }
  RS_INTSTR(7, 3, t);
  EXPECT_EQ(text_of(t), "  7");
  // Unlike REL_STR_MAKE, a number too long for its width is shown in full here.
  RS_INTSTR(12345, 3, t);
  EXPECT_EQ(text_of(t), "12345");
  qor::pstr_set(t, "ab", 80);
  MSG_ADD(t, qor::PStr("xyz").raw(), 3);
  EXPECT_EQ(text_of(t), "abxyzxyzxyz");
  MSG_ADD(t, qor::PStr(cp(u8"あ")).raw(), 100);
  EXPECT_EQ(t[0], 79);  // 11 + 34 double-byte characters, never half of one
}

TEST(Y4zvqsubTexts, EntityNamesInAColumn) {
  uint8_t t[81];
  // The last name has 16 characters after the "#", of which ten fit behind "    7:".
  for (auto [name, want] : {std::pair{" 00012#A-1", "   12:A-1       "},
                            {" 00000#", "    0:          "},
                            {"", "                "},
                            {" 00007#ABCDEFGHIJKLMNOP", "    7:ABCDEFGHIJ"}}) {
    ENM_FORMAT(qor::PStr(name).raw(), t);
    EXPECT_EQ(text_of(t), want) << name;
  }
}

TEST(Y4zvqsubCodes, ChecksAndNames) {
  uint8_t name[81];
  EXPECT_TRUE(WRK_CHK(2, name));
  EXPECT_EQ(std::string(qor::trim_right(text_of(name))), cp(u8"復元"));
  // The buffer still holds the name of code 2, so the empty result shows that a miss clears it.
  EXPECT_FALSE(WRK_CHK(99, name));
  EXPECT_EQ(name[0], 0);
  EXPECT_TRUE(KUI_CHK(9, name));
  EXPECT_FALSE(KUI_CHK(0, name));
}

class Y4zvqsubInput : public ::testing::Test {
 protected:
  // The reset before and after each test keeps windows, scripts and logged calls from reaching the
  // next one, which the buzzer counts depend on.
  void SetUp() override { qor::con::reset(); }
  void TearDown() override { qor::con::reset(); }
};

TEST_F(Y4zvqsubInput, DateRefusedUntilACalendarDate) {
  // A single call uses up both entries: 30 February is refused with a buzzer, then 28 February is
  // taken.
  qor::con::use_script("type 20230230\ntype 20230228\n");
  CCB ccb{};
  CON_OPEN(&ccb, 20, 2);
  int32_t date = 0, key = -1;
  INPUT_DAY_SP(&ccb, 1, 2, &date, &key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(date, 20230228);
  // The field begins at column 2: two blanks, ten characters of date and eight blanks fill the 20
  // columns.
  EXPECT_EQ(qor::con::window_line(qor::con::window_of(&ccb), 1), "  2023/02/28        ");
  int buzzers = 0;
  // Counts the log lines that begin with BUZZER.
  for (const std::string& l : qor::con::call_log()) buzzers += l.rfind("BUZZER", 0) == 0;
  EXPECT_EQ(buzzers, 1);
  INPUT_DAY_SP(&ccb, 1, 2, &date, &key);  // script ended: key 7, date kept
  EXPECT_EQ(key, 7);
  EXPECT_EQ(date, 20230228);
  CON_CLOSE(&ccb);
}

TEST_F(Y4zvqsubInput, EntityNamesTyped) {
  // Three entries feed the three rounds of the loop; key 5 is left for the call after it.
  qor::con::use_script("type 12#A-1\ntype 7\ntype #B\nkey 5\n");
  CCB ccb{};
  CON_OPEN(&ccb, 20, 1);
  uint8_t name[81] = {};
  int32_t key = -1;
  std::string got[3];
  for (std::string& g : got) {
    CS_I_ENM(nullptr, &ccb, 0, 0, 1, 1, 1, name, &key);
    EXPECT_EQ(key, 0);
    g = std::string(qor::trim_right(text_of(name)));
  }
  EXPECT_EQ(got[0], " 00012#A-1");
  EXPECT_EQ(got[1], " 00007#");
  EXPECT_EQ(got[2], " 00000#B");
  // Key 5 ends the field without an entry, so the name of the third round must still be there.
  CS_I_ENM(nullptr, &ccb, 0, 0, 1, 1, 1, name, &key);
  EXPECT_EQ(key, 5);
  EXPECT_EQ(std::string(qor::trim_right(text_of(name))), " 00000#B");
  // The length byte counts the blank padding too, which the trimmed comparisons above do not show.
  EXPECT_EQ(name[0], 40);
  CON_CLOSE(&ccb);
}

TEST_F(Y4zvqsubInput, CodeListsPickedTypedOrLeft) {
  // A typed code not in the list beeps; a picked line; a typed code; the
  // end key.
  qor::con::use_script("type 8\nclick 1 3\ntype 9\nkey 7\n");
  int32_t code = 0;
  EXPECT_TRUE(WRK_LST(&code));
  EXPECT_EQ(code, 2);
  EXPECT_TRUE(KUI_LST(&code));
  EXPECT_EQ(code, 9);
  EXPECT_FALSE(KUI_LST(&code));
  // Still the 9 of the call before, as the end key does not touch the code.
  EXPECT_EQ(code, 9);
  int buzzers = 0;
  for (const std::string& l : qor::con::call_log()) buzzers += l.rfind("BUZZER", 0) == 0;
  EXPECT_EQ(buzzers, 1);
}

TEST_F(Y4zvqsubInput, OneLineOutputAndProgress) {
  CCB ccb{};
  CON_OPEN(&ccb, 10, 2);
  CS_MSGSET_ONE(&ccb, qor::PStr("abc").raw(), 1);
  // Three digits colour the first three columns; the other seven keep colour 1, as the snapshot
  // below shows.
  CS_CLRSET_ONE(&ccb, qor::PStr("234").raw(), 1);
  const std::string shot = qor::con::snapshot();
  EXPECT_NE(shot.find("|abc       |"), std::string::npos) << shot;
  EXPECT_NE(shot.find("|2341111111|"), std::string::npos) << shot;
  CON_CLOSE(&ccb);
  PROGRESS_STT(qor::PStr("sorting").raw(), 120);
  // 500 lies above the maximum and is shown as 120.
  PROGRESS_MID(500);
  EXPECT_NE(qor::con::snapshot().find("120/120"), std::string::npos);
  PROGRESS_END();
  // An empty snapshot needs both windows gone, so the first one is closed before the progress
  // window starts.
  EXPECT_EQ(qor::con::snapshot(), "");
}

}  // namespace

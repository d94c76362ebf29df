// The input fields over one scripted dialogue, the hit boxes and the
// hit-function list, and the angle and length prompts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/console_internal.h"
#include "console_support.h"
#include "console/input_internal.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4nubexd/y4nubexd.h"

using contest::ConsoleTest;
using contest::text;

namespace {

// A u8 literal may be made of char8_t, which std::string does not accept; the cast reads the same
// UTF-8 bytes as plain char.
std::string u8s(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// Looks for a substring in the whole call log, which is not cleared between the rows of the
// dialogue, so an EXPECT_FALSE on it also covers what earlier rows did.
bool logged(const std::string& needle) {
  for (const auto& l : qor::con::call_log())
    if (l.find(needle) != std::string::npos) return true;
  return false;
}

// Reads back the window's recorded point and hands its radius out. The checks call it after a
// field to see whether that field replaced the point or left the earlier one.
COD_REC last_read(double* radius) {
  CCB w{};
  COD_REC p{};
  GET_READ_ZHY(&w, &p, radius);
  return p;
}

}  // namespace

// One dialogue in a window with the two cut-in buttons: each row is one
// field, the script line it takes, the status it ends with and what it
// leaves behind.
TEST_F(ConsoleTest, InputStatusesOverOneDialogue) {
  CCB w{};
  OPN_WND_ALL(&w, 0, 0, 6, 40, text("入力").raw(), 2, 0, 0, 0, -999, true, true, false);
  const int16_t bid = GET_HIT_BID(&w);
  SET_HIT_AREA(&w, bid, 5, 0, 5, 3, text("").raw(), -101);
  STT_HIT(&w, bid);
  // Starts the record of helper runs empty; the UIF_ANG2 row expects "" and would otherwise see
  // runs from before.
  appkit::clear_helper_runs();
  SET_READ_ZHY(&w, 0, 0, 0);

  int32_t oprc = 99, st = 0, iv = 0;
  double real = 0, ang = 0, r = 0;
  qor::PStr str("abc");
  // Nonzero at the start, so that the zero height and flag after KEY_XY show that the field wrote
  // them.
  COD_REC xy{1, 2, 3, 4};

  // The field call and its check are separate functions, both capturing the test's variables by
  // reference; the check sees what the call has just left there.
  struct Row {
    const char* what;
    const char* script;
    std::function<int32_t()> field;
    int32_t status;
    std::function<void()> check;
  };
  // The order of the rows matters. The text "xy" set on status 18 is what the last row still
  // expects, and the point 7 8 read on 951 must outlast the two 9 9 picks that follow: y stays 8.
  const Row rows[] = {
      {"KEY_REAL 7/3 asks 7/4", "type 12.5",
       [&] { KEY_REAL(&w, 0, 0, 7, 3, &oprc, &real, &st); return st; }, 0,
       [&] {
         EXPECT_DOUBLE_EQ(real, 12.5);
         EXPECT_EQ(oprc, -1);
         // Three decimals are asked of KEY_REAL, yet the logged call carries 4.
         EXPECT_TRUE(logged("GET_REAL #1 7 4 0"));
       }},
      {"KEY_STR on 6 keeps the length", "pick 1 2 0.5",
       [&] { KEY_STR(&w, 1, 0, 20, &oprc, str.raw(), &st); return st; }, 6,
       [&] {
         EXPECT_EQ(str.view(), "abc");
         COD_REC p = last_read(&r);
         EXPECT_EQ(p.x, 1);
         EXPECT_EQ(p.y, 2);
         EXPECT_EQ(r, 0.5);
       }},
      {"KEY_STR on 18 takes the text without trailing blanks", "type \"xy  \" 18",
       [&] { KEY_STR(&w, 1, 0, 20, &oprc, str.raw(), &st); return st; }, 18,
       [&] { EXPECT_EQ(str.view(), "xy"); }},
      {"KEY_ANG pick off any line", "pick 3 4 1",
       [&] { KEY_ANG(&w, 2, 0, 10, 0, &oprc, &ang, &st); return st; }, 6,
       [&] { EXPECT_EQ(last_read(&r).x, 3); }},
      {"951 is a read point", "shiftpick 7 8 1",
       [&] { KEY_INT(&w, 3, 0, 5, &oprc, &iv, &st); return st; }, 951,
       [&] { EXPECT_EQ(last_read(&r).y, 8); }},
      {"KEY_OFF records no read point", "shiftpick 9 9 1",
       [&] { KEY_OFF(&w, &st); return st; }, 951,
       [&] { EXPECT_EQ(last_read(&r).y, 8); }},
      {"UIF_OFF records no read point", "shiftpick 9 9 1", [&] { return int32_t(UIF_OFF(&w)); },
       951, [&] { EXPECT_EQ(last_read(&r).y, 8); }},
      {"UIF_ANG2 returns the cut-in without its task", "button 3",
       [&] { return int32_t(UIF_ANG2(&w, 2, 0, 10, 0, &ang)); }, -32701,
       [&] { EXPECT_EQ(appkit::helper_runs(), ""); }},
      {"UIF_ANG runs the field-book task first", "button 3",
       [&] { return int32_t(UIF_ANG(&w, 2, 0, 10, 0, &ang)); }, -32701,
       [&] { EXPECT_EQ(appkit::helper_runs(), "Y"); }},
      {"KEY_XY on 7 leaves the tool on", "key 7",
       [&] { KEY_XY(&w, 4, 0, 12, 0, &oprc, &xy, &st); return st; }, 7,
       [&] {
         // Key 7 gives no point, but height and flag are cleared from their starting values all
         // the same.
         EXPECT_EQ(xy.height, 0);
         EXPECT_EQ(xy.flag, 0);
         EXPECT_TRUE(logged("REF_QTOOLST"));
         EXPECT_FALSE(logged("REF_QTOOLED"));
       }},
      {"a hit box answers its item code", "click 5 2",
       [&] { KEY_FUNC(&w, 0, 0, &oprc, &st); return st; }, -101, [] {}},
      {"UIF_STR with no value", "key 5",
       [&] { return int32_t(UIF_STR(&w, 1, 0, 20, str.raw())); }, 5,
       [&] { EXPECT_EQ(str.view(), "xy"); }},
  };
  // The script is loaded once for all rows. Each field must use up exactly its own line; one that
  // reads a line more or less shifts the input of every row after it.
  std::string script;
  for (const Row& row : rows) script += std::string(row.script) + "\n";
  qor::con::use_script(script);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The field has to run before its check, which looks at the variables, the log and the read
    // point it leaves.
    EXPECT_EQ(row.field(), row.status);
    row.check();
  }
}

TEST_F(ConsoleTest, PointedCoordinatesAreCorrectedAndAPostedPointThatCannotBeReadKeepsTheStatus) {
  CCB w{};
  OPN_WND(&w, 2, 30, 7);
  // The 5 in oprc is a marker: it must still be there after the pick, unlike the -1 that KEY_REAL
  // leaves on a typed value.
  int32_t oprc = 5, st = 0;
  COD_REC xy{};
  // A figure number posted meanwhile that names no point: the pick stands.
  const uint8_t slot[5] = {1, 0x39, 0x30, 0, 0};  // point 12345
  // The slot is a leading 1 and the number in four bytes, low byte first: 0x39, 0x30 is 0x3039, or
  // 12345.
  SYS_MEM_PUT(0xFCD0, slot, 5);
  qor::con::use_script("pcur 2\ngrid 5\npick 11 -7 2\n");
  CHG_CURSOL(&w, 4);  // pattern 2 of the three is 4: the grid
  KEY_XY(&w, 0, 0, 12, 0, &oprc, &xy, &st);
  EXPECT_EQ(st, 6);
  EXPECT_EQ(oprc, 5);
  // With a grid of 5 the pick goes to the nearest multiple: 11 to 10, and -7 to -5, which is 2
  // away against 3 for -10.
  EXPECT_EQ(xy.x, 10);
  EXPECT_EQ(xy.y, -5);
  double r = 0;
  COD_REC p = last_read(&r);
  // The recorded read point holds the corrected x, not the 11 of the pick, while the radius 2
  // passes through as given.
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(r, 2);
  EXPECT_TRUE(logged("REF_QTOOLED"));
}

TEST_F(ConsoleTest, TextFieldsKeepAtMost80WholeCharacters) {
  CCB w{};
  OPN_WND(&w, 1, 60, 7);
  std::string typed;
  for (int i = 0; i < 45; ++i) typed += u8s(u8"あ");  // 90 bytes
  qor::con::use_script("type " + typed + "\n" + "type \"" + typed + "\"\n");
  qor::PStr t;
  int32_t oprc = 0, st = 0;
  // The field is 200 wide, so the cut at 80 comes from the text limit and not from the width.
  KEY_STR(&w, 0, 0, 200, &oprc, t.raw(), &st);
  EXPECT_EQ(st, 0);
  // The length counts bytes: 40 characters of two bytes each are left of the 45 typed.
  EXPECT_EQ(t.len, 80);
  qor::PStr u("old");
  EXPECT_EQ(UIF_STR_LMT(&w, 0, 0, 10, 200, u.raw()), 0);
  EXPECT_EQ(u.len, 80);
}

TEST_F(ConsoleTest, HitFunctionListHoldsTwentyEntries) {
  CCB w{};
  OPN_WND(&w, 3, 40, 7);
  int16_t id = GET_HIT_BID(&w);
  appkit::STT_HIT_FUNC(&w, &id);
  // Closing the list before anything is added hands over an empty one, the "#1 0" entry expected
  // first in the log.
  appkit::END_HIT_FUNC(&w);
  // Start column 11 and width 10 give the end column 11 + 10 - 1 = 20 seen in the expected first
  // entry.
  appkit::SET_HIT_FUNC3(&w, id, 0, 11, 10, -204);
  // Twenty more entries, -301 to -320, make 21 with the one above. The twentieth is therefore
  // -319, and -320 is dropped.
  for (int i = 1; i < 21; ++i) appkit::SET_HIT_LIST2(&w, id, 1, i, 2, i, nullptr, -300 - i);
  appkit::END_HIT_FUNC(&w);
  const auto log = qor::con::call_log();
  std::vector<std::string> handed;
  for (const auto& l : log)
    if (l.rfind("CON_SET_HITLIST_ARRAY", 0) == 0) handed.push_back(l);
  ASSERT_EQ(handed.size(), 2u);
  EXPECT_EQ(handed[0], "CON_SET_HITLIST_ARRAY #1 0");
  const std::string first = "(" + std::to_string(id) + ",0,11,0,20,-204)";
  EXPECT_EQ(handed[1].rfind("CON_SET_HITLIST_ARRAY #1 20 " + first, 0), 0u) << handed[1];
  EXPECT_NE(handed[1].find(",-319)"), std::string::npos) << handed[1];
  EXPECT_EQ(handed[1].find(",-320)"), std::string::npos) << handed[1];  // the 21st
}

TEST_F(ConsoleTest, HitAreaTextIsCutTo20) {
  CCB w{};
  OPN_WND(&w, 3, 40, 7);
  const int16_t id = GET_HIT_BID(&w);
  SET_HIT_AREA(&w, id, 0, 0, 0, 5, text("abcdefghijklmnopqrstuvwxyz").raw(), 0);
  SET_HIT_AREA(&w, id, 1, 0, 1, 5, text("ａｂｃｄｅｆｇｈｉｊｋ").raw(), 0);  // 22 bytes
  STT_HIT(&w, id);
  const std::string snap = qor::con::snapshot();
  // The closing quote right after t is part of the search, so a longer text would not match.
  EXPECT_NE(snap.find("\"abcdefghijklmnopqrst\""), std::string::npos) << snap;
  EXPECT_NE(snap.find(u8s(u8"\"ａｂｃｄｅｆｇｈｉｊ\"")), std::string::npos) << snap;
  KILL_HIT(&w, id);
  EXPECT_EQ(qor::con::snapshot().find("hits"), std::string::npos);
}

TEST_F(ConsoleTest, AnglePromptsKeepDmmss) {
  CCB w{};
  OPN_WND(&w, 1, 20, 7);
  qor::con::use_script("type -90\ntype -90\ntype 12.3015\nkey 5\nkey 7\n");
  double a = 1.0;
  int32_t st = 0;
  appkit::GET_ANG_S1(&w, 0, 0, &a, &st);
  EXPECT_EQ(st, 0);
  // GET_ANG_S1 brings -90 into the full circle, -90 + 360 = 270; GET_ANG_S2 below keeps the sign
  // for the same input.
  EXPECT_NEAR(a, 270.0, 1e-9);
  EXPECT_EQ(qor::con::window_line(1, 0).find(u8s(u8"270°00'00")), 0u) << qor::con::window_line(1, 0);
  appkit::GET_ANG_S2(&w, 0, 0, &a, &st);
  EXPECT_NEAR(a, -90.0, 1e-9);
  appkit::GET_ANG_S1(&w, 0, 0, &a, &st);
  // The value stays in degrees, minutes and seconds: 12.3015 is 12°30'15", not the decimal 12.504.
  EXPECT_NEAR(a, 12.3015, 1e-9);
  appkit::GET_ANG_S1(&w, 0, 0, &a, &st);
  // Key 5 counts as an entered zero here: status 0 and the angle cleared. Key 7 further down
  // returns its own status and leaves the 45 alone.
  EXPECT_EQ(st, 0);
  EXPECT_EQ(a, 0.0);
  a = 45.0;
  appkit::GET_ANG_S2(&w, 0, 0, &a, &st);
  EXPECT_EQ(st, 7);
  EXPECT_EQ(a, 45.0);
}

TEST_F(ConsoleTest, LengthPromptShowsWhatResults) {
  CCB w{};
  OPN_WND(&w, 1, 20, 7);
  qor::con::use_script("type 3.25\nkey 7\nkey 5\n");
  double len = 0;
  int32_t st = 0;
  appkit::GET_LNG_SP(&w, 0, 0, &len, &st);
  EXPECT_EQ(len, 3.25);
  appkit::GET_LNG_SP(&w, 0, 0, &len, &st);
  EXPECT_EQ(st, 7);
  EXPECT_EQ(len, 3.25);
  // After key 7 the line shows the length that was kept, right-aligned in eight cells with three
  // decimals.
  EXPECT_NE(qor::con::window_line(1, 0).find("   3.250"), std::string::npos);
  appkit::GET_LNG_SP(&w, 0, 0, &len, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(len, 0.0);
}

// Keyed fields on a played console and the pick correction: shift picks,
// the axis swap, choice boxes, value lists, the measured length, the undo
// step, refused values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/framework.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "roadcmn/console.h"
#include "roadcmn/fields.h"
#include "roadcmn/pick_fix.h"
#include "y4conlib/console.h"
#include "y4dbcal/call_log.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

namespace {

// Each test plays a script, calls the field functions, which use up its lines in order, and looks
// at the returned key and value. The drawing is open throughout because the pick correction reads
// its modes and the step undo works on it.
class Fields : public ::testing::Test {
 protected:
  void SetUp() override {
    qor::con::reset();
    road::reset_console_kit();
    ASSERT_EQ(DB_OPEN_LONG(DBCB, "B:\\FIELDS.DRW"), 0);
  }
  void TearDown() override {
    y4dbcal::call_log_off();
    road::DSP_CLOSE();
    DB_CLOSE(DBCB);
    qor::con::reset();
  }
  // The script is loaded before the window opens, and the window stays open until TearDown closes
  // it.
  static void play(const std::string& script) {
    qor::con::use_script(script);
    road::DSP_OPEN(40, 6);
  }
  static std::string log() {
    std::string all;
    for (const auto& l : qor::con::call_log()) all += l + "\n";
    return all;
  }
  qortest::TempWorkspace ws_;
};

// A picked point and the point expected after the correction.
struct ShiftCase {
  double x, y, want_x, want_y;
};

}  // namespace

TEST_F(Fields, ShiftPicksFollowTheNearerAxis) {
  play("");
  road::RABRGCMN().base_set = true;
  road::RABRGCMN().base_x = 10;
  road::RABRGCMN().base_y = 10;
  // With the base at (10, 10), the pick (13, 11) is 3 away in x and 1 in y, so y falls back to 10.
  // For (11, 13) it is x that falls back. At (12, 12) the distances are equal and x gives way,
  // leaving (10, 12).
  for (const ShiftCase& c : {ShiftCase{13, 11, 13, 10}, {11, 13, 10, 13}, {12, 12, 10, 12}}) {
    // 951 is the code of a shift pick; the correction hands it back as the plain pick 6.
    int32_t key = 951;
    double x = c.x, y = c.y, aux = 0.5;
    road::P_CRD_HOSEI(key, x, y, aux);
    EXPECT_EQ(key, 6);
    EXPECT_EQ(x, c.want_x) << c.x << "," << c.y;
    EXPECT_EQ(y, c.want_y) << c.x << "," << c.y;
    EXPECT_EQ(road::OSCRTCMN().pick_x, c.want_x);
    EXPECT_EQ(road::OSCRTCMN().raw_pick_y, c.want_y);
  }
  // Without a base point there is no axis to follow, so the coordinates stay as picked.
  road::RABRGCMN().base_set = false;
  int32_t key = 951;
  double x = 13, y = 11, aux = 0;
  road::P_CRD_HOSEI(key, x, y, aux);
  EXPECT_EQ(x, 13);
  EXPECT_EQ(y, 11);
  key = 5;  // not a pick: untouched
  x = 1, y = 2;
  road::P_CRD_HOSEI(key, x, y, aux);
  EXPECT_EQ(key, 5);
  // Still 13 from the pick before: a key that is no pick leaves the shared pick alone as well.
  EXPECT_EQ(road::OSCRTCMN().pick_x, 13);
}

TEST_F(Fields, AxisSwapAndGrid) {
  play("grid 5\npcur 3\n");
  const int16_t swap = 1;
  PUT_MODE_INF(DBCB, 128, &swap, 2);
  int32_t key = 6;
  double x = 3, y = 8, aux = 0;
  road::P_CRD_HOSEI(key, x, y, aux);
  // The caller gets the axes swapped, while the shared pick below keeps 3 and 8 in their first
  // order.
  EXPECT_EQ(x, 8);
  EXPECT_EQ(y, 3);
  EXPECT_EQ(road::OSCRTCMN().pick_x, 3);
  EXPECT_EQ(road::OSCRTCMN().pick_y, 8);
}

TEST_F(Fields, ChoiceBoxCycles) {
  play("");
  // Code -31102 reaches box 2, as -31100 - (-31102) = 2. By the same sum -31099 gives -1 and
  // -31110 gives 10, and both leave this box unchanged.
  road::ChoiceBox& b = road::OSCRTCMN().hit3_table.boxes[2];
  b.active = true;
  b.count = 3;
  // The choice counts from 1, so the text shown is texts[current - 1]. Four changes from 1 give 2,
  // 3, 1, 2, wrapping after count.
  b.current = 1;
  b.row = 1;
  b.first_column = 4;
  for (int i = 0; i < 3; ++i) qor::pstr_set(b.texts[i], std::string("T") + char('1' + i), 26);
  std::vector<int> shown;
  for (int i = 0; i < 4; ++i) {
    road::HIT3_CHANGE(-31102);
    shown.push_back(b.current);
  }
  EXPECT_EQ(shown, (std::vector<int>{2, 3, 1, 2}));
  EXPECT_NE(log().find("DSP_STRING #1 2 \"T3\""), std::string::npos) << log();
  road::HIT3_CHANGE(-31099);
  road::HIT3_CHANGE(-31110);
  EXPECT_EQ(b.current, 2);
}

TEST_F(Fields, MeasuredLengthTakenOnce) {
  play("type 3.25\n");
  // The measured-length slot is 9 bytes: a flag, then a double starting at byte 1.
  uint8_t slot[9] = {1};
  qor::st_f64(slot + 1, 12.5);
  SYS_MEM_PUT(0xFC10, slot, 9);
  double v = -1;
  int32_t key = -1;
  road::KEYREAL(0, 5, 4, 3, v, key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(v, 12.5);
  SYS_MEM_GET(0xFC10, slot, 9);
  // Taking the length clears just the flag and leaves the number in place. The flag alone stops
  // the next KEYREAL from using 12.5 again, so that call goes to the script and gets 3.25.
  EXPECT_EQ(slot[0], 0);
  EXPECT_EQ(qor::ld_f64(slot + 1), 12.5);
  EXPECT_EQ(log().find("GET_REAL"), std::string::npos);
  road::KEYREAL(0, 5, 4, 3, v, key);
  EXPECT_EQ(v, 3.25);
}

TEST_F(Fields, StepUndoAndOtherKeysLeaveTheValue) {
  play("popup 1\nkey 8\n");
  y4dbcal::call_log_on();
  double v = 7.0;
  int32_t key = 0;
  road::KEYREAL(0, 5, 4, 3, v, key);
  // The popup's step undo runs one DB_STEP_RECOVER and returns as key 31. Since v keeps its 7.0, a
  // caller has to look at the key before using the value.
  EXPECT_EQ(key, 31);
  EXPECT_EQ(v, 7.0);
  EXPECT_EQ(y4dbcal::call_count("DB_STEP_RECOVER"), 1);
  road::KEYDMS(1, 5, 0, v, key);
  EXPECT_EQ(key, 8);
  EXPECT_EQ(v, 7.0);
}

TEST_F(Fields, IntegersTextsAndValueLists) {
  // 40000 exceeds 32767, the largest int16_t, so KEYINTG sounds the buzzer and asks again within
  // the same call, taking 12.
  play("type 40000\ntype 12\ntype \"\" -31201\ntype 0123456789ABC\n");
  int16_t value = 0, key = -1;
  road::KEYINTG(2, 5, 6, value, key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(value, 12);
  EXPECT_NE(log().find("BUZZER #1"), std::string::npos);

  road::ValueList& list = road::OSCRTCMN().hit4_table.lists[0];
  list.active = true;
  list.count = 2;
  list.entries[0].value = 100;
  list.entries[1].value = 200;
  road::KEYINTG(2, 5, 6, value, key);
  EXPECT_EQ(key, 0);
  // Code -31201 picks entry 1 of the list, so its value 200 is returned with key 0, as if it had
  // been typed.
  EXPECT_EQ(value, 200);

  qor::PStr text;
  int32_t k = -1;
  road::KEYSTRG(3, 5, 10, text.raw(), k);
  EXPECT_EQ(k, 0);
  // Thirteen characters were typed into a field of 10, so the text must come back no longer than
  // 10 bytes.
  EXPECT_LE(qor::pstr_view(text.raw()).size(), 10u);
  EXPECT_EQ(qor::pstr_view(text.raw()).substr(0, 3), "012");
}

TEST_F(Fields, EnterWithoutTypingKeepsTheShownValue) {
  // The three plain Enter keys serve the real, integer and text fields in turn; the last two lines
  // serve the second text and the second real.
  play("key 0\nkey 0\nkey 0\ntype \"\"\ntype 5.5 7\n");
  double v = 7.25;
  int32_t key = -1;
  road::KEYREAL(0, 5, 4, 3, v, key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(v, 7.25);
  int16_t i = 42, k16 = -1;
  road::KEYINTG(2, 5, 6, i, k16);
  EXPECT_EQ(k16, 0);
  EXPECT_EQ(i, 42);
  qor::PStr text("NO.3");
  road::KEYSTRG(3, 5, 10, text.raw(), key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(qor::pstr_view(text.raw()), "NO.3");
  // A text typed empty is taken; a value typed with another key is not.
  road::KEYSTRG(3, 5, 10, text.raw(), key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(qor::pstr_view(text.raw()), "");
  road::KEYREAL(0, 5, 4, 3, v, key);
  EXPECT_EQ(key, 7);
  EXPECT_EQ(v, 7.25);
}

TEST_F(Fields, CodeFieldPicks) {
  play("shiftpick 13 11\n");
  road::RABRGCMN().base_set = true;
  road::RABRGCMN().base_x = 10;
  road::RABRGCMN().base_y = 10;
  int32_t key = 0;
  // KEYCODE passes a shift pick through the same correction: (13, 11) with the base at (10, 10)
  // becomes (13, 10) and the key is 6.
  road::KEYCODE(0, 0, key);
  EXPECT_EQ(key, 6);
  EXPECT_EQ(road::OSCRTCMN().pick_x, 13);
  EXPECT_EQ(road::OSCRTCMN().pick_y, 10);
}

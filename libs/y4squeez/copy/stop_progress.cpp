// The stop question and the progress window of the copy engine.
#include <algorithm>
#include <string>

#include "qcore/text.h"
#include "taskwin/taskwin.h"
#include "y4conlib/y4conlib.h"
#include "y4nubexd/y4nubexd.h"
#include "y4squeez/prm_cpy.h"

namespace {

// The function object is built at the first call, so it exists however early a caller sets it.
// While it is empty, TEISHI_ASK uses the console question.
std::function<bool()>& stop_question() {
  static std::function<bool()> f;
  return f;
}

// The question window: "1" stops, "2" (also the end keys) goes on; the
// two choices are hit boxes that type their digit.
bool ask_console() {
  static const char kColours[] = "6666666666666666666666666666112111155551115555";
  static const char kQuestion[] = "コンバート処理を中断しますか [2] 1:中断 2:続行";
  CCB ccb{};
  CON_OPEN(&ccb, 46, 1);
  CON_LOCATE(&ccb, 0, 0);
  SET_CON_COLOR(&ccb, int32_t(sizeof kColours - 1), kColours);
  CON_LOCATE(&ccb, 0, 0);
  DSP_STRING(&ccb, int32_t(sizeof kQuestion - 1), kQuestion);
  int16_t boxes = 0;
  GET_HITBOX_ID(&ccb, &boxes);
  const uint8_t one[] = {1, '1'}, two[] = {1, '2'};
  // The columns follow the question text, counting two for a full-width character: choice 1 covers
  // 33 to 38 and choice 2 covers 40 to 45. A change of wording has to move these boxes and the
  // input column 30, which lies between the brackets.
  SET_HIT_LIST(&ccb, boxes, 0, 33, 0, 38, one, 0);
  SET_HIT_LIST(&ccb, boxes, 0, 40, 0, 45, two, 0);
  HIT_BOX_AWAKE(&ccb, boxes);
  int32_t answer = 2;
  for (;;) {
    int32_t value = 0;
    CON_LOCATE(&ccb, 0, 30);
    GET_INT(&ccb, &value, 1);
    const int32_t rtn = CON_RTN(&ccb);
    if (rtn == 0) {
      if (value == 1 || value == 2) {
        answer = value;
        break;
      }
      // A number other than 1 or 2 sounds the buzzer and the input is read again.
      BUZZER(&ccb);
    } else if (rtn == 1 || rtn == 7 || rtn == 8) {
      answer = 2;
      break;
    }
  }
  HIT_BOX_KILL(&ccb, boxes);
  CON_CLOSE(&ccb);
  return answer == 1;
}

// The progress window: the title on row 0, a bar of twenty cells on row 1
// (a cell for every five per cent), the figure on row 2.
struct Progress {
  bool open = false;
  CCB ccb{};
  int32_t width = 0, left = 0, percent_column = 0;
  // What the window shows now; show() compares against these to skip needless drawing.
  int32_t cells = 0, shown = 0;
};
Progress& progress() {
  static Progress p;
  return p;
}

// The percentage sets the bar and the value sets the figure, each redrawn only on a change. 47 per
// cent gives 9 cells, and percentages outside 0 to 100 are clamped first.
void show(Progress& p, int32_t percent, int32_t value) {
  const int32_t cells = std::clamp(percent, 0, 100) / 5;
  bool changed = false;
  if (cells != p.cells) {
    if (cells > 0) CON_BACK_COLOR(&p.ccb, 1, p.left, 1, p.left + cells - 1, 5);
    p.cells = cells;
    changed = true;
  }
  if (value != p.shown) {
    // Three digits end on the column of the first "0", so the "%" after it stays: with
    // percent_column 10 they fill 8 to 10.
    CON_LOCATE(&p.ccb, 2, p.percent_column - 2);
    DSP_INT(&p.ccb, value, 3);
    p.shown = value;
    changed = true;
  }
  if (changed) CON_BUF_FLASH(&p.ccb);
}

}  // namespace

namespace squeez {
void set_stop_question(std::function<bool()> ask) { stop_question() = std::move(ask); }
}  // namespace squeez

extern "C" {

void TEISHI() { SFLGRST(8); }

void TEISHI_NOP() {}

bool TEISHI_ASK() {
  // An installed question is asked at every call, without a look at the stop flag.
  if (auto& ask = stop_question()) return ask();
  if ((SFLGTEST() & 0x0F) < 8) return false;
  CANCEL_FORBIT();
  bool stop = ask_console();
  CANCEL_ALLOW();
  // Cleared after either answer, so a request that was declined does not bring the question up
  // again at the next call.
  SFLGRST(8);
  return stop;
}

void MESSAGE_OPEN(const uint8_t* caption255) {
  Progress& p = progress();
  const int32_t len = caption255[0];
  // At least the twenty cells of the bar, rounded up to even: a caption of 23 bytes gives width
  // 24, left 2 and percent_column 12.
  const int32_t w = (std::max(len, 20) + 1) / 2 * 2;
  if (!p.open) {
    int32_t lines = 0, columns = 0;
    GETMAINWINDOWLINECOLM(&lines, &columns);
    ConModeRec rec{};
    rec.base1 = int16_t((lines - 2) / 2 - 1);
    rec.base2 = int16_t((columns - w - 2) / 2);
    rec.columns = int16_t(w);
    rec.lines = 3;
    CON_OPEN_MODE_SET(&p.ccb, &rec);
    CON_COLOR(&p.ccb, 4);
  } else {
    // The old bar is filled while left and percent_column still describe the old layout, so this
    // must come before they are set below.
    show(p, 100, 100);
    CHG_WINDSIZE(&p.ccb, w, 3);
  }
  p.width = w;
  p.left = (w - 20) / 2;
  p.percent_column = p.left + 10;
  const std::string blanks(size_t(w), ' '), fours(size_t(w), '4');
  for (int32_t row = 0; row < 3; ++row) {
    CON_LOCATE(&p.ccb, row, 0);
    SET_CON_COLOR(&p.ccb, w, fours.data());
    CON_LOCATE(&p.ccb, row, 0);
    DSP_STRING(&p.ccb, w, blanks.data());
  }
  CON_ATTR_COLOR(&p.ccb, 1, 0, 1, w - 1, 2);
  CON_BACK_COLOR(&p.ccb, 1, 0, 1, w - 1, 0);
  // The bar's colours go on after those of the whole row, which would otherwise cover them.
  CON_ATTR_COLOR(&p.ccb, 1, p.left, 1, p.left + 19, 2);
  CON_BACK_COLOR(&p.ccb, 1, p.left, 1, p.left + 19, 7);
  CON_LOCATE(&p.ccb, 0, (w - len) / 2);
  DSP_STRING(&p.ccb, len, caption255 + 1);
  CON_LOCATE(&p.ccb, 2, p.percent_column);
  DSP_STRING(&p.ccb, 2, "0%");
  CON_BUF_FLASH(&p.ccb);
  // These must match the empty bar and "0%" just drawn, or show() would skip a change that equals
  // the previous run's last state.
  p.cells = 0;
  p.shown = 0;
  p.open = true;
}

void MESSAGE(int32_t percent, int32_t value) {
  Progress& p = progress();
  if (p.open) show(p, percent, value);
}

void MESSAGE_CLOSE() {
  Progress& p = progress();
  if (!p.open) return;
  show(p, 100, 100);
  CON_CLOSE(&p.ccb);
  // Resetting the whole record also clears open, so later MESSAGE calls do nothing until
  // MESSAGE_OPEN makes a new window.
  p = Progress{};
}

void TRIM_LEADBYTE(uint8_t* text255) {
  // A lead byte without its second byte is one that starts a character at
  // the end of the text.
  size_t n = text255[0];
  for (;;) {
    // Each scan starts at the front because a second byte can have the value of a lead byte: 0x83
    // 0x83 is one whole character and stays, while 0x41 0x83 loses its last byte. An empty text
    // passes through unchanged.
    size_t i = 0;
    bool dangling = false;
    while (i < n) {
      if (qor::is_lead(text255[1 + i], qor::LeadSet::Cp932)) {
        if (i + 1 >= n) { dangling = true; break; }
        i += 2;
      } else {
        ++i;
      }
    }
    if (!dangling) break;
    --n;
  }
  text255[0] = uint8_t(n);
}

}  // extern "C"

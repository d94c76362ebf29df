// DRWEXPRT, the drawing write-out command: the main loop over the list of
// the cabinet's drawings.
#include "drwexprt.h"

#include "consub.h"
#include "delscr.h"
#include "display.h"
#include "memo.h"
#include "names.h"
#include "taskwin/taskwin.h"
#include "y4cfrmsv/y4cfrmsv.h"
#include "y4nubexd/y4nubexd.h"

namespace drwexprt {
namespace {

// The state of the main loop.
struct MainState {
  int32_t total = 0;
  // Number of the table entry shown in list row 1, counted from 1. A row turns into an entry as
  // row + top - 1, so row 3 with top at 10 is entry 12.
  int32_t top = 1;
  // Selects how the loop reads input: 1 goes through GET_COUNT_FUNCTION, which can also return a
  // typed number, and 2 through FUNCTION_SCAN. act() keeps it within 1 and 2.
  int32_t input_mode = 2;
  bool range = false;
  // 0 means "not picked yet" for both ends, which works because entries count from 1.
  int32_t range_first = 0;
  int32_t range_second = 0;
  bool raster_copy = false;
  bool cvt_8m = false;
  bool exit = false;
};

void error(const char* text) { drwexprt::DISP_ERROR(qor::PStr(text).raw()); }

// The two lines travel as one string with a zero byte between them; it is appended as a character,
// so the string's length covers both parts.
void explain(const std::string& first, const std::string& second) {
  std::string text = first;
  text += '\0';
  text += second;
  ERRWND2(qor::PStr(text).raw());
}

std::string folder_text() {
  return std::string(1, destination().drive) + ":\\" + destination().folder;
}

// Redraws the whole window from the state. The 8M box is left out on the first display and drawn
// again when execute() reopens the window.
void show_all(const MainState& s, bool with_8m) {
  DISP_COUNT(s.top, s.total);
  DISP_SELECT_LIST(s.total, s.top);
  DISP_BINDER(folder_text());
  DISP_REST_UNIT();
  DISP_IMG_CHK(true, s.raster_copy);
  if (with_8m) DSP_CHK_8M(s.cvt_8m);
}

bool entry_shown(const MainState& s, int32_t entry) { return entry >= 1 && entry <= s.total; }

// The name window for the entry of list row `row`; marks the entry when a
// name was stored.
void name_input(const MainState& s, int32_t row) {
  int32_t entry = row + s.top - 1;
  if (!entry_shown(s, entry)) return;
  WIND_MOVE_SET(entry, row);
  int32_t answer = 1;
  // The answer starts at 1, so the entry is marked only when the name window sets it to 0.
  FNAM_AND_BIKOU_SET2(entry, &answer);
  WIND_MOVE_CLR(entry, row);
  if (answer == 0) {
    CHECK_ON(entry);
    CHECK_DISP(row, true);
  }
}

bool has_name(int32_t entry) {
  std::string name;
  REP_DST_FNAME(entry, &name);
  return !name.empty();
}

// A pick either supplies one end of a range or toggles a single entry. Toggling on needs a
// destination name, so an entry without one goes to the name window first, and that window decides
// the mark.
void row_pick(MainState& s, int32_t row) {
  int32_t entry = row + s.top - 1;
  if (s.range) {
    if (s.range_first == 0) {
      s.range_first = entry;
      DISP_SIJI_MSG(2);
    } else {
      s.range_second = entry;
      DISP_SIJI_MSG(0);
    }
    // After the first pick the second end is still 0, so range mode stays on and waits for another
    // row.
    if (s.range_first != 0 && s.range_second != 0) {
      // The ends may come in either order: picks 12 and then 5 mark entries 5 to 12. Entries
      // without a name are passed over, and so are numbers outside the table, for which
      // REP_DST_FNAME gives an empty name.
      int32_t from = std::min(s.range_first, s.range_second);
      int32_t to = std::max(s.range_first, s.range_second);
      for (int32_t i = from; i <= to; ++i) {
        if (has_name(i)) CHECK_ON(i);
      }
      s.range = false;
      s.range_first = s.range_second = 0;
      DISP_SELECT_LIST(s.total, s.top);
    }
    return;
  }
  if (!entry_shown(s, entry)) return;
  if (CHECKKING(entry)) {
    CHECK_OFF(entry);
  } else if (has_name(entry)) {
    CHECK_ON(entry);
  } else {
    name_input(s, row);
  }
  // The mark is read back instead of assumed, since name_input() may have left the entry unmarked.
  CHECK_DISP(row, CHECKKING(entry));
}

// Both checks of the destination before it is written to; false after the
// error was shown.
bool destination_usable() {
  if (!DEVREADY(destination().drive)) {
    error("ドライブの準備ができていません");
    return false;
  }
  if (!CHK_PROTECT(destination().drive)) {
    error("ドライブがプロテクトされています");
    return false;
  }
  return true;
}

// Called with exit already set by act(). With nothing marked it stays set, so the command ends
// with result 1; otherwise the outcome of the conversion decides.
void execute(MainState& s, int32_t* result) {
  if (!CHECKKING_ARI()) {
    *result = 1;
    return;
  }
  // Takes back the exit, so that a destination that fails its checks returns the user to the list
  // with the marks intact.
  s.exit = false;
  if (!destination_usable()) return;
  WORK_WINDOW_CLOSE();
  Vok_TO_CAD_CONVERT(s.raster_copy, s.cvt_8m, result);
  // A nonzero result keeps the command running: the window closed for the conversion is opened
  // again and drawn from the first entry.
  if (*result != 0) {
    WORK_WINDOW_OPEN("製図データ　書き出し");
    s.top = 1;
    show_all(s, true);
  }
  s.exit = *result == 0;
}

void act(MainState& s, int32_t code, int32_t number, int32_t* result) {
  switch (code) {
    case 0:
      // Entering the number already at the top leaves number input; another number scrolls the
      // list to that entry.
      if (number == s.top) s.input_mode = 2; else s.top = number;
      break;
    case 1: s.input_mode = std::max(1, s.input_mode - 1); break;
    case 3: s.input_mode = std::min(2, s.input_mode + 1); break;
    case 5: case 8: s.exit = true; break;
    case 7: s.exit = true; break;
    // Paging moves by 9 and stops at the ends: from top 5 back to 1, and from 15 of 20 forward to
    // 20.
    case 10: if (s.top > 1) s.top = std::max(1, s.top - 9); break;
    case 11: if (s.top < s.total) s.top = std::min(s.total, s.top + 9); break;
    case -101:
      POP_OFF();
      for (int32_t i = 1; i <= s.total; ++i) {
        if (has_name(i)) CHECK_ON(i);
      }
      DISP_SELECT_LIST(s.total, s.top);
      break;
    case -103: {
      // Local copies are enough here, because BINDER_SELECT stores an accepted choice in
      // destination() itself.
      char drive = destination().drive;
      std::string folder = destination().folder;
      if (BINDER_SELECT(&drive, &folder)) DISP_IMG_CHK(true, s.raster_copy);
      break;
    }
    case -104: s.input_mode = 1; break;
    case -105:
      POP_OFF();
      s.range_first = s.range_second = 0;
      DISP_SIJI_MSG(1);
      s.range = true;
      break;
    case -106:
      if (destination_usable()) {
        int32_t answer = -1;
        DST_FILE_DEL(destination().drive, qor::PStr(destination().folder).raw(), &answer);
        if (answer == 0) DISP_REST_UNIT();
      }
      break;
    case -107: if (s.top > 1) --s.top; break;
    case -108: if (s.top < s.total) ++s.top; break;
    case -109: s.input_mode = 2; break;
    case -110:
      POP_OFF();
      for (int32_t i = 1; i <= s.total; ++i) CHECK_OFF(i);
      DISP_SELECT_LIST(s.total, s.top);
      break;
    case -111:
      s.cvt_8m = !s.cvt_8m;
      DSP_CHK_8M(s.cvt_8m);
      break;
    case -112: explain("16M拡張された図面でサイズが8M以内", "なら8Mに変換して書き出します"); break;
    case -113:
      s.raster_copy = !s.raster_copy;
      DISP_IMG_CHK(true, s.raster_copy);
      break;
    case -114:
      explain("図面に配置されたﾗｽﾀｰも書き出し先に登録します", "(書き出し先がＦＤを除く外部ﾒﾃﾞｨｱの場合のみ)");
      break;
    default:
      // Codes -1 to -10 pick list rows 1 to 10, and -11 to -20 open the name window for the same
      // rows: -13 gives row 3.
      if (code <= -1 && code >= -10) {
        row_pick(s, -code);
      } else if (code <= -11 && code >= -20) {
        name_input(s, -code - 10);
      }
      break;
  }
  if (code == 5 || code == 8) execute(s, result);
}

}  // namespace

Destination& destination() {
  static Destination d;
  return d;
}

void DISP_REST_UNIT() {
  char drive = destination().drive;
  DISP_UNIT(DEVREADY(drive) ? DEV_USE_REST_UNIT(drive) : 0);
}

// The selection works on a copy of the folder text, and destination() is changed only after it is
// accepted.
bool BINDER_SELECT(char* drive, std::string* folder) {
  qor::PStr chosen(*folder);
  if (!CFRM_SEL(1, 204, drive, chosen.raw())) return false;
  *folder = chosen.str();
  destination().drive = *drive;
  destination().folder = *folder;
  DISP_BINDER(folder_text());
  DISP_REST_UNIT();
  return true;
}

// MEM_INIT must come before MAKE_MEM_TBL, because MEM_ADD refuses entries while no table exists.
// The loop then reads one code at a time and lets act() change the state until exit is set.
void MAIN_CTL(int32_t* result) {
  *result = 0;
  std::string frame;
  GET_CUR_FRAME(&frame);
  MainState s;
  MEM_INIT();
  MAKE_MEM_TBL(&s.total);
  WORK_WINDOW_OPEN("製図データ  書き出し");
  s.top = 1;
  show_all(s, false);
  int32_t code = 0;
  while (!s.exit) {
    const int32_t old_top = s.top;
    // Preset to the current top, the value act() compares the number with for code 0.
    int32_t number = s.top;
    if (s.input_mode == 1) {
      GET_COUNT_FUNCTION(&code, &number, s.total);
    } else {
      FUNCTION_SCAN(&code);
    }
    act(s, code, number, result);
    // A successful write-out has closed the window, so the list is redrawn only while it is open.
    if (s.top != old_top && work_window_is_open()) {
      DISP_COUNT(s.top, s.total);
      DISP_SELECT_LIST(s.total, s.top);
    }
  }
  WORK_WINDOW_CLOSE();
  MEM_FINI();
  if (code == 7) *result = 1;
}

}  // namespace drwexprt

// The check memory is set up before MAIN_CTL, whose table build begins by clearing it. CANCELAF
// takes both set-ups down in reverse order.
extern "C" void COMMAND(void) {
  CFRM_INIT();
  drwexprt::CHKMEM_INIT();
  int32_t result = 0;
  drwexprt::MAIN_CTL(&result);
}

extern "C" void CANCELAF(void) {
  drwexprt::CHKMEM_FINI();
  CFRM_TERM();
}

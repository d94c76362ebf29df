// The deletion screen: a window of 40 columns and 12 rows listing five
// files at a time with their delete marks.
#include "delsrv.h"

#include <algorithm>
#include <string>

#include "consub.h"
#include "delscr.h"
#include "fnmsrv.h"
#include "qcore/text.h"
#include "taskwin/taskwin.h"
#include "y4nubexd/y4nubexd.h"

namespace drwexprt::del {

namespace {

constexpr int32_t kRows = 5;      // list rows 2 to 6
constexpr int32_t kMsgRow = 11;   // messages behind "確認："
constexpr int32_t kMsgColumn = 7;

#define RULE "\xF0\xD7"
#define CHECKED "\xF3\xA0"

const char* const kText[] = {
    "                                    Unit",
    RULE RULE RULE RULE RULE RULE RULE RULE RULE "▲" RULE RULE RULE RULE " [   ]/   " "\xF0\x40",
    "                                      \xF2\x4B",
    "                                      \xF2\x4B",
    "                                      \xF2\x4B",
    "                                      \xF2\x4B",
    "                                      \xF2\x4B",
    RULE RULE RULE RULE RULE RULE RULE RULE RULE "▼" RULE RULE RULE RULE RULE RULE RULE RULE RULE "\xF0\x41",
    "一度、削除したファイルを                ",
    "              復旧することは、できません",
    RULE RULE RULE RULE RULE RULE RULE RULE RULE RULE RULE RULE RULE RULE RULE RULE RULE RULE RULE RULE,
    "確認：",
};

const char* const kColours[] = {
    "1111111113333333311111111111133333331111", "4444444444444444444444444444413331133344",
    "4411111111111111111111113313313313333344", "4411111111111111111111113313313313333344",
    "4411111111111111111111113313313313333344", "4411111111111111111111113313313313333344",
    "4411111111111111111111113313313313333344", "4444444444444444444444444444444444444444",
    "6666666666666666666666666666666666666666", "6666666666666666666666666666666666666666",
    "4444444444444444444444444444444444444444", "1111114444444444444444444444444444444444",
};

struct Screen {
  CCB ccb{};
  int16_t group = 0;
  int32_t top = 1;
  char drive = '*';
};

qor::PStr P(std::string_view s) { return qor::PStr(s); }

// A hit box from `column` to `column + width - 1`.
void SET_HIT_FUNC_ORLEV(Screen& s, int32_t row, int32_t column, int32_t width, int32_t code) {
  const uint8_t empty[1] = {0};
  SET_HIT_LIST(&s.ccb, s.group, row, column, row, column + width - 1, empty, code);
}

void DSP_MSG(Screen& s, std::string_view text) {
  uint8_t t[81] = {};
  qor::pstr_set(t, text, 80);
  STFORMAT(t, 32);
  OMSG_ATTR(&s.ccb, kMsgRow, kMsgColumn, t, 1);
}

void DSP_UNIT(Screen& s) { OUNT(&s.ccb, 0, 30, DEVREADY(s.drive) ? DEV_USE_REST_UNIT(s.drive) : 0); }

std::string list_row(int32_t index) {
  bool mark = false;
  std::string name, date;
  int32_t size = 0;
  fnm::DSP_INF_REP(index, mark, name, date, size);
  char sz[16];
  std::snprintf(sz, sizeof sz, "%5d", static_cast<int>(size));
  std::string row = std::string(mark ? CHECKED : "□") + " " + name + " " + date + " " + sz;
  row.resize(qor::safe_cut(row, std::min<size_t>(38, row.size())));
  row.resize(38, ' ');
  return row;
}

// Counter, five rows and their mark boxes.
void DEL_FILE_LIST(Screen& s) {
  const int32_t count = fnm::DSP_INF_CNT();
  DISP_INTEGER(&s.ccb, 1, 30, 3, s.top);
  DISP_INTEGER(&s.ccb, 1, 35, 3, count);
  HIT_BOX_CLEAR(&s.ccb, s.group);
  SET_HIT_FUNC_ORLEV(s, 1, 0, 28, 10);
  SET_HIT_FUNC_ORLEV(s, 1, 30, 3, 16);
  SET_HIT_FUNC_ORLEV(s, 1, 38, 2, 12);
  SET_HIT_FUNC_ORLEV(s, 7, 0, 38, 11);
  SET_HIT_FUNC_ORLEV(s, 7, 38, 2, 13);
  for (int32_t i = 1; i <= kRows; ++i) {
    const int32_t index = s.top + i - 1;
    const std::string row = index <= count ? list_row(index) : std::string(38, ' ');
    DISP_STR(&s.ccb, 1 + i, 0, P(row).raw());
    if (index <= count) SET_HIT_FUNC_ORLEV(s, 1 + i, 0, 2, -(1000 + i));
  }
}

void DEL_GAMEN_ON(Screen& s) {
  OCON_OPEN(&s.ccb, 12, 40, P("書き出し先ファイル削除").raw());
  SET_POP(&s.ccb, P(" 全てのファイルに" CHECKED " ").raw(), -601);
  SET_POP(&s.ccb, P(" 全 " CHECKED " マーククリア ").raw(), -602);
  SET_POP(&s.ccb, P(" 画面内の行範囲で" CHECKED " ").raw(), -603);
  AP_COLOR_START();
  for (const char* c : kColours) AP_COLOR_SET(P(c).raw());
  AP_COLOR_END(&s.ccb, 0);
  AP_DISP_START();
  for (const char* t : kText) AP_DISP_SET(P(t).raw());
  AP_DISP_END(&s.ccb, 0);
  GET_HITBOX_ID(&s.ccb, &s.group);
  HIT_BOX_AWAKE(&s.ccb, s.group);
  DSP_UNIT(s);
  s.top = 1;
  DEL_FILE_LIST(s);
}

void DEL_GAMEN_OFF(Screen& s) {
  HIT_BOX_ALLKILL(&s.ccb);
  OCON_CLOSE(&s.ccb);
}

int32_t clamp_top(int32_t top) { return std::clamp(top, 1, std::max(1, fnm::DSP_INF_CNT())); }

// The scroll codes of the screen; true when the code was one.
bool scroll(Screen& s, int32_t code) {
  int32_t top = s.top;
  switch (code) {
    case 10: top -= 1; break;
    case 11: top += 1; break;
    case 12: top -= kRows; break;
    case 13: top += kRows; break;
    case 16: {
      int32_t n = s.top, c = 0;
      drwexprt::GET_HALF_INT(&s.ccb, 1, 30, 3, &n, &c);
      if (c == 0 && n >= 1 && n <= fnm::DSP_INF_CNT()) top = n;
      break;
    }
    default: return false;
  }
  s.top = clamp_top(top);
  DEL_FILE_LIST(s);
  return true;
}

// Waits for a row pick: true and its entry; false on a code that ends the
// screen.
bool ONLY_HIT(Screen& s, int32_t& index) {
  for (;;) {
    int32_t code = 0;
    IFUN(&s.ccb, kMsgRow, 6, &code);
    if (scroll(s, code)) continue;
    if (code <= -1001 && code >= -(1000 + kRows)) {
      index = s.top + (-code - 1000) - 1;
      return true;
    }
    if (code == 5 || code == 7 || code == 8) return false;
  }
}

void CHECK_SUB(Screen& s, int32_t row) {
  const int32_t index = s.top + row - 1;
  if (index > fnm::DSP_INF_CNT()) return;
  bool mark = false;
  std::string name, date;
  int32_t size = 0;
  fnm::DSP_INF_REP(index, mark, name, date, size);
  fnm::DEL_FLG_PUT(index, !mark);
  DISP_STR(&s.ccb, 1 + row, 0, P(list_row(index)).raw());
}

}  // namespace

void SELECT_FILEDEL(const std::string& /*drive_name*/, const std::string& /*folder*/, int32_t& result) {
  result = -1;
  if (fnm::DSP_INF_CNT() == 0) return;
  Screen s;
  s.drive = fnm::GET_DRIVE();
  DEL_GAMEN_ON(s);
  for (int32_t code = 0; code != 5 && code != 7 && code != 8;) {
    IFUN(&s.ccb, kMsgRow, 6, &code);
    if (scroll(s, code)) continue;
    if (code == -601 || code == -602) {
      fnm::DEL_FLG_ALL(code == -601);
      POPUP_OFF(&s.ccb);
      DEL_FILE_LIST(s);
    } else if (code == -603) {
      POPUP_OFF(&s.ccb);
      int32_t a = 0, b = 0;
      DSP_MSG(s, "範囲開始位置を指示して下さい");
      if (ONLY_HIT(s, a)) {
        DSP_MSG(s, "範囲終了位置を指示して下さい");
        if (ONLY_HIT(s, b)) {
          for (int32_t i = std::min(a, b); i <= std::max(a, b); ++i) fnm::DEL_FLG_PUT(i, true);
          DEL_FILE_LIST(s);
        }
      }
      DSP_MSG(s, "");
    } else if ((code == 5 || code == 8) && fnm::DEL_FILE_ARI()) {
      code = 0;
      if (!DEVREADY(s.drive)) {
        drwexprt::DISP_ERROR(P("ドライブの準備ができていません").raw());
      } else if (!CHK_PROTECT(s.drive)) {
        drwexprt::DISP_ERROR(P("ドライブがプロテクトされています").raw());
      } else {
        DSP_MSG(s, "ファイルを削除中です");
        const bool all = fnm::SET_FNM_ALLDEL();
        if (fnm::DSP_INF_CNT() > 0) {
          s.top = clamp_top(s.top);
          DEL_FILE_LIST(s);
          DSP_UNIT(s);
        } else {
          code = 8;
        }
        if (!all) drwexprt::DISP_ERROR(P("削除できなかったファイルがあります").raw());
      }
      DSP_MSG(s, "");
    } else if (code <= -1001 && code >= -(1000 + kRows)) {
      CHECK_SUB(s, -code - 1000);
    }
  }
  DEL_GAMEN_OFF(s);
  result = 0;
}

}  // namespace drwexprt::del

// The main window of the write-out: text, colours, fields, hit boxes and
// the pop-up.
#include "consub.h"
#include "display.h"
#include "memo.h"
#include "names.h"
#include "taskwin/taskwin.h"
#include "y4cfrmsv/y4cfrmsv.h"

namespace drwexprt {
namespace {

enum Group { kGeneral = 0, kRows = 1, kNames = 2, kButtons = 3 };

const std::string kUnticked = "□";
const std::string kTicked = "\xF3\xA0";
const std::string kFrame = "\xF0\xD7";
// Shown in the list (in its name columns) when the cabinet's current
// position has no drawing.
const char* const kEmptyHint[3] = {"  図面がありません。", "  図面シート（種類０）を",
                                   "  現在位置に登録してください。"};

struct Screen {
  CCB ccb{};
  bool open = false;
  int16_t groups[4] = {};
  int16_t raster_id = 0;
  bool range = false;
  bool raster_visible = false;
  bool raster_ticked = false;
};
Screen g;

std::string rep(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

void show(int32_t row, int32_t column, const std::string& text) {
  DISP_STR(&g.ccb, row, column, qor::PStr(text).raw());
}

const std::string& glyph(bool ticked) { return ticked ? kTicked : kUnticked; }

std::string blank_row() { return std::string(52, ' '); }

void set_popup() {
  SET_POPUP_MENU(&g.ccb, qor::PStr(" 画面内の行範囲で" + kTicked + " ").raw(), -105);
  SET_POPUP_MENU(&g.ccb, qor::PStr(" 全てのドラフトに" + kTicked + " ").raw(), -101);
  SET_POPUP_MENU(&g.ccb, qor::PStr(" 全 " + kTicked + " マーククリア ").raw(), -110);
}

}  // namespace

CCB* work_console() { return &g.ccb; }
bool work_window_is_open() { return g.open; }

void WORK_WINDOW_OPEN(const std::string& title) {
  g.ccb = CCB{};
  CON_OPEN(&g.ccb, 54, 16);
  DSP_TITLE(&g.ccb, qor::PStr(title).raw());
  GUIDDISP_AND_FUNCSET();
  g.open = true;
}

void WORK_WINDOW_CLOSE() {
  if (!g.open) return;
  HIT_BOX_ALLKILL(&g.ccb);
  CON_CLOSE(&g.ccb);
  g.open = false;
}

void GUIDDISP_AND_FUNCSET() {
  AP_COLOR_START();
  const char* colours[16] = {"444444444444444444444444444444444444444444412221122244"};
  for (int r = 1; r <= 10; ++r) colours[r] = "445555555555555555555555555555555555544122222222222144";
  colours[11] = "444444444444444444444444444444444444444444444444444444";
  colours[12] = "111111111111111111111111111111111111111111111155555555";
  colours[13] = "111111111111111111111111111111111111111111111111115555";
  colours[14] = "133333333333333333333333333333333333311111122222221111";
  colours[15] = "111111222222222222222222441111111114411111111111111111";
  for (const char* c : colours) AP_COLOR_SET(qor::PStr(c).raw());
  AP_COLOR_END(&g.ccb, 0);

  AP_DISP_START();
  std::string rows[16];
  rows[0] = rep(kFrame, 13) + "▲" + rep(kFrame, 7) + " [   ]/   " + "\xF0\x40";
  for (int r = 1; r <= 10; ++r) rows[r] = blank_row() + "\xF2\x4B";
  rows[11] = rep(kFrame, 13) + "▼" + rep(kFrame, 12) + "\xF0\x41";
  rows[12] = "書き出し先" + rep("　", 11) + std::string(14, ' ') + "\xF4\x91\xF4\x92\xF4\x93\xF4\x94";
  rows[13] = "フォルダ" + std::string(42, ' ') + "\xF4\xC8\xF4\xC9";
  rows[14] = ":" + std::string(36, ' ') + "残容量" + std::string(7, ' ') + "Unit";
  rows[15] = "確認：" + std::string(29, ' ') + "□16M拡張を8Mに変換";
  for (const std::string& r : rows) AP_DISP_SET(qor::PStr(r).raw());
  AP_DISP_END(&g.ccb, 0);

  HIT_FUNC_ARRAY_INIT(g.groups, 4, &g.ccb);
  STT_HIT_FUNC_ARRAY();
  SET_HIT_FUNC_ARRAY(&g.ccb, g.groups[kButtons], 12, 46, 8, -106);
  SET_HIT_FUNC_ARRAY(&g.ccb, g.groups[kButtons], 13, 50, 4, -103);
  SET_HIT_FUNC_ARRAY(&g.ccb, g.groups[kGeneral], 0, 44, 3, -104);
  SET_HIT_FUNC_ARRAY(&g.ccb, g.groups[kGeneral], 0, 0, 42, -107);
  SET_HIT_FUNC_ARRAY(&g.ccb, g.groups[kGeneral], 0, 52, 2, 10);
  SET_HIT_FUNC_ARRAY(&g.ccb, g.groups[kGeneral], 11, 0, 52, -108);
  SET_HIT_FUNC_ARRAY(&g.ccb, g.groups[kGeneral], 11, 52, 2, 11);
  SET_HIT_FUNC_ARRAY(&g.ccb, g.groups[kGeneral], 15, 4, 2, -109);
  SET_HIT_FUNC_ARRAY(&g.ccb, g.groups[kGeneral], 15, 35, 2, -111);
  END_HIT_FUNC_ARRAY(&g.ccb);
  set_popup();
  GET_HITBOX_ID(&g.ccb, &g.raster_id);
  HIT_BOX_AWAKE(&g.ccb, g.raster_id);
  drwexprt::SET_HIT_FUNC(&g.ccb, g.raster_id, 15, 24, 2, -113);
  g.range = false;
}

void DISP_SELECT_LIST(int32_t total, int32_t top) {
  HIT_BOX_CLEAR(&g.ccb, g.groups[kRows]);
  HIT_BOX_CLEAR(&g.ccb, g.groups[kNames]);
  STT_HIT_FUNC_ARRAY();
  for (int32_t row = 1; row <= 10; ++row) {
    int32_t index = top + row - 1;
    if (index >= 1 && index <= total) {
      std::string line;
      GET_DSP_INF(index, &line);
      show(row, 0, glyph(CHECKKING(index)) + line);
    } else if (total == 0 && row >= 2 && row <= 4) {
      // An empty cabinet position says what the list would show.
      show(row, 0, fitted(kEmptyHint[row - 2], 52));
    } else {
      show(row, 0, blank_row());
    }
    SET_HIT_FUNC_ARRAY(&g.ccb, g.groups[kRows], row, 0, 37, -row);
    SET_HIT_FUNC_ARRAY(&g.ccb, g.groups[kNames], row, 40, 11, -(row + 10));
  }
  END_HIT_FUNC_ARRAY(&g.ccb);
  if (g.range) HIT_BOX_SLEEP(&g.ccb, g.groups[kNames]);
}

void DISP_COUNT(int32_t top, int32_t total) {
  DISP_INTEGER(&g.ccb, 0, 44, 3, total == 0 ? 0 : top);
  DISP_INTEGER(&g.ccb, 0, 49, 3, total);
}

void CHECK_DISP(int32_t row, bool ticked) { show(row, 0, glyph(ticked)); }

void DISP_BINDER(const std::string& path) {
  qor::PStr shortened;
  CFRM_LASTPATH(qor::PStr(path).raw(), 36, shortened.raw());
  show(14, 1, fitted(shortened.str(), 36));
}

void DISP_UNIT(int32_t units) { OUNT(&g.ccb, 14, 44, units); }

void DISP_IMG_CHK(bool visible, bool ticked) {
  g.raster_visible = visible;
  g.raster_ticked = ticked;
  show(15, 24, visible ? glyph(ticked) + "ﾗｽﾀｰCopy" : std::string(10, ' '));
}

void DSP_CHK_8M(bool ticked) { show(15, 35, glyph(ticked)); }

void WIND_MOVE_SET(int32_t index, int32_t row) {
  std::string line;
  GET_DSP_INF(index, &line);
  CON_ATTR(&g.ccb, 2);
  show(row, 40, line.size() >= 49 ? line.substr(38, 11) : std::string(11, ' '));
  CON_ATTR(&g.ccb, 0);
}

void WIND_MOVE_CLR(int32_t index, int32_t row) {
  std::string line;
  GET_DSP_INF(index, &line);
  show(row, 40, line.size() >= 49 ? line.substr(38, 11) : std::string(11, ' '));
}

void DISP_SIJI_MSG(int32_t kind) {
  const char* texts[3] = {"                 ", "開始位置を指示...", "終了位置を指示..."};
  if (kind < 0 || kind > 2) return;
  CON_ATTR(&g.ccb, 1);
  show(15, 8, texts[kind]);
  CON_ATTR(&g.ccb, 0);
  // The prompt's last cell is the first of the raster box: the box is shown
  // again so that its glyph is never cut in half.
  DISP_IMG_CHK(g.raster_visible, g.raster_ticked);
  if (kind == 0) {
    POP_AWAKE();
    HIT_BOX_AWAKE(&g.ccb, g.groups[kNames]);
    HIT_BOX_AWAKE(&g.ccb, g.groups[kButtons]);
    g.range = false;
  } else if (kind == 1) {
    POP_SLEEP();
    HIT_BOX_SLEEP(&g.ccb, g.groups[kNames]);
    HIT_BOX_SLEEP(&g.ccb, g.groups[kButtons]);
    g.range = true;
  }
}

// Closing the shown menu takes its items down with it in the console; they
// are set again so that the menu answers the next time.
void POP_OFF() {
  POPUP_OFF(&g.ccb);
  POP_AWAKE();
}
void POP_SLEEP() { CLR_POPUP_MENU(&g.ccb); }
void POP_AWAKE() {
  CLR_POPUP_MENU(&g.ccb);
  set_popup();
}

void FUNCTION_SCAN(int32_t* code) { drwexprt::GET_FUN_KIND(&g.ccb, 15, 6, code); }

void GET_COUNT_FUNCTION(int32_t* code, int32_t* line, int32_t total) {
  int32_t value = *line;
  drwexprt::GET_HALF_INT(&g.ccb, 0, 44, 3, &value, code);
  if (*code != 0) return;
  if (value >= 1 && value <= total) {
    *line = value;
  } else {
    BUZZER(&g.ccb);
    *code = 18;
    DISP_INTEGER(&g.ccb, 0, 44, 3, *line);
  }
}

}  // namespace drwexprt

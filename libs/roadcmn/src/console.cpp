// The main console window, nested windows, colours, typed display, the
// popup item and the common areas of the console kit.
#include "roadcmn/console.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "framework/framework.h"
#include "qcore/text.h"
#include "y4dbcal/y4dbcal.h"
#include "y4rabdrg/y4rabdrg.h"

namespace road {
namespace {

constexpr size_t kTextCap = 80;
constexpr size_t kPopupWidth = 20;

CCB g_ccb{};
ConsoleArea g_area;
RubberArea g_rubber;
// Module DSP_INIT: the console was opened by DSP_OPEN.
bool g_console_opened = false;
// Module DSP2OPEN: the records of the windows below the nested ones.
CCB g_slot_a{}, g_slot_b{};

std::string_view text80(const uint8_t* text) {
  if (text == nullptr) return {};
  std::string_view s = qor::pstr_view(text);
  return s.substr(0, qor::safe_cut(s, kTextCap));
}

// Registers the choice boxes and the current value list of the window
// below again after a nested window closed.
void register_again() {
  ConsoleArea& a = g_area;
  a.hit3_table = a.hit3_save;
  if (a.hit3_table.registered) {
    int16_t id = 0;
    GET_HITBOX_ID(&g_ccb, &id);
    a.hit3_table.hit_id = id;
    for (int i = 1; i <= 5; ++i) {
      const ChoiceBox& b = a.hit3_table.boxes[i];
      if (b.registered)
        SET_HIT_LIST(&g_ccb, id, b.row, b.first_column, b.row, b.last_column, qor::PStr("").raw(), b.code);
    }
    HIT_BOX_AWAKE(&g_ccb, id);
  }
  a.hit4_table = a.hit4_save;
  if (a.hit4_table.registered) {
    int16_t id = 0;
    GET_HITBOX_ID(&g_ccb, &id);
    a.hit4_table.hit_id = id;
    const ValueList& list = a.hit4_table.lists[std::min<int>(a.hit4_table.current, 9)];
    for (int i = 1; i <= std::min<int>(list.count, 10); ++i) {
      const ValueEntry& e = list.entries[i - 1];
      SET_HIT_LIST(&g_ccb, id, e.row, e.first_column, e.row, e.last_column, qor::PStr("").raw(),
                   kValueCode - (i - 1));
    }
    HIT_BOX_AWAKE(&g_ccb, id);
  }
}

}  // namespace

CCB& program_ccb() { return g_ccb; }
ConsoleArea& OSCRTCMN() { return g_area; }
RubberArea& RABRGCMN() { return g_rubber; }

void reset_console_kit() {
  g_ccb = CCB{};
  g_area = ConsoleArea{};
  g_rubber = RubberArea{};
  g_console_opened = false;
  g_slot_a = CCB{};
  g_slot_b = CCB{};
}

int32_t console_colour(int32_t code) {
  static constexpr int32_t kColours[8] = {4, 5, 1, 2, 1, 3, 1, 1};
  return code >= 0 && code < 8 ? kColours[code] : 1;
}

void DSP_OPEN(int16_t width, int16_t height) {
  g_area.box_open = false;
  g_area.drag_pending = false;
  if (width % 2 != 0) ++width;
  CON_OPEN(&g_ccb, width, height);
  g_area.console_open = true;
  g_console_opened = true;
  g_area.window_count = 1;
  SET_POPUP_MENU(&g_ccb, qor::PStr("  ＳｔｅｐＵＮＤＯ  ").raw(), kStepUndoKey);
}

void DSP_CLOSE() {
  g_area.console_open = false;
  if (g_area.box_open) KAKUCLOSE();
  if (g_console_opened) {
    while (g_area.window_count > 1) DSP2CLOSE();
    if (g_area.window_count == 1) {
      CON_CLOSE(&g_ccb);
      g_area.window_count = 0;
    }
    CON_ERREND(&g_ccb);
  }
  g_console_opened = false;
}

void DSP2OPEN(int32_t width, int32_t height) {
  g_area.box_open = false;
  if (g_area.window_count <= 2) ++g_area.window_count;
  if (g_area.window_count == 2)
    g_slot_a = g_ccb;
  else
    g_slot_b = g_ccb;
  g_area.hit3_save = g_area.hit3_table;
  g_area.hit4_save = g_area.hit4_table;
  if (width % 2 != 0) ++width;
  CON_OPEN(&g_ccb, width, height);
}

void DSP2CLOSE() {
  CON_CLOSE(&g_ccb);
  g_ccb = g_area.window_count == 3 ? g_slot_b : g_slot_a;
  register_again();
  --g_area.window_count;
}

void COLORSET(uint8_t code) {
  if (g_area.drag_pending) {
    VO_DRAGS(DBCB, g_area.drag_kind, g_area.drag_x, g_area.drag_y);
    g_area.drag_pending = false;
  }
  CON_COLOR(&g_ccb, console_colour(code));
}

void OCTDISP(int32_t row, int32_t column, const uint8_t* text) {
  const std::string_view t = text80(text);
  CON_LOCATE(&g_ccb, row, column);
  DSP_STRING(&g_ccb, static_cast<int32_t>(t.size()), t.data());
}

void OCTCDISP(uint8_t colour, int32_t row, int32_t column, const uint8_t* text) {
  COLORSET(colour);
  OCTDISP(row, column, text);
}

void DISPINTG(int32_t row, int32_t column, int32_t width, int32_t value) {
  CON_LOCATE(&g_ccb, row, column);
  DSP_INT(&g_ccb, value, width);
}

void DISPCINTG(uint8_t colour, int32_t row, int32_t column, int32_t width, int32_t value) {
  COLORSET(colour);
  DISPINTG(row, column, width, value);
}

void DISPREAL(int32_t row, int32_t column, int32_t places, int32_t decimals, double value) {
  CON_LOCATE(&g_ccb, row, column);
  DSP_REAL(&g_ccb, value, places, decimals + 1, 0);
}

void DISPCREAL(uint8_t colour, int32_t row, int32_t column, int32_t places, int32_t decimals,
               double value) {
  COLORSET(colour);
  DISPREAL(row, column, places, decimals, value);
}

void OCTPCLR(int32_t row1, int32_t column1, int32_t row2, int32_t column2) {
  CON_ERASE(&g_ccb, row1, column1, row2, column2);
}

void DISP_TITLE(const uint8_t* text) { DSP_TITLE(&g_ccb, qor::PStr(std::string(text80(text))).raw()); }

void PULL_DOWN_MENU_SET(const uint8_t* text, int32_t id) {
  std::string t(text80(text));
  t.resize(qor::safe_cut(t, kPopupWidth));
  COLORSET(6);
  while (t.size() < kPopupWidth) t = " " + t + " ";
  if (t.size() == kPopupWidth + 1) t.erase(0, 1);
  SET_POPUP_MENU(&g_ccb, qor::PStr(t).raw(), id);
  COLORSET(7);
}

void APINT_CHK(int32_t& key) {
  if (key != kStepUndoKey) return;
  DB_STEP_RECOVER(DBCB);
  key = kStepUndoDone;
}

void KAKUCLOSE() {
  if (g_area.box_ccb.ID == 0) g_ccb.ID = 1;
  CON_CLOSE(&g_area.box_ccb);
  g_area.box_open = false;
}

void VO_DRAGS(uint8_t* dbcb, int32_t kind, double x, double y) {
  g_rubber.base_set = false;
  g_rubber.rubber_on = true;
  CON_SHIFT_READ_OP(&g_ccb, 0);
  VO_DRAGS0(dbcb, kind, x, y);
}

}  // namespace road

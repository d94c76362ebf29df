// ITEMPUP: the sort popup, in which the user picks the sort key and order
// of the layer table.
#include <string>
#include <vector>

#include "dsp_srv.h"
#include "laybuff.h"
#include "laydlg.h"
#include "qcore/text.h"
#include "y4conlib/y4conlib.h"

namespace {

using namespace tiertool;

// Runs the sort choice as a modal popup and hands back a key and direction only on confirmation.
// DITEMSETPOPUP builds a list of lines, draws it and registers hit boxes, whose negative codes
// come back from CON_RTN as key values. Picks change local copies and redraw the highlight; keys 5
// and 8 write the copies to the caller, key 7 leaves the caller's key and order as they were. Both
// exits go through DITEMSETTERM, which relies on the shared popup_ccb and popup_open.
constexpr const char* kSeparator = "\xF2\x62\xF2\x62\xF2\x62\xF2\x62\xF2\x62\xF2\x62";

CCB popup_ccb{};
bool popup_open = false;

struct Line {
  std::string text;
  const char* colours;
  int32_t code;  // hit-box code over the whole line, 0 none
};

}  // namespace

extern "C" {

void DITEMSETTERM(void) {
  // Makes a call with no popup open do nothing, so the console is closed once per opening.
  if (!popup_open) return;
  HIT_BOX_ALLKILL(&popup_ccb);
  CON_CLOSE(&popup_ccb);
  popup_open = false;
}

void DITEMSETPOPUP(bool* okf, uint8_t* Sort_Type, bool* UP_ON, bool* Win_Chg_On) {
  *okf = false;
  *Win_Chg_On = false;
  uint16_t flags = 0;
  GET_DISP_FLAGS(&flags);
  const bool group = (flags & bit(LAYDSPITM_GROUP)) != 0;
  const bool note = (flags & bit(LAYDSPITM_NOTE)) != 0;
  uint8_t type = *Sort_Type;
  bool up = *UP_ON;
  // A key whose column is not displayed would have no line to highlight, so the layer number
  // stands in for it.
  if ((type == So_LayGrpNo && !group) || (type == So_Note && !note)) type = So_LayNo;

  std::vector<Line> lines = {{"   項目名   ", "111111111111", 0},
                             {kSeparator, "444444444444", 0},
                             {" 層No       ", "555555555555", -110},
                             {" 層名称     ", "555555555555", -111}};
  if (group) lines.push_back({" 層グループ ", "555555555555", -113});
  if (note) lines.push_back({" 備考       ", "555555555555", -114});
  lines.push_back({kSeparator, "444444444444", 0});
  // Index of the line pushed next: 5 with neither optional column, 7 with both.
  const int32_t order_line = int32_t(lines.size());
  lines.push_back({" 昇順／降順 ", "155554455551", 0});
  lines.push_back({kSeparator, "444444444444", 0});
  lines.push_back({"確認：      ", "111111111111", 0});
  const int32_t last = int32_t(lines.size()) - 1;

  CON_OPEN(&popup_ccb, 12, last + 1);
  popup_open = true;
  DSP_TITLE(&popup_ccb, qor::PStr("ソート項目設定").raw());
  int16_t id = 0;
  GET_HITBOX_ID(&popup_ccb, &id);
  const qor::PStr empty("");
  const uint8_t* none = empty.raw();
  for (int32_t i = 0; i <= last; ++i) {
    CON_LOCATE(&popup_ccb, i, 0);
    SET_CON_COLOR(&popup_ccb, 12, lines[size_t(i)].colours);
    DSP_STRING(&popup_ccb, int32_t(lines[size_t(i)].text.size()), lines[size_t(i)].text.data());
    if (lines[size_t(i)].code) SET_HIT_LIST(&popup_ccb, id, i, 0, i, 11, none, lines[size_t(i)].code);
  }
  // The order line has code 0 and gets no box in the loop; each of its two words has its own box
  // here.
  SET_HIT_LIST(&popup_ccb, id, order_line, 1, order_line, 4, none, -200);
  SET_HIT_LIST(&popup_ccb, id, order_line, 7, order_line, 10, none, -201);
  HIT_BOX_AWAKE(&popup_ccb, id);

  auto line_of = [&](uint8_t t) {
    const int32_t code = t == So_LayNo ? -110 : t == So_LayNm ? -111 : t == So_LayGrpNo ? -113 : -114;
    for (int32_t i = 0; i <= last; ++i)
      if (lines[size_t(i)].code == code) return i;
    return -1;
  };
  // The chosen type's line and the chosen order shown reversed.
  auto highlight = [&] {
    for (int32_t i = 0; i <= last; ++i)
      if (lines[size_t(i)].code) CON_ATTR_COLOR(&popup_ccb, i, 0, i, 11, i == line_of(type) ? 2 : 0);
    CON_ATTR_COLOR(&popup_ccb, order_line, 1, order_line, 4, up ? 2 : 0);
    CON_ATTR_COLOR(&popup_ccb, order_line, 7, order_line, 10, up ? 0 : 2);
  };
  highlight();
  for (;;) {
    CON_LOCATE(&popup_ccb, last, 6);
    GET_FUNCTION(&popup_ccb);
    const int32_t key = CON_RTN(&popup_ccb);
    if (key == 5 || key == 8) {
      *okf = true;
      *Sort_Type = type;
      *UP_ON = up;
      SET_DISP_FLAGS(flags);
      break;
    }
    if (key == 7) break;
    switch (key) {
      case -110: type = So_LayNo; break;
      case -111: type = So_LayNm; break;
      case -113: type = So_LayGrpNo; break;
      case -114: type = So_Note; break;
      case -200: up = true; break;
      case -201: up = false; break;
      // An unknown key changes nothing, so the loop waits again without redrawing.
      default: continue;
    }
    highlight();
  }
  DITEMSETTERM();
}

}  // extern "C"

// The coordinate input window "座標入力": its rows and colours, the Z
// glyph, opening and closing with the hit boxes, the decimal and Z modes
// kept in a study, and the check of a pick in the drawing.
#include <cstring>

#include "point_service/coord_window.h"
#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4appkit/drawcoord.h"
#include "y4appkit/figures.h"
#include "y4appkit/pick_lists.h"
#include "y4appkit/study.h"
#include "y4tokuji/y4tokuji.h"

namespace appkit::zhy {

namespace {

constexpr int32_t kPointKind = 111;

}  // namespace

Modes read_modes() {
  STUDY_ENTRY e{};
  uint8_t rec[kStudyRecordSize] = {};
  int32_t result = 1;
  OPN_STUDY(&e, kModeStudy);
  GET_STUDY(&e, rec, &result);
  CLS_STUDY(&e);
  Modes m;
  if (result == 0) {
    m.z_on = rec[0] != 0;
    m.seven = rec[1] == 1;
  }
  return m;
}

void save_modes(const Modes& m) {
  uint8_t rec[kStudyRecordSize] = {};
  rec[0] = m.z_on ? 1 : 0;
  rec[1] = m.seven ? 1 : 0;
  keep_study(kModeStudy, rec);
}

Rows window_rows(int32_t naming_mode, bool seven, bool fromto, const std::string& glyph) {
  const bool named = naming_mode == 2;
  Rows r;
  r.text[0] = std::string("            ") + (seven ? "７桁" : "４桁") + glyph + " ";
  r.colours[0] = fromto ? "11111111111155555555" : "11122222222255555555";
  r.text[1] = named ? "点[     :          ]" : "点(     :          )";
  r.colours[1] = named ? "11133333122222222221" : "11133333133333333331";
  r.text[2] = "Ｘ[               ] ";
  r.colours[2] = "11122222222222222211";
  r.text[3] = "Ｙ[               ] ";
  r.colours[3] = "11122222222222222211";
  r.text[4] = "Ｚ[            ]    ";
  r.colours[4] = "11122222222222211111";
  return r;
}

// GET_GAIJI_DATA (ZGET_GAIJI_DATA in the run window).
std::string z_glyph() {
  PKG_TOKUJI_LOAD(qor::PStr("A:ZHYINPUT.PAT").raw());
  uint8_t code[4] = {};
  if (GET_PKG_TOKUJI_CODE(1, code, 2) != 2) return std::string(4, ' ');
  return std::string(reinterpret_cast<const char*>(code), 4);
}

void show_decimals(Window& w, const Modes& m) {
  UDSP_STR(&w.ccb, 0, 12, qor::PStr(m.seven ? "７桁" : "４桁").raw());
}

void show_z(Window& w, bool on) {
  CHG_ATR(&w.ccb, on ? 2 : 0);
  UDSP_STR(&w.ccb, 0, 16, qor::PStr(w.glyph).raw());
  CHG_ATR(&w.ccb, 0);
}

void open(Window& w, int32_t naming_mode, const Modes& m) {
  if (!w.not_open) return;
  w.not_open = false;
  w.glyph = z_glyph();
  OPN_WND2(&w.ccb, 5, 20, qor::PStr("座標入力").raw(), 2, 0);
  const Rows r = window_rows(naming_mode, m.seven, w.fromto, w.glyph);
  uint8_t text[256] = {}, colours[256] = {};
  int32_t tp = 1, cp = 1;
  for (int row = 0; row < 5; ++row) {
    SET_CON_ADDR(text, qor::PStr(r.text[row]).raw(), &tp);
    SET_CON_ADDR(colours, qor::PStr(r.colours[row]).raw(), &cp);
  }
  DSP_CON_ADDR(&w.ccb, 0, 0, tp - 3, colours, text);  // without the last CR LF
  const qor::PStr none;
  w.boxes = GET_HIT_BID(&w.ccb);
  SET_HIT_AREA(&w.ccb, w.boxes, 0, 12, 0, 15, none.raw(), -101);
  SET_HIT_AREA(&w.ccb, w.boxes, 0, 16, 0, 19, none.raw(), -102);
  SET_HIT_AREA(&w.ccb, w.boxes, 2, 3, 2, 17, none.raw(), -1);
  SET_HIT_AREA(&w.ccb, w.boxes, 3, 3, 3, 17, none.raw(), -2);
  SET_HIT_AREA(&w.ccb, w.boxes, 4, 3, 4, 14, none.raw(), -3);
  STT_HIT(&w.ccb, w.boxes);
  if (naming_mode == 2) {
    w.name_box = GET_HIT_BID(&w.ccb);
    SET_HIT_AREA(&w.ccb, w.name_box, 1, 3, 1, 18, none.raw(), -5);
    STT_HIT(&w.ccb, w.name_box);
  }
  show_z(w, m.z_on);
}

void close(Window& w, int32_t naming_mode) {
  if (w.not_open) return;
  END_HIT(&w.ccb, w.boxes);
  if (naming_mode == 2) END_HIT(&w.ccb, w.name_box);
  CLS_WND(&w.ccb);
}

// PICK_ZHY_CHK (PICK_PZHY_CHK in the run window).
bool pick_check(CCB* ccb, void* edb, COD_REC* at, bool* record) {
  COD_REC picked{}, converted{};
  double radius = 0;
  GET_READ_ZHY(ccb, &picked, &radius);
  CHG_Z_ZTOE(&picked, &converted);
  *record = false;
  int32_t cursor = 0;
  GET_PCUR(ccb, &cursor);
  if (cursor != 1) {
    // Figure kind 0 on the way in: the library's picks take 1 for entities
    // of kind 1 alone, and the points sought here are of kind 111. Only a
    // point figure counts.
    int32_t kind = 0, fip = 0, eid = 0;
    uint8_t name[41] = {};
    bool found = false;
    SEK_XYR_EID(nullptr, edb, picked.x, picked.y, radius, kPointKind, &kind, &fip, &eid, name,
                &found);
    if (kind != 1) fip = 0;
    if (fip != 0) {
      COD_REC c{};
      int32_t n = fip;
      RD_FDB_PNT(edb, &n, &c);
      if (n > 0) {
        *at = c;
        *record = true;
        return true;
      }
    } else if (cursor == 3) {
      return false;
    }
  }
  *at = converted;
  at->height = 0;
  at->flag = 0;
  return true;
}

// PICK_ERROR (PICK_ZHY_ERROR in the run window).
void pick_error() { PICK_OPERATION_OUT(); }

}  // namespace appkit::zhy

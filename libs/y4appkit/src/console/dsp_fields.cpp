// Module UDSP: typed display fields in the window's colour (UDSP_) and in
// the colour of a display kind (CDSP_), the display-kind colour table.
#include "console/console_internal.h"
#include "qcore/text.h"
#include "y4appkit/console.h"

namespace {

void at(CCB* ccb, int32_t line, int32_t column) { CON_LOCATE(ccb, line, column); }

// The colour is set after positioning and not put back afterwards, so a U form called later does
// not restore the window's colour by itself.
void at_in(CCB* ccb, int32_t kind, int32_t line, int32_t column) {
  CON_LOCATE(ccb, line, column);
  SET_CDSP_COLOR(ccb, kind);
}

// The console gets the byte count with the characters, so the text, at most 80 bytes of it, needs
// no end mark.
void text(CCB* ccb, const uint8_t* text80) {
  std::string t = appkit::text_upto(text80, 80);
  DSP_STRING(ccb, int32_t(t.size()), t.data());
}

// Unlike a text field, the title is handed over with its length byte in front, so the shortened
// copy is rebuilt as a PStr that lives until the call returns.
void title(CCB* ccb, const uint8_t* title80) {
  qor::PStr t(appkit::text_upto(title80, 80));
  DSP_TITLE(ccb, t.raw());
}

}  // namespace

extern "C" {

// The table is indexed by the kind itself, so kind 4 gives colour 2 and kind 8 gives colour 6.
// Kinds outside 1 to 10 give colour 1 and never reach the table.
void GET_COLOR_NO(int32_t kind, int32_t* colour) {
  // Entry 0 only fills the place that makes the kinds count from 1; the range check below keeps it
  // from being read.
  static constexpr int32_t kColour[11] = {1, 4, 5, 1, 2, 1, 3, 4, 6, 1, 1};
  *colour = kind >= 1 && kind <= 10 ? kColour[kind] : 1;
}

// Goes through GET_COLOR_NO, so an unknown kind still sets a colour, namely 1, rather than keeping
// the present one.
void SET_CDSP_COLOR(CCB* ccb, int32_t kind) {
  int32_t c = 1;
  GET_COLOR_NO(kind, &c);
  CON_COLOR(ccb, c);
}

void CHG_ATR(CCB* ccb, int32_t attribute) { CON_ATTR(ccb, attribute); }

// The U forms set no colour and write in whatever colour the console has at the time; the C forms
// below differ by taking a kind first.
void UDSP_INT(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t value) {
  at(ccb, line, column);
  DSP_INT(ccb, value, width);
}
void CDSP_INT(CCB* ccb, int32_t kind, int32_t line, int32_t column, int32_t width,
              int32_t value) {
  at_in(ccb, kind, line, column);
  DSP_INT(ccb, value, width);
}

// The two counts go on to the console unchanged, unlike the decimals of the real fields.
void UDSP_LNG(CCB* ccb, int32_t line, int32_t column, int32_t count1, int32_t count2,
              double value) {
  at(ccb, line, column);
  DSP_LENGTH2(ccb, value, count1, count2, 0);
}
void CDSP_LNG(CCB* ccb, int32_t kind, int32_t line, int32_t column, int32_t count1,
              int32_t count2, double value) {
  at_in(ccb, kind, line, column);
  DSP_LENGTH2(ccb, value, count1, count2, 0);
}

void UDSP_STR(CCB* ccb, int32_t line, int32_t column, const uint8_t* text80) {
  at(ccb, line, column);
  text(ccb, text80);
}
void CDSP_STR(CCB* ccb, int32_t kind, int32_t line, int32_t column, const uint8_t* text80) {
  at_in(ccb, kind, line, column);
  text(ccb, text80);
}

// The console counts the decimal point with the decimals.
void UDSP_REAL(CCB* ccb, int32_t line, int32_t column, int32_t digits, int32_t decimals,
               double value) {
  at(ccb, line, column);
  // With 3 decimals the console is given 4, and with none it is given 1. The C form must add the
  // same 1, or the two would lay out the same field differently.
  DSP_REAL(ccb, value, digits, decimals + 1, 0);
}
void CDSP_REAL(CCB* ccb, int32_t kind, int32_t line, int32_t column, int32_t digits,
               int32_t decimals, double value) {
  at_in(ccb, kind, line, column);
  DSP_REAL(ccb, value, digits, decimals + 1, 0);
}

void UDSP_ANG(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
              double angle) {
  at(ccb, line, column);
  DSP_ABS_DMS(ccb, angle, width, decimals, 0);
}
void CDSP_ANG(CCB* ccb, int32_t kind, int32_t line, int32_t column, int32_t width,
              int32_t decimals, double angle) {
  at_in(ccb, kind, line, column);
  DSP_ABS_DMS(ccb, angle, width, decimals, 0);
}

// The U forms of direction and rotation show the absolute form; the C
// forms the direction and the signed form.
void UDSP_HOUKOU(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
                 double angle) {
  // Passes through the angle field, so a change to UDSP_ANG also changes this field and
  // UDSP_KAITEN. The C forms call the console directly and are not affected.
  UDSP_ANG(ccb, line, column, width, decimals, angle);
}
void CDSP_HOUKOU(CCB* ccb, int32_t kind, int32_t line, int32_t column, int32_t width,
                 int32_t decimals, double angle) {
  at_in(ccb, kind, line, column);
  DSP_DIRECT_DMS(ccb, angle, width, decimals, 0);
}
void UDSP_KAITEN(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
                 double angle) {
  UDSP_ANG(ccb, line, column, width, decimals, angle);
}
void CDSP_KAITEN(CCB* ccb, int32_t kind, int32_t line, int32_t column, int32_t width,
                 int32_t decimals, double angle) {
  at_in(ccb, kind, line, column);
  // Another console call than in CDSP_ANG and CDSP_HOUKOU: the same angle can therefore read
  // differently in the three C forms.
  DSP_DMS(ccb, angle, width, decimals, 0);
}

// The console places X and Y by their columns: no positioning here.
void UDSP_XY(CCB* ccb, int32_t line, int32_t col_x, int32_t col_y, COD_REC point) {
  DISP_XY3(ccb, line, col_x, col_y, point.x, point.y);
}
void CDSP_XY(CCB* ccb, int32_t kind, int32_t line, int32_t col_x, int32_t col_y,
             COD_REC point) {
  // Only the colour is set, not through at_in, because the line and both columns go to the console
  // with the point.
  SET_CDSP_COLOR(ccb, kind);
  DISP_XY3(ccb, line, col_x, col_y, point.x, point.y);
}

// Both title forms do the same: neither takes a kind, so the C form changes no colour.
void UDSP_TYTLE(CCB* ccb, const uint8_t* title80) { title(ccb, title80); }
void CDSP_TYTLE(CCB* ccb, const uint8_t* title80) { title(ccb, title80); }

// The flush comes after the text is written, so that the buffer handed on already holds it. The
// kind's colour stays set afterwards, as with CDSP_STR.
void FLASH_ST_DSP(CCB* ccb, int32_t kind, int32_t line, int32_t column, const uint8_t* text80) {
  CDSP_STR(ccb, kind, line, column, text80);
  CON_BUF_FLASH(ccb);
}

}  // extern "C"

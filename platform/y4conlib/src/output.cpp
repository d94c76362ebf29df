// Output to the windows: the cursor, text and values, colours and
// attributes.
#include <algorithm>
#include <string>

#include "internal.h"
#include "qcore/record.h"
#include "qcore/text.h"

namespace qor::con::detail {

namespace {

// Shared body of the three DMS exports, which differ in the logged name and the form. The mode
// goes into the log but has no effect on the text.
void dms_output(CCB* ccb, const char* name, double angle, int32_t width, int32_t decimals,
                int32_t mode, DmsForm form) {
  Lock l(st().mu);
  std::string t = format_dms(angle, width, decimals, form);
  st().add_log(std::string(name) + ' ' + wname(ccb) + ' ' + fmt(angle) + ' ' +
               std::to_string(width) + ' ' + std::to_string(decimals) + ' ' +
               std::to_string(mode) + ' ' + quote(t));
  // The text is formatted and logged before the window is looked up, so the log holds the result
  // even when there is no window to write to.
  if (Window* w = win(ccb)) write_text(*w, t);
}

// Counterpart of dms_output for plain numbers, with the same order: format, log, then write if the
// window exists. Here too the mode is only logged.
void real_output(CCB* ccb, const char* name, double value, int places, int decimals, int mode) {
  Lock l(st().mu);
  std::string t = format_real(value, places, decimals);
  st().add_log(std::string(name) + ' ' + wname(ccb) + ' ' + fmt(value) + ' ' +
               std::to_string(places) + ' ' + std::to_string(decimals) + ' ' +
               std::to_string(mode) + ' ' + quote(t));
  if (Window* w = win(ccb)) write_text(*w, t);
}

// Apply `f` to every cell of the rectangle that lies in the window.
template <class F>
void each_cell(Window& w, int32_t line1, int32_t col1, int32_t line2, int32_t col2, F f) {
  // Both corners are inclusive and clipped to the window. In a window of 25 lines, lines -3 to 40
  // become 0 to 24; a rectangle with its corners reversed visits nothing. The clipping also keeps
  // the unchecked dereference of w.at inside the window.
  for (int ln = std::max(line1, 0); ln <= std::min(line2, w.lines - 1); ++ln)
    for (int c = std::max(col1, 0); c <= std::min(col2, w.columns - 1); ++c) f(*w.at(ln, c));
}

std::string rect(int32_t a, int32_t b, int32_t c, int32_t d) {
  return std::to_string(a) + ' ' + std::to_string(b) + ' ' + std::to_string(c) + ' ' +
         std::to_string(d);
}

}  // namespace

}  // namespace qor::con::detail

// =============================================================== exports

using namespace qor;
using namespace qor::con;
using namespace qor::con::detail;

extern "C" {

// The position is stored as given, without clipping, so the cursor may lie outside the window.
// Code that writes from it must check the cell, as SET_CON_COLOR does.
void CON_LOCATE(CCB* ccb, int32_t line, int32_t column) {
  Lock l(st().mu);
  st().add_log("CON_LOCATE " + wname(ccb) + ' ' + std::to_string(line) + ' ' +
               std::to_string(column));
  if (Window* w = win(ccb)) {
    w->line = line;
    w->col = column;
  }
}

void CON_ERASE(CCB* ccb, int32_t line1, int32_t col1, int32_t line2, int32_t col2) {
  Lock l(st().mu);
  st().add_log("CON_ERASE " + wname(ccb) + ' ' + std::to_string(line1) + ' ' +
               std::to_string(col1) + ' ' + std::to_string(line2) + ' ' + std::to_string(col2));
  Window* w = win(ccb);
  if (!w) return;
  // The same inclusive, clipped rectangle as in each_cell, written out because clear_half needs
  // the line and column and not just the cell.
  for (int ln = std::max(line1, 0); ln <= std::min(line2, w->lines - 1); ++ln)
    for (int c = std::max(col1, 0); c <= std::min(col2, w->columns - 1); ++c) {
      // This must come before the overwrite below, which resets the cell and with it the mark that
      // it was half of a double-byte character.
      clear_half(*w, ln, c);
      // A blank that keeps the cell's own colour and background; the other fields go back to 0.
      Cell* x = w->at(ln, c);
      *x = Cell{' ', x->colour, 0, 0, x->back};
    }
}

void DSP_STRING(CCB* ccb, int32_t length, const void* text) {
  Lock l(st().mu);
  std::string_view t;
  // A null text or a length of 0 or less leaves the view empty. Without the test a negative length
  // would turn into a huge unsigned size. The log still shows the length that was passed.
  if (length > 0 && text) t = std::string_view(static_cast<const char*>(text), length);
  st().add_log("DSP_STRING " + wname(ccb) + ' ' + std::to_string(length) + ' ' + quote(t));
  if (Window* w = win(ccb)) write_text(*w, t);
}

// Logs the value and the width but not the formatted text, unlike the real and DMS outputs.
void DSP_INT(CCB* ccb, int32_t value, int32_t width) {
  Lock l(st().mu);
  std::string t = format_int(value, width);
  st().add_log("DSP_INT " + wname(ccb) + ' ' + std::to_string(value) + ' ' +
               std::to_string(width));
  if (Window* w = win(ccb)) write_text(*w, t);
}

void DSP_REAL(CCB* ccb, double value, int32_t places, int32_t decimals, int32_t mode) {
  real_output(ccb, "DSP_REAL", value, places, decimals, mode);
}

// A length has fixed settings: 4 places, 4 decimals and mode 0. DSP_LENGTH2 lets the caller choose
// them.
void DSP_LENGTH(CCB* ccb, double value) { real_output(ccb, "DSP_LENGTH", value, 4, 4, 0); }

void DSP_LENGTH2(CCB* ccb, double value, int32_t places, int32_t decimals, int32_t mode) {
  real_output(ccb, "DSP_LENGTH2", value, places, decimals, mode);
}

void DSP_DMS(CCB* ccb, double angle, int32_t width, int32_t decimals, int32_t mode) {
  dms_output(ccb, "DSP_DMS", angle, width, decimals, mode, DmsForm::Signed);
}

void DSP_ABS_DMS(CCB* ccb, double angle, int32_t width, int32_t decimals, int32_t mode) {
  dms_output(ccb, "DSP_ABS_DMS", angle, width, decimals, mode, DmsForm::Absolute);
}

void DSP_DIRECT_DMS(CCB* ccb, double angle, int32_t width, int32_t decimals, int32_t mode) {
  dms_output(ccb, "DSP_DIRECT_DMS", angle, width, decimals, mode, DmsForm::Direction);
}

void DISP_XY2(CCB* ccb, double x, double y) {
  Lock l(st().mu);
  st().add_log("DISP_XY2 " + wname(ccb) + ' ' + fmt(x) + ' ' + fmt(y));
  // Both values go out as one text with a blank between them, whereas DISP_XY3 gives each value
  // its own column.
  if (Window* w = win(ccb)) write_text(*w, xy_text(x) + ' ' + xy_text(y));
}

void DISP_XY3(CCB* ccb, int32_t line, int32_t col_x, int32_t col_y, double x, double y) {
  Lock l(st().mu);
  st().add_log("DISP_XY3 " + wname(ccb) + ' ' + std::to_string(line) + ' ' +
               std::to_string(col_x) + ' ' + std::to_string(col_y) + ' ' + fmt(x) + ' ' + fmt(y));
  if (Window* w = win(ccb)) {
    write_at(*w, line, col_x, xy_text(x));
    write_at(*w, line, col_y, xy_text(y));
  }
}

void CON_COLOR(CCB* ccb, int32_t colour) {
  Lock l(st().mu);
  st().add_log("CON_COLOR " + wname(ccb) + ' ' + std::to_string(colour));
  // All negative colours are stored as the single value -1.
  if (Window* w = win(ccb)) w->colour = colour < 0 ? -1 : colour;
}

void CON_ATTR(CCB* ccb, int32_t attribute) {
  Lock l(st().mu);
  st().add_log("CON_ATTR " + wname(ccb) + ' ' + std::to_string(attribute));
  if (Window* w = win(ccb)) w->attr = std::clamp(attribute, 0, 255);
}

void SET_CON_COLOR(CCB* ccb, int32_t length, const void* digits) {
  Lock l(st().mu);
  std::string_view t;
  if (length > 0 && digits) t = std::string_view(static_cast<const char*>(digits), length);
  st().add_log("SET_CON_COLOR " + wname(ccb) + ' ' + std::to_string(length) + ' ' + quote(t));
  Window* w = win(ccb);
  if (!w) return;
  // Local copies of the cursor: the colours are laid from the cursor on, but the cursor itself
  // stays where it was.
  int ln = w->line, c = w->col;
  for (char d : t) {
    if (d == '\r') {
      c = 0;
    } else if (d == '\n') {
      ++ln;
    } else {
      // A place outside the window is skipped, yet the column still advances, so the later digits
      // keep their places.
      if (Cell* x = w->at(ln, c)) x->colour = d;
      ++c;
    }
  }
}

void CON_BACK_COLOR(CCB* ccb, int32_t line1, int32_t col1, int32_t line2, int32_t col2,
                    int32_t colour) {
  Lock l(st().mu);
  st().add_log("CON_BACK_COLOR " + wname(ccb) + ' ' + rect(line1, col1, line2, col2) + ' ' +
               std::to_string(colour));
  if (Window* w = win(ccb))
    each_cell(*w, line1, col1, line2, col2, [&](Cell& x) { x.back = colour_char(colour); });
}

void CON_ATTR_COLOR(CCB* ccb, int32_t line1, int32_t col1, int32_t line2, int32_t col2,
                    int32_t attribute) {
  Lock l(st().mu);
  st().add_log("CON_ATTR_COLOR " + wname(ccb) + ' ' + rect(line1, col1, line2, col2) + ' ' +
               std::to_string(attribute));
  // The clamp comes before the cast to one byte: 300 becomes 255, where the cast alone would wrap
  // it to 44.
  if (Window* w = win(ccb))
    each_cell(*w, line1, col1, line2, col2,
              [&](Cell& x) { x.attr = static_cast<uint8_t>(std::clamp(attribute, 0, 255)); });
}

void CON_REFRESH_WINDOW_BOX(CCB* ccb, int32_t line1, int32_t col1, int32_t line2,
                            int32_t col2) {
  // No cell changes here; the call leaves only its log line.
  Lock l(st().mu);
  st().add_log("CON_REFRESH_WINDOW_BOX " + wname(ccb) + ' ' + rect(line1, col1, line2, col2));
}

void ERROR_DISP(CCB* ccb, int32_t number) {
  Lock l(st().mu);
  st().add_log("ERROR_DISP " + wname(ccb) + ' ' + std::to_string(number));
  // The number is logged even without a back end. The text may be empty, as error_text returns
  // nothing for 0, and the back end has to cope with that.
  if (st().backend) st().backend->error_message(number, qor::con::error_text(number));
}

void STFORMAT(uint8_t* text, int32_t width) {
  if (!text) return;
  width = std::clamp(width, 0, 80);  // the text holds 80 characters
  // The result is a string of its own, so it can be written back over the same text that the view
  // was reading.
  std::string s = fit(pstr_view(text), width);
  pstr_set(text, s);
}

}  // extern "C"

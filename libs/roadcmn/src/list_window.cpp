// The list display window composed in memory, and its hit boxes.
#include "roadcmn/list_window.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "qcore/text.h"
#include "roadcmn/angles.h"
#include "roadcmn/console.h"
#include "y4conlib/y4conlib.h"

namespace road {
namespace {

constexpr size_t kTextCap = 80;
constexpr size_t kBoxTextCap = 20;

// A kind of 8 or more gives 0, which place takes as a request to draw nothing; kinds 0 to 7 give
// the digit kept in the colour plane.
char colour_digit(uint8_t kind) {
  static constexpr char kDigits[8] = {'4', '5', '1', '2', '1', '3', '1', '1'};
  return kind < 8 ? kDigits[kind] : 0;
}

// The stride counts the two line-end cells of a row, so the usable width is two less, and 0 when
// no frame has been set.
int32_t width_of(const ConsoleArea& a) { return a.ncon_stride >= 2 ? a.ncon_stride - 2 : 0; }

std::string_view capped(const uint8_t* text, size_t cap) {
  if (text == nullptr) return {};
  std::string_view s = qor::pstr_view(text);
  return s.substr(0, qor::safe_cut(s, cap));
}

// Rows and columns count from 0, but the text and colour planes are filled from index 1. With a
// stride of 42, row 2 and column 5 give at = 89, so the first byte goes to index 90. A start
// outside the frame is dropped whole; a text running past the right edge is cut there without
// splitting a double-byte character, so the line-end cells stay intact.
void place(uint8_t kind, int32_t row, int32_t column, std::string_view text) {
  ConsoleArea& a = OSCRTCMN();
  const char d = colour_digit(kind);
  const int32_t width = width_of(a);
  if (d == 0 || row < 0 || row >= a.ncon_rows || column < 0 || column >= width) return;
  const size_t n = qor::safe_cut(text, static_cast<size_t>(width - column));
  const int32_t at = a.ncon_stride * row + column;
  for (size_t j = 1; j <= n; ++j) {
    a.ncon_colours[at + j] = d;
    a.ncon_text[at + j] = text[j - 1];
  }
}

}  // namespace

void N_START() {}

// Must run before any text is placed, since it sets the row count and stride that place and the
// display calls check against. Both planes are blanked, the colours to '1'. A width of 40 gives a
// stride of 42: row 1 starts at index 43.
void NCON_DSP_WAKU(int32_t width, int32_t rows) {
  ConsoleArea& a = OSCRTCMN();
  width = std::clamp<int32_t>(width, 0, kListCells - 2);
  const int32_t stride = width + 2;
  rows = std::clamp<int32_t>(rows, 0, std::min(kListCells / stride, 255));
  a.ncon_rows = static_cast<uint8_t>(rows);
  a.ncon_stride = static_cast<uint8_t>(std::min(stride, 255));
  for (int32_t r = 0; r < rows; ++r) {
    const int32_t at = stride * r;
    for (int32_t c = 1; c <= width; ++c) {
      a.ncon_text[at + c] = ' ';
      a.ncon_colours[at + c] = '1';
    }
    // The line end is written in both planes because whole rows are later sent as one run of
    // cells, colours and text alike.
    a.ncon_text[at + width + 1] = a.ncon_colours[at + width + 1] = '\r';
    a.ncon_text[at + width + 2] = a.ncon_colours[at + width + 2] = '\n';
  }
}

void NCON_DSP_MOJ_SET(uint8_t kind, int32_t row, int32_t column, const uint8_t* text) {
  place(kind, row, column, capped(text, kTextCap));
}

void NCON_DSP_INT_SET(uint8_t kind, int32_t row, int32_t column, int32_t width, int32_t value) {
  // Padding goes on the left, so 42 in a width of 5 becomes three spaces and 42. A number longer
  // than the width is not shortened here, only at the window edge by place.
  std::string s = std::to_string(value);
  while (static_cast<int32_t>(s.size()) < width && s.size() < kTextCap) s.insert(0, 1, ' ');
  place(kind, row, column, s);
}

void NCON_DSP_REA_SET(uint8_t kind, int32_t row, int32_t column, int32_t places, int32_t decimals,
                      double value) {
  uint8_t text[31];
  FMPR(value, places, decimals, 0, text);
  std::string_view s = qor::pstr_view(text);
  // The sum is taken in 64 bits so large arguments cannot overflow it, then held between 0 and the
  // text length. Places 6 and decimals 2 keep at most 9 bytes.
  const int64_t keep = static_cast<int64_t>(places) + decimals + 1;
  s = s.substr(0, static_cast<size_t>(std::clamp<int64_t>(keep, 0, static_cast<int64_t>(s.size()))));
  place(kind, row, column, s);
}

// Here start is an index into the planes counted from 1, and the whole run must lie inside the
// frame or nothing is shown. The cursor is set again before the text so that colours and
// characters begin at the same cell.
void NCON_HYOJI(int32_t row, int32_t column, int32_t start, int32_t length) {
  const ConsoleArea& a = OSCRTCMN();
  const int32_t cells = a.ncon_rows * a.ncon_stride;
  if (start < 1 || length <= 0 || start - 1 + length > cells) return;
  CCB* ccb = &program_ccb();
  CON_COLOR(ccb, -1);
  CON_LOCATE(ccb, row, column);
  SET_CON_COLOR(ccb, length, a.ncon_colours + start);
  CON_LOCATE(ccb, row, column);
  DSP_STRING(ccb, length, a.ncon_text + start);
}

// Rows first to last, both included, go out in one call. With a stride of 42, rows 1 to 2 give
// start 43 and length 84.
void NCON_DSP_HYOJI(int32_t first, int32_t last) {
  const ConsoleArea& a = OSCRTCMN();
  if (first < 0 || last < first || last >= a.ncon_rows) return;
  NCON_HYOJI(first, 0, a.ncon_stride * first + 1, (last - first + 1) * a.ncon_stride);
}

void NCON_DSP_MOJ_ATTR(uint8_t colour, int32_t attribute, int32_t row, int32_t column, const uint8_t* text) {
  CON_ATTR(&program_ccb(), attribute);
  OCTCDISP(colour, row, column, text);
  // The attribute goes back to 0 so that it does not carry over to later output.
  CON_ATTR(&program_ccb(), 0);
}

void NCON_SEL_GET(int32_t& id) {
  int16_t v = 0;
  GET_HITBOX_ID(&program_ccb(), &v);
  id = v;
}

void NCON_SEL_SET(int32_t id, int32_t row1, int32_t column1, int32_t row2, int32_t column2,
                  const uint8_t* text, int32_t code) {
  // The temporary string behind raw() lasts only until this call returns.
  SET_HIT_LIST(&program_ccb(), id, row1, column1, row2, column2,
               qor::PStr(std::string(capped(text, kBoxTextCap))).raw(), code);
}

void NCON_SEL_ON(int32_t id) { HIT_BOX_AWAKE(&program_ccb(), id); }
void NCON_SEL_OFF(int32_t id) { HIT_BOX_SLEEP(&program_ccb(), id); }
void NCON_SEL_CLEAR(int32_t id) { HIT_BOX_KILL(&program_ccb(), id); }
void NCON_END() { HIT_BOX_ALLKILL(&program_ccb()); }

}  // namespace road

// The panel composer: a whole window written off screen as text with
// button and input-area mark-up, default values and coloured areas, then
// shown in one step with its two hit-box groups.
#include <cstdio>
#include <cstring>
#include <string>

#include "console/console_internal.h"
#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4appkit/survey.h"
#include "y4tokuji/y4tokuji.h"

namespace {

// Composes a window in two parallel buffers, text and colour, and sends them to the console in one
// go. OPEN_WINDOW sets the size and resets the shared panel `g`; SET_PANEL then writes the lines,
// and WRITE_WINDOW turns their mark-up into hit areas on the way. Defaults and coloured areas are
// laid over the finished lines, and DSP_PANEL shows the result and hands back the control block
// and the two hit-box ids. While no panel is open, the writing and showing calls do nothing.
constexpr int32_t kCells = 1024;
constexpr uint8_t kYen = 0x5C;

// One panel per process; cells are numbered from 1 (cell k at [k - 1]).
struct Panel {
  bool open = false;  // a window was opened and the panel fits its buffers
  uint8_t text[kCells] = {};
  uint8_t colour[kCells] = {};
  int32_t pos = 0;  // the last cell written
  int32_t line_counter = 0, lines = 0, columns = 0, total = 0;
  int32_t b_line = 0, b_col = 0, i_line = 0, i_col = 0;  // area starts
  int16_t button_id = 0, input_id = 0;
  int32_t button_code = -100, input_code = -200, free_code = -300;
  std::string pending;  // the yen sign and the digits of a button
  CCB ccb = {};
} g;

// Cells outside 1 to total are dropped, so callers may run over the edge without clipping first.
void put(int32_t cell, uint8_t ch) {
  if (cell >= 1 && cell <= g.total) g.text[cell - 1] = ch;
}
void paint(int32_t cell, uint8_t digit) {
  if (cell >= 1 && cell <= g.total) g.colour[cell - 1] = digit;
}

int32_t first_cell(int32_t line, int32_t column) {
  return line * g.columns + column + 1 + 2 * line;
}

uint8_t kind_digit(int32_t kind) {
  int32_t c = 1;
  GET_COLOR_NO(kind, &c);
  // A colour takes one character per cell, so a number outside 0 to 9 falls back to '1'.
  return uint8_t('0' + (c >= 0 && c <= 9 ? c : 1));
}

// A default's text from `start` on in the kind's colour; cells before
// `from` (the field's first cell) are left alone.
void place(int32_t kind, int32_t start, int32_t from, std::string_view s) {
  const uint8_t d = kind_digit(kind);
  for (size_t i = 0; i < s.size(); ++i) {
    const int32_t cell = start + int32_t(i);
    if (cell < from) continue;
    put(cell, uint8_t(s[i]));
    paint(cell, d);
  }
  // The write position goes back to the first cell placed, not the last. A later WRITE_WINDOW
  // would go on one cell after it, over the default, so the lines have to be written before the
  // defaults.
  g.pos = start < from ? from : start;
}

// The counter drops before use: the first button gets code -101, the first input area -201, the
// first free area -301. The ranges stay apart for up to 100 buttons and 100 input areas.
void define(int16_t id, int32_t& counter, int32_t l1, int32_t c1, int32_t l2, int32_t c2) {
  const uint8_t empty[1] = {0};
  --counter;
  SET_HIT_LIST(&g.ccb, id, l1, c1, l2, c2, empty, counter);
}

}  // namespace

extern "C" {

int16_t GET_LPOS(int32_t cell) { return int16_t(cell / (g.columns + 2)); }
int16_t GET_CPOS(int32_t cell) {
  return int16_t(cell - (cell / (g.columns + 2)) * (g.columns + 2) - 1);
}

void START_AREA_B(int32_t cell) {
  g.b_line = GET_LPOS(cell);
  g.b_col = GET_CPOS(cell);
}
void START_AREA_I(int32_t cell) {
  g.i_line = GET_LPOS(cell);
  g.i_col = GET_CPOS(cell);
}
void END_AREA_B(int32_t cell) {
  define(g.button_id, g.button_code, g.b_line, g.b_col, GET_LPOS(cell), GET_CPOS(cell));
}
void END_AREA_I(int32_t cell) {
  define(g.input_id, g.input_code, g.i_line, g.i_col, GET_LPOS(cell), GET_CPOS(cell));
}

void OPEN_WINDOW(CCB* ccb, int32_t lines, int32_t columns, const uint8_t* title80, uint8_t kind) {
  // Closed first and opened again only at the very end, so after a refusal the later calls skip
  // their work instead of writing into the previous panel.
  g.open = false;
  g.pending.clear();
  // The last line has no CR and LF, hence lines - 1. 12 lines of 80 give 960 + 22 = 982 cells and
  // fit; 13 give 1064 and are refused. The 64-bit sum keeps huge arguments from overflowing past
  // the test.
  const int64_t t = int64_t(columns) * lines + 2 * (int64_t(lines) - 1);
  if (lines < 1 || columns < 1 || t > kCells) return;  // no room: refused
  g.total = int32_t(t);
  std::memset(g.text, ' ', sizeof g.text);
  std::memset(g.colour, '1', sizeof g.colour);
  g.pos = 0;
  g.line_counter = 0;
  g.lines = lines;
  const std::string title = appkit::text_upto(title80, 80);
  if (!title.empty()) {
    // A titled window is opened with 0 lines and an even width taken from the title alone (5
    // characters: 9, then 10); DSP_PANEL gives it the panel's size later.
    int32_t w = int32_t(title.size()) + 4;
    if (w % 2 != 0) ++w;
    OPN_WND(ccb, 0, w, kind);
    const qor::PStr t80(title);
    DSP_TITLE(ccb, t80.raw());
  } else {
    OPN_WND(ccb, lines, columns, kind);
  }
  // From here on the panel works on its own copy of the control block, which must be taken after
  // the window is opened; the caller's block is brought up to date by DSP_PANEL.
  g.ccb = *ccb;
  g.columns = columns;
  g.button_code = -100;
  g.input_code = -200;
  g.free_code = -300;
  GET_HITBOX_ID(&g.ccb, &g.button_id);
  GET_HITBOX_ID(&g.ccb, &g.input_id);
  g.open = true;
}

// Expects the yen sign and three digits whose last character was just written at g.pos; any other
// pending length or a number from 200 on defines no button.
void DSP_BUTTON(void) {
  if (!g.open || g.pending.size() != 4) return;
  int32_t n = 0;
  for (size_t i = 1; i < 4; ++i) {
    const char c = g.pending[i];
    if (c < '0' || c > '9') return;  // not a button number: stays text
    n = n * 10 + (c - '0');
  }
  if (n >= 200) return;
  uint8_t glyph[4] = {0, 0, 0, 0};
  // The four mark-up cells, g.pos - 3 to g.pos, are replaced only when 2 comes back. Otherwise the
  // digits stay visible, but the hit area is defined all the same.
  const int32_t got = TOKUJI_SET(n, glyph, 2);
  if (got == 2)
    for (int32_t i = 0; i < 4; ++i) put(g.pos - 3 + i, glyph[i]);
  END_AREA_B(g.pos);
}

// The button and input states are local, so mark-up must begin and end within one call; an input
// area still open at the end of the text is never defined.
void WRITE_WINDOW(const uint8_t* text80) {
  if (!g.open) return;
  const std::string s = appkit::text_upto(text80, 80);
  int button = 0;  // characters of the button mark-up so far; 0: none
  bool input = false;
  for (size_t i = 0; i < s.size() && g.pos < g.total; ++i) {
    const uint8_t ch = uint8_t(s[i]);
    put(++g.pos, ch);
    // Both bytes of a wide character are consumed here, so a second byte equal to the yen sign or
    // a bracket is not taken for mark-up.
    if (qor::is_lead(ch, qor::LeadSet::Wide) && i + 1 < s.size()) {
      if (button > 0) paint(g.pos, '5');
      else if (input) paint(g.pos, '2');
      if (g.pos >= g.total) break;
      put(++g.pos, uint8_t(s[++i]));
      if (button > 0) {
        paint(g.pos, '5');
        // A wide character counts as one step but adds two bytes, so such mark-up ends with more
        // than four pending bytes and DSP_BUTTON rejects it.
        g.pending.append(s, i - 1, 2);
        if (++button == 4) {
          DSP_BUTTON();
          g.pending.clear();
          button = 0;
        }
      } else if (input) {
        paint(g.pos, '2');
      }
      continue;
    }
    if (ch == kYen) {
      paint(g.pos, '5');
      START_AREA_B(g.pos);
      g.pending.assign(1, char(ch));
      button = 1;
    } else if (ch == '[' || ch == ']') {
      // Either bracket opens or closes, depending on the state. The area lies between them:
      // brackets in columns 4 and 8 give columns 5 to 7.
      if (!input) {
        input = true;
        START_AREA_I(g.pos + 1);
      } else {
        input = false;
        paint(g.pos, '1');
        END_AREA_I(g.pos - 1);
      }
    } else if (ch == '\r' || ch == '\n') {
      // The line ends go into the colour buffer too, so that both buffers break their lines at the
      // same cells.
      paint(g.pos, ch);
    } else if (button > 0) {
      paint(g.pos, '5');
      g.pending.push_back(char(ch));
      if (++button == 4) {
        DSP_BUTTON();
        g.pending.clear();
        button = 0;
      }
    } else if (input) {
      paint(g.pos, '2');
    }
  }
}

void WRITELN_WINDOW(const uint8_t* text80) {
  WRITE_WINDOW(text80);
  const qor::PStr crlf("\r\n");
  WRITE_WINDOW(crlf.raw());
}

// Nothing pads a line: a text shorter than the panel's columns makes the next line start early,
// and first_cell then points to the wrong cells. The last line gets no CR and LF, as the total has
// no room for them.
void SET_PANEL(const uint8_t* text80) {
  if (!g.open) return;
  ++g.line_counter;
  if (g.line_counter < g.lines)
    WRITELN_WINDOW(text80);
  else
    WRITE_WINDOW(text80);
}

void SET_DEFAULT_STR(int32_t kind, int32_t line, int32_t column, const uint8_t* text80) {
  if (!g.open) return;
  const int32_t first = first_cell(line, column);
  place(kind, first, first, appkit::text_upto(text80, 80));
}

void SET_DEFAULT_INT(int32_t kind, int32_t line, int32_t column, int32_t value, int32_t width) {
  if (!g.open) return;
  char num[16];
  std::snprintf(num, sizeof num, "%d", value);
  const int32_t first = first_cell(line, column);
  const int32_t last = first + width - 1;
  // Right-aligned in the field: 42 in width 5 from cell 10 starts at 14 - 2 + 1 = 13. A number
  // wider than the field loses its leading digits, since place skips the cells before `first`.
  place(kind, last - int32_t(std::strlen(num)) + 1, first, num);
}

void SET_DEFAULT_REAL(int32_t kind, int32_t line, int32_t column, double value, int32_t width,
                      int32_t decimals) {
  if (!g.open) return;
  qor::PStr text;
  FMPR(value, width, decimals, 1, text.raw());
  TRIM2(text.raw());
  const int32_t first = first_cell(line, column);
  place(kind, first, first, text.view());
}

void SET_FREE_DSP(int32_t line1, int32_t col1, int32_t line2, int32_t col2, int32_t kind,
                  int32_t as_input) {
  if (!g.open) return;
  // The area joins the input group with the coordinates as given; only the colouring below is
  // clipped to the panel.
  if (as_input == 1) define(g.input_id, g.free_code, line1, col1, line2, col2);
  const uint8_t d = kind_digit(kind);
  for (int32_t l = line1; l <= line2 && l < g.lines; ++l) {
    if (l < 0) continue;
    // Stopping at the last column matters: one cell further lies the line's CR, whose colour entry
    // must stay as it is.
    for (int32_t c = col1; c <= col2 && c < g.columns; ++c)
      if (c >= 0) paint(first_cell(l, c), d);
  }
  g.pos = first_cell(line2, col1);
}

void DSP_PANEL(CCB* ccb, int32_t* button_id, int32_t* input_id) {
  if (!g.open) return;
  // The size comes first, because a titled window was opened to fit its title. Colours and text
  // each start from the top left corner and cover the same cells, and the hit boxes are woken once
  // the text stands.
  CHG_WINDSIZE(&g.ccb, g.columns, g.lines);
  CON_LOCATE(&g.ccb, 0, 0);
  SET_CON_COLOR(&g.ccb, g.total, g.colour);
  CON_LOCATE(&g.ccb, 0, 0);
  DSP_STRING(&g.ccb, g.total, g.text);
  HIT_BOX_AWAKE(&g.ccb, g.input_id);
  HIT_BOX_AWAKE(&g.ccb, g.button_id);
  *button_id = g.button_id;
  *input_id = g.input_id;
  *ccb = g.ccb;
}

void CLOSE_WINDOW(CCB* ccb) { CON_CLOSE(ccb); }

}  // extern "C"

// The list screen's frame: the visible columns, the frame lines, the
// window with its pick areas.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "qcore/text.h"
#include "taskwin/taskwin.h"
#include "y4appkit/console_input.h"
#include "y4listct/form.h"
#include "y4listct/screen.h"

namespace {

// User-defined characters of the frame.
constexpr const char* kBarPiece = "\xF0\xD7";
constexpr const char* kStepLeft = "\xF0\xA1";
constexpr const char* kStepRight = "\xF0\xA2";
constexpr const char* kTopEnd = "\xF0\x40";
constexpr const char* kBottomEnd = "\xF0\x41";
constexpr const char* kRowEnd = "\xF2\x4B";

// The texts and colours match column by column, and codes lists the buttons from left to right.
// GAMEN_ON relies on each label taking four columns and one separator, so a new label must keep
// that size.
struct ButtonSet {
  const char* text;
  const char* colours;
  std::vector<int32_t> codes;
};

const ButtonSet& buttons(int32_t set) {
  static const ButtonSet kSets[4] = {
      {"編集 削除 一括|並替 出力 項目 自動 検査", "555555555555554444444444444444444444444",
       {-901, -902, -903, -904, -905, -906, -907, -908}},
      {"編集 削除 一括|並替 出力 項目 検査", "5555555555555544444444444444444444",
       {-901, -902, -903, -904, -905, -906, -908}},
      {"編集 削除 一括|並替 出力", "555555555555554444444444", {-901, -902, -903, -904, -905}},
      {"編集 削除|並替 出力", "5555555554444444444", {-901, -902, -904, -905}},
  };
  // A set number out of range takes the nearest one: -1 gives set 0 and 7 gives set 3.
  return kSets[std::clamp(set, 0, 3)];
}

constexpr const char* kCounterText = "[     /     ]";
constexpr const char* kCounterColours = "4222224222224";

// The length byte of the title serves as the item's width on the screen in all the column sums
// below.
int32_t title_length(const FORM_TABLE* form, int32_t item) {
  uint8_t t[81];
  FORM_GET_KOU_MSG(form, item, t);
  return t[0];
}

std::string repeat(const char* piece, int32_t n) {
  std::string s;
  for (int32_t i = 0; i < n; ++i) s += piece;
  return s;
}

// Only lengthens: a string already at or over the width is left as it is.
void pad_to(std::string& s, int32_t width, char fill) {
  if (int32_t(s.size()) < width) s.append(size_t(width - int32_t(s.size())), fill);
}

void set_line(uint8_t* line80, const std::string& s) {
  qor::pstr_set(line80, s.substr(0, qor::safe_cut(s, 80)), 80);
}

using Getter = void (*)(const FORM_TABLE*, int32_t, uint8_t*);

// The left part, the arrow, the right part and a two-column end piece fill the screen width. At
// width 78 with 19 arrow glyphs, 38 columns and a two-column arrow make 40, then 18 more pieces
// bring it to 76 and the end piece to 78. With side scrolling, a bar text and a step sign take the
// place of two pieces on either side.
std::string bar(const LIST_SCREEN* screen, bool top) {
  std::string s;
  if (screen->side_scroll)
    s = std::string(qor::pstr_view(screen->left_bar_text)) + kStepLeft +
        repeat(kBarPiece, screen->arrow_glyphs - 2);
  else
    s = repeat(kBarPiece, screen->arrow_glyphs);
  s += top ? "▲" : "▼";
  const int32_t n = (screen->screen_width - 2 - int32_t(s.size())) / 2;
  if (screen->side_scroll)
    s += repeat(kBarPiece, n - 2) + kStepRight + std::string(qor::pstr_view(screen->right_bar_text));
  else
    s += repeat(kBarPiece, n);
  return s + (top ? kTopEnd : kBottomEnd);
}

// Repeats the sums of bar with two colour digits for each two-column piece, so a change to the
// layout there must be made here too.
std::string bar_colours(const LIST_SCREEN* screen) {
  std::string s = repeat("44", screen->arrow_glyphs) + "44";
  s += repeat("44", (screen->screen_width - 2 - int32_t(s.size())) / 2);
  return s + "44";
}

void hit(CCB* ccb, int16_t box, int32_t line, int32_t first, int32_t last, int32_t code) {
  SET_HIT_LIST(ccb, box, line, first, line, last, qor::PStr("").raw(), code);
}

// Lines through the colour or the text block, flushed in two parts so that
// no part outgrows the block (20 lines of 78 columns do not fit in one).
void put_lines(CCB* ccb, const std::vector<std::string>& lines, int32_t first_line,
               size_t split, bool colours) {
  for (size_t part = 0; part < 2; ++part) {
    // The first part is the lines before split and the second the rest; an empty part is skipped.
    const size_t from = part == 0 ? 0 : split, to = part == 0 ? split : lines.size();
    if (from >= to) continue;
    colours ? BUFFER(ccb) : BUFFER_NEW2(ccb);
    for (size_t i = from; i < to; ++i) {
      const qor::PStr text(lines[i]);
      colours ? BUFFER_STR_SET(ccb, text.raw()) : BUFFER_STR_SET2(ccb, text.raw());
    }
    // The second part starts lower on the screen by the number of lines already sent.
    colours ? BUFFER_COLOR_OUT(ccb, first_line + int32_t(from))
            : BUFFER_STR_OUT(ccb, first_line + int32_t(from));
  }
}

std::string line_of(const FORM_TABLE* form, const LIST_SCREEN* screen, int32_t kind) {
  uint8_t l[81];
  GAMEN_MSG_GET(form, screen, kind, l);
  return std::string(qor::pstr_view(l));
}

}  // namespace

extern "C" {

// Sets the home layout, from which the window is sized. Item 1 is shown at every scroll position,
// so the scrolling range starts at item 2.
void GAMEN_POS_MAKE(FORM_TABLE* form, LIST_SCREEN* screen) {
  const int32_t count = std::min<int32_t>(FORM_MAX_GET(form), kFormItems);
  screen->first_visible = 2;
  screen->last_visible = int16_t(count);
  screen->home_first = 2;
  screen->home_last = int16_t(count);
  FORM_CLM_DEF(form, 2);
  screen->redraw = true;
  // Starts at 2 for the two columns that close every line.
  int32_t p = 2;
  for (int32_t i = 1; i <= count; ++i) {
    const int32_t w = title_length(form, i);
    // With titles of 10, 30, 30 and 20 columns, p goes 12, 42, 72; the fourth would make 92, so
    // item 3 is the last visible and the screen is 72 wide.
    if (p + w > 78) {
      screen->last_visible = int16_t(i - 1);
      screen->home_last = int16_t(i - 1);
      break;
    }
    p += w;
  }
  if (screen->home_last != count) screen->side_scroll = true;
  // Kept even because the bars are built from two-column pieces.
  screen->screen_width = int16_t(p % 2 != 0 ? p + 1 : p);
  screen->list_rows = 13;
  // Leaves room for the 13 columns of the counter and the two closing ones.
  screen->counter_column = int16_t(screen->screen_width - 15);
  // The four columns taken off are the arrow and the end piece. Width 72 gives 34 glyphs, 17 of
  // them before the arrow.
  screen->bar_glyphs = int16_t((screen->screen_width - 4) / 2);
  screen->arrow_glyphs = int16_t(std::lround(screen->bar_glyphs / 2.0));
}

// Scrolls so that first stands right after item 1, and finds the last item that still fits. The
// screen width stays as GAMEN_POS_MAKE set it.
void POS_CALC_LEFT(FORM_TABLE* form, LIST_SCREEN* screen, int32_t first) {
  const int32_t count = std::min<int32_t>(FORM_MAX_GET(form), kFormItems);
  // The upper bound is at least 2, because std::clamp needs its low bound not to exceed the high
  // one, even for a form with a single item.
  first = std::clamp(first, 2, std::max(count, 2));
  screen->first_visible = int16_t(first);
  screen->last_visible = int16_t(count);
  int32_t p = 2 + title_length(form, 1);
  for (int32_t i = first; i <= count; ++i) {
    const int32_t w = title_length(form, i);
    if (p + w > screen->screen_width) {
      screen->last_visible = int16_t(i - 1);
      break;
    }
    p += w;
  }
  FORM_CLM_DEF(form, first);
  screen->redraw = true;
}

// Scrolls so that last comes into view, adding items from there to the left until the width is
// used up.
void POS_CALC_RIGHT(FORM_TABLE* form, LIST_SCREEN* screen, int32_t last) {
  const int32_t count = std::min<int32_t>(FORM_MAX_GET(form), kFormItems);
  last = std::clamp(last, 2, std::max(count, 2));
  screen->first_visible = 2;
  screen->last_visible = int16_t(last);
  int32_t p = 2 + title_length(form, 1);
  for (int32_t i = last; i >= 2; --i) {
    const int32_t w = title_length(form, i);
    if (p + w > screen->screen_width) {
      screen->first_visible = int16_t(i + 1);
      break;
    }
    p += w;
  }
  // Works out the last visible item again from the first one found, which may bring in items after
  // last if there is room, and also sets the columns and the redraw mark.
  POS_CALC_LEFT(form, screen, screen->first_visible);
}

void GAMEN_MSG_GET_BASE(const FORM_TABLE* form, const LIST_SCREEN* screen, int32_t kind,
                        int32_t first, int32_t last, uint8_t* line80) {
  // Indexed directly by kind, so the kinds from LIST_TITLES to LIST_INPUT_COLOURS must stay
  // numbered in this order, texts even and colours odd.
  static const Getter kGetters[6] = {FORM_GET_KOU_MSG, FORM_GET_KOU_CLR, FORM_GET_LST_MSG,
                                     FORM_GET_LST_CLR, FORM_GET_INP_MSG, FORM_GET_INP_CLR};
  std::string s;
  const int32_t width = screen->screen_width;
  if (kind >= LIST_TITLES && kind <= LIST_INPUT_COLOURS) {
    uint8_t t[81];
    kGetters[kind](form, 1, t);
    s = std::string(qor::pstr_view(t));
    // Item 1 has been added already, so the loop starts at 2 even if first is lower.
    for (int32_t i = std::max(first, 2); i <= std::min<int32_t>(last, kFormItems); ++i) {
      kGetters[kind](form, i, t);
      s += std::string(qor::pstr_view(t));
      // Anything longer is cut by set_line, so further items would be wasted.
      if (s.size() > 80) break;
    }
    const bool colours = kind % 2 == 1;
    // Short lines are filled up to the two closing columns, which hold a frame piece on list rows
    // and blanks on the other texts.
    pad_to(s, width - 2, colours ? '4' : ' ');
    s += colours ? "44" : kind == LIST_ROW ? kRowEnd : "  ";
  } else if (kind == LIST_BUTTONS || kind == LIST_BUTTON_COLOURS) {
    const ButtonSet& set = buttons(screen->button_set);
    const bool colours = kind == LIST_BUTTON_COLOURS;
    s = colours ? set.colours : set.text;
    // Brings the counter to counter_column, where the hit area in GAMEN_ON expects it.
    pad_to(s, screen->counter_column, colours ? '4' : ' ');
    s += colours ? kCounterColours : kCounterText;
    s += colours ? "44" : "  ";
  } else if (kind == LIST_TOP_BAR || kind == LIST_BOTTOM_BAR) {
    s = bar(screen, kind == LIST_TOP_BAR);
  } else if (kind == LIST_TOP_BAR_COLOURS || kind == LIST_BOTTOM_BAR_COLOURS) {
    s = bar_colours(screen);
  }
  // An unknown kind ends up here with an empty line.
  set_line(line80, s);
}

void GAMEN_MSG_GET(const FORM_TABLE* form, const LIST_SCREEN* screen, int32_t kind,
                   uint8_t* line80) {
  GAMEN_MSG_GET_BASE(form, screen, kind, screen->first_visible, screen->last_visible, line80);
}

// Takes items from 2 to the end of the form whatever is scrolled into view; the result is still
// cut to 80.
void GAMEN_MSG_GET_FULL(const FORM_TABLE* form, const LIST_SCREEN* screen, int32_t kind,
                        uint8_t* line80) {
  GAMEN_MSG_GET_BASE(form, screen, kind, 2, FORM_MAX_GET(form), line80);
}

void GAMEN_ON(const uint8_t* title80, FORM_TABLE* form, LIST_SCREEN* screen, CCB* ccb) {
  // Must come first: the window size, the lines and the hit areas all use the widths it stores.
  GAMEN_POS_MAKE(form, screen);
  CON_OPEN(ccb, screen->screen_width, screen->screen_height);
  DSP_TITLE(ccb, title80);
  // Button set 2 has two more lines, the heading and the input field of the parcel, between the
  // buttons and the titles.
  const bool parcel = screen->button_set == 2;

  // Both lists grow in step, so the same index means the same screen line and one split serves for
  // both.
  std::vector<std::string> colours{line_of(form, screen, LIST_BUTTON_COLOURS)};
  std::vector<std::string> texts{line_of(form, screen, LIST_BUTTONS)};
  if (parcel) {
    colours.insert(colours.end(), {"111111111111111111", "122222122222222221"});
    texts.insert(texts.end(), {" 筆界未定地NO名称 ", "[     :          ]"});
  }
  colours.push_back(line_of(form, screen, LIST_TITLE_COLOURS));
  texts.push_back(line_of(form, screen, LIST_TITLES));
  colours.push_back(line_of(form, screen, LIST_TOP_BAR_COLOURS));
  texts.push_back(line_of(form, screen, LIST_TOP_BAR));
  // Falls after the top bar: 3 lines, or 5 with the parcel lines, go out first, and the 13 rows
  // with the bottom bar and the input line follow.
  const size_t split = texts.size();
  for (int32_t r = 0; r < 13; ++r) {
    colours.push_back(line_of(form, screen, LIST_ROW_COLOURS));
    texts.push_back(line_of(form, screen, LIST_ROW));
  }
  colours.push_back(line_of(form, screen, LIST_BOTTOM_BAR_COLOURS));
  texts.push_back(line_of(form, screen, LIST_BOTTOM_BAR));
  colours.push_back(line_of(form, screen, LIST_INPUT_COLOURS));
  texts.push_back(line_of(form, screen, LIST_INPUT));
  put_lines(ccb, colours, screen->button_row, split, true);
  put_lines(ccb, texts, screen->button_row, split, false);

  const int32_t w = screen->screen_width;
  const int32_t top = screen->top_bar_row, bottom = screen->bottom_bar_row;
  int16_t box = 0;
  GET_HITBOX_ID(ccb, &box);
  if (screen->side_scroll) {
    for (int32_t row : {top, bottom}) {
      hit(ccb, box, row, 0, 1, -602);
      hit(ccb, box, row, 2, 3, -601);
    }
  }
  // The step area takes what the side-scroll signs leave. At width 78 it is columns 4 to 71,
  // followed by signs at 72 to 73 and 74 to 75 and the end piece at 76 to 77; without side
  // scrolling it is 0 to 75.
  const int32_t step_first = screen->side_scroll ? 4 : 0;
  const int32_t step_last = screen->side_scroll ? w - 7 : w - 3;
  hit(ccb, box, top, step_first, step_last, 1);
  hit(ccb, box, bottom, step_first, step_last, 3);
  if (screen->side_scroll) {
    for (int32_t row : {top, bottom}) {
      hit(ccb, box, row, w - 6, w - 5, -603);
      hit(ccb, box, row, w - 4, w - 3, -604);
    }
  }
  hit(ccb, box, top, w - 2, w - 1, 10);
  hit(ccb, box, bottom, w - 2, w - 1, 11);
  // Covers the five columns before the slash of the counter.
  hit(ccb, box, screen->button_row, screen->counter_column + 1, screen->counter_column + 5, -501);
  if (parcel) hit(ccb, box, screen->parcel_row, 1, 16, -701);
  const ButtonSet& set = buttons(screen->button_set);
  const std::string text = set.text;
  const size_t bar_at = text.find('|');
  for (size_t k = 0; k < set.codes.size(); ++k) {
    // Button k starts at column 5k, so the third one covers columns 10 to 13.
    const int32_t first = int32_t(5 * k);
    hit(ccb, box, screen->button_row, first, first + 3, set.codes[k]);
    // Only the buttons right of the bar get the button background; in set 0 the bar is at column
    // 14, so that is from column 15 on.
    if (size_t(first) > bar_at) BTN_DSP(ccb, screen->button_row, first, first + 3);
  }
  HIT_BOX_AWAKE(ccb, box);
  HIT_SET(form, screen, ccb);
}

void GAMEN_OFF(CCB* ccb) { CON_CLOSE(ccb); }

// Replaces the hit areas of the input line. It has to run again whenever the visible items change,
// because the areas follow the columns the form holds at that moment.
void HIT_SET(const FORM_TABLE* form, LIST_SCREEN* screen, CCB* ccb) {
  // The old box goes first, or its areas would go on answering for columns that have moved;
  // input_box_free says there is none to remove.
  if (!screen->input_box_free) KILL_HIT(ccb, screen->input_box);
  screen->input_box_free = false;
  int16_t box = 0;
  GET_HITBOX_ID(ccb, &box);
  screen->input_box = box;
  // The code carries the item number: item 7 at column 20 with a field of 6 covers columns 20 to
  // 25 and answers -207.
  auto field = [&](int32_t item, int32_t code) {
    const FORM_ITEM& it = form->items[item - 1];
    hit(ccb, box, screen->input_row, it.column, it.column + it.field_width - 1, code);
  };
  if (FORM_MAX_GET(form) >= 1) field(1, -201);
  // Item 1 has its area already, so the loop never starts below 2.
  for (int32_t i = std::max<int32_t>(screen->first_visible, 2);
       i <= std::min<int32_t>({screen->last_visible, FORM_MAX_GET(form), kFormItems}); ++i)
    field(i, -(200 + i));
  HIT_BOX_AWAKE(ccb, box);
}

void BTN_DSP(CCB* ccb, int32_t line, int32_t first_column, int32_t last_column) {
  CON_BACK_COLOR(ccb, line, first_column, line, last_column, 1);
}

void CLR_MSG(uint8_t* text80) {
  // Blanks the text but for its last two bytes, which hold the closing piece of a line: with
  // length 78, bytes 1 to 76 are cleared. A length of 2 or less changes nothing.
  for (int32_t i = 1; i <= int32_t(text80[0]) - 2; ++i) text80[i] = ' ';
}

}  // extern "C"

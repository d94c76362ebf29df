// The catalogue view's state shared by the window modules (DISPLAY and
// CTLGDISP), and the text helpers every window of the command uses.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "laydlg.h"
#include "y4conlib/y4conlib.h"

namespace tiertool::view {

// User-defined characters of the window.
inline constexpr const char* kCheckMark = "\xF3\xA0";  // a checked box
inline constexpr const char* kFill = "\xF2\x62";       // the scroll-line fill
inline constexpr const char* kPageUp = "\xF0\x40";
inline constexpr const char* kPageDown = "\xF0\x41";

extern int32_t CTLG_H, CTLG_W, CTLG_SL, CTLG_EL, TOP;

// The command's console block (every window of the table uses it).
CCB* ccb();
// Text and colour digits at a place of the table window.
void text_at(int32_t line, int32_t column, std::string_view text);
void colours_at(int32_t line, int32_t column, std::string_view digits);
// A row of a window from column 0: its colour digits, then its text.
void row_at(int32_t line, std::string_view text, std::string_view digits);
// Colour digits of a row `width` wide: '1', and '2' over each field (its
// first and last column).
std::string field_colours(size_t width, std::initializer_list<std::pair<int, int>> fields);
// The text cut to `width` bytes at a whole character, blank padded.
std::string fit(std::string_view text, size_t width);
// The number right-aligned in `width` columns.
std::string right(int64_t value, size_t width);
// Whether an item of the display-item word is set.
bool shown(LAYDSPITM item);

}  // namespace tiertool::view

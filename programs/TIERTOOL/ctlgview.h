// The catalogue view's state shared by the window modules (DISPLAY and
// CTLGDISP) and the text helpers they both use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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
// The text cut to `width` bytes at a whole character, blank padded.
std::string fit(std::string_view text, size_t width);
// The number right-aligned in `width` columns.
std::string right(int64_t value, size_t width);
// Whether an item of the display-item word is set.
bool shown(LAYDSPITM item);

}  // namespace tiertool::view

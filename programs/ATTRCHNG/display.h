// The screens of the attribute change (module DISPLAY) and the value
// display routines the kind modules draw with (module DSPSRV).
//
// One console window shows one of thirteen screens (numbers 0 to 12, there
// is no 9): 0 the kind menu, 1 line, 2 string, 3 mark, 4 symbol, 5 arrow,
// 6 paint, 7 special line, 8 free line pattern, 10 and 11 a registered line
// name (display only), 12 arrow with the two ends. Rows come with colour
// strings of one digit per byte: 1 text, 2 value field, 3 check column,
// 4 separator, 5 selectable label or button.
#pragma once

#include <cstdint>
#include <string>

#include "y4conlib/y4conlib.h"

namespace attrchng {

// Function codes of the kind screens' hit boxes and popup items.
inline constexpr int32_t kCodeKindRow1 = -601;     // -601..-606 the menu rows
inline constexpr int32_t kCodeElementRow = -611;   // go to the element row
inline constexpr int32_t kCodeCheckRow0 = -612;    // -612 - row: check column
inline constexpr int32_t kCodeArea = -651;         // "範囲指定"
inline constexpr int32_t kCodeNextCandidate = 29;  // "次 候 補"
inline constexpr int32_t kCodeTarget = -2000;      // "対象選択"
inline constexpr int32_t kCodeStepUndo = -700;     // "ＳｔｅｐＵＮＤＯ"

// The pattern file of the screens' user-defined characters.
inline constexpr const char* kGaijiFile = "A:CADGAIJI.PAT";

// One screen: title, size and its rows (texts and colours as CP932 bytes,
// each padded to the width).
struct ScreenDef {
  std::string title;
  int32_t width = 0;
  int32_t height = 0;
  std::string text[9];
  std::string colour[9];
};
// The definition of screen n (0 to 12; 9 gives an empty one).
const ScreenDef& screen_def(int32_t n);

// The screen shown last (-1 after SCREEN_START), the check flags (index 1
// to 7 = screen row + 1) and the number of check rows of the shown screen.
extern int32_t last_screen;
extern bool check_flag[8];
extern int32_t check_count;

// Glyph strings (two bytes each): check off "□" and on (0xF3A0), the kind
// icons of kinds 1 to 6 and their highlighted forms, the marks 1 to 15.
std::string check_glyph(bool on);
std::string kind_icon(int32_t kind, bool highlighted);
std::string mark_glyph(int32_t mark);
// The codes of `count` consecutive user-defined characters from pattern
// `first` of the screens' pattern file (2 bytes each), e.g. the samples
// of a line kind (three from 337 + 3k).
std::string pattern_glyphs(int32_t first, int32_t count);

// A text (CP932 bytes, e.g. glyphs of pattern_glyphs) at a place.
void show_at(CMCB* cmcb, const std::string& text, int32_t column, int32_t row);

// The hit-box group of screen n (taken at SCREEN_START).
int32_t screen_group(int32_t n);

}  // namespace attrchng

extern "C" {

// ------------------------------------------------------------- DISPLAY
// Builds the glyph strings, opens the console window (30 x 9 for part
// number 2, 18 x 4 for 4, else 12 x 7) and creates all hit boxes.
void SCREEN_START(CMCB* cmcb, int32_t part_no);
void SCREEN_END(CMCB* cmcb);
// Shows screen n: glyphs loaded, title, resize when the size differs,
// texts and colours, popup menu (n != 0), its hit-box group woken (not for
// 10 and 11); the check count becomes the screen's.
void SCREEN_SHOW(CMCB* cmcb, int32_t n);
// Check column of the shown screen (flag index = row + 1).
void CHECK_SHOW_ALL(CMCB* cmcb);
void CHECK_SET(CMCB* cmcb, int32_t index);
void CHECK_TOGGLE(CMCB* cmcb, int32_t index);
void CHECK_ALL(bool value);
void CHECK_PUT(int32_t index, bool value);
bool CHECK_GET(int32_t index);
// True for screens 1 and 7 (no check column), else whether any check flag
// is set.
bool ANY_FLAGGED(int32_t n);

// -------------------------------------------------------------- DSPSRV
// An integer of `digits` / a real of `width` and `decimals` at a place.
void DSP_VALUE_I(CMCB* cmcb, int32_t value, int32_t digits, int32_t column, int32_t row);
void DSP_VALUE_R(CMCB* cmcb, double value, int32_t width, int32_t decimals, int32_t column,
                 int32_t row);
// "集合図形" (a composite figure) when on, else eight blanks.
void DSP_SET_FIGURE(CMCB* cmcb, bool on, int32_t column, int32_t row);
// A special line's name (length-prefixed), 16 bytes blank padded.
void DSP_SPECIAL_NAME(CMCB* cmcb, const uint8_t* name, int32_t column, int32_t row);

}  // extern "C"

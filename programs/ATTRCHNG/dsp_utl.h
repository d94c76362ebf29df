// Message boxes of the attribute change: the error and warning box
// (module DSP_UTL) and the confirmation box (module CPMESDISP). Both wait
// for 5 or 8 (yes) or 7 (no).
#pragma once

#include <cstdint>
#include <string>

#include "y4conlib/y4conlib.h"

namespace attrchng {

// Width of a box for a text of `bytes`: below 16 it is 18, odd is made even.
constexpr int32_t box_width(int32_t bytes) {
  if (bytes < 16) return 18;
  return bytes % 2 == 1 ? bytes + 1 : bytes;
}

}  // namespace attrchng

extern "C" {

// Error box (error true: "エラー", colour 6) or warning box ("警告",
// colour 1) of one or two lines (length-prefixed; an empty second line is
// left out) over "確認："; true when answered with 5 or 8.
bool DSP_UTL(bool error, const uint8_t* line1, const uint8_t* line2);
// The confirmation box: the message over "確認してください".
bool DISPLAYKAKUNINOK(const uint8_t* message);
// Closes the confirmation box when it is open.
void DISPLAYKAKUNINFINISH(void);

}  // extern "C"

namespace attrchng {
// The error box with one line.
bool error_box(const std::string& line);
// A line of a message box at its left edge, every byte in one colour.
void box_row(CCB* ccb, int32_t line, const std::string& text, char colour);
}  // namespace attrchng

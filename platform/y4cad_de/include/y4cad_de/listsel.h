// Y4CAD_DE: the list windows. The colour list and the line-width list
// offer the drawing's own colours and widths for one choice; the list of
// registered line types stays open beside a screen, and a choice in it
// ends the screen's waiting input with kListselLtypeCode after the chosen
// line type has been put into the caller's record.
//
// Each list lives from its START (a handle, never 0) to its END (the
// handle back to 0); an OPEN or END with a handle that is not started
// does nothing.
#pragma once

#include <cstdint>

#include "qcore/record.h"

extern "C" {

// The line-type record `ltype` (45 bytes): line kind, segment count,
// ten segment lengths and the number of the line type's name.
struct QOR_PACKED ltype {
  int16_t lno;
  uint8_t segcnt;
  float segs[10];
  int16_t namNo;
};
QOR_RECORD(ltype, 45);
QOR_OFFSET(ltype, segs, 3);
QOR_OFFSET(ltype, namNo, 43);

// ------------------------------------------------------------ colours
// The window "線色選択": the colours that the drawing's pen table carries
// (line width 1), a page of 16 at a time with their number, name and red,
// green and blue, and a number field preset with `value`, on the page that
// holds it. A typed or clicked number of a listed colour, or the preset
// one taken with Enter, 5 or 8, is the choice: `value` gets it and
// `chosen` is true. 7 (and a console script that has run out) chooses
// nothing and leaves `value`; a number not listed sounds the buzzer; 10
// and 11 turn the page. The work values and the work area are left as
// they are.
void LISTSEL_COLOR_START(uint8_t* dbcb, int32_t* handle);
void LISTSEL_COLOR_OPEN(uint8_t* dbcb, int32_t* handle, int32_t* value, int32_t* work1,
                        int32_t* work2, int32_t* work3, uint8_t* work84, bool* chosen);
void LISTSEL_COLOR_END(int32_t* handle);

// ------------------------------------------------------------ line widths
// The same for the line widths (window "線幅選択", each width in mm):
// widths 1 .. the drawing's count that the pen table carries (colour 1).
void LISTSEL_LW_START(uint8_t* dbcb, int32_t* handle);
void LISTSEL_LW_OPEN(uint8_t* dbcb, int32_t* handle, int32_t* value, int32_t* work1, int32_t* work2,
                     bool* chosen);
void LISTSEL_LW_END(int32_t* handle);

// ------------------------------------------------------------ registered line types
inline constexpr int32_t kListselLtypeCode = -751;

// The window "登録線種": the line types registered in the drawing under a
// name (line attributes whose name number names a text), each once, a
// row each (number, kind, name). It opens at OPEN and stays until END. A
// click on a row, while any window of the process waits for input, puts
// the row's line type into `chosen` (kind, segment count, the ten
// segments, name number) and ends that input with kListselLtypeCode; the
// record must outlive the list.
void LISTSEL_REGISTED_LTYPE_START(uint8_t* dbcb, int32_t* handle);
void LISTSEL_REGISTED_LTYPE_OPEN(uint8_t* dbcb, int32_t* handle, ltype* chosen);
void LISTSEL_REGISTED_LTYPE_END(int32_t* handle);

}  // extern "C"

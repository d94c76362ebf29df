// Value inputs of the kind screens, one module each (INP_AKD2, INP_ARSZ,
// INP_MKKD, INP_MKSZ, INP_STFN, INP_STDR, INP_STSZ, INP_STAN, INP_SYSZ,
// INP_LKD, INP_LKD2, INP_SPC): a field at (column, row) of the console
// window, its value checked, or taken from an element picked in the
// drawing. code: 0 a value was entered or picked, any other code is a key
// the caller handles. A refused value or pick gives the console error
// (0, 100 or 301) and the field is read again. The routines only read the
// drawing.
#pragma once

#include <cstdint>

#include "y4conlib/y4conlib.h"

extern "C" {

// Arrow kind 0..17 (width 2); a pick of kinds 10, 11, 12 takes its kind.
void INP_AKD2(CMCB* cmcb, int32_t row, int32_t column, int32_t* kind, int32_t* code);
// Arrow size (2, 2) greater than 0; a pick of 10, 11, 12 takes its size.
void INP_ARSZ(CMCB* cmcb, int32_t row, int32_t column, double* size, int32_t* code);
// Mark kind 1..15 (width 2) and mark size (2, 2); picks of marks (9).
void INP_MKKD(CMCB* cmcb, int32_t row, int32_t column, int32_t* mark, int32_t* code);
void INP_MKSZ(CMCB* cmcb, int32_t row, int32_t column, double* size, int32_t* code);
// Font number (width 3) of font kind 0 (standard) or 1 (extended), usable
// for that kind; a pick of a string (7, 8) takes its font when usable.
void INP_STFN(CMCB* cmcb, int32_t row, int32_t column, int32_t font_kind, int32_t* font,
              int32_t* code);
// Writing direction 0 or 1; a picked string gives 1 when its direction is
// within 1e-5 of pi/2.
void INP_STDR(CMCB* cmcb, int32_t row, int32_t column, int32_t* direction, int32_t* code);
// String size (3, 2) greater than 0; picks of 7, 8.
void INP_STSZ(CMCB* cmcb, int32_t row, int32_t column, double* size, int32_t* code);
// Angle in degrees, minutes and seconds (a direction angle when direct);
// a plain angle is brought into [-2pi, 2pi]; picks of 7, 8, 19.
void INP_STAN(CMCB* cmcb, int32_t row, int32_t column, bool direct, double* angle,
              int32_t* code);
// Symbol size (2, 4) greater than 0; picks of user symbols (19).
void INP_SYSZ(CMCB* cmcb, int32_t row, int32_t column, double* size, int32_t* code);
// Intervals L1, L2, L3 (2, 3) of a line kind at columns c1, c2, c3 of the
// row, starting at L2 or L3 when start is 2 or 3; kind 2 asks no L3. A
// picked line of the same kind gives all three (else error 301).
void INP_LKD(CMCB* cmcb, int32_t line_kind, int32_t row, int32_t c1, int32_t c2, int32_t c3,
             double* l1, double* l2, double* l3, int32_t start, int32_t* code);
// Line kind 0..5 (width 1); a pick takes the element's line-type number
// when it is 0..5.
void INP_LKD2(CMCB* cmcb, int32_t row, int32_t column, int32_t* kind, int32_t* code);
// Character spacing (3, 3) greater than -0.01, from the current value; a
// picked string's spacing is taken unless below -0.01.
void INP_SPC(CMCB* cmcb, int32_t row, int32_t column, double* spacing, int32_t* code);

// The base line of a string (start and end) recomputed for its text: the
// drawn length plus spacing x (characters - 1), along the line's direction;
// alignment 0 keeps the start, 1 the end, 2 the midpoint, 3 both points.
// A base line of no length keeps both points.
void STRING_EXTENT(uint8_t* dbcb, const uint8_t* text, double* xs, double* ys, double* xe,
                   double* ye, double spacing, int16_t font, double dir, double size, double ratio,
                   int32_t alignment);

// The arrow attributes of an element (module ATT_ARW): kind, position code
// and size of its arrow.
void ARROW_ATTR_GET(uint8_t* dbcb, int32_t pid, int32_t* kind, int32_t* code, double* size);

}  // extern "C"

#include <functional>

#include "taskwin/taskwin.h"

namespace attrchng {

// The pattern of one value input. The field reads an integer (width) or a
// real (places, decimals); `accept` checks a typed value; a pick finds the
// first element of a `pick` kind at the point and `take` fetches the value
// from it (false when its attribute does not fit). A refused typed value
// gives `type_error` (-1: the buzzer), a failed pick `pick_error`, an
// element that does not fit `fit_error`.
struct ValueField {
  bool integer = false;
  int32_t width = 0;     // integer digits, or real places
  int32_t decimals = 0;  // reals
  PrimKinds pick = 0;
  int32_t type_error = 0;
  int32_t pick_error = 0;
  int32_t fit_error = 0;
};
void value_input(CMCB* cmcb, int32_t row, int32_t column, const ValueField& field,
                 double* value, const std::function<bool(double)>& accept,
                 const std::function<bool(uint8_t* dbcb, int32_t pid, double* value)>& take,
                 int32_t* code);
// The 16-bit attribute number (penno) of an element, the cursor after its
// 8-byte header.
int16_t attribute_number(uint8_t* dbcb, int32_t pid);

// A size field of (width, decimals): a typed size greater than 0, or the
// size `take` reads from a picked element of the `pick` kinds.
void size_input(CMCB* cmcb, int32_t row, int32_t column, int32_t width, int32_t decimals,
                PrimKinds pick, const std::function<void(uint8_t* dbcb, int32_t pid, double* size)>& take,
                double* size, int32_t* code);
// An integer field of `width` digits: a typed value from minimum to
// maximum, or the one `take` reads from a picked element of the `pick`
// kinds (false: the element does not fit, error 0).
void integer_input(CMCB* cmcb, int32_t row, int32_t column, int32_t width, PrimKinds pick,
                   int32_t minimum, int32_t maximum,
                   const std::function<bool(uint8_t* dbcb, int32_t pid, int32_t* value)>& take,
                   int32_t* value, int32_t* code);
// The size of a string or user symbol from its attribute (GET_ATT_SYMB).
void symbol_attribute_size(uint8_t* dbcb, int32_t pid, double* size);

}  // namespace attrchng

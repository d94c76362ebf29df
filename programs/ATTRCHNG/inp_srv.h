// Field inputs of the kind screens (module INP_SRV): integer and real
// fields with their limits, with or without a pick, and the cursor kinds.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "taskwin/taskwin.h"
#include "y4conlib/y4conlib.h"

namespace attrchng {

// Real value checks of the real fields.
inline constexpr int32_t kRealPositive = 1;     // greater than 0.00001
inline constexpr int32_t kRealNotNegative = 2;  // greater than -0.00001
inline constexpr int32_t kRealAny = 3;

// A set of primitive kinds (bit k for kind k).
constexpr PrimKinds kinds_of(std::initializer_list<int> kinds) {
  PrimKinds set = 0;
  for (int k : kinds) set |= PrimKinds{1} << k;
  return set;
}

}  // namespace attrchng

extern "C" {

// Cursor kinds: 1 gives the pick cursors 1, 2, 4; 2 gives 3, 3, 3; 3 gives
// 5, 5, 5.
void CURSOR_KIND_SET(CMCB* cmcb, int32_t kind);
// An integer of `digits` at (column, row) until it lies in minimum to
// maximum (else console error 0 and again); a function code other than 0
// redraws the current value and is returned in code.
void INT_INPUT(CMCB* cmcb, int32_t* value, int32_t digits, int32_t column, int32_t row,
               int32_t minimum, int32_t maximum, int32_t cursor_kind, int32_t* code);
// As INT_INPUT; a pick (6) takes the element at the position when its
// primitive kind is in `allowed` (pid gets its id and code stays 6 for the
// caller to read the value), else console error 100 and again.
void INT_INPUT_PICK(CMCB* cmcb, int32_t* value, int32_t digits, int32_t column, int32_t row,
                    int32_t minimum, int32_t maximum, int32_t cursor_kind, PrimKinds allowed,
                    int32_t* pid, int32_t* code);
// A real of width and decimals, checked by mode (kRealPositive, ...).
void REAL_INPUT(CMCB* cmcb, double* value, int32_t width, int32_t decimals, int32_t column,
                int32_t row, int32_t mode, int32_t cursor_kind, int32_t* code);
void REAL_INPUT_PICK(CMCB* cmcb, double* value, int32_t width, int32_t decimals, int32_t column,
                     int32_t row, int32_t mode, int32_t cursor_kind, PrimKinds allowed,
                     int32_t* pid, int32_t* code);

}  // extern "C"

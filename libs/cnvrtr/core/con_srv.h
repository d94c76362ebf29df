// Console routines of the condition screens (module CON_SRV): values and
// texts at a place of the window, the pointer-cursor shapes, highlighted
// ranges, and the typed inputs that hand back the console's status. Every
// routine takes the window's console control block first; lines and
// columns count from 0.
#pragma once

#include <cstdint>

#include "y4conlib/y4conlib.h"

namespace cnvrtr {

// Pointer-cursor modes of PTN_CUR_SET.
inline constexpr int32_t NORM_CUR = 1;   // shapes 1, 2, 4
inline constexpr int32_t PICK_ONLY = 2;  // shapes 3, 3, 3
inline constexpr int32_t HIT_ONLY = 3;   // shapes 5, 5, 5

// An integer right-aligned in `KETA` columns.
void DISP_INTEGER(CCB* ccb, int32_t line, int32_t colm, int32_t KETA, int32_t suu);
// A real with `SEI` integer places and `SYO` decimals (the point counted).
void DISP_LONGREAL(CCB* ccb, int32_t line, int32_t colm, int32_t SEI, int32_t SYO, double suu);
// A length-prefixed text of at most 80 bytes (never half a double-byte
// character).
void DISP_STR(CCB* ccb, int32_t line, int32_t colm, const uint8_t* ST);
// `nochr` bytes of text.
void DISP_LONG_STR(CCB* ccb, int32_t lin, int32_t clm, const void* longst, int32_t nochr);
// The pointer-cursor shapes of a mode; a mode not listed above leaves them
// as they are.
void PTN_CUR_SET(CCB* ccb, int32_t pcur_mode);
// Highlights `len` columns of row `l` from column `c` (`reverse` true) or
// takes the highlight off them.
void DISPLAY_ATTR_REVERSE(CCB* ccb, int32_t l, int32_t c, int32_t len, bool reverse);
// Typed inputs at (l, c) starting from `suu`: `fun` is the console's status
// and `suu` takes the typed value only when `fun` is 0.
void INPUT_INTEGER(CCB* ccb, int32_t l, int32_t c, int32_t KETA, int32_t* suu, int32_t* fun);
void INPUT_LONGREAL(CCB* ccb, int32_t l, int32_t c, int32_t SEI, int32_t SYO, double* suu, int32_t* fun);
// Waits at (l, c) for a key or a pick without a value.
void INPUT_KAKUNIN(CCB* ccb, int32_t l, int32_t c, int32_t* fun);

}  // namespace cnvrtr

// The calculation-condition window (module JKNINPUT): builders that append
// one condition's line and colour line to the caller's text and colour
// buffers and register its clickable fields, the rounding-method list, and
// one input loop per kind of condition (1 coordinate, 2 rounding, 3
// truncated digits, 4 vertical angle). Also the calls of the conditions
// task "A:CNDWORK.EXE" (module TASK).
//
// Buffers: two areas of 768 characters owned by the caller, written from a
// 1-based position that the caller owns too; each line is followed by CR
// LF, the colour line (one colour digit a character) starts where its text
// line starts, and the position advances by the text line. Texts are
// length-prefixed; a caption of 6 characters gives 44-character lines.
// Writes never pass the end of a buffer.
#pragma once

#include <cstdint>

#include "y4conlib/y4conlib.h"

extern "C" {

inline constexpr int32_t kCondBufferSize = 768;

// Return codes of the choice texts and the popup entry.
inline constexpr int32_t kCondRounding = -201;   // "1:丸め処理"
inline constexpr int32_t kCondFloating = -202;   // "2:浮動処理"
inline constexpr int32_t kCondHorizon = -203;    // "1:水平０゜"
inline constexpr int32_t kCondZenith = -204;     // "2:天頂０゜"
inline constexpr int32_t kCondMethodList = -301; // "丸め方法の一覧選択"

// The method's text of 8 characters ("K_Error " outside 1 to 6).
void GET_MARUME_MSG(int32_t method, uint8_t* text);
// Decimal of the value, "-" before a negative one, blanks in front up to
// the width (never cut).
void STR_FM_QUAT_INTEGER(int32_t value, int32_t width, uint8_t* text);
void SAV_CON_BUFF(int32_t* position, const uint8_t* text80, char* buffer);
// Shows everything appended but the final LF at line 0, column 0.
void DSP_PWR_WIND(CCB* ccb, int32_t position, const char* colours, const char* text);

// The two hit-box groups of the window (A: choice texts, B: fields).
void OPN_HIT_BOX(CCB* ccb);
void STT_HIT_BOX(CCB* ccb);
void END_HIT_BOX(CCB* ccb);
void CLS_HIT_BOX(CCB* ccb);

void SAV_WND_PER1(CCB* ccb, int32_t row, int32_t code, int32_t flag, int32_t digits,
                  int32_t method, int32_t* position, char* colours, char* text);
void SAV_WND_PER2(CCB* ccb, const uint8_t* caption, int32_t row, int32_t code, int32_t digits,
                  int32_t method, int32_t* position, char* colours, char* text);
void SAV_WND_PER3(CCB* ccb, const uint8_t* caption, int32_t row, int32_t code, int32_t digits,
                  int32_t* position, char* colours, char* text);
void SAV_WND_PER4(CCB* ccb, int32_t row, int32_t code, int32_t digits, int32_t method,
                  int32_t kind, int32_t* position, char* colours, char* text);

void MKIND_POPUP_ON(CCB* ccb);
void MKIND_POPUP_OFF(CCB* ccb);
// The rounding-method list window: the method picked, or unchanged on 7/8.
void MKIND_SELECT(int32_t* method);
void MKIND_DISP(CCB* ccb, int32_t row, int32_t column, int32_t method);

void INP_WND_PER1(CCB* ccb, int32_t start, int32_t row, int32_t flag_min, int32_t flag_max,
                  int32_t* flag, int32_t digits_min, int32_t digits_max, int32_t* digits,
                  int32_t* method, int32_t* key);
void INP_WND_PER2(CCB* ccb, int32_t start, int32_t row, int32_t digits_min, int32_t digits_max,
                  int32_t* digits, int32_t* method, int32_t* key);
void INP_WND_PER3(CCB* ccb, int32_t start, int32_t row, int32_t digits_min, int32_t digits_max,
                  int32_t* digits, int32_t* key);
void INP_WND_PER4(CCB* ccb, int32_t start, int32_t row, int32_t digits_min, int32_t digits_max,
                  int32_t* digits, int32_t* method, int32_t kind_min, int32_t kind_max,
                  int32_t* kind, int32_t* key);

// The conditions task: wake (start it and send -1), one request (sent,
// its 2-byte answer read and dropped), sleep (-2, channel closed).
void WAKEUP_JYOUKEN(void);
void SEND_JYOUKEN_KIND(int16_t request);
void SLEEP_JYOUKEN(void);
// Wake, request kind + 1, sleep.
void AP_JYOUKEN_TASK(int32_t kind);
// Request kind + 1 on a task already woken.
void AP_KYOUKEN_TASK(int32_t kind);

}  // extern "C"

// Y4DBCAL: calls made of other calls of the interface, answering as their
// twins of the drawing-file access library do on a drawing file.
// Every call takes the caller's control block DBCB first (y4dbcal.h).
#pragma once

#include <cstdint>

extern "C" {

// The pen mode (the colour rotation): 10, 16, 32 or 256; a put of any other
// value stores 10; the get answers 10 when the block designates nothing.
void DB_SET_PENMODE(uint8_t* dbcb, int16_t mode);
int16_t DB_GET_PENMODE(uint8_t* dbcb);

// Paint colour k (0 .. 255) as 4 bytes {r, g, b, flag}: the colour entry
// 257 + k. The get answers true when the drawing is open and k in range,
// else zeros and false; a put out of range does nothing.
uint8_t DB_GET_PAINT_COLOR(uint8_t* dbcb, int16_t paint, uint8_t* rgbf);
void DB_PUT_PAINT_COLOR(uint8_t* dbcb, int16_t paint, uint32_t rgbf);
// Paint colour 0 becomes {0, 0, 0, 0}, paint colours 1 .. 255 copies of the
// colours 1 .. 255.
void DB_COPY_COLOR_PEN_TO_PAINT(uint8_t* dbcb);

// Pixel width of line width n (1 .. count); outside: 1 and false. The put
// keeps the width (an index count + 1 .. 16 first raises the count).
uint8_t DB_GET_PIXEL_LWIDTH(uint8_t* dbcb, int16_t n, uint8_t* pixel);
void DB_PUT_PIXEL_LWIDTH(uint8_t* dbcb, int16_t n, uint8_t pixel);
// Width and pixel width of line width n; outside 1 .. count {0.13, 1} and
// false.
uint8_t DB_GET_LWIDTHINFO_EX(uint8_t* dbcb, int16_t n, float* width, uint8_t* pixel);

// The pasted-image counter one up (stops at 10) or down (stops at 0); the
// new count, 0 when the block designates nothing.
int16_t DB_PASTIMG_COUNT_UP(uint8_t* dbcb);
int16_t DB_PASTIMG_COUNT_DOWN(uint8_t* dbcb);

}  // extern "C"

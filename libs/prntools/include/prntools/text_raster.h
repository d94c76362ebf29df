// Drawing texts of the print database into memory bitmaps with outline
// fonts: the logical font as the layout asks for it (a negative height is
// the character height, a positive one the cell height; the width is the
// average character width, half the em of a Japanese face; the escapement
// in tenths of a degree, counter-clockwise), one character at a time at
// its cell's top-left corner, and the text helpers of the layout (the
// 80-byte cut, full-width forms, the base line of a centred string, the
// equal-pitch cells).
#pragma once

#include <cstdint>

#include "prntools/bitmap.h"

extern "C" {

struct TqdLogFont {
  int32_t height;
  int32_t width;
  int32_t escapement;
  int32_t weight;
  uint8_t italic;
  char face[64];  // code page 932, zero-terminated
};

// Draws one character (1 or 2 bytes of code page 932) with its cell's
// top-left corner at (x, y), rows counted from the top of the bitmap, in
// the colour (red, green, blue; the table entry of that colour, else the
// nearest one, for indexed bitmaps; dark or light for 1 bit). Only the
// glyph's pixels change. When `box` is given it receives the painted
// pixels' bounds (from = left, top; to = right, bottom; empty: to < from).
// The number of pixels painted, -1 when the face has no font file, -2 for
// missing arguments or a height of 0.
int32_t TqdText_OutChar(TqdMemBitmap* bitmap, const TqdLogFont* font, int32_t x, int32_t y, const char* ch,
                        const uint8_t rgb[3], TqdRect* box);

// Copies at most 80 bytes of `text` (`length` bytes) into `out` (81
// bytes) without splitting a double-byte character; the bytes kept.
int32_t TqdText_Cut80(const char* text, int32_t length, char* out);
// The full-width form of a single byte (2 bytes and a terminator).
void TqdText_FullWidth(uint8_t c, char* out3);
// Characters of a text (a double-byte character counts once) and its
// single-byte ones.
void TqdText_Count(const char* text, int32_t* chars, int32_t* singles);
// The base line and height of a centred string: centre (x, y), angle,
// size c, n characters of which s single-byte, `half_singles` when the
// face draws single-byte characters at half width.
void TqdText_CentredBaseLine(double x, double y, double angle, double size, int32_t n, int32_t s,
                             int32_t half_singles, double line[4], double* height);

// A laid-out character: its cell's lower-left corner (mm), angle, advance
// width and height, the character.
#pragma pack(push, 1)
struct TqdCharRecord {
  double x, y, angle, unused, width, height;
  char ch[3];
};
#pragma pack(pop)
static_assert(sizeof(TqdCharRecord) == 51);

// Equal-pitch layout without a measuring context (a double-byte character
// measures H, a single-byte one H / 2): at most `capacity` records, their
// count; -19060 no text, -19061 width or height not above 0.00001,
// -19064 no characters.
int32_t TqdText_EqualPitch(double width, double height, double rho, const double line[4], const char* text,
                           TqdCharRecord* out, int32_t capacity);

}  // extern "C"

// Drawing texts of the print database into memory bitmaps with outline
// fonts: the logical font as the layout asks for it (a negative height is
// the character height, a positive one the cell height; the width is the
// average character width, half the em of a Japanese face; the escapement
// in tenths of a degree, counter-clockwise), one character at a time at
// its cell's top-left corner, and the text helpers of the layout (the
// 80-byte cut, full-width forms, the base line of a centred string, the
// equal-pitch, proportional and cell layouts).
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

// Measures one character as the logical font draws it: its advance width
// and its cell height (ascent and descent) in pixels. 0; -1 when the face
// has no font file; -2 for missing arguments or a height of 0.
int32_t TqdText_MeasureChar(const TqdLogFont* font, const char* ch, double* cx, double* cy);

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

// Proportional layout: each character as wide as the face measures it
// (a measuring font of cell height H and average width W / 2; without a
// face W for a double-byte and W / 2 for a single-byte character, H
// high), the rest of the base line shared out evenly between the
// characters and none pushed past its end. The slant only makes the
// measuring font italic. At most `capacity` records, their count; -9732 no
// text, -9733 width or height not above 0.00001, -9734 no characters,
// -9873 a face with no font file.
int32_t TqdText_Proportional(const char* face, double width, double height, double slant, const double line[4],
                             const char* text, TqdCharRecord* out, int32_t capacity);

// Cell layout: every character in a cell of height H, H wide (H / 2 for a
// single-byte character of a face with its own single-byte characters,
// `flag` 1), the cells drawn W / H as wide; with `flag` 1 and no rotation
// a single-byte character advances W / 2, every other one W, and the rest
// of the base line is shared out evenly. A rotation rho turns the cells
// about the first cell's centre. At most `capacity` records, their count;
// -1 no text, -2 no characters.
int32_t TqdText_Cell(double width, double height, double rho, int32_t flag, const double line[4], const char* text,
                     TqdCharRecord* out, int32_t capacity);

}  // extern "C"

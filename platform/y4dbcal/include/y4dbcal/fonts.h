// Y4DBCAL: print conditions, the font table and the string metrics.
// Every call takes the caller's control block DBCB first (y4dbcal.h).
#pragma once

#include <cstdint>

#include "qcore/record.h"

extern "C" {

// ------------------------------------------------------------ print conditions
// Eight pages of 2048 bytes kept in the drawing for the printing programs,
// and the mark that print conditions are set. The first call on a drawing
// without them makes the eight pages (zero bytes).

// True when the mark is set.
uint8_t PRTJKN_CHKREP(uint8_t* dbcb);
// Sets the mark.
void PRTJKN_CHKDEF(uint8_t* dbcb);
// Writes / reads `length` bytes of page 1..8 at the 0-based offset. 0 done;
// -1 refused (page outside 1..8, offset + length beyond 2048, nothing
// open), nothing changed.
int16_t PRTJKN_INFDEF(uint8_t* dbcb, int16_t page, int16_t offset, const void* data, int16_t length);
int16_t PRTJKN_INFREP(uint8_t* dbcb, int16_t page, int16_t offset, void* buf, int16_t length);

// ------------------------------------------------------------ fonts
// One entry of the font table (77 bytes): font number, kind (0 for the
// fonts 0, 1, 2 and 99, 1 for the others), short name (length byte and up
// to 18 characters), font name (length byte and up to 54 characters).
struct QOR_PACKED DBCAL_FONT_ENTRY {
  int16_t font;
  uint8_t kind;
  uint8_t short_name[19];
  uint8_t name[55];
};
QOR_RECORD(DBCAL_FONT_ENTRY, 77);

// The fonts of the drawing (the first 100 records): selection 0 the fonts
// 0, 1 and 2; 1 every font but 0, 1, 2, 98 and 99; 2 all. `table` holds
// room for 100 entries; `count` gets the number filled (0 when nothing is
// open).
void DB_GETQORFONTTABLE(uint8_t* dbcb, int16_t selection, int16_t* count, DBCAL_FONT_ENTRY* table);
// 1 and the kind, the short name (zero-terminated, buffer of 19) and the
// font name (zero-terminated, buffer of 81) of a font; 0 for a font the
// drawing does not have, with kind 0, the short name "標準体" and an empty
// font name.
int16_t DB_GETQORFONTINFOMATION(uint8_t* dbcb, int16_t font, uint8_t* kind, char* short_name, char* name);
// The number of the font with this short name (cut to 16 bytes) and font
// name (cut to 80 bytes), registered with a number from 201 up when the
// drawing has none such among its fonts above 101; 0 when nothing is open
// or the font could not be added.
int16_t DB_PUTQORFONTINFOMATION(uint8_t* dbcb, const char* short_name, const char* name);
// The font serves texts of the kind (0 standard, 1 extended); false for a
// font the drawing does not have.
uint8_t DB_QORFONTUSEOK(uint8_t* dbcb, int16_t kind, int16_t font);
// The font draws single-byte characters at half width; false for a font
// the drawing does not have.
uint8_t DB_FONTHANKAKUOK(uint8_t* dbcb, int16_t font);

// ------------------------------------------------------------ string metrics
// Texts are length-prefixed, up to 80 characters (a longer text is cut
// without splitting a double-byte character). `dir` is the writing
// direction (0 horizontal, pi/2 vertical), `size` the character height,
// `ratio` the width ratio. For a font the drawing does not have the
// length is 0.0 and the var results are left as they were.

// Length of the text along its base line.
double DB_GETSTRINGLENG(uint8_t* dbcb, int16_t font, double dir, double size, double ratio, const uint8_t* text);
// Start and end of the base line of the text placed with its base point
// (0 left, 1 right, 2 centre) at the origin.
void DB_GETSTRINGSEPOINT(uint8_t* dbcb, int16_t base, int16_t font, double dir, double size, double ratio,
                         const uint8_t* text, double* x1, double* y1, double* x2, double* y2);
// The text fitted between (x1, y1) and (x2, y2): the spacing between its
// characters, its natural length, the distance of the points.
void DB_GETSTRINGPICH(uint8_t* dbcb, int16_t font, double dir, double size, double ratio, const uint8_t* text,
                      double x1, double y1, double x2, double y2, double* spacing, double* length,
                      double* distance);
// Prepares the splitting of the text fitted between the two points into
// its characters (a double-byte character is one piece); `rotation` gets
// the rotation of the pieces: the base line's angle plus `dir`. Each piece
// starts where the one before ended (its DB_GETSTRINGLENG advance) plus the
// spacing (distance - natural length) / (characters - 1), so the last ends
// on the second point; a font the drawing lacks measures 0, its pieces
// stand evenly from the first point to the second. A text of one character
// is one piece at the first point. Nothing open: no pieces, `rotation` left.
void DB_STRINGARRANGEINIT(uint8_t* dbcb, int16_t font, double dir, double size, double ratio,
                          const uint8_t* text, double x1, double y1, double x2, double y2, double* rotation);
// The next piece in order: the text left after it and the piece
// (length-prefixed, buffers of 81 or more), its advance and the spacing
// after it, its start on the base line. False (both texts empty) when no
// piece is left or the block is not the one the text was split on.
uint8_t DB_STRINGARRANGERTN(uint8_t* dbcb, uint8_t* rest, uint8_t* piece, double* advance, double* spacing,
                            double* x, double* y);

}  // extern "C"

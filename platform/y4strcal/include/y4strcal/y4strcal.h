// Y4STRCAL: string and font metrics. Texts are measured with the glyph
// advances of the face a font entry names (fontconfig finds the face,
// freetype reads its advances); the graphics library draws texts with the
// same faces through `resolve_face`.
//
// Writing parameters of a text, in this order: the writing direction
// (radians; 0 horizontal, pi/2 vertical), the character height and the
// width ratio; the scaled forms add a scale of the height as a fourth
// value. Texts are length-prefixed (length byte first), code page 932.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qcore/record.h"

// The font entry (77 bytes): font number, type (0 for the fonts 0, 1, 2
// and 99, 1 for every other), short name (length byte and up to 18
// characters), font name (length byte and up to 54 characters).
struct QOR_PACKED FNT_ENTRY {
  int16_t font;
  uint8_t type;
  uint8_t short_name[19];
  uint8_t name[55];
};
QOR_RECORD(FNT_ENTRY, 77);
QOR_OFFSET(FNT_ENTRY, short_name, 3);
QOR_OFFSET(FNT_ENTRY, name, 22);

extern "C" {
// The face a font name (length-prefixed) is drawn with: its file and
// family as zero-terminated UTF-8 and the face index in the file. 0 when
// a face was found, -1 when none (the buffers then hold empty texts).
int32_t STRCAL_FACE_RESOLVE(const uint8_t* font_name, char* file, int32_t file_size, char* family,
                            int32_t family_size, int32_t* index);

// Single-byte characters take half the width of double-byte ones.
bool FONTHANKAKUOK_EX(const FNT_ENTRY* font);
// The font serves texts of the kind (0 standard, 1 extended): its type.
bool QORFONTUSEOK_EX(int16_t kind, const FNT_ENTRY* font);
// Length of the text along its base line.
double GETSTRINGLENG_EX(const FNT_ENTRY* font, double dir, double height, double ratio, const uint8_t* text);
double GETSCALESTRINGLENG_EX(const FNT_ENTRY* font, double dir, double height, double ratio, double scale,
                             const uint8_t* text);
// Start and end of the base line of a text whose base point (0 left, 1
// right, 2 centre) lies at the origin.
void GETSTRINGSEPOINT_EX(int16_t base, const FNT_ENTRY* font, double dir, double height, double ratio,
                         const uint8_t* text, double* x1, double* y1, double* x2, double* y2);
void GETSCALESTRINGSEPOINT_EX(int16_t base, const FNT_ENTRY* font, double dir, double height, double ratio,
                              double scale, const uint8_t* text, double* x1, double* y1, double* x2, double* y2);
// A text centred at (x, y) of a height and angle: its base line, its
// length and the height.
void GETCSTRINGINFO(double x, double y, double height, double angle, const FNT_ENTRY* font, const uint8_t* text,
                    double* x1, double* y1, double* x2, double* y2, double* length, double* h);
// A text fitted between two points: the spacing between characters, its
// natural length and the distance of the points.
void GETSTRINGPICH_EX(const FNT_ENTRY* font, double dir, double height, double ratio, const uint8_t* text,
                      double px1, double py1, double px2, double py2, double* pitch, double* natural,
                      double* distance);
void GETSCALESTRINGPICH_EX(const FNT_ENTRY* font, double dir, double height, double ratio, double scale,
                           const uint8_t* text, double px1, double py1, double px2, double py2, double* pitch,
                           double* natural, double* distance);
// Prepares the splitting of a text fitted between two points into its
// characters; answers the rotation of the pieces. STRINGARRANGERTN then
// gives one piece a call: the text left after it, the piece, its advance,
// the spacing after it and its position; false when none is left.
void STRINGARRANGEINIT_EX(const FNT_ENTRY* font, double dir, double height, double ratio, const uint8_t* text,
                          double px1, double py1, double px2, double py2, double* rotation);
void SCALESTRINGARRANGEINIT_EX(const FNT_ENTRY* font, double dir, double height, double ratio, double scale,
                               const uint8_t* text, double px1, double py1, double px2, double py2,
                               double* rotation);
bool STRINGARRANGERTN(uint8_t* rest, uint8_t* piece, double* advance, double* gap, double* x, double* y);
// Adjusts the writing parameters for the font name (length-prefixed): a
// name beginning with "@" sets its characters upright in square cells.
void STRING_ATMARKFONT_HOSEI(const uint8_t* font_name, double* dir, double* height, double* ratio);

// String positions (positions.cpp). Texts are length-prefixed; a pattern
// is matched only where a character starts (lead bytes 0x81-0x9F,
// 0xE0-0xFC), so a trail byte is never taken for a character of its own.
// Positions are 1-based byte positions, 0 when there is no match (an empty
// pattern has none).
//
// First occurrence of `pattern` in `text` (texts of up to 80 bytes).
int16_t POSCAHRSTRING(const uint8_t* pattern, const uint8_t* text);
// The same for texts of up to 255 bytes.
int16_t POSCAHRLONGSTRING(const uint8_t* pattern, const uint8_t* text);
// Last occurrence (the byte position where it starts).
int16_t BACKPOSCAHRSTRING(const uint8_t* pattern, const uint8_t* text);
// dst := at most `count` bytes of src (up to 255 bytes) from byte `start`
// (1-based) on, one byte fewer when the last byte taken would be the first
// byte of a double-byte character. A start on the second byte of a
// double-byte character begins behind it; a start past the end or a count
// below 1 gives the empty text. dst holds 256 bytes and may be src.
void STRINGCOPY2(uint8_t* dst, int32_t count, int32_t start, const uint8_t* src);

// The system font table (fonttable.cpp): kind 0 the standard fonts (type
// 0), 1 the extended fonts, 2 all; at most kSystemFontMax entries into
// `table` (may be null), their number into `count`.
inline constexpr int16_t kSystemFontMax = 100;
void GETQORFONTTABLE(int16_t kind, int16_t* count, FNT_ENTRY* table);
}

namespace y4strcal {

struct Face {
  std::string file;    // empty when no face was found
  int index = 0;
  std::string family;  // UTF-8
};

// Mincho names to the Mincho face; the standard face, Gothic names and
// every other name to the Gothic face. A leading "@" is not part of the
// name. Answers are kept for the life of the process.
const Face& resolve_face(std::string_view font_name_cp932);

// Advance of one character (one or two code page 932 bytes) in units of
// the character height; < 0 when the face has no glyph for it.
double advance_em(const Face& face, std::string_view ch);

// The splitting state of a text fitted between two points. The C calls
// share one of the process; a caller that needs its own (one per drawing
// slot) holds an Arranger.
class Arranger {
 public:
  double init(const FNT_ENTRY& font, double dir, double height, double ratio, std::string_view text,
              const double pts[4]);
  bool next(std::string& rest, std::string& piece, double& advance, double& gap, double& x, double& y);

 private:
  struct Piece {
    size_t from, len;
    double advance, gap, x, y;
  };
  std::string text_;
  std::vector<Piece> pieces_;
  size_t next_ = 0;
};

}  // namespace y4strcal

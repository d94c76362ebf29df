// The string buffer of the DXF reader: a text of up to 255 bytes split
// into string primitives of at most 80 bytes, each with its own part of
// the base line, and the text length model the reader places texts with.
// Texts are code page 932 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cnvrtr::dxfin {

inline constexpr int kStrPieceMax = 100;   // pieces the buffer holds
inline constexpr int kStrPieceBytes = 80;  // bytes of one string primitive

// Horizontal length of a text of height `size`: single-byte characters
// take size * w * hs (hs: the style's single-byte scale, halved by the
// caller where the font shows them at half width), double-byte characters
// size * w * ascl. Vertical length: size per character.
double text_horizontal_length(std::string_view text, double size, double w, double hs, double ascl);
double text_vertical_length(std::string_view text, double size);

void STR_BUFF_INIT();
void STR_BUFF_FINISH();
// Splits `text` (at most 255 bytes are taken) along the base line
// (xs, ys) -> (xe, ye): the characters are spread evenly over the line
// when it is longer than the text's own length.
void STR_BUFF_PUT(int16_t font, bool hankaku_ok, bool tategaki, bool is_tate_fnt, double hscl, double wscl,
                  double ascl, double size, double ratio, double slant, double xs, double ys, double xe, double ye,
                  std::string_view text);
// Piece `index` (1-based); false when there is no such piece.
bool STR_BUFF_GET(int index, int16_t& font, double& size, double& ratio, double& slant, double& xs, double& ys,
                  double& xe, double& ye, std::string& strg);
int STR_BUFF_COUNT();
bool STR_BUFF_ISTATEFONT();
bool STR_BUFF_ISTATEGAKI();

}  // namespace cnvrtr::dxfin

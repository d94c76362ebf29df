// The DXF writer's text and block-reference writers: strings as TEXT,
// centred strings, marks and user symbols as INSERT of their blocks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/shape.h"

namespace cnvrtr::dxfout {

// Log codes: a mark that develops into no figure (no INSERT written).
inline constexpr int32_t kLogMarkLeftOut = 30130;

// Placement methods of the font table (Haiti, Kinto).
inline constexpr int TEXT_LEFT = 0;
inline constexpr int TEXT_RIGHT = 1;
inline constexpr int TEXT_CENTER = 2;
inline constexpr int TEXT_LR = 3;
inline constexpr int TEXT_FIT = 4;
inline constexpr int TEXT_DIV = 5;

// Width factors of the fonts whose table factor the record's ratio scales.
inline constexpr double HANKAKU_YOKOSYAKU = 1.0;
inline constexpr double ZENKAKU_YOKOSYAKU = 0.835;
inline constexpr double TTF_YOKOSYAKU = 0.785;

// Texts are code page 932 bytes, at most 80 of them.
void PKD_STRING_PUT(uint8_t* dbcb, const string_rec& r, std::string_view text, int32_t& rtn);
void PKD_CSTRING_PUT(uint8_t* dbcb, const cstring_rec& r, std::string_view text, int32_t& rtn);
void PKD_MARK_PUT(uint8_t* dbcb, const mark_rec& r, int32_t& rtn);
void PKD_USYMB_PUT(uint8_t* dbcb, const usymbol_rec& r, int32_t& rtn);

// Kinds 7, 8, 9 and 19 as the driver meets them: `w` read with DB_READ_EX,
// the cursor after it (the text follows). A user symbol the symbol sheet
// lacks becomes a circle of its size as diameter. False for other kinds.
bool write_placed(uint8_t* dbcb, const shape& w, int32_t& rtn);

// Leading and trailing blanks (half-width, then full-width) taken off the
// text; the base line's ends move along it by the measured length of what
// was taken.
void STR_SPACE_EDIT(uint8_t* dbcb, int font, double dir, double size, double ratio, double& xs, double& ys,
                    double& xe, double& ye, std::string& moji);
// A blank after every caret (after every byte 0x5E in the old-converter
// case); cut to 80 bytes.
std::string OPENDWG_NO_AHO(bool old_converter, std::string_view text);
// The old-converter case: a DWG is to be made and folder 44 holds
// "DWGCONV.EXE" but no "DWGCONVEX.EXE".
bool old_dwg_converter();

}  // namespace cnvrtr::dxfout

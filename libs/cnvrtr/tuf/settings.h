// TUF writer: the drawing records ("VER", "SYSTEM", "ZUMEN", "ZUMENKIND",
// "LAY", "BIMG") and the current settings of a run. A setting record is
// written only when a figure needs a value other than the one last written.
#pragma once

#include <cstdint>

namespace cnvrtr {

// Attribute classes of GET_ATTRIBUTE.
inline constexpr int16_t ATT_CLASS_POINT = 1;
inline constexpr int16_t ATT_CLASS_LINE = 2;
inline constexpr int16_t ATT_CLASS_CSTRING = 3;
inline constexpr int16_t ATT_CLASS_STRING = 4;
inline constexpr int16_t ATT_CLASS_MARK = 5;
inline constexpr int16_t ATT_CLASS_ARROW = 10;
inline constexpr int16_t ATT_CLASS_FACE = 16;
inline constexpr int16_t ATT_CLASS_SYMBOL = 19;

// "VER,1.03" and "SYSTEM,"Velmar+""; each answers the bytes written.
int32_t ENHVERSIONWRITE();
int32_t ENHSYSTEMNAMEWRITE();
// "ZUMEN" and, when the drawing has a drawing-kind name, "ZUMENKIND".
void ZUMEN_JOHO_GET_WRITE(uint8_t* dbcb, int16_t vfno);
// One "LAY" per defined layer, 1 to the highest.
void LAY_GET_WRITE(uint8_t* dbcb, int16_t vfno);
// "BIMG" when the drawing has a background image.
void BACKIMAGEGETWRITE(uint8_t* dbcb);

// The current values at the start of a run.
void CURRENT_INIT();
// The paint-pattern table from "PPATTERN.FIL" of folder 6 (empty when the
// file is missing); answers the entries loaded.
int32_t LOADING_PAINT_PATTERN_FILE();

// The setting records that attribute `att` of `cls` needs.
void GET_ATTRIBUTE(uint8_t* dbcb, int16_t cls, int16_t att);
// "SOU" with the layer number; the layer becomes the current one.
void LAY_NUMBER_WRITE(int16_t layer);
// The layer of the last "SOU" (-1 before the first).
int16_t CURRENT_LAYER();
// "MOJIANG" (kind 7), "CMOJIANG" (8) or "SYMBANG" (19) with the angle,
// when it differs from the current angle of that kind.
void ANGLE_WRITE(double angle, int16_t kind);

}  // namespace cnvrtr

// The field readers of the sheet's input line (module INPSRV): a point by
// name or pick, a point number, the name part of a point, horizontal and
// vertical angles, distances, heights, the scale factor and the site
// attribute. Each reads one field at (row, column) of the sheet window and
// gives back the key code that ended the input; key 5 clears the field as
// each reader says. Angles come back as packed D.MMSS, names in the
// entity-name form (41-byte length-prefixed buffers).
#pragma once

#include <cstdint>

#include "y4conlib/y4conlib.h"

namespace fbdbedit {

// Field value formats: the console service's places and decimals + 1.
inline constexpr int32_t kLngPlaces = 4, kLngDecimals1 = 4;
inline constexpr int32_t kSclPlaces = 1, kSclDecimals1 = 7;

// A point number 1..99999 (width 5).
void GET_NNN_SP(CCB* ccb, int32_t row, int32_t column, int32_t* number, int32_t* key);
// A point by its number: its entity id and name (id 0 and the number in 6
// characters with "#" when it has no entity).
void GET_NUM_SP(CCB* ccb, int32_t row, int32_t column, int32_t* id, uint8_t* name41,
                int32_t* key);
// The 16-character name part of a point whose number stays: keys 0 and 5
// replace it (5 with 16 blanks) and end as 0.
void GET_NAM_SP(CCB* ccb, int32_t row, int32_t column, int32_t* id, uint8_t* name41,
                int32_t* key);
// A point by name or pick in a 16-column field closed by "]": keys 0, 6
// and 18 look the name up (a pick ends as 0); key 5 blanks the field,
// empties the name and the id.
void GET_ENM_SP(CCB* ccb, int32_t row, int32_t column, int32_t* id, uint8_t* name41,
                int32_t* key);
// The horizontal angle, normalised into [0°, 360°).
void GET_SSS_SP(CCB* ccb, int32_t row, int32_t column, double* angle, int32_t* key);
// The vertical angle, its sign kept.
void GET_KKK_SP(CCB* ccb, int32_t row, int32_t column, double* angle, int32_t* key);
// Slope and spherical distance -999.999..9999.999.
void GET_LNG_SP(CCB* ccb, int32_t row, int32_t column, double* value, int32_t* key);
// Heights 0..9999.999.
void GET_MHI_SP(CCB* ccb, int32_t row, int32_t column, double* value, int32_t* key);
// The scale factor 0..9.999999.
void GET_SCL_SP(CCB* ccb, int32_t row, int32_t column, double* value, int32_t* key);
// The site attribute (4 characters); key 5 keeps the stored text.
void GET_ZNO_SP(CCB* ccb, int32_t row, int32_t column, uint8_t* text81, int32_t* key);

// A radian angle as packed D.MMSS; `signed_angle` keeps the sign and
// normalises only a magnitude above 2π, otherwise the angle is brought into
// [0, 2π) first.
double packed_of_radians(double radians, bool signed_angle);
// A packed D.MMSS angle as radians.
double radians_of_packed(double packed);

}  // namespace fbdbedit

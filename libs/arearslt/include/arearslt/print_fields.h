// Fields of the area-results lists, appended to the free-format list line
// (y4appkit/free_list.h).
#pragma once

#include <cstdint>

#include "arearslt/records.h"

namespace arearslt {

// The entity name as a whole (Y4NONMEX SHT_DISP_ENAM), cut or blank-padded
// to 23 characters.
void PRI_NO_NM(int32_t kind, const uint8_t* name41);

// A stored packed angle DDD.MMSSss back to radians: × 10000, rounded by the
// angle condition, degrees, radians.
double DMS_RAD(double packed, int32_t digits, uint8_t method);

// The radian angle as degrees, minutes and seconds joined by "-" (`hyphen`)
// or by "ｰ", rounded to `digits` of the seconds; digits -60 drops the
// seconds (the text cut to width - 3 characters and 13 blanks added); cut
// to the field width. With "ｰ" it is the sheet builds' ANGPRB2 and
// ANGPRB_A4 (ANGPR2 with its own copies RAD1DEG, DEG1DMS, MAR1ANG, MAR1REA,
// DMS1SEC, SEC1DMS and FM1SUB, which compute as ANGPR does).
void ANGPRB(double angle, int32_t width, int32_t digits, uint8_t method, int32_t field,
            bool hyphen);

// Appends a code page 932 text.
void text(const char* t);

// The parcel line of a list: `margin` blanks, "地番 (" name ")", six
// blanks, "地区名 (" district ")", line end.
void parcel_line(int32_t margin, const HEAD_REC& head);

}  // namespace arearslt

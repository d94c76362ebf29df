// Row packing of the road field-book tables: a table row (the field texts
// back to back, each in its declared width) to and from the packed record
// the road programs work on (integers as int32, reals as real64, a "C"
// field of width w as a string[w], an "L" field as one boolean byte, a "D"
// field as an int32; no padding), and the text-to-number routines of the
// rows. Strings are string[80]: a length byte, then up to 80 characters.
#pragma once

#include <cstdint>

#include "roadcmn/rdb.h"

namespace road {

// Removes the leading (ltrim) or trailing (RTRIM) blanks of s.
void ltrim(uint8_t* s);
void RTRIM(uint8_t* s);

// The integer of a text of decimal digits after an optional "-" (blanks
// around it ignored; an empty text is 0).
int32_t ATOINT(const uint8_t* s);
// The real of a text "[-]digits.digits"; the fraction counts by the digits
// written after the point, so "1.5" is 1.5 whatever the field's decimals.
// A text without a point is read as an integer.
double ATOREA(const uint8_t* s, int32_t decimals);

// unpack: the row's fields 1 to count become the record; otherwise the
// record's fields become the row texts. `fields` is an array of 32
// descriptors, `row` 512 bytes. A "C" text longer than its field is cut at
// the field on a character boundary and blank filled; a number wider than
// its field keeps its first characters.
void PACK_OR_RECORD(bool unpack, int16_t count, const RDB_FIELD* fields, uint8_t* record,
                    uint8_t* row);

}  // namespace road

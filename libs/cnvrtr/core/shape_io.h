// The primitive record `shape` read from and written to a drawing through
// the drawing-database interface. The interface answers with its own
// element record (attribute values spelled out, line-type name as text);
// these calls move a primitive between that record and the converter's
// two layouts, so every converter module reads and writes `shape` only.
//
//   DB_READ_EX   the current element in the single-arrow layout
//   DB_READ_EX2  the current element in the full layout
//   DB_WRITE_EX  a single-arrow record written at the cursor
//   DB_WRITE_EX2 a full-layout record written at the cursor
//
// As with the interface's own calls, the cursor stands behind the fixed
// part afterwards: points and texts follow with DB_GET / DB_PUT and the
// string calls, and DB_SKP closes a written element. Results: 0, or -1
// when the drawing is not open or nothing stands at the cursor (the record
// is then all zero). Bytes behind a shorter variant are zero on reading.
//
// Line types carry their name number (`namNo`): found in the drawing's
// name table on reading, its text looked up on writing. A string's
// `italic` is a slant other than zero; an italic string is written with
// the slant the database gives italic strings of primitive records.
// Kind 14 (`reppic_rec`) has no counterpart in the interface's record: only
// its kind, layer and view number travel.
#pragma once

#include <cstdint>

#include "core/shape.h"

namespace cnvrtr {

int16_t DB_READ_EX(uint8_t* dbcb, shape* s);
int16_t DB_READ_EX2(uint8_t* dbcb, shape2* s);
int16_t DB_WRITE_EX(uint8_t* dbcb, const shape* s);
int16_t DB_WRITE_EX2(uint8_t* dbcb, const shape2* s);

}  // namespace cnvrtr

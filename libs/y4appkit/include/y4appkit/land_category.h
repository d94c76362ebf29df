// Land categories of parcels (module FUDEKIND): the category of a code
// from the table "土地種別.DBC" (field 1 the code, the index key; field 2
// the category's name), or, when the code is not given or not known, the
// user's choice from the scrolling list window "土地種別の選択".
//
// The table is opened by its bare name; its index "土地種別.IDX" lives in
// the sheet data folder. One table per process, open from TKIND_START to
// TKIND_END. Texts are length-prefixed code page 932 strings (`text80`
// buffers hold 81 bytes).
#pragma once

#include <cstdint>

#include "y4conlib/y4conlib.h"

extern "C" {

// Opens the table and its index on the table's first field: true when both
// opened.
bool TKIND_START(void);
// The name of the code; when the code is 0 or less or not in the table, the
// list window lets the user choose (code and name then those of the row
// clicked; keys 5, 7 and 8 leave both as they were, the name empty).
void TKIND_GET(int32_t* code, uint8_t* name80);
void TKIND_END(void);
// Fills the nine list rows from the record `first` (in key order) on; each
// row shown is a hit area of a new hit box answering minus its record
// number. `last_shown` is the number of the last record shown (first - 1
// when none).
void TKIND_LIST(CCB* ccb, int32_t first, int16_t* hit_id, int32_t* last_shown);
// Opens the window with its frame, colours and the four scroll areas (one
// up 10, one down 11, a page up 12, a page down 13), whose hit box it gives.
void LIST_WIND_OPN(CCB* ccb, int16_t* hit_id);
void LIST_WIND_CLS(CCB* ccb, int16_t* hit_id);
// The code as the index keys it, padded with blanks to the key width.
void SEEK_CODE_CHENG(int32_t code, uint8_t* key80);

}  // extern "C"

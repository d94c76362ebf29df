// Module WKSHEET: the input work sheet "06288_00" of the sheet with figure.
// Record 1 items 3 to 6: 4-byte font numbers; item 7: the parcels' entity
// names (41 bytes each).
#pragma once

#include <cstdint>

#include "y4appkit/sheet_db.h"

namespace cashfig1 {

void OPN_SHEET(int32_t number, SHEET_REC* sheet, int32_t* status);
void CLS_SHEET(SHEET_REC* sheet, int32_t* status);
void GET_SHEET(const SHEET_REC* sheet, int16_t item, int16_t record, void* buffer, int16_t length,
               int32_t* status);
void PUT_SHEET(const SHEET_REC* sheet, int16_t item, int16_t record, const void* data,
               int16_t length, int32_t* status);
// Items 3 to 6 of record 1; a value that does not read is 0.
void GET_SHEET_FONT(const SHEET_REC* sheet, int32_t* f3, int32_t* f4, int32_t* f5, int32_t* f6);
void GET_SHEET_COUNTER(const SHEET_REC* sheet, int32_t* n);
// Item 7 of record i, brought to the current name of its parcel; empty
// when it does not read.
void GET_SHEET_TOCHI(const SHEET_REC* sheet, int32_t i, uint8_t* name41);

}  // namespace cashfig1

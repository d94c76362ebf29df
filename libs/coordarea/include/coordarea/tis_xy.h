// Module TIS_XY: the cadastral coordinate table "地籍座標.DBF", one row per
// parcel piece (parcel number, map-sheet number, sequence, centre X and Y),
// keyed by the parcel part of the parcel's entity name (its characters 2 to
// 6 as they stand), the sheet in 5 and the sequence in 3 characters. The
// table is opened by its bare name (made when missing; a table that does
// not read is left as it is), its index "地籍座標.IDX" lives in the work
// folder. Open from STT_TISXY to END_TISXY.
#pragma once

#include <cstdint>

namespace coordarea {

void STT_TISXY();
void END_TISXY();
void TISXY_GEN();
// Names are length-prefixed entity names (" 00123#A" form, up to 40).
// The row of the key: X and Y changed when it exists, else a new row.
void TISXY_ADD(const uint8_t* name, int32_t sheet, int32_t seq, double x, double y);
// Every row of the parcel.
void TISXY_DEL(const uint8_t* name);
// The rows of the parcel and sheet, and the walk set on the first.
void TISXY_GETSTR(const uint8_t* name, int32_t sheet, int32_t* count);
// The next row of the walk: status 1 when there is none of that parcel and
// sheet.
void TISXY_GET(const uint8_t* name, int32_t sheet, double* x, double* y, int32_t* status);

}  // namespace coordarea

// The sheet-output editions of the coordinate-area computation (CASHMP5S,
// CASHMP6S of generations A and B): per selected work sheet one output
// sheet on the user's form holding all its parcels, each on new pages: a
// header record (label 1, 85 bytes) per page of a parcel, the last one
// with the areas, and a detail record (label 5, 109 bytes) per row, blank
// detail records padding a parcel to its last page unless it is the last.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qcore/record.h"
#include "y4appkit/sheet_db.h"

namespace coordarea::cashmp {

enum class Edition {
  Mp5S,   // generation A, the computation's detail rows with sheet names
  Mp6SA,  // generation A, one row per vertex
  Mp6SB,  // generation B, one row per boundary point of the parcel table
};

struct QOR_PACKED HeadRecord {
  uint8_t land[17];      // length byte and up to 16
  uint8_t category[21];  // up to 20
  uint8_t owner[31];     // up to 30
  double area;
  double area3;          // rounded half up to 3 decimals
};
QOR_RECORD(HeadRecord, 85);
QOR_OFFSET(HeadRecord, area, 69);

struct QOR_PACKED DetailRecord {
  uint8_t display[17];  // the point's display name, up to 16
  uint8_t name[41];     // the point's entity name
  double x, y, length;
  double direction;     // packed DDD.MMSSs
  uint8_t remark[19];   // up to 18
};
QOR_RECORD(DetailRecord, 109);
QOR_OFFSET(DetailRecord, x, 58);
QOR_OFFSET(DetailRecord, remark, 90);

struct MpConditions {
  int32_t d = 3, length_digits = 2, direction_digits = 0, area_digits = 2;
  uint8_t coord_method = 1, length_method = 1, direction_method = 1, unused = 0;
};
// Condition page 3: items 2, 4, 3 and 10.
MpConditions JOKEN_GET();

// A direction in radians as stored: degrees, packed DDDMMSS.s, / 10000.
double PACKED_DIRECTION(double radians);

// The records of one parcel of R rows at P rows a page: the header
// records (pages) and the blank detail records after it (0 for the last
// parcel). P must be above 0.
struct PagePlan {
  int32_t headers = 0, padding = 0;
};
PagePlan PAGE_PLAN(int32_t rows, int32_t per_page, bool last);

void LAY_OUT_CHANGE(const SHEET_REC& sheet, const MpConditions& c);
void HYOU_OUT_CONTROL(void* edb, const SHEET_REC& sheet, Edition edition, const MpConditions& c);
// The main procedure; the answer is always 0.
void MPE_AP(int32_t kind, int32_t form_id, int32_t* result, Edition edition);

// The text shown when a form gives no rows per page.
inline constexpr const char* kNoRowsPerPage = "帳票の頁行数が０です";

}  // namespace coordarea::cashmp

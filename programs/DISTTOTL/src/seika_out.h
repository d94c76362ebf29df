// DISTTOTL: the list of one selected item (SEIKA_OUT). The parcels of the
// wanted districts are collected from the area records (Y4RDBSRV), filed
// in the keyed work table in district and land-number order, laid out in
// pages and written to the output sheet: a detail record (label 14) per
// line and a page record (label 1) per page.
//
// The items of one run share the output sheet: each item's records follow
// those of the items before it, its first page starting on a page of its
// own (the rest of the previous item's last page is filled with empty
// records), so the sheet holds every item's list.
#pragma once

#include <cstdint>

#include "shtdbmgr/records.h"

namespace disttotl {

inline constexpr int16_t kDetailLabel = 14;
inline constexpr int16_t kPageLabel = 1;
inline constexpr int32_t kParcelKind = 37;

inline constexpr const char* kNoDataMessage = "対象データなし";
inline constexpr const char* kNoPageSizeMessage = "１頁の行数が定義されていません";

// Where the next item's records go on the output sheet.
struct OutputPosition {
  int32_t details = 0;  // detail records written so far
  int32_t pages = 0;    // page records written so far
};

// The list of one item. `first_district` gets the district code of the
// first work-table record (unchanged when nothing was listed); status 0
// when the list was written.
void SEIKA_OUT(const SHEET_REC* input, const SHEET_REC* output, OutputPosition* at,
               int32_t* first_district, int32_t* status);

}  // namespace disttotl

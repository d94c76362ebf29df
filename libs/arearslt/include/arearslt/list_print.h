// The frame of the area-results lists that both free prints share: the
// print conditions, a computed parcel read whole from its input sheet, and
// the paging of one parcel into the free-format list (35 or 25 lines a
// page) around the layout's own lines.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "arearslt/records.h"
#include "shtdbmgr/records.h"

namespace arearslt {

// Page 3 of the calculation conditions as the lists print them.
struct ListDigits {
  int32_t angle = 0;
  uint8_t angle_method = 1;
  int32_t length = 3, coord = 3, tsubo = 2, double_area = 3, area = 3, product = 6;
};
ListDigits MEN_JKN_GET();

// A computed parcel: its rows (database 7), the name and district name of
// record 1, the totals of the last page (double area, area, angle sum,
// perimeter, tsubo).
struct ParcelList {
  std::vector<ROW_REC> rows;
  HEAD_REC head{};
  double totals[5] = {};
};

// False when the sheet has no rows or a header or row record cannot be read.
bool read_parcel_list(const SHEET_REC* input, ParcelList* parcel);

// The lines of a layout. `row(i, last)` prints row i (1-based).
struct ListLines {
  int32_t lines = 35;
  std::function<void()> title, parcel, heading, totals;
  std::function<void(int32_t i)> row;
};

// Prints one parcel of `rows` rows: the list opened on the first parcel
// (`first` cleared); a new page with the title when the parcel's rows and
// totals do not fit; the last row kept with the totals; a blank line after.
void print_parcel_list(const ListLines& l, const SHEET_REC* output, int32_t rows, bool* first);

}  // namespace arearslt

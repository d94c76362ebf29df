// Latitude-departure computation on an area-results sheet.
#include <cstring>
#include <string>

#include "arearslt/checks.h"
#include "arearslt/sheet_calc.h"
#include "qcore/text.h"
#include "sheet_rows.h"

namespace arearslt {

namespace {

// False comes only from a refusal in start_parcel. A ring too small for a side returns true with
// no rows or totals written.
bool ld_on_sheet(void* edb, const SHEET_REC* sheet, const SheetBuild& build, int32_t* result) {
  SheetParcel sp;
  if (!start_parcel(edb, sheet, &sp, result)) return false;
  const CalcConditions& c = sp.conditions;
  const SheetRows& rows = sp.rows;
  const uint8_t* parcel = sp.name;
  std::vector<RingRow>& ring = sp.ring;
  // Must run before n is taken: ld_compute trims and extends sp.ring, which `ring` refers to.
  const AreaTable t = compute_over_lines(sp, ld_compute);
  const int32_t m = t.last;
  const int32_t n = int32_t(ring.size()) - 1;  // rows on the sheet, closing rows included
  if (m < 2) return true;

  const std::vector<std::string> disp = padded_displays(ring, n);

  // The closing rows repeat the first and the second point.
  // ADD_TEN_SYORI, once per closing row.
  for (int32_t i = n - t.appended + 1; i <= n; ++i) {
    // With n = 5 and two appended points this fills records 4 and 5; with none appended the loop
    // does not run.
    ROW_REC close{};
    close.x = ring[size_t(i)].x;
    close.y = ring[size_t(i)].y;
    qor::pstr_set(close.name, ring[size_t(i)].name, 40);
    point_display(close.name, close.disp);
    write_row(rows, i, close);
  }

  // Rows 1 and n end no side in this table, so they get coordinates only. The closing rows have to
  // be stored first, because write_point_row and write_side_row read the record back and keep its
  // name and display text.
  for (int32_t r : {1, n}) write_point_row(rows, r, ring);
  for (int32_t j = 2; j <= m; ++j) write_side_row(rows, j, ring, t.sides[size_t(j)], disp, build, c, true);
  store_totals(edb, sheet, rows.per_page, n, t, parcel, build, c, result);
  return true;
}

}  // namespace

// The default SheetBuild selects the free-print storing, with no area table handed over.
bool CAL_AP_LD(void* edb, const SHEET_REC* sheet, int32_t* result) {
  return ld_on_sheet(edb, sheet, SheetBuild{}, result);
}

bool CAL_AP_LD_SH(void* edb, const SHEET_REC* sheet, RDB_TABLE_BLOCK* area_db, int32_t* result) {
  return ld_on_sheet(edb, sheet, SheetBuild{true, area_db}, result);
}

}  // namespace arearslt

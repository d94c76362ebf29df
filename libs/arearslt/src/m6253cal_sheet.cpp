// Double-meridian-distance computation on an area-results sheet.
#include <cmath>
#include <cstring>
#include <string>

#include "arearslt/checks.h"
#include "arearslt/sheet_calc.h"
#include "qcore/text.h"
#include "sheet_rows.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/survey.h"
#include "y4rdbhea/y4rdbhea.h"

namespace arearslt {

namespace {

bool dmd_on_sheet(void* edb, const SHEET_REC* sheet, const SheetBuild& build, int32_t* result) {
  SheetParcel sp;
  if (!start_parcel(edb, sheet, &sp, result)) return false;
  const CalcConditions& c = sp.conditions;
  const SheetRows& rows = sp.rows;
  const uint8_t* parcel = sp.name;
  std::vector<RingRow>& ring = sp.ring;
  // Taken before the computation, which may append to the ring. A later n above this count is the
  // sign that a closing row must be created: four stored points give 4 here and n = 5.
  const int32_t read_rows = int32_t(ring.size()) - 1;
  const AreaTable t = compute_over_lines(sp, dmd_compute);
  const int32_t n = t.last;
  if (n < 1) return true;

  const std::vector<std::string> disp = padded_displays(ring, n);

  // The closing row copies the first point.
  if (n > read_rows) {
    // The name comes from the stored record byte for byte, the coordinates from the ring because
    // those are the rounded ones.
    ROW_REC first{};
    read_row(rows, 1, &first);
    ROW_REC close{};
    close.x = ring[1].x;
    close.y = ring[1].y;
    std::memcpy(close.name, first.name, sizeof close.name);
    point_display(first.name, close.disp);
    write_row(rows, n, close);
  }

  // Row 1 ends no side and gets coordinates only. Row n does end one, the side back to the first
  // point, so write_side_row handles it and finds the name and display text stored just above.
  write_point_row(rows, 1, ring);
  for (int32_t j = 2; j <= n; ++j) write_side_row(rows, j, ring, t.sides[size_t(j)], disp, build, c, false);

  store_totals(edb, sheet, rows.per_page, n, t, parcel, build, c, result);
  return true;
}

}  // namespace

bool CAL_AP_DMD(void* edb, const SHEET_REC* sheet, int32_t* result) {
  return dmd_on_sheet(edb, sheet, SheetBuild{}, result);
}

// area_db is passed on as a pointer and has to stay open until the call returns.
bool CAL_AP_DMD_SH(void* edb, const SHEET_REC* sheet, RDB_TABLE_BLOCK* area_db, int32_t* result) {
  return dmd_on_sheet(edb, sheet, SheetBuild{true, area_db}, result);
}

}  // namespace arearslt

// Latitude-departure computation on an area-results sheet.
#include <cstring>
#include <string>

#include "arearslt/checks.h"
#include "arearslt/sheet_calc.h"
#include "qcore/text.h"
#include "sheet_rows.h"
#include "y4appkit/side_tables.h"

namespace arearslt {

namespace {

bool ld_on_sheet(void* edb, const SHEET_REC* sheet, const SheetBuild& build, int32_t* result) {
  SheetParcel sp;
  if (!start_parcel(edb, sheet, &sp, result)) return false;
  const CalcConditions& c = sp.conditions;
  const SheetRows& rows = sp.rows;
  const uint8_t* parcel = sp.name;
  std::vector<RingRow>& ring = sp.ring;
  STT_LRDB();
  AreaTable t = ld_compute(ring, c, [](int32_t a, int32_t b, double* len, double* dir) {
    return GET_LRDB(a, b, len, dir);
  });
  END_LRDB();
  const int32_t m = t.last;
  const int32_t n = int32_t(ring.size()) - 1;  // rows on the sheet, closing rows included
  if (m < 2) return true;

  const std::vector<std::string> disp = padded_displays(ring, n);

  // The closing rows repeat the first and the second point.
  // ADD_TEN_SYORI, once per closing row.
  for (int32_t i = n - t.appended + 1; i <= n; ++i) {
    ROW_REC close{};
    close.x = ring[size_t(i)].x;
    close.y = ring[size_t(i)].y;
    qor::pstr_set(close.name, ring[size_t(i)].name, 40);
    point_display(close.name, close.disp);
    write_row(rows, i, close);
  }

  ROW_REC row{};
  for (int32_t r : {1, n}) {
    read_row(rows, r, &row);
    row.x = ring[size_t(r)].x;
    row.y = ring[size_t(r)].y;
    write_row(rows, r, row);
  }
  for (int32_t j = 2; j <= m; ++j) {
    const SideRow& s = t.sides[size_t(j)];
    read_row(rows, j, &row);
    row.x = ring[size_t(j)].x;
    row.y = ring[size_t(j)].y;
    row.v[0] = s.dx;
    row.v[1] = s.dy;
    row.v[2] = s.dmd;
    row.v[3] = s.product;
    row.v[4] = s.d;
    row.v[5] = s.d_product;
    store_angles(build, c, s, &row);
    row.v[8] = s.length;
    qor::pstr_set(row.label, disp[size_t(j - 1)] + "-" + disp[size_t(j)], 33);
    write_row(rows, j, row);
  }
  store_totals(edb, sheet, rows.per_page, n, t, parcel, build, c, result);
  return true;
}

}  // namespace

bool CAL_AP_LD(void* edb, const SHEET_REC* sheet, int32_t* result) {
  return ld_on_sheet(edb, sheet, SheetBuild{}, result);
}

bool CAL_AP_LD_SH(void* edb, const SHEET_REC* sheet, RDB_TABLE_BLOCK* area_db, int32_t* result) {
  return ld_on_sheet(edb, sheet, SheetBuild{true, area_db}, result);
}

}  // namespace arearslt

// The totals of a computed parcel on its sheet and its area in the area
// table, shared by both computations.
#include <cmath>

#include "arearslt/checks.h"
#include "sheet_rows.h"
#include "survcalc/sheet_records.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/survey.h"
#include "y4rdbhea/y4rdbhea.h"

namespace arearslt {

void store_totals(void* edb, const SHEET_REC* sheet, int32_t per_page, int32_t rows,
                  const AreaTable& t, const uint8_t* parcel, const SheetBuild& b,
                  const CalcConditions& c, int32_t* result) {
  double area = 0, double_area = 0, tsubo = 0;
  int32_t count = 0, status = 0;
  MENSEKI_RTN(edb, parcel, &area, &double_area, &tsubo, &count, &status);
  if (status != 0) {
    area = double_area = tsubo = 0;
  }
  area = std::fabs(area);
  double_area = std::fabs(double_area);
  tsubo = std::fabs(tsubo);

  const int32_t pages = per_page > 0 ? (rows + per_page - 1) / per_page : 1;
  if (pages >= 2) copy_header(sheet, pages);
  survcalc::put_item(sheet, 20, int16_t(pages), &double_area, 8);
  survcalc::put_item(sheet, 21, int16_t(pages), &area, 8);
  // The free print keeps the angle sum in radians; the sheet editions show
  // it in the packed form.
  double angle_sum = t.angle_sum;
  if (b.sheet_output) RADDEG_TUIKA(&angle_sum, c.angle_digits, c.angle_method);
  survcalc::put_item(sheet, 22, int16_t(pages), &angle_sum, 8);
  survcalc::put_item(sheet, 23, int16_t(pages), &t.perimeter, 8);
  survcalc::put_item(sheet, 24, int16_t(pages), &tsubo, 8);
  const int16_t p16 = int16_t(pages);
  survcalc::put_item(sheet, 25, 1, &p16, 2);
  if (b.sheet_output && pages >= 2) {
    // The sheet editions write the first item of the first page once more
    // into every page, the first included, after the totals.
    uint8_t first[17] = {};
    survcalc::get_item(sheet, 1, 1, first, sizeof first);
    for (int32_t p = 1; p <= pages; ++p) survcalc::put_item(sheet, 1, int16_t(p), first, sizeof first);
  }

  if (status != 0) {
    // The stored area stays: a parcel whose area could not be computed is
    // named instead of having 0 written over its area.
    report_parcel("面積を計算できません", parcel);
    *result = 1;
    return;
  }
  // A sheet edition writes through the table its run holds open, so that
  // the sheet number it stores next is written over this area and not over
  // a second handle's older view of the record.
  RDB_TABLE_BLOCK own{};
  RDB_TABLE_BLOCK* block = b.area_db;
  if (!block) {
    block = &own;
    RDB_MENSEKI_OPEN(block);
  }
  double stored = 0, triangle = 0;
  int32_t stored_status = 0, triangle_status = 0, got = 0;
  RDB_MENSEKI_GET(block, parcel, &stored, &stored_status, &triangle, &triangle_status, &got);
  if (got != 0) stored_status = 0, triangle = 0, triangle_status = 0;
  RDB_MENSEKI_PUT(block, parcel, area, stored_status, triangle, triangle_status);
  if (block == &own) RDB_MENSEKI_CLOSE(block);
}

}  // namespace arearslt

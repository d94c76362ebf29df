// Sheet access shared by the computations on area-results sheets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "arearslt/compute.h"
#include "arearslt/records.h"
#include "shtdbmgr/records.h"
#include "y4rdbhea/y4rdbhea.h"

namespace arearslt {

// The boundary rows of the sheet (database of label 7).
struct SheetRows {
  uint8_t handle[6] = {};
  int32_t count = 0;
  int16_t per_page = 0;  // rows a page of the first boundary item that has them
};

SheetRows open_rows(const SHEET_REC* sheet);
bool read_row(const SheetRows& rows, int32_t recno, ROW_REC* row);
void write_row(const SheetRows& rows, int32_t recno, const ROW_REC& row);

// The rows as RingRows (entry 0 unused), with the figure-database number of
// each point by its name (0 when not found).
std::vector<RingRow> ring_of(void* edb, const SheetRows& rows);

// Page 3 of the calculation conditions.
CalcConditions read_conditions();

// The display text of a point name on sheets, cut to 16 characters
// (17-byte text).
void point_display(const uint8_t* name41, uint8_t* out17);

// Header items of record 1 copied into records 2 .. pages (items 1 to 5,
// 27 to 41 and 45).
void copy_header(const SHEET_REC* sheet, int32_t pages);

// How a computation stores its results: the free-print build (angles by
// ANG_CHO, the angle sum in radians, the area table opened for the call),
// or a sheet edition's (angles by ANG_CHG mode 2, the angle sum packed, the
// area written through the table the run holds open).
struct SheetBuild {
  bool sheet_output = false;
  RDB_TABLE_BLOCK* area_db = nullptr;
};

// Items 16 and 17 of a row (v[6], v[7]): the angle at the point and the
// direction in the packed form of the build.
void store_angles(const SheetBuild& b, const CalcConditions& c, const SideRow& s, ROW_REC* row);

// The totals of the computed table (`rows` rows on the sheet) on its last
// page, the page count in item 25 and the area in 面積ＤＢ. A parcel whose
// area cannot be computed gets zero totals, keeps its stored area, is
// named on the progress window and sets result 1.
void store_totals(void* edb, const SHEET_REC* sheet, int32_t per_page, int32_t rows,
                  const AreaTable& t, const uint8_t* parcel, const SheetBuild& b,
                  const CalcConditions& c, int32_t* result);

// Names the parcel on row 2 of the progress window.
void report_parcel(const char* what, const uint8_t* parcel_name);

// What both computations start from: the conditions, the sheet's rows, the
// parcel name (item 2) and the ring. False, with result 1, the parcel
// named in the progress window and the refusal shown in an error window,
// when the ring has more points than a sheet computes.
struct SheetParcel {
  CalcConditions conditions;
  SheetRows rows;
  uint8_t name[41] = {};
  std::vector<RingRow> ring;
};
bool start_parcel(void* edb, const SHEET_REC* sheet, SheetParcel* p, int32_t* result);

// The display texts of ring rows 1 .. n, blank-padded to 16 characters
// (entry 0 unused).
std::vector<std::string> padded_displays(const std::vector<RingRow>& ring, int32_t n);

// The table of the parcel's ring computed by `compute` (dmd_compute,
// ld_compute) over the sides of the line table, open for the computation.
AreaTable compute_over_lines(SheetParcel& p,
                             AreaTable (*compute)(std::vector<RingRow>&, const CalcConditions&, const SideLookup&));

// Row r as stored with the coordinates of ring row r.
void write_point_row(const SheetRows& rows, int32_t r, const std::vector<RingRow>& ring);

// Row j as stored with the coordinates of ring row j and the values of its
// side: the differences (v[0], v[1]), the double meridian distance (or the
// latitude sum) and its product (v[2], v[3]), with `departures` the
// departure sum and its product (v[4], v[5]), the angles, the length (v[8])
// and the label "<display j-1>-<display j>".
void write_side_row(const SheetRows& rows, int32_t j, const std::vector<RingRow>& ring, const SideRow& s,
                    const std::vector<std::string>& disp, const SheetBuild& build, const CalcConditions& c,
                    bool departures);

}  // namespace arearslt

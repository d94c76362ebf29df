// Module HITU_UTL (generation B): the boundary of the parcel named on the
// computation sheet read into the parcel table (hitu_tbl.h), and the figure
// scale of the sheet: the smallest of the ladder 250, 500, 1000, 2500,
// 5000, 7500, 10000, 12500, 15000, 17500, 20000, 30000, 50000, 100000 at
// which the parcel fits the figure frame less 10 mm each way.
#pragma once

#include <cstdint>

#include "y4appkit/figures.h"

namespace coordarea::gen_b {

// The boundary reads of `HITU_TBL_PUT`.
enum : int32_t {
  kHituRead = 0,       // every vertex read
  kHituOver = 2,       // more vertices than the table holds
  kHituBadVertex = 3,  // a vertex without a point name or coordinates
};

// The figure pointer of the entity of kind `kind` named `name` (0 none).
int32_t RD_ENM_FM_FIP(void* edb, int32_t kind, const uint8_t* name);
// The name of the entity of kind `kind` at figure point `fip` (a 41-byte
// length-prefixed text; empty when there is none).
void RD_FIP_FM_ENM(void* edb, int32_t kind, int32_t fip, uint8_t* name41);
// The coordinates of a point entity; false when the name has no figure
// point or the point does not read.
bool ZAHYO_GET_ENM(void* edb, const uint8_t* name, COD_REC* rec);

// The parcel table's box (from record 1 on); with no record it is 0.
void HITU_MINMAX(double* min_x, double* min_y, double* max_x, double* max_y);
// Appends the face's vertices; a vertex without a name or coordinates, or
// one the table cannot take, stops the reading with that status.
int32_t HITU_TBL_PUT(void* edb, int32_t face);
// Looks the parcel's face up and reads its boundary; true when at least
// one vertex was read. `status` (when given) is the status of the reading,
// `kHituBadVertex` also for a face that is not found.
bool HITU_PNT_GET(void* edb, const uint8_t* name, int32_t* status = nullptr);

int32_t HITU_SCALE_NEXT(int32_t scale);
// The scale at which a box fits a frame of width × height millimetres.
int32_t HITU_SCALE_FIT(double width, double height, double min_x, double min_y, double max_x,
                       double max_y);
// Empties the parcel's tables (`CALC_MAIN_INIT`), reads the parcel, chooses the scale and gives
// the box; the reading's status as `HITU_PNT_GET` gives it.
int32_t HITU_SYUKUSYAKU_GET(void* edb, const uint8_t* name, int32_t* scale, double width,
                            double height, double* min_x, double* min_y, double* max_x,
                            double* max_y);

}  // namespace coordarea::gen_b

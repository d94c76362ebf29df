// Module HITU_UTL (generation B): boundary reading and the scale ladder.
#include "coordarea/hitu_utl.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "coordarea/calc_utl.h"
#include "coordarea/hitu_tbl.h"
#include "y4appkit/enames.h"
#include "y4appkit/entities.h"

namespace coordarea::gen_b {

namespace {

// Looks up a parcel by name, loads its boundary points into the parcel table and chooses a drawing
// scale at which their box fits the paper. Names and record numbers are translated both ways
// through the drawing database. A failure part way leaves the points already added, so the status
// and the table have to be looked at together.
constexpr int32_t kFaceKind = 204;
constexpr int32_t kFaceFigure = 37;
constexpr int32_t kPointKind = 1;
constexpr int32_t kPointFigure = 1;

// Must stay ascending and end in kLast, the value on which HITU_SCALE_FIT stops.
constexpr int32_t kLadder[] = {250,   500,   1000,  2500,  5000,  7500,  10000,
                               12500, 15000, 17500, 20000, 30000, 50000, 100000};
constexpr int32_t kLast = 100000;

}  // namespace

int32_t RD_ENM_FM_FIP(void* edb, int32_t kind, const uint8_t* name) {
  if (name == nullptr || name[0] == 0) return 0;
  const int32_t figure = kind == kFaceKind ? kFaceFigure : kPointFigure;
  int32_t jid = 0, fip = 0, oprc = -1;
  REP_INF_FM_ENM(edb, kind, figure, name, &jid, &fip, &oprc);
  // Both numbers must be positive; otherwise 0 stands for not found.
  return jid > 0 && fip > 0 ? fip : 0;
}

void RD_FIP_FM_ENM(void* edb, int32_t kind, int32_t fip, uint8_t* name41) {
  // Cleared first, so every failure leaves an empty name, which HITU_TBL_PUT tests for. The
  // caller's buffer must hold 41 bytes.
  std::memset(name41, 0, 41);
  if (fip <= 0) return;
  const int32_t figure = kind == kFaceKind ? kFaceFigure : kPointFigure;
  int32_t jid = 0, oprc = -1;
  uint8_t name[41] = {};
  RDA_INF_FM_FIP(edb, figure, fip, kind, &jid, name, &oprc);
  if (jid > 0) std::memcpy(name41, name, 41);
}

bool ZAHYO_GET_ENM(void* edb, const uint8_t* name, COD_REC* rec) {
  int32_t n = RD_ENM_FM_FIP(edb, kPointKind, name);
  if (n <= 0) return false;
  RD_FDB_PNT(edb, &n, rec);
  return n > 0;
}

// An empty table gives a box of zeros.
void HITU_MINMAX(double* min_x, double* min_y, double* max_x, double* max_y) {
  const int32_t n = HITU_MAX();
  *min_x = *min_y = *max_x = *max_y = 0;
  for (int32_t i = 1; i <= n; ++i) {
    const double x = HITU_X(i), y = HITU_Y(i);
    *min_x = i == 1 ? x : std::min(*min_x, x);
    *min_y = i == 1 ? y : std::min(*min_y, y);
    *max_x = i == 1 ? x : std::max(*max_x, x);
    *max_y = i == 1 ? y : std::max(*max_y, y);
  }
}

// Appends to the table without clearing it. Point number 0 ends the boundary normally; a table
// that is full or not started ends it with kHituOver.
int32_t HITU_TBL_PUT(void* edb, int32_t face) {
  if (face <= 0) return kHituBadVertex;
  RDS_FDB_MENP(edb, &face);
  if (face <= 0) return kHituBadVertex;
  for (;;) {
    int32_t point = 0;
    RDE_FDB_MENP(edb, &point);
    if (point == 0) return kHituRead;
    uint8_t name[41] = {};
    RD_FIP_FM_ENM(edb, kPointKind, point, name);
    if (name[0] == 0) return kHituBadVertex;
    int32_t number = 0;
    GET_NO_FM_ENAME(name, &number);
    COD_REC rec{};
    if (!ZAHYO_GET_ENM(edb, name, &rec)) return kHituBadVertex;
    if (!HITU_ADD(number, rec.x, rec.y)) return kHituOver;
  }
}

// Returns true as soon as the table holds a point, even when reading stopped early. Only a bad
// vertex sets the cut mark; a full table is flagged by HITU_ADD.
bool HITU_PNT_GET(void* edb, const uint8_t* name, int32_t* status) {
  const int32_t face = RD_ENM_FM_FIP(edb, kFaceKind, name);
  const int32_t read = HITU_TBL_PUT(edb, face);
  if (read == kHituBadVertex) HITU_MARK_CUT();
  if (status != nullptr) *status = read;
  return HITU_MAX() > 0;
}

// A scale not on the ladder goes straight to the last step: 500 gives 1000, but 3000 gives 100000.
int32_t HITU_SCALE_NEXT(int32_t scale) {
  for (size_t i = 0; i + 1 < std::size(kLadder); ++i)
    if (kLadder[i] == scale) return kLadder[i + 1];
  return kLast;
}

// Takes the first scale at which the box fits with 10 taken off each paper dimension. The y extent
// is held against the width and the x extent against the height. For extents 60 in y and 40 in x
// on 210 by 150, scale 250 gives 240 across, too wide for 200; 500 gives 120 and 80 and is chosen.
// The last scale is returned even when the box does not fit.
int32_t HITU_SCALE_FIT(double width, double height, double min_x, double min_y, double max_x,
                       double max_y) {
  const double usable_w = width - 10, usable_h = height - 10;
  int32_t s = kLadder[0];
  for (;;) {
    const double across = std::fabs(max_y - min_y) * 1000 / s;
    const double up = std::fabs(max_x - min_x) * 1000 / s;
    if ((across < usable_w && up < usable_h) || s == kLast) return s;
    s = HITU_SCALE_NEXT(s);
  }
}

int32_t HITU_SYUKUSYAKU_GET(void* edb, const uint8_t* name, int32_t* scale, double width,
                            double height, double* min_x, double* min_y, double* max_x,
                            double* max_y) {
  CALC_MAIN_INIT();
  int32_t status = kHituRead;
  HITU_PNT_GET(edb, name, &status);
  HITU_MINMAX(min_x, min_y, max_x, max_y);
  *scale = HITU_SCALE_FIT(width, height, *min_x, *min_y, *max_x, *max_y);
  return status;
}

}  // namespace coordarea::gen_b

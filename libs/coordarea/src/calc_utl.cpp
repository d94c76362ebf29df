// Module CALC_UTL (generation B): one parcel from its boundary to its area
// records and coordinate rows.
#include "coordarea/calc_utl.h"

#include <cmath>
#include <string>

#include "coordarea/crs_tbl.h"
#include "coordarea/gwks_ctl.h"
#include "coordarea/hitu_tbl.h"
#include "coordarea/hitu_utl.h"
#include "coordarea/keisan.h"
#include "coordarea/keisub.h"
#include "coordarea/rdbsrv.h"
#include "coordarea/tis_xy.h"
#include "coordarea/zmn_utl.h"
#include "landreg/landreg.h"
#include "qcore/text.h"
#include "taskwin/taskwin.h"
#include "y4appkit/console.h"
#include "y4appkit/enames.h"
#include "y4appkit/survey.h"
#include "y4rdbsrv/y4rdbsrv.h"
#include "y4wtzhyo/y4wtzhyo.h"

namespace coordarea::gen_b {

namespace {

// Cuts a parcel boundary at the borders of the overlapping map sheets and stores the areas and
// centres of the pieces. KEISAN_SYORI_MAIN checks the boundary already held in the HITU table,
// collects the sheets and runs CALC_PIECES, which fills the crossing table, has it traced into
// loops and measures each loop with PLG0MEN. The stages hand data on through shared tables, so one
// parcel is computed at a time, between CALC_MAIN_HEAP and CALC_MAIN_FINE. The two arrays here
// hold piece centres by 1-based piece number.
double g_cx[kPieceMax + 1] = {}, g_cy[kPieceMax + 1] = {};

const uint8_t kBlank[7] = {6, ' ', ' ', ' ', ' ', ' ', ' '};

// The crossings of edge i (P to Q) with the sides of sheet j.
void edge_crossings(int32_t i, int32_t j, int32_t* error) {
  const int32_t n = HITU_MAX();
  // Vertex numbers are 1-based and wrap: with n = 4, edge 4 runs from vertex 4 to vertex 1.
  const int32_t q = i % n + 1;
  const double px = HITU_X(i), py = HITU_Y(i), qx = HITU_X(q), qy = HITU_Y(q);
  const ZmnSheet& s = ZUKAKU_GET(j);
  for (int16_t k = 1; k <= 4 && *error == 0; ++k) {
    const int32_t e = k % 4 + 1;
    double x = 0, y = 0, t = 0, u = 0;
    bool found = false;
    DBCRSPNT(px, py, qx, qy, s.cx[k], s.cy[k], s.cx[e], s.cy[e], &x, &y, &t, &u, &found);
    if (!found || !ISZEROONE(t) || !ISZEROONE(u)) continue;
    ZUKAKU_USE_SET(j);
    const double d = std::hypot(x - px, y - py);
    const bool at_p = POINT_EQ(x, y, px, py), at_q = POINT_EQ(x, y, qx, qy);
    // A crossing that falls on a vertex needs the neighbour beyond it, or the direction before or
    // after P would have no length. With n = 4, i = 1 at P gives b = 4, and i = 3 at Q gives a =
    // 1.
    const int32_t b = at_p ? (i + n - 2) % n + 1 : i;
    const int32_t a = at_q ? (i + 1) % n + 1 : q;
    const int16_t kind = KOU_HANTEI(j, k, x, y, HITU_X(b), HITU_Y(b), HITU_X(a), HITU_Y(a));
    // Stays 0 for a crossing that is not a boundary vertex.
    int32_t number = 0;
    if (at_p) number = HITU_ENO(i);
    if (at_q) number = HITU_ENO(q);
    KOU_ADD(number, x, y, d, j, k, int16_t(i), kKouCross, kind, 0, error);
  }
}

}  // namespace

void CALC_MAIN_HEAP() {
  RS_ZMN_STT();
  MENTBL_STT();
  SEQTBL_CLR();
  MENTBL_CLR();
  MAN_STT();
  ADR_STT();
  CKU_STT();
  CMK_STT();
  FUD_STT();
  FASTMTRX();
  HITU_STT();
  KOU_STT();
  ZUKAKU_STT();
  ZHEN_STT();
  KAKU_STT();
}

// Empties the boundary table too, so it has to run before a parcel is read. KEISAN_SYORI_MAIN
// repeats the other four resets but keeps the boundary.
void CALC_MAIN_INIT() {
  SEQTBL_CLR();
  MENTBL_CLR();
  HITU_INIT();
  KOU_INIT();
  ZUKAKU_INIT();
}

void CALC_MAIN_FINE() {
  RS_ZMN_END();
  MENTBL_END();
  MAN_END();
  ADR_END();
  CMK_END();
  CKU_END();
  FUD_END();
  ZUKAKU_END();
  KOU_END();
  HITU_END();
  ZHEN_END();
  KAKU_END();
}

// An empty loop gives zeros. The centre is the mean of the loop's points, not the centre of
// gravity of its area.
void PLG0MEN(int32_t loop, int32_t digits, double* area, double* cx, double* cy) {
  const int32_t s = MENTBL_GET_S(loop), e = MENTBL_GET_E(loop);
  *area = *cx = *cy = 0;
  if (s < 1 || e < s) return;
  KouRecord r;
  KOU_REC_SEQ_GET(e, &r);
  // Starting from the last point makes the first pass add the closing side.
  double xp = KS_ROUND(r.x, digits), yp = KS_ROUND(r.y, digits);
  // Shifting Y by a fixed amount leaves the closed sum unchanged but keeps the products small. For
  // (0,0), (10,0), (10,10), (0,10) ref is 20, the sum is 10 × -20 = -200 and the area 100.
  const double ref = 2 * yp;
  double sum = 0, sx = 0, sy = 0;
  for (int32_t p = s; p <= e; ++p) {
    KOU_REC_SEQ_GET(p, &r);
    const double x = KS_ROUND(r.x, digits), y = KS_ROUND(r.y, digits);
    sx += x;
    sy += y;
    const double dx = KS_ROUND(x - xp, digits);
    const double t = KS_ROUND(y + yp - ref, digits);
    sum = KS_ROUND(sum + dx * t, 2 * digits);
    xp = x;
    yp = y;
  }
  *area = KS_ROUND(std::fabs(sum / 2), 2 * digits + 1);
  const int32_t k = e - s + 1;
  *cx = sx / k;
  *cy = sy / k;
}

void CALC_PIECES(int32_t digits, int32_t* error) {
  *error = 0;
  const int32_t n = HITU_MAX();
  for (int32_t i = 1; i <= n && *error == 0; ++i)
    for (int32_t j = 1; j <= ZUKAKU_MAX() && *error == 0; ++j) {
      if (ZUKAKU_IN(HITU_X(i), HITU_Y(i), ZUKAKU_GET(j)) != 2) {
        KOU_ADD(HITU_ENO(i), HITU_X(i), HITU_Y(i), 0, j, 0, int16_t(i), kKouVertex, kKindNone,
                0, error);
        ZUKAKU_USE_SET(j);
        if (*error != 0) break;
      }
      // Taken after the vertex record was added, so KOU_DEL gets only the range of this edge's
      // crossings with this sheet.
      const int32_t low = KOU_MAX();
      edge_crossings(i, j, error);
      KOU_DEL(low, KOU_MAX());
    }
  if (*error == 0) ZUKAKU_NAIHOU_CHK(error);
  if (*error != 0) return;
  KOU_SORT_SP(1, KOU_MAX());
  KOU_DEL_SP(n);
  KOU_DEL2(0, KOU_MAX());
  KOU_DEL_SP(n);
  IN_OUT_SERCH(error);
  if (*error != 0) return;
  for (int32_t p = 1; p <= MENTBL_MAX(); ++p) {
    double area = 0;
    PLG0MEN(p, digits, &area, &g_cx[p], &g_cy[p]);
    MENTBL_PUT_MEN(p, area);
    MEISAI_TBL_OUT(p, digits, area);
  }
  BUNZOKU_SET_SP();
}

// Returns 0 outside the array. The arrays are not cleared between parcels, so only numbers up to
// the current piece count are meaningful.
double CALC_CENTRE_X(int32_t p) { return p >= 1 && p <= kPieceMax ? g_cx[p] : 0.0; }
double CALC_CENTRE_Y(int32_t p) { return p >= 1 && p <= kPieceMax ? g_cy[p] : 0.0; }

// Expects the boundary in the HITU table and the coordinate table open. The result starts at 1, so
// each early return reports failure and leaves the stored records as they were.
void KEISAN_SYORI_MAIN(const uint8_t* name, int32_t scale, int32_t system, int32_t digits,
                       int32_t* result) {
  *result = 1;
  if (HITU_OVER()) {
    APERROR(501, qor::PStr(kKsPointsOver).raw());
    return;
  }
  if (HITU_CUT() || HITU_MAX() < 3) {
    KS_NO_PARCEL_MESSAGE(name);
    return;
  }
  // The working tables of this parcel start empty whoever read it.
  SEQTBL_CLR();
  MENTBL_CLR();
  KOU_INIT();
  ZUKAKU_INIT();
  int32_t number = 0;
  GET_NO_FM_ENAME(name, &number);
  double area2 = 0, area = 0;
  if (HITU_KAKU_ALL_MEN(digits, &area2, &area, &g_cx[1], &g_cy[1])) HITU_HANTAI_MAWARI();
  // Saved now because CALC_PIECES overwrites element 1 with the centre of the first piece.
  const double box_cx = g_cx[1], box_cy = g_cy[1];
  double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
  HITU_MINMAX(&min_x, &min_y, &max_x, &max_y);
  int32_t error = 0;
  GET_ZUKAKU(system, min_x, min_y, max_x, max_y, scale, &error);
  if (error != 0) return;
  CALC_PIECES(digits, &error);
  if (error != 0) return;

  // Computed: the old records and rows give way to the new ones.
  int32_t status = 0;
  MEN_DB_CLR(number, &status);
  TISXY_DEL(name);
  MEN_DB_PUT(number, 0, area, 0, kBlank, &status);
  // No loop was traced, so the whole parcel becomes piece 1, under the sheet of the first crossing
  // record or, without one, the first sheet in the table.
  if (MENTBL_MAX() == 0) {
    const int32_t id = KOU_MAX() > 0 ? ZUKAKU_GET(KOU_REC(1).sheet).id : ZUKAKU_GET(1).id;
    MEN_DB_PUT(number, 1, area, id, kBlank, &status);
    TISXY_ADD(name, id, 1, box_cx, box_cy);
    *result = 0;
    return;
  }
  for (int32_t p = 1; p <= MENTBL_MAX(); ++p) {
    KouRecord first, last;
    KOU_REC_SEQ_GET(MENTBL_GET_S(p), &first);
    KOU_REC_SEQ_GET(MENTBL_GET_E(p), &last);
    const int32_t id = ZUKAKU_GET(first.sheet).id;
    const qor::PStr label(first.label);
    MEN_DB_PUT(number, p, last.area, id, label.raw(), &status);
    TISXY_ADD(name, id, p, g_cx[p], g_cy[p]);
  }
  *result = 0;
}

}  // namespace coordarea::gen_b

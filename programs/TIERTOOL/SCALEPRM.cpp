// The scale of the transformation window from two picked elements: the
// first one's size is measured, a guide window asks for a second one of the
// same kind, and the scale is the second size divided by the first. Both
// are highlighted meanwhile and drawn normally again afterwards.
#include "scaleprm.h"

#include <cmath>

#include "cmdtmpl/consrv.h"
#include "cmdtmpl/second_window.h"
#include "qcore/record.h"
#include "y4cad_de/y4cad_de.h"
#include "y4cad_ge/y4cad_ge.h"
#include "y4conlib/y4conlib.h"
#include "y4dbcal/view.h"
#include "y4dbcal/y4dbcal.h"

namespace {

// The highlight list of one scale input: the first and the second pick.
// Picks of a wrong kind beyond these two are highlighted but not listed.
struct {
  int32_t count = 0;
  int32_t pid[2] = {};
} SCALE_PID;

// Where the measured values lie in the record of DB_READ_EX.
constexpr int kLineAt = 307;      // lines, arcs, circles: their points
constexpr int kDimAt = 319;       // dimension lines in the older record
constexpr int kSymbSizeAt = 10;   // strings and marks: their size
constexpr int kInsertSclxAt = 39;

double at(const DBCAL_ELEMENT& e, int off) { return qor::ld_f64(reinterpret_cast<const uint8_t*>(&e) + off); }

double arc_size(const double p[6]) {
  double xc = 0, yc = 0, r = 0, as = 0, ae = 0, len = 0;
  bool ok = false;
  GM_3PNTARC_CALC(p[0], p[1], p[2], p[3], p[4], p[5], &xc, &yc, &r, &as, &ae, &len, &ok);
  return std::fabs(r);
}

}  // namespace

extern "C" {

void VO_SCALE_PRM_INIT(void) { SCALE_PID.count = 0; }

void VO_SCALE_PRM_DISPLAY(uint8_t*, int32_t pid) {
  if (SCALE_PID.count < 2) SCALE_PID.pid[SCALE_PID.count++] = pid;
}

void VO_SCALE_PRM_ERASE(uint8_t* dbcb) {
  ID_DIRECT_BDSP_STT(dbcb, 0);
  for (int32_t i = 0; i < SCALE_PID.count; ++i) ID_DIRECT_BDSP(dbcb, SCALE_PID.pid[i]);
  ID_DIRECT_BDSP_END(dbcb);
  SCALE_PID.count = 0;
}

void VO_SCALE_PRM_LINE(uint8_t* dbcb, double xs, double ys, double xe, double ye) {
  VO_LINE(dbcb, 0, 0, xs, ys, xe, ye);
}

void INPUT_PRIMITIVE_SIZE(uint8_t* dbcb, double x, double y, double r, int32_t* pid, int32_t* pkd,
                          double* size, bool* getflg) {
  *getflg = false;
  int32_t id = 0, kind = 0;
  INP_PRM_GET(dbcb, x, y, r, &id, &kind);
  double seg[4] = {};
  double arc[6] = {};
  int32_t measured = 0;  // 1 a segment, 2 three arc points, 3 a size
  bool poly = false;
  while (id != -1 && measured == 0) {
    DBCAL_ELEMENT e{};
    DB_SEEK(dbcb, id);
    DB_READ_EX(dbcb, &e);
    const int32_t k = e.kind;
    switch (k) {
      case 2: case 11:
        for (int i = 0; i < 4; ++i) seg[i] = at(e, (k == 2 ? kLineAt : kDimAt) + 8 * i);
        measured = 1;
        break;
      case 3: case 12:
        for (int i = 0; i < 6; ++i) arc[i] = at(e, (k == 3 ? kLineAt : kDimAt) + 8 * i);
        measured = 2;
        break;
      case 4: *size = at(e, kLineAt + 16); measured = 3; break;
      case 6: case 10: {
        // The picked segment of the polyline; it counts as a line from here.
        SHAPREC shape{};
        PRM_SHAP_GET(dbcb, id, x, y, r, &shape);
        for (int i = 0; i < 4; ++i) seg[i] = qor::ld_f64(shape.data + 8 * i);
        poly = true;
        measured = 1;
        break;
      }
      case 7: case 8: case 9: *size = at(e, kSymbSizeAt); measured = 3; break;
      case 25: *size = at(e, kInsertSclxAt); measured = 3; break;
      default: INP_PRM_GET(dbcb, x, y, r, &id, &kind); break;
    }
    if (measured != 0) {
      *pid = id;
      *pkd = poly ? 2 : k;
    }
  }
  if (measured == 0) return;
  *getflg = true;
  VO_COLOR_START(dbcb);
  if (poly) VO_SCALE_PRM_LINE(dbcb, seg[0], seg[1], seg[2], seg[3]);
  else ID_DIRECT_DISP(dbcb, *pid);
  VO_COLOR_END(dbcb);
  VO_SCALE_PRM_DISPLAY(dbcb, *pid);
  if (measured == 1) *size = std::hypot(seg[2] - seg[0], seg[3] - seg[1]);
  else if (measured == 2) *size = arc_size(arc);
}

void INPUT_SCALE_SECOND_PRM(uint8_t* dbcb, int32_t, int32_t pkd, double len, double* scale, bool* can_flg) {
  *can_flg = false;
  if (!(len > 0)) {
    // A first element of no size gives no scale.
    VO_SCALE_PRM_ERASE(dbcb);
    *can_flg = true;
    return;
  }
  CCB gccb{};
  SCALE_WINDOW_OPEN(&gccb, pkd);
  PTN_CUR_SET(&gccb, 2);
  CON_SHIFT_READ_OP(&gccb, 0);
  CON_SET_PICK_OP(&gccb, 0);
  for (bool done = false; !done;) {
    SCALE_WINDOW_LOCATE(&gccb);
    GET_FUNCTION(&gccb);
    double x = 0, y = 0, r = 0;
    switch (CON_RTN2(&gccb, &x, &y, &r)) {
      case 6: {
        int32_t id = -1, kind = 0;
        double size = 0;
        bool got = false;
        INPUT_PRIMITIVE_SIZE(dbcb, x, y, r, &id, &kind, &size, &got);
        if (got && kind == pkd) {
          *scale = size / len;
          done = true;
        }
        break;
      }
      case 5: case 7: case 8:
        *can_flg = true;
        done = true;
        break;
      default: break;
    }
  }
  VO_SCALE_PRM_ERASE(dbcb);
  SCALE_WINDOW_CLOSE();
}

}  // extern "C"

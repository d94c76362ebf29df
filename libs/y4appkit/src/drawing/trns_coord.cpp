// Drawing and entity coordinates through the coordinate library.
#include "clients/appkit_clients.h"
#include "y4appkit/blocks.h"
#include "y4appkit/drawcoord.h"
#include "y4sklacs/y4sklacs.h"

namespace {

// A caller may pass null for a result it does not want, at least on the paths that copy the value
// through.
template <typename T>
void put(T* p, T v) {
  if (p) *p = v;
}

using PointFn = void (*)(uint8_t*, uint8_t*, int32_t, double, double, double*, double*);
using ValueFn = void (*)(uint8_t*, uint8_t*, int32_t, double, double*);

// With no drawing open the point comes back unchanged instead of being converted. CHK_DBCB takes
// no argument, so the test does not look at the dbcb passed in.
void point(PointFn fn, uint8_t* dbcb, int32_t frame, double x, double y, double* ox, double* oy) {
  if (!CHK_DBCB()) {
    put(ox, x);
    put(oy, y);
    return;
  }
  fn(dbcb, appkit::kept_edb(), frame, x, y, ox, oy);
}

// Lengths come with ask_open false and go straight to the coordinate library; angles are checked
// first and copied through when no drawing is open.
void value(ValueFn fn, bool ask_open, uint8_t* dbcb, int32_t frame, double v, double* out) {
  if (ask_open && !CHK_DBCB()) {
    put(out, v);
    return;
  }
  fn(dbcb, appkit::kept_edb(), frame, v, out);
}

// Working on a copy lets in and out be the same record and carries the fields other than x and y
// over unchanged. The kept drawing and frame 0 are used.
void convert(PointFn fn, const COD_REC* in, COD_REC* out) {
  COD_REC r = *in;
  // Starting from the input values keeps x and y defined even if the conversion writes nothing.
  double x = r.x, y = r.y;
  point(fn, appkit::kept_dbcb(), 0, r.x, r.y, &x, &y);
  r.x = x;
  r.y = y;
  *out = r;
}

}  // namespace

extern "C" {

void TRNS_ZE_COD(uint8_t* dbcb, int32_t frame, double x, double y, double* ox, double* oy) {
  point(SKL_TRNZ_PTOE, dbcb, frame, x, y, ox, oy);
}
void TRNS_ZE_LNG(uint8_t* dbcb, int32_t frame, double length, double* out) {
  value(SKL_TRNR_PTOE, false, dbcb, frame, length, out);
}
void TRNS_ZE_ANG(uint8_t* dbcb, int32_t frame, double angle, double* out) {
  value(SKL_TRNA_PTOE, true, dbcb, frame, angle, out);
}
void TRNS_ZE_ALF(uint8_t* dbcb, int32_t frame, double angle, double* out) {
  value(SKL_TRNH_PTOE, true, dbcb, frame, angle, out);
}
void TRNS_EZ_COD(uint8_t* dbcb, int32_t frame, double x, double y, double* ox, double* oy) {
  point(SKL_TRNZ_ETOP, dbcb, frame, x, y, ox, oy);
}
void TRNS_EZ_LNG(uint8_t* dbcb, int32_t frame, double length, double* out) {
  value(SKL_TRNR_ETOP, false, dbcb, frame, length, out);
}
void TRNS_EZ_ANG(uint8_t* dbcb, int32_t frame, double angle, double* out) {
  value(SKL_TRNA_ETOP, true, dbcb, frame, angle, out);
}
void TRNS_EZ_ALF(uint8_t* dbcb, int32_t frame, double angle, double* out) {
  value(SKL_TRNH_ETOP, true, dbcb, frame, angle, out);
}

void CHG_Z_ZTOE(const COD_REC* in, COD_REC* out) { convert(SKL_TRNZ_PTOE, in, out); }
void CHG_Z_ETOZ(const COD_REC* in, COD_REC* out) { convert(SKL_TRNZ_ETOP, in, out); }
// The length forms make no open check of their own and return whatever the library writes.
void CHG_R_ZTOE(double length, double* out) { TRNS_ZE_LNG(appkit::kept_dbcb(), 0, length, out); }
void CHG_R_ETOZ(double length, double* out) { TRNS_EZ_LNG(appkit::kept_dbcb(), 0, length, out); }

}  // extern "C"

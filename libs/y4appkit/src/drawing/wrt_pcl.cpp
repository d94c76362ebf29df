// Polylines written in pieces: start, middle points, end. One open
// polyline per family and process.
#include "drawing/drawout_internal.h"
#include "y4dbcal/y4dbcal.h"

namespace {

constexpr int16_t kPoly = 6, kPCLine = 10;

LAY_DEF g_pcl_lay{};
LAY_DEF g_rln_lay{};

void point(uint8_t* dbcb, const LAY_DEF& lay, const COD_REC* p) {
  appkit::Element e;
  e.xy(appkit::to_drawing(dbcb, lay, p));
  DB_PUT(dbcb, e.b.data(), int16_t(e.b.size()));
}

void finish(uint8_t* dbcb, const LAY_DEF& lay, const COD_REC* p) {
  point(dbcb, lay, p);
  int32_t id = 0;
  DB_RTN(dbcb, &id);
  DB_SKP(dbcb);
}

// The 10-byte head of a new element at the drawing's end (never into the
// element the cursor stands on), then the first point.
void start(uint8_t* dbcb, const appkit::Element& head, const LAY_DEF& lay, const COD_REC* p) {
  DB_EOF(dbcb);
  DB_PUT(dbcb, head.b.data(), int16_t(head.b.size()));
  point(dbcb, lay, p);
}

}  // namespace

extern "C" {

void WRTS_DB_PCL(uint8_t* dbcb, const LAY_DEF* lay, const LATR* atr, const AATR* arw, const COD_REC* p) {
  g_pcl_lay = *lay;
  appkit::Element head = appkit::element_head(dbcb, kPCLine, g_pcl_lay, GET_LINE_AID(dbcb, atr));
  head.i16(GET_ARW_AID(dbcb, arw));
  start(dbcb, head, g_pcl_lay, p);
}
void WRTM_DB_PCL(uint8_t* dbcb, const COD_REC* p) { point(dbcb, g_pcl_lay, p); }
void WRTE_DB_PCL(uint8_t* dbcb, const COD_REC* p) { finish(dbcb, g_pcl_lay, p); }

void WRTS_DB_RLN(uint8_t* dbcb, const LAY_DEF* lay, const LATR* atr, const COD_REC* p) {
  g_rln_lay = *lay;
  appkit::Element head = appkit::element_head(dbcb, kPoly, g_rln_lay, GET_LINE_AID(dbcb, atr));
  head.i16(GET_FACE_AID(dbcb, atr));
  start(dbcb, head, g_rln_lay, p);
}
void WRTM_DB_RLN(uint8_t* dbcb, const COD_REC* p) { point(dbcb, g_rln_lay, p); }
void WRTE_DB_RLN(uint8_t* dbcb, const COD_REC* p) { finish(dbcb, g_rln_lay, p); }

}  // extern "C"

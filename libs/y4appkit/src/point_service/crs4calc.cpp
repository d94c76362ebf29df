// Crossing point of two picked elements: the two elements near the pick,
// their crossing, the new point there, its crossing sheet "KOUTEN_L" and
// the operation record.
#include <cmath>
#include <cstdlib>

#include "clients/appkit_clients.h"
#include "entities/entity_internal.h"
#include "point_service/pointsrv_internal.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "survey/survey_internal.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/mode_select.h"
#include "y4appkit/pick_lists.h"
#include "y4appkit/point_service.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/survey.h"
#include "y4sklacs/y4sklacs.h"

namespace y4appkit {

// Makes a new point where two picked elements cross and records how it was made. PNT_CRS_4CALC
// drives the work: it finds two lines near the pick, GET_ZR turns each into an Element with end
// coordinates, end names, radius and switch, and CRS4CIR computes the crossing. The point is made
// only if that crossing lies within the pick circle. PUT_OP_TO_CRS4 then stores the sheet and an
// operation record that refers to it.
bool SML_ARCH(double cx, double cy, double sx, double sy, double ex, double ey) {
  double d, as, ae;
  LARECSUB(&cx, &cy, &sx, &sy, &d, &as);
  LARECSUB(&cx, &cy, &ex, &ey, &d, &ae);
  // The difference is brought into the range above -pi up to pi before its sign is read. Start 3.0
  // and end -3.0 give -6.0, which becomes about 0.28, so the result is true. Half a turn and equal
  // angles also give true.
  double t = ae - as;
  while (t > kPi) t = t - kTwoPi;
  while (t <= -kPi) t = t + kTwoPi;
  return t >= 0;
}

// The switch is 0 when small_arc and a positive centre number agree, else 1. With distinct ends,
// both sign tests come to the same: r is negative when the element runs in the stored direction
// and positive when reversed. Radius 5, centre 12, a small arc and matching starts give r = -5, sw
// = 0.
void arch_radius_switch(double radius, int32_t centre_no, bool small_arc,
                        bool stored_start_is_element_start, bool stored_start_is_element_end,
                        double& r, uint8_t& sw) {
  if (small_arc)
    sw = centre_no > 0 ? 0 : 1;
  else
    sw = centre_no > 0 ? 1 : 0;
  r = radius;
  if ((centre_no < 0 && stored_start_is_element_start) ||
      (centre_no >= 0 && !stored_start_is_element_end))
    r = -r;
}

bool PNT_IN_PIC_CIRC(double x, double y, double px, double py, double radius) {
  // Lets a coinciding point pass even with radius 0, where rounding could fail the distance test.
  // The rim counts as inside: (3,4) about the origin passes with radius 5.
  if (std::fabs(x - px) <= kEps && std::fabs(y - py) <= kEps) return true;
  return std::hypot(x - px, y - py) <= radius;
}

}  // namespace y4appkit

// ------------------------------------------------ the crossing point service

namespace {

constexpr int32_t kPointFigure = 1, kEndKind = 201;

// An element of the crossing calculation with the names of its ends.
struct Element {
  // r and sw stay 0 for a straight line; only GET_ARCH_R sets them.
  double sx = 0, sy = 0, ex = 0, ey = 0, r = 0;
  uint8_t sw = 0;
  uint8_t start_name[41] = {}, end_name[41] = {};
};

bool GET_EDB_XY(void* edb, int32_t number, double& x, double& y) {
  COD_REC c{};
  // The reader gets a copy because it writes through this argument; 0 afterwards means the point
  // was not read.
  int32_t n = number;
  RD_FDB_PNT(edb, &n, &c);
  x = c.x;
  y = c.y;
  return n != 0;
}

void GET_ENM_FIP(void* edb, int32_t number, uint8_t* name40) {
  int32_t jid = 0, oprc = 0;
  RDA_INF_FM_FIP(edb, kPointFigure, std::abs(number), kEndKind, &jid, name40, &oprc);
}

// Radius and switch of the arc of line `number` read as `element`.
void GET_ARCH_R(void* edb, int32_t number, const SLN_REC& element, Element& e) {
  // Read again without the sign of `number`, so that the stored direction can be compared with
  // that of `element`, which GET_ZR read with the sign kept.
  SLN_REC stored{};
  int32_t n = std::abs(number);
  RD_FDB_SLN(edb, &n, &stored);
  double cx = 0, cy = 0, sx = 0, sy = 0, ex = 0, ey = 0;
  // The sign of p3 is a marker for arch_radius_switch, not part of the point number, so it is
  // removed here and passed on below.
  GET_EDB_XY(edb, std::abs(stored.p3), cx, cy);
  GET_EDB_XY(edb, stored.p1, sx, sy);
  GET_EDB_XY(edb, stored.p2, ex, ey);
  const double radius = std::hypot(sx - cx, sy - cy);
  y4appkit::arch_radius_switch(radius, stored.p3, y4appkit::SML_ARCH(cx, cy, sx, sy, ex, ey),
                               stored.p1 == element.p1, stored.p1 == element.p2, e.r, e.sw);
}

// The element of a line number; false when the line cannot be read.
bool GET_ZR(void* edb, int32_t number, Element& e) {
  if (number == 0) return false;
  SLN_REC line{};
  int32_t n = number;
  RD_FDB_SLN(edb, &n, &line);
  if (n == 0) return false;
  if (line.kind != 0 && line.kind != 1) return true;  // coordinates stay unset
  if (!GET_EDB_XY(edb, line.p1, e.sx, e.sy) || !GET_EDB_XY(edb, line.p2, e.ex, e.ey))
    return false;
  GET_ENM_FIP(edb, line.p1, e.start_name);
  GET_ENM_FIP(edb, line.p2, e.end_name);
  if (line.kind == 1) GET_ARCH_R(edb, number, line, e);
  return true;
}

// The crossing sheet of form "KOUTEN_L" and the operation record.
void PUT_OP_TO_CRS4(void* edb, const uint8_t* name40, int32_t fip, const Element& e1,
                    const Element& e2, int32_t* eid) {
  SHEET_REC sheet{};
  int32_t rc = 0;
  READ_SHEET(qor::PStr("KOUTEN_L").raw(), -1, &sheet, &rc);
  const uint8_t one = 1;
  const double zero = 0.0;
  int16_t item = 0;
  // Item numbers come from the order of the calls, 1 to 14: the radii, for example, land in items
  // 6 and 12. Adding or moving a call renumbers those after it.
  auto put = [&](const void* data, int16_t length) {
    ++item;
    PUT_SDBM_DATA(&sheet, item, 1, data, length, false, &rc);
  };
  put(&one, 1);
  put(name40, 41);
  put(&one, 1);
  put(e1.start_name, 41);
  put(e1.end_name, 41);
  put(&e1.r, 8);
  put(&zero, 8);
  put(&one, 1);
  put(&one, 1);
  put(e2.start_name, 41);
  put(e2.end_name, 41);
  put(&e2.r, 8);
  put(&zero, 8);
  put(&one, 1);
  WRITE_SHEET(&sheet, &rc);
  uint8_t name[41] = {};
  int32_t oprc = -1;
  RDA_INF_FM_FIP(edb, kPointFigure, fip, 1, eid, name, &oprc);
  // Byte layout: the entity id at 3, the sheet number at 7, the form name at 11 as a length byte
  // plus 8 characters, and the button flag right behind it at 20. The id and sheet number must
  // therefore be set before this point.
  uint8_t rec[appkit::kOperecSize] = {};
  rec[0] = 0;
  qor::st_i16(rec + 1, 6216);
  qor::st_i32(rec + 3, *eid);
  qor::st_i32(rec + 7, sheet.sheet);
  qor::pstr_set(rec + 11, "KOUTEN_L", 8);
  rec[20] = BUTTON_ON(3) ? 1 : 0;
  appkit::WRITE_OPEREC(-1, rec, &rc);
}

}  // namespace

namespace appkit {

void PNT_CRS_4CALC(void* edb, int32_t, int32_t, double x, double y, double radius,
                   uint8_t* name40, int32_t* fip, int32_t* eid) {
  // Set before the first check, so each early return leaves an empty name, figure 0 and entity id
  // -1.
  name40[0] = 0;
  *fip = 0;
  *eid = -1;
  int32_t l1 = 0, l2 = 0;
  PIC_2LINE(kept_dbcb(), edb, x, y, radius, &l1, &l2);
  if (l1 == 0 || l2 == 0) return;
  Element e1, e2;
  if (!GET_ZR(edb, l1, e1) || !GET_ZR(edb, l2, e2)) return;
  double cx = 0, cy = 0, d1 = 0, d2 = 0, q1 = 0, q2 = 0;
  uint8_t error = 0;
  CRS4CIR(e1.sx, e1.sy, e1.ex, e1.ey, e1.r, e1.sw, e2.sx, e2.sy, e2.ex, e2.ey, e2.r, e2.sw, &cx,
          &cy, &d1, &d2, &q1, &q2, &error);
  if (error != 0) return;
  double px = 0, py = 0, pr = 0;
  // The crossing is in entity coordinates, so the pick and its radius are converted before the
  // comparison. Without this check a point could be made far from the pick, where the elements
  // meet elsewhere.
  TRAN_ZTO_ENTITY(kept_dbcb(), static_cast<uint8_t*>(edb), 0, x, y, radius, &px, &py, &pr);
  if (!y4appkit::PNT_IN_PIC_CIRC(cx, cy, px, py, pr)) return;
  int32_t oprc = -1;
  // Must precede the record, which needs the new point's name and figure number.
  EP_PNT_MAKE(edb, cx, cy, &oprc, fip, name40);
  PUT_OP_TO_CRS4(edb, name40, *fip, e1, e2, eid);
}

}  // namespace appkit

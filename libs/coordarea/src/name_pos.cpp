// The label collision checks of the parcel figure.
#include "coordarea/name_pos.h"

#include <cmath>
#include <cstring>

#include "qcore/text.h"
#include "y4appkit/conditions.h"
#include "y4dbcal/layerdata.h"
#include "y4zamenc/y4zamenc.h"

namespace coordarea {

namespace {

// Tells whether a label box would collide with a side of the parcel figure or with one other label
// stored beforehand. LINE_NAME_CHK_FULL fetches the calculated points by number, turns them into
// paper coordinates and hands them to the walk, which tests side after side. The calculation must
// have been run by NAME_POS_STT first. The stored box, its flag and the paper offset are shared by
// all calls, so only one figure can be worked on at a time.
constexpr double kParallel = 1e-5;
constexpr int16_t kFigureView = 2;

// Byte b of the condition record takes item kItemOf[b] of the page.
constexpr int kItemOf[21] = {9, 10, 13, 14, 11, 12, 4, 5, 6, 1, 2,
                             3, 7, 8, 19, 20, 23, 24, 21, 22, 26};

bool g_stored = false;
LabelBox g_box;
double g_dx = 0, g_dy = 0;

PaperPt to_paper(uint8_t* dbcb, double x, double y) {
  PaperPt p;
  // The coordinates go in as y, x. The offset is added after the transform, so OFFSET_PUT takes
  // paper units.
  TRNEP2(dbcb, kFigureView, y, x, &p.x, &p.y);
  p.x += g_dx;
  p.y += g_dy;
  return p;
}

}  // namespace

// The corners run round the box, so 0 and 2, and 1 and 3, lie opposite each other, which
// BOX_CROSSES relies on. A box at (10, 20) of 30 by 5 gives (10, 25), (40, 25), (40, 20), (10,
// 20).
LabelBox label_box(double x1, double y1, double w, double h) {
  const double x2 = x1 + w, y2 = y1 + h;
  return LabelBox{{{x1, y2}, {x2, y2}, {x2, y1}, {x1, y1}}};
}

void CROSS_4TEN(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                double y4, double* qx, double* qy, double* d1, double* d2, double* t1,
                double* t2, bool* ok) {
  const double dx12 = x2 - x1, dy12 = y2 - y1, dx34 = x4 - x3, dy34 = y4 - y3;
  const double det = dy12 * dx34 - dx12 * dy34;
  // The determinant grows with both lengths, so a segment of no length ends here too, before the
  // division. The other outputs then keep the caller's values.
  if (std::fabs(det) < kParallel) {
    *ok = false;
    return;
  }
  *t1 = (dy34 * (x1 - x3) - dx34 * (y1 - y3)) / det;
  *t2 = (dy12 * (x1 - x3) - dx12 * (y1 - y3)) / det;
  *qx = x1 + dx12 * *t1;
  *qy = y1 + dy12 * *t1;
  *d1 = std::hypot(*qx - x1, *qy - y1);
  *d2 = std::hypot(*qx - x3, *qy - y3);
  *ok = true;
}

bool CROSS_CHECK(const PaperPt& p1, const PaperPt& p2, const PaperPt& p3, const PaperPt& p4) {
  double qx = 0, qy = 0, d1 = 0, d2 = 0, t1 = 0, t2 = 0;
  bool ok = false;
  CROSS_4TEN(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, &qx, &qy, &d1, &d2, &t1, &t2, &ok);
  // Both ends are left out: segments that merely touch at an end do not cross.
  return ok && t1 > kParallel && t1 < 1 && t2 > kParallel && t2 < 1;
}

// A line passing right through the box must cut a diagonal, so two tests do the work of four
// sides.
bool BOX_CROSSES(const LabelBox& box, const PaperPt& p, const PaperPt& q) {
  return CROSS_CHECK(p, q, box.c[0], box.c[2]) || CROSS_CHECK(p, q, box.c[1], box.c[3]);
}

// Besides the side itself, a square around its start point a counts as occupied. The end point b
// gets its square when it starts the next side.
bool BOX_HITS_SIDE(const LabelBox& box, const PaperPt& a, const PaperPt& b, double half) {
  if (BOX_CROSSES(box, a, b)) return true;
  const double xl = a.x - half, xr = a.x + half, yb = a.y - half, yt = a.y + half;
  const PaperPt ul{xl, yt}, ur{xr, yt}, lr{xr, yb}, ll{xl, yb};
  return BOX_CROSSES(box, ul, ur) || BOX_CROSSES(box, ur, lr) || BOX_CROSSES(box, lr, ll) ||
         BOX_CROSSES(box, ll, ul);
}

void NAME_POS_SET(const LabelBox& box) {
  g_box = box;
  g_stored = true;
}

bool CHK_NAME_POS(const LabelBox& box) {
  if (!g_stored) return false;
  // The stored box serves one check only, whether it hits or not.
  g_stored = false;
  for (int s = 0; s < 4; ++s)
    if (BOX_CROSSES(box, g_box.c[s], g_box.c[(s + 1) % 4])) return true;
  return false;
}

void NAME_POS_CLEAR() { g_stored = false; }

ZamenConditions ZAMEN_CONDITION_RECORD(const std::array<uint8_t, 27>& items) {
  ZamenConditions r{};
  for (size_t b = 0; b < r.size(); ++b) r[b] = items[size_t(kItemOf[b])];
  return r;
}

ZamenConditions JYOKEN_GET() {
  std::array<uint8_t, 27> items{};
  JKN_SCB_GET(qor::PStr("JJSTYS03").raw(), nullptr);
  for (int k = 1; k <= 26; ++k) {
    int32_t v = 0;
    GET_JYOUKEN(k, &v);
    items[size_t(k)] = uint8_t(v);
  }
  END_JKN_WND();
  return ZAMEN_CONDITION_RECORD(items);
}

void NAME_POS_STT(void* edb, const uint8_t* name, int32_t* status) {
  g_stored = false;
  const ZamenConditions conditions = JYOKEN_GET();
  STT_ZAMEN_CAL();
  int32_t n = 0;
  ZAMEN_CAL(edb, name, conditions.data(), 2, &n, status);
}

void NAME_POS_END() { END_ZAMEN_CAL(); }

void OFFSET_PUT(double dx, double dy) {
  g_dx = dx;
  g_dy = dy;
}

void NAME_POS_PNT_GET(void* edb, int32_t k, uint8_t* name, COD_REC* coord, double* a, double* b,
                      int32_t* status) {
  ZAMEN_PNT_REC p{};
  GET_ZAMEN_CALRSLT_PNT(edb, k, &p, status);
  if (*status != 0) return;
  std::memcpy(name, p.name, sizeof p.name);
  *coord = p.coord;
  ZAMEN_LINE_REC l{};
  GET_ZAMEN_CALRSLT_LINE(k, &l, status);
  *a = l.direction;
  *b = l.distance;
}

bool LINE_NAME_CHK_WALK(const std::function<bool(int32_t, PaperPt*)>& point, double m,
                        const LabelBox& box) {
  for (int32_t k = 1;; ++k) {
    PaperPt a, b;
    if (!point(k, &a)) return false;  // no point at all
    const bool last = !point(k + 1, &b);
    // With three points the sides are 1-2, 2-3 and 3-1. A single point gives a side of no length,
    // and only its square can hit.
    if (last) point(1, &b);  // the closing side
    if (BOX_HITS_SIDE(box, a, b, m / 2)) return true;
    if (CHK_NAME_POS(box)) return true;
    if (last) return false;
  }
}

bool LINE_NAME_CHK_FULL(void* edb, uint8_t* dbcb, double m, const LabelBox& box) {
  const auto point = [edb, dbcb](int32_t k, PaperPt* p) {
    uint8_t name[41] = {};
    COD_REC c{};
    double a = 0, b = 0;
    int32_t st = 0;
    NAME_POS_PNT_GET(edb, k, name, &c, &a, &b, &st);
    if (st != 0) return false;
    *p = to_paper(dbcb, c.x, c.y);
    return true;
  };
  return LINE_NAME_CHK_WALK(point, m, box);
}

}  // namespace coordarea

// The label placement of the parcel figure.
#include "name_chk.h"

#include <cmath>

namespace cashfig1 {

namespace {

constexpr double kParallel = 1e-5;
constexpr double kMarkHalf = 0.75;

bool g_registered = false;
LabelBox g_box;
std::vector<PaperPt> g_boundary;

// The two diagonals of a box: corners 1-3 and 2-4.
bool diagonal_crosses(const LabelBox& b, const PaperPt& p, const PaperPt& q) {
  return CROSS_CHECK(b.c[0], b.c[2], p, q) || CROSS_CHECK(b.c[1], b.c[3], p, q);
}

}  // namespace

LabelBox label_box(double x1, double y1, double w, double h) {
  const double x2 = x1 + w, y2 = y1 + h;
  return LabelBox{{{x1, y2}, {x2, y2}, {x2, y1}, {x1, y1}}};
}

void CROSS_4TEN(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                double y4, double* qx, double* qy, double* d1, double* d2, double* t1,
                double* t2, bool* ok) {
  const double dx12 = x2 - x1, dy12 = y2 - y1, dx34 = x4 - x3, dy34 = y4 - y3;
  const double det = dy12 * dx34 - dx12 * dy34;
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
  return ok && t1 > kParallel && t1 < 1 && t2 > kParallel && t2 < 1;
}

void NAME_CHK_STT() { g_registered = false; }

void SET_NAME_POS(const LabelBox& box) {
  g_box = box;
  g_registered = true;
}

bool CHK_NAME_POS(const LabelBox& box) {
  if (!g_registered) return false;
  g_registered = false;
  for (int s = 0; s < 4; ++s)
    if (diagonal_crosses(box, g_box.c[s], g_box.c[(s + 1) % 4])) return true;
  return false;
}

void NAME_CHK_BOUNDARY(const std::vector<PaperPt>& points) { g_boundary = points; }

bool LINE_NAME_CHK_FULL(const LabelBox& box) {
  const size_t m = g_boundary.size();
  for (size_t i = 0; i < m; ++i) {
    const PaperPt& a = g_boundary[i];
    const PaperPt& b = g_boundary[(i + 1) % m];
    if (diagonal_crosses(box, a, b)) return true;
    const PaperPt ul{a.x - kMarkHalf, a.y + kMarkHalf}, ur{a.x + kMarkHalf, a.y + kMarkHalf},
        lr{a.x + kMarkHalf, a.y - kMarkHalf}, ll{a.x - kMarkHalf, a.y - kMarkHalf};
    if (diagonal_crosses(box, ul, ur) || diagonal_crosses(box, ur, lr) ||
        diagonal_crosses(box, lr, ll) || diagonal_crosses(box, ll, ul))
      return true;
  }
  return false;
}

void NAME_OUT_POS(const PaperPt&, const PaperPt& p, const PaperPt&, double* x, double* y,
                  double w, double h) {
  const double tries[8][2] = {
      {p.x - w / 2, p.y + 1.5},       {p.x - w / 2, p.y - 1.5 - 2.5},
      {p.x + 1.5, p.y - 1.0},         {p.x - (2.0 + w), p.y - 1.0},
      {p.x + 1.1, p.y + 1.1},         {p.x - (1.5 + w), p.y + 1.1},
      {p.x + 1.1, p.y - 1.1 - 2.5},   {p.x - (1.5 + w), p.y - 1.1 - 2.5}};
  *x = tries[0][0];
  *y = tries[0][1];
  for (const auto& t : tries) {
    const LabelBox box = label_box(t[0], t[1], w, h);
    if (!LINE_NAME_CHK_FULL(box) && !CHK_NAME_POS(box)) {
      *x = t[0];
      *y = t[1];
      break;
    }
  }
  SET_NAME_POS(label_box(*x, *y, w, h));
}

}  // namespace cashfig1

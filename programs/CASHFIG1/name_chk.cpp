// The label placement of the parcel figure.
#include "name_chk.h"

namespace cashfig1 {

namespace {

// Chooses where a point's name goes by trying eight places around the point and taking the first
// that passes both the boundary test and CHK_NAME_POS. NAME_CHK_BOUNDARY has to be called before
// placing, as the boundary is kept here between calls. The chosen box is registered for the check
// of later labels.
constexpr double kMarkHalf = 0.75;

std::vector<PaperPt> g_boundary;

}  // namespace

void NAME_CHK_BOUNDARY(const std::vector<PaperPt>& points) { g_boundary = points; }

bool LINE_NAME_CHK_FULL(const LabelBox& box) {
  const size_t m = g_boundary.size();
  for (size_t i = 0; i < m; ++i) {
    const PaperPt& a = g_boundary[i];
    // The modulo adds the closing side from the last point to the first.
    const PaperPt& b = g_boundary[(i + 1) % m];
    if (coordarea::BOX_HITS_SIDE(box, a, b, kMarkHalf)) return true;
  }
  return false;
}

void NAME_OUT_POS(const PaperPt&, const PaperPt& p, const PaperPt&, double* x, double* y,
                  double w, double h) {
  // In order of preference: above, below, right, left, then the diagonals. For a point at (10, 10)
  // and w = 4 the first corner is (8, 11.5).
  const double tries[8][2] = {
      {p.x - w / 2, p.y + 1.5},       {p.x - w / 2, p.y - 1.5 - 2.5},
      {p.x + 1.5, p.y - 1.0},         {p.x - (2.0 + w), p.y - 1.0},
      {p.x + 1.1, p.y + 1.1},         {p.x - (1.5 + w), p.y + 1.1},
      {p.x + 1.1, p.y - 1.1 - 2.5},   {p.x - (1.5 + w), p.y - 1.1 - 2.5}};
  *x = tries[0][0];
  *y = tries[0][1];
  // When no place passes, the first one, above the point, stands despite the overlap.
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

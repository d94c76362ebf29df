// Module NAME_CHK and the label placement of the parcel figure: the
// crossing of two segments, the box of the label placed last, the test of
// a label box against the boundary and the point marks, and the choice of
// one of eight places around a point. Paper millimetres, x to the right,
// y upwards.
#pragma once

#include <vector>

namespace cashfig1 {

struct PaperPt {
  double x = 0, y = 0;
};

// A label box by its corners: upper left, upper right, lower right, lower
// left.
struct LabelBox {
  PaperPt c[4];
};
LabelBox label_box(double x1, double y1, double w, double h);

// Crossing of the lines P1P2 and P3P4: false (nothing set) when they are
// parallel within 1e-5.
void CROSS_4TEN(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                double y4, double* qx, double* qy, double* d1, double* d2, double* t1,
                double* t2, bool* ok);
// True when the segments cross strictly inside both (t in (1e-5, 1)).
bool CROSS_CHECK(const PaperPt& p1, const PaperPt& p2, const PaperPt& p3, const PaperPt& p4);

// The registered label box.
void NAME_CHK_STT();
void SET_NAME_POS(const LabelBox& box);
// True when a diagonal of the box crosses a side of the registered box;
// the registered box is forgotten in any case.
bool CHK_NAME_POS(const LabelBox& box);

// The paper points of the parcel's boundary in boundary order, for the
// line test (set once per figure).
void NAME_CHK_BOUNDARY(const std::vector<PaperPt>& points);
// True when a diagonal of the box crosses a boundary side or a side of a
// point's mark square (1.5 mm).
bool LINE_NAME_CHK_FULL(const LabelBox& box);

// The lower left corner of the label of width w and height h at the
// point; the box is registered. `previous` and `next` are not used.
void NAME_OUT_POS(const PaperPt& previous, const PaperPt& point, const PaperPt& next, double* x,
                  double* y, double w, double h);

}  // namespace cashfig1

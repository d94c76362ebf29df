// Module NAME_CHK and the label placement of the parcel figure: the
// crossing of two segments, the box of the label placed last, the test of
// a label box against the boundary and the point marks, and the choice of
// one of eight places around a point. Paper millimetres, x to the right,
// y upwards.
#pragma once

#include <vector>

#include "coordarea/name_pos.h"

namespace cashfig1 {

// The crossing and the label box placed last are libs/coordarea's.
using coordarea::CHK_NAME_POS;
using coordarea::CROSS_4TEN;
using coordarea::CROSS_CHECK;
using coordarea::label_box;
using coordarea::LabelBox;
using coordarea::PaperPt;
// CHK_NAME_POS is the sheet build's APPEND_CROSS_CHECK2 and SET_NAME_POS
// its NAME_CHK_SET, which take the four corners as four arguments.
inline void NAME_CHK_STT() { coordarea::NAME_POS_CLEAR(); }
inline void SET_NAME_POS(const LabelBox& box) { coordarea::NAME_POS_SET(box); }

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

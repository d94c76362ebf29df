// Module NAME_POS: whether a point label's box on the parcel figure runs
// into the drawn parcel (a boundary side, the square of a point mark) or
// into the label placed just before. The segment crossing and the stored
// label box are used by every figure of the computation-sheet family; the
// boundary of NAME_POS_STT comes from one Y4ZAMENC calculation of the
// parcel. Paper millimetres, x to the right, y upwards.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "y4appkit/records.h"  // COD_REC

namespace coordarea {

struct PaperPt {
  double x = 0, y = 0;
};

// A label box by its corners: upper left, upper right, lower right, lower
// left; its diagonals are corners 1-3 and 2-4.
struct LabelBox {
  PaperPt c[4];
};
// The box of lower left corner (x1, y1), w wide and h high.
LabelBox label_box(double x1, double y1, double w, double h);

// Crossing of the lines P1P2 and P3P4: false (nothing set) when they are
// parallel within 1e-5; t1 and t2 are the parameters along each line.
void CROSS_4TEN(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                double y4, double* qx, double* qy, double* d1, double* d2, double* t1,
                double* t2, bool* ok);
// True when the segments cross strictly inside both (1e-5 < t < 1): a
// meeting at an end point or beyond, or parallels, are no crossing.
bool CROSS_CHECK(const PaperPt& p1, const PaperPt& p2, const PaperPt& p3, const PaperPt& p4);
// True when a diagonal of the box crosses the segment pq.
bool BOX_CROSSES(const LabelBox& box, const PaperPt& p, const PaperPt& q);
// True when a diagonal of the box crosses the side a-b or a side of the
// mark square of half size `half` centred on a.
bool BOX_HITS_SIDE(const LabelBox& box, const PaperPt& a, const PaperPt& b, double half);

// The label box placed last: NAME_POS_SET stores it; CHK_NAME_POS tells
// whether a diagonal of the box crosses a side of the stored one and
// forgets the stored box in any case (it is compared once);
// NAME_POS_CLEAR forgets it.
void NAME_POS_SET(const LabelBox& box);
bool CHK_NAME_POS(const LabelBox& box);
void NAME_POS_CLEAR();

// The 21-byte condition record of Y4ZAMENC from the items 1 to 26 of
// condition page "JJSTYS03" (items[k]; items[0] unused).
using ZamenConditions = std::array<uint8_t, 21>;
ZamenConditions ZAMEN_CONDITION_RECORD(const std::array<uint8_t, 27>& items);
// Reads the page and builds the record.
ZamenConditions JYOKEN_GET();

// Per parcel: forgets the stored box, reads the conditions and runs one
// calculation of the parcel (`name` length-prefixed); status 0 computed.
void NAME_POS_STT(void* edb, const uint8_t* name, int32_t* status);
void NAME_POS_END();
// The figure offset added to every converted point.
void OFFSET_PUT(double dx, double dy);
// Point k of the calculation: its entity name (41 bytes), coordinate
// record, the direction and distance to the next point; status 0 when both
// the point and its line result read.
void NAME_POS_PNT_GET(void* edb, int32_t k, uint8_t* name, COD_REC* coord, double* a, double* b,
                      int32_t* status);
// The walk of LINE_NAME_CHK_FULL over points 1, 2, ... on paper (`point`
// answers false past the last): for each point its side to the next (the
// last to point 1, which ends the walk), its mark square of size m, then
// the stored box (compared once); true at the first collision.
bool LINE_NAME_CHK_WALK(const std::function<bool(int32_t, PaperPt*)>& point, double m,
                        const LabelBox& box);
// True when the box runs into a boundary side (the closing side included),
// a mark square of size m, or (compared once) the stored box.
bool LINE_NAME_CHK_FULL(void* edb, uint8_t* dbcb, double m, const LabelBox& box);

}  // namespace coordarea

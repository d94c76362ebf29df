// Output of broken-down figures: the run's output mode, the fill colour
// table, arrowhead wing angles, and the writing of dimension lines and arcs
// with their arrowheads as line, arc, circle and fill elements.
#pragma once

#include <cstdint>

#include "internal.h"

namespace y4prmbrk {

// The four values of a line attribute (GET_ATT_LINE_EX / ATT_LINE_EX).
struct LineValues {
  int16_t pen = 1;
  int16_t kind = 1;
  uint8_t nseg = 0;
  float segs[10] = {};
};

struct ArrowEnd {
  int32_t kind = 0;
  int32_t code = 1;
  double size = 0;
  double x = 0, y = 0;
};

void BRK_MODE_SET(int32_t mode);
bool BRK_MODE_IS_2();
// Reads the drawing's fill colours and marks those its fills and paint
// areas use; `listing` is left holding the directory's view of every
// element up to the append position, for the rest of the run.
void FILLCLR_TABLE_INIT(uint8_t* dbcb, Listing& listing);
int16_t FILLCLR_INDEX(uint8_t* dbcb, const uint8_t rgb[3]);
int16_t FILL_ATTR_OF_LINE(uint8_t* dbcb, int16_t line_attr);
double ARROW_ANGLE_GET(uint8_t* dbcb, int32_t kind);
bool ARROW_MARK_KIND(int32_t kind);
double MID_ANGLE(double start, double end);

void LINE_ARROWS_PUT(uint8_t* dbcb, int16_t layer, const LineValues& v, const ArrowEnd& a, const ArrowEnd& b,
                     double x1, double y1, double x2, double y2);
void ARC_ARROWS_PUT(uint8_t* dbcb, int16_t layer, const LineValues& v, const ArrowEnd& a, const ArrowEnd& b,
                    double cx, double cy, double r, double start, double end, bool ccw);
void ARROW_SHAPE_PUT(uint8_t* dbcb, int16_t layer, const LineValues& v);

}  // namespace y4prmbrk

// ARROW_DR: a dimension line or arc with an arrowhead at each end turned
// into records of plain figures: the pieces of the line or arc left where
// no arrowhead covers it, then each arrowhead's lines, circles or arcs.
#pragma once

#include <cstdint>

#include "qcore/record.h"

namespace y4prmbrk {

// One figure record: kind 0 separator, 2 line (x1, y1, x2, y2), 3 arc
// through three points, 4 circle (centre, radius), 30 arc by centre
// (centre, radius, start, end, then the direction byte at 42: 1
// counter-clockwise). A negative kind marks a record of a filled figure.
struct QOR_PACKED ARROW_REC {
  int16_t kind;
  uint8_t data[48];
};
QOR_RECORD(ARROW_REC, 50);

inline constexpr int kArrowListMax = 14;

void ARROW_LINE(double x1, double y1, double x2, double y2, int32_t kind1, double size1, double angle1, double tx1,
                double ty1, int32_t kind2, double size2, double angle2, double tx2, double ty2);
void ARROW_ARC(double cx, double cy, double r, double start, double end, int32_t kind1, double size1,
               double angle1, double tx1, double ty1, int32_t kind2, double size2, double angle2, double tx2,
               double ty2);
void ARROW_REVERSE();
void ARROW_NEXT(bool restart, ARROW_REC& rec, bool& is_arrow, bool& fill_changed, bool& got);
void ARROW_FIGURE(double ax, double ay, double bx, double by, double tx, double ty, int32_t kind, double size,
                  double half_angle, int32_t& count, ARROW_REC recs[4], bool& filled);
// Records of the list as built (for tests): count and piece count.
int arrow_list_count();
int arrow_piece_count();

}  // namespace y4prmbrk

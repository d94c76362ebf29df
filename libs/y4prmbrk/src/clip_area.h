// Boundary clipping of the hatch division: the boundary loops of the area
// being hatched, the inside pieces of a hatch line, and the clipping of a
// boundary against a quadrilateral. All state is the module's: one hatch
// is computed at a time.
#pragma once

#include <cstdint>
#include <list>

#include "qcore/record.h"

namespace y4prmbrk {

// Boundary record: kind, then coordinates by kind (reals at the byte
// offsets given, counted from the start of the record):
//   1 point (2, 10); 2 line (2, 10, 18, 26);
//   3 arc through three points (2 .. 34; input only); 4 circle: centre,
//   radius (2, 10, 18; input only); 6 polyline point (2, 10; input only);
//   26 ellipse: centre, semi-axes a, b, rotation, start, end (2 .. 50),
//      direction byte at 58 (bit 0: counter-clockwise);
//   27 Bezier: four control points (2 .. 50);
//   30 arc by centre: centre, radius, start, end (2 .. 34), direction
//      byte at 42.
// A kind-1 record inside a table is a crossing marker (its byte at 18: 2
// when the boundary crosses the clipping edge there).
struct QOR_PACKED BndRec {
  int16_t kind;
  uint8_t c[64];
  double at(int off) const { return qor::ld_f64(reinterpret_cast<const uint8_t*>(this) + off); }
  void set(int off, double v) { qor::st_f64(reinterpret_cast<uint8_t*>(this) + off, v); }
  uint8_t byte(int off) const { return reinterpret_cast<const uint8_t*>(this)[off]; }
  void set_byte(int off, uint8_t v) { reinterpret_cast<uint8_t*>(this)[off] = v; }
};
QOR_RECORD(BndRec, 66);

inline constexpr int kMaxLoops = 64;
inline constexpr int kMaxCrossings = 12;     // entries of a crossing table
inline constexpr int kMaxParameters = 1024;  // parameters along one hatch line
// Sideways moves of a hatch line that keeps passing through boundary end
// points, before the line is given up (no pieces).
inline constexpr int kMaxShifts = 100;

void ADJUST_ANG(double& a);
void ADJUST_ANG_UNIT(double& a, double b);
void SWAP_REAL(double& a, double& b);
bool CoordEq(double x1, double y1, double x2, double y2);

void CLIP_AREA_START();
void CLIP_AREA_BLOCK_START();
void CLIP_AREA_PRIM_SET(const BndRec& rec);
void CLIP_AREA_BLOCK_END();
// Cuts the hatch line A -> B to the extent of the first loop (A and B are
// written back) and finds its pieces inside the area; the number of
// parameters kept (two per piece).
int32_t CROSS_LINE_CLIP_AREA(double& x1, double& y1, double& x2, double& y2);
// The next piece as parameters along the cut line; false when none is left.
bool CROSS_LINE_CLIP_AREA_REP(double& t1, double& t2);
// Clips the current table to the inside of the quadrilateral C1 .. C4
// (counter-clockwise); true when anything remains.
bool CLIP_AREA(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
// The next record of the current table; false at its end.
bool CLIP_AREA_PRIM_GET(BndRec& rec);
void CLIP_AREA_END();

// A crossing table: flag (0 inside the primitive, 1 at its start point, 2
// at its end point, 255 unused), point and the primitive's parameter.
struct Crossings {
  uint8_t flag[kMaxCrossings];
  double x[kMaxCrossings], y[kMaxCrossings], par[kMaxCrossings];
  int count = 0;
  // False (and nothing added) when the table is full.
  bool add(uint8_t f, double px, double py, double p);
  bool touches_end() const;
};

// Crossings of a curve with the closed outline of the rectangle (x1, y1) -
// (x2, y2): the circle or arc (kind 30 record), the ellipse (26), the
// Bezier curve (27).
void CLIP_CIRCLE(double x1, double y1, double x2, double y2, const BndRec& curve, Crossings& out);
void CLIP_ELLIPSE(double x1, double y1, double x2, double y2, const BndRec& curve, Crossings& out);
void CLIP_BEZIER(double x1, double y1, double x2, double y2, const BndRec& curve, Crossings& out);

// The crossings of a primitive with the infinite line A -> B (entries 1
// and 2 of a curve's table are its start and end points).
void cross_line_ex(double ax, double ay, double bx, double by, const BndRec& rec, Crossings& out);
void cross_circle_ex(double ax, double ay, double bx, double by, const BndRec& rec, Crossings& out);
void cross_ellipse_ex(double ax, double ay, double bx, double by, const BndRec& rec, Crossings& out);
void cross_bezier_ex(double ax, double ay, double bx, double by, const BndRec& rec, Crossings& out);

// The current boundary table and its cursor, for the quadrilateral
// clipping (clip_quad.cpp); null when no table was started.
std::list<BndRec>* clip_current_table();
std::list<BndRec>::iterator& clip_cursor();

}  // namespace y4prmbrk

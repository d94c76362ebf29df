// CUTTER's cut core: the cutting-line store, the intersection parameters of
// the current figure, the piece store, the intersections of figures with
// the cutting line and the cut of one element's figures into pieces.
// Single-threaded module state, as the rest of the command.
//
// The cut of the whole selection (CUTTER_CALC: one break point, then per
// selected element CUT_BUFFER_FIGURE and the write-back from the piece
// store) lives with the main module and the selection buffer; a Refused
// element is left whole there and signalled. Notes: docs/cutter-cut.md.
#pragma once

#include <cstdint>

#include "figure.h"

namespace cutter {

// ------------------------------------------------------ cutting line (BOUNDBUF)
inline constexpr int BOUND_MAX = 1100;
void BOUNDARY_BUFFER_INIT();
// `first` empties the store before the record is added; a record beyond
// the capacity is dropped.
void BOUNDARY_BUFFER_PUT(const Bound& rec, bool first);
// Record `index` (from 1); false past the last.
bool BOUNDARY_BUFFER_GET(Bound& rec, int index);
int BOUNDARY_BUFFER_CNT();

// --------------------------------------------- intersection parameters (CRS_PNT)
inline constexpr int CRS_MAX = 512;
void CROSS_POINT_BUFF_INIT(double length);
// Appends t. A figure crossed more often than the buffer holds is not
// overrun: the parameter is refused, the buffer remembers that it
// overflowed (CROSS_POINT_BUFF_FULL) and the caller leaves the element
// whole.
bool CROSS_POINT_BUFF_PUT(double t);
bool CROSS_POINT_BUFF_FULL();
void CROSS_POINT_EDGE_SET(double t);
bool CROSS_POINT_EDGE_GET();
// Ascending; for single-segment kinds neighbours 0.01 or less apart along
// the figure are merged.
void CROSS_POINT_BUFF_SORT(int16_t element_kind);
double CROSS_POINT_BUFF_GET(int index);  // from 1
int CROSS_POINT_BUFF_CNT();
void CROSS_FLG_INIT();
bool CROSS_FLG_GET();
bool IS_SAME_LONGREAL(double a, double b);

// --------------------------------------------------------- piece store (CUT_FIG)
inline constexpr int CUT_FIG_MAX = 1128;
void CUT_FIGURE_INIT();
// False (and nothing stored) when the store is full.
bool CUT_FIGURE_PUT(int16_t divi, const Figure& fig);
bool CUT_FIGURE_GET(int index, Figure& fig, int16_t& divi);  // from 1
int CUT_FIGURE_CNT();

// ------------------------------------------------------ intersections (CUT_GEOM)
inline constexpr int STA_POS = 1;
inline constexpr int MID_POS = 2;
inline constexpr int END_POS = 3;

void CROSS_FIGURE_SET(const Figure& fig);
// The point at t of the current figure into `fig` (ipos: which point).
void CROSS_FIGURE_PARAM_POINT(int ipos, double prev_t, double t, Figure& fig);
// The point at t = 0.5 into the first point field; the kind becomes 2.
void FIGURE_MID_POINT_GET(Figure& fig);
// Intersections of the current figure with a straight record (taken as
// an unbounded line when it is the only record of the cutting line).
void CROSS_FIGURE_LINE_CLIP(const Bound& rec);
void CROSS_FIGURE_ARCH_CLIP(const Bound& rec);
void CROSS_FIGURE_CIRC_CLIP(const Bound& rec);
void CROSS_FIGURE_ARCCIRC_CLIP(const Bound& rec);
bool REAL_LINPARA(double t);
void REAL_ARCPARA(double& a, double r, double start, double end);
int CIRCLE_DIVIDE_NUMBER(double r);

// Crossings of one figure with one record before the ranges are applied:
// figure parameters t and record parameters u.
struct Hits {
  int n = 0;
  double t[3] = {};
  double u[3] = {};
  void add(double ft, double ru) {
    if (n < 3) {
      t[n] = ft;
      u[n] = ru;
      ++n;
    }
  }
};

// ------------------------------------------- contour segments (CRSLCNTA, CARDANO)
// Real roots of a t^3 + b t^2 + c t + d = 0 into roots; their count.
int CARDANO(double a, double b, double c, double d, double roots[3]);
double POWERS(double x, double e);
struct CubicCoeff {
  double ax, bx, cx, dx, ay, by, cy, dy;
};
// The Hermite cubic of a contour segment (end points, tangent angles,
// chord length).
CubicCoeff CURV_COEFFICIENT(double sx, double sy, double sa, double ex, double ey, double ea);
// Line P1 P2 with a contour segment.
Hits REAL_INT_LINCONTA(const Figure& fig, double x1, double y1, double x2, double y2);

// ----------------------------------------------------- clothoids (CRSLCLOT, CLO_SRV)
struct ClothoidCoeff {
  bool ok = false;
  double param = 0;               // |A|
  double cos_a = 1, sin_a = 0;    // rotation of the clothoid's own frame
  double x0 = 0, y0 = 0;          // drawing position of its origin
  double sign = 1;                // 1, or -1 for the mirrored frame
  double start_l = 0, end_l = 0;  // arc lengths of the element's ends
  double delta_l = 0;             // end_l - start_l
};
ClothoidCoeff CLOTHOID_COEFFICIENT(const Figure& fig);
// Drawing point, radius (0 at the straight end) and direction at arc
// length l.
void CLOTHOID_POINT(const ClothoidCoeff& c, double l, double& x, double& y, double& r, double& w);
Hits REAL_INT_LINCLOTHOID(const ClothoidCoeff& c, double x1, double y1, double x2, double y2);

// ---------------------------------------------------------------- the cut
double FIGURE_LENG_CALC(const Figure& fig);

enum class CutOutcome {
  Whole,    // no cut: the whole figures went to the piece store
  Cut,      // pieces in the piece store
  Refused,  // more crossings or pieces than the stores hold: left whole,
            // the piece store is empty
};
// Cuts the figures of one element (its segments in order, segment numbers
// from 1) by the cutting-line store into the piece store. `element_kind`
// is the element's kind (its sign ignored).
CutOutcome CUT_FIGURES(int16_t element_kind, const Figure* figures, int count);
// Reads element `pid` of the drawing (DBCB: the drawing-database
// interface's control block, whose cursor moves) into its figures and cuts
// them. An element the drawing no longer reaches, or of a kind without
// figure data (or an arc without a centre), leaves the piece store empty
// and answers Whole.
CutOutcome CUT_BUFFER_FIGURE(uint8_t* dbcb, int32_t pid);

}  // namespace cutter

// CUTTER's records: the figure (one segment of an element, the unit the
// cut works on), the cutting-line record and a piece of the piece store.
// They live only in the command's memory (never on disk or on the wire),
// so they keep the natural alignment of their reals.
#pragma once

#include <cstdint>

namespace cutter {

// Figure kinds (the element kinds they come from).
inline constexpr int16_t kFigPoint = 1;
inline constexpr int16_t kFigLine = 2;
inline constexpr int16_t kFigArc = 3;
inline constexpr int16_t kFigCircle = 4;
inline constexpr int16_t kFigContour = 17;
inline constexpr int16_t kFigClothoid = 18;
inline constexpr int16_t kFigEllipse = 26;
inline constexpr int16_t kFigBezier = 27;

// Field positions in `v` per kind.
enum : int {
  // point
  PX = 0, PY = 1,
  // line
  LXS = 0, LYS = 1, LXE = 2, LYE = 3,
  // arc: start, a point on the arc, end
  AXS = 0, AYS = 1, AXT = 2, AYT = 3, AXE = 4, AYE = 5,
  // circle
  CX = 0, CY = 1, CR = 2,
  // contour segment: start point and tangent angle, two length fields
  // (ct_prs holds two 4-byte reals), end point and tangent angle
  CT_SX = 0, CT_SY = 1, CT_SA = 2, CT_PRS = 3, CT_PRE = 4, CT_EX = 5, CT_EY = 6, CT_EA = 7,
  // clothoid: parameter; start x, y, radius, direction; end x, y, radius,
  // direction; start and end points
  CL_PARA = 0, CL_SX = 1, CL_SY = 2, CL_SR = 3, CL_SW = 4, CL_EX = 5, CL_EY = 6, CL_ER = 7, CL_EW = 8,
  CL_SPX = 9, CL_SPY = 10, CL_EPX = 11, CL_EPY = 12,
  // ellipse: centre, radii, rotation, the arc's start and end angles
  // (parameter angles, counter-clockwise), and its direction (1: the
  // figure runs from el_angs to el_ange, 0: back from el_ange to el_angs)
  EL_X = 0, EL_Y = 1, EL_RX = 2, EL_RY = 3, EL_ANG = 4, EL_ANGS = 5, EL_ANGE = 6, EL_DIR = 7,
  // Bezier segment
  BZ_XS = 0, BZ_YS = 1, BZ_CXS = 2, BZ_CYS = 3, BZ_CXE = 4, BZ_CYE = 5, BZ_XE = 6, BZ_YE = 7,
};

struct Figure {
  int16_t figure_kind;
  double v[13];
};

// Cutting-line record kinds.
inline constexpr int16_t CIRC_CLIPP = 1;
inline constexpr int16_t RECT_CLIPP = 2;
inline constexpr int16_t LINE_CLIPP = 3;
inline constexpr int16_t ARC_CLIPP = 4;
inline constexpr int16_t PNT_CLIPP = 5;

// A circle cx, cy, cr; a line lxs, lys, lxe, lye; an arc by three points.
struct Bound {
  int16_t clip_kind;
  double v[6];
};

// A piece: its figure and the number of the element's segment it lies on
// (from 1).
struct Piece {
  Figure fig;
  int16_t divi;
};

Figure make_line(double xs, double ys, double xe, double ye);
Figure make_arc(double xs, double ys, double xt, double yt, double xe, double ye);
Figure make_circle(double cx, double cy, double r);
Figure make_ellipse(double cx, double cy, double rx, double ry, double rot, double angs, double ange, bool dir);
Figure make_bezier(const double ctrl[8]);
Bound bound_line(double xs, double ys, double xe, double ye);
Bound bound_arc(double xs, double ys, double xt, double yt, double xe, double ye);
Bound bound_circle(double cx, double cy, double r);

}  // namespace cutter

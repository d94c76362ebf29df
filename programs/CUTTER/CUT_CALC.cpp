// The cut of one element: each of its figures intersected with every record
// of the cutting line, the parameters sorted and thinned, and the figure
// divided into pieces between them.
#include <cmath>
#include <cstdlib>

#include "cutter.h"
#include "y4cad_ge/y4cad_ge.h"

namespace cutter {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The next piece starts where the previous one ended.
void FIGURE_RECORD_SHIFT(const Figure& prev, Figure& next) {
  // Copying the end values, rather than computing the point again, makes neighbouring pieces meet
  // in identical coordinates. Circles need no case, since put_pieces has already turned them into
  // arcs.
  const double* p = prev.v;
  double* v = next.v;
  switch (next.figure_kind) {
    case kFigLine:
      v[LXS] = p[LXE], v[LYS] = p[LYE];
      break;
    case kFigArc:
      v[AXS] = p[AXE], v[AYS] = p[AYE];
      break;
    case kFigContour:
      v[CT_SX] = p[CT_EX], v[CT_SY] = p[CT_EY], v[CT_SA] = p[CT_EA];
      break;
    case kFigClothoid:
      for (int i = 0; i < 4; ++i) v[CL_SX + i] = p[CL_EX + i];
      v[CL_SPX] = p[CL_EPX], v[CL_SPY] = p[CL_EPY];
      break;
    case kFigEllipse:
      // With EL_DIR zero the figure runs from EL_ANGE down to EL_ANGS, so the slots swap roles: a
      // piece that ended at 1.5 has it in EL_ANGS, and the next takes it as its EL_ANGE.
      if (v[EL_DIR] != 0)
        v[EL_ANGS] = p[EL_ANGE];
      else
        v[EL_ANGE] = p[EL_ANGS];
      break;
    default:  // a Bezier piece is cut out whole
      break;
  }
}

// The figure's own end point for the last piece, so that the element's end
// is kept exactly.
void keep_own_end(const Figure& whole, Figure& piece) {
  const double* w = whole.v;
  double* v = piece.v;
  switch (whole.figure_kind) {
    case kFigLine:
      v[LXE] = w[LXE], v[LYE] = w[LYE];
      break;
    case kFigArc:
      v[AXE] = w[AXE], v[AYE] = w[AYE];
      break;
    case kFigCircle:
      // A circle ends where put_pieces started it, at angle 0, so the last arc closes the ring
      // exactly. The slots written are those of an arc because the piece is one by now.
      v[AXE] = w[CX] + w[CR], v[AYE] = w[CY];
      break;
    case kFigContour:
      v[CT_EX] = w[CT_EX], v[CT_EY] = w[CT_EY], v[CT_EA] = w[CT_EA];
      break;
    case kFigClothoid:
      for (int i = 0; i < 4; ++i) v[CL_EX + i] = w[CL_EX + i];
      v[CL_EPX] = w[CL_EPX], v[CL_EPY] = w[CL_EPY];
      break;
    case kFigEllipse:
      if (w[EL_DIR] != 0)
        v[EL_ANGE] = w[EL_ANGE];
      else
        v[EL_ANGS] = w[EL_ANGS];
      break;
    case kFigBezier:
      v[BZ_XE] = w[BZ_XE], v[BZ_YE] = w[BZ_YE];
      break;
    default:
      break;
  }
}

// Divides the current figure at the sorted parameters; false when the
// piece store is full.
bool put_pieces(const Figure& fig, int16_t divi) {
  // n parameters give n - 1 pieces: 0, 0.3 and 1 make 0 to 0.3 and 0.3 to 1. The points are taken
  // from the figure last given to CROSS_FIGURE_SET, which must be fig.
  const int n = CROSS_POINT_BUFF_CNT();
  Figure piece = fig;
  if (fig.figure_kind == kFigCircle) {
    // The circle as an arc from its point at angle 0 all around.
    piece.figure_kind = kFigArc;
    piece.v[AXS] = fig.v[CX] + fig.v[CR];
    piece.v[AYS] = fig.v[CY];
  }
  Figure prev{};
  for (int k = 2; k <= n; ++k) {
    const double t0 = CROSS_POINT_BUFF_GET(k - 1), t1 = CROSS_POINT_BUFF_GET(k);
    if (k > 2) FIGURE_RECORD_SHIFT(prev, piece);
    CROSS_FIGURE_PARAM_POINT(END_POS, t0, t1, piece);
    // The exact comparison can match because CUT_FIGURES puts a literal 1 and the sort only moves
    // values.
    if (k == n && t1 == 1.0) keep_own_end(fig, piece);
    // An arc is held by three points, so its middle one must be renewed for each piece: from 0.25
    // to 0.75 it lies at 0.5.
    if (piece.figure_kind == kFigArc) CROSS_FIGURE_PARAM_POINT(MID_POS, t0, (t0 + t1) / 2, piece);
    if (!CUT_FIGURE_PUT(divi, piece)) return false;
    prev = piece;
  }
  return true;
}

// Expects a positive kind; CUT_FIGURES takes the absolute value first.
bool multi_segment(int16_t kind) { return kind == 6 || kind == 10 || kind == 17 || kind == 27; }

}  // namespace

// Contours, clothoids and Bezier curves give their chord and ellipses a rough size, which is
// enough to turn a parameter gap into a distance when the sort thins crossings. On a line of
// length 100, 0.5 and 0.50005 are 0.005 apart and merge.
double FIGURE_LENG_CALC(const Figure& fig) {
  const double* v = fig.v;
  switch (fig.figure_kind) {
    case kFigLine:
      return std::hypot(v[LXE] - v[LXS], v[LYE] - v[LYS]);
    case kFigArc: {
      double cx, cy, r, as, ae, len = 0;
      bool ok = false;
      GM_3PNTARC_CALC(v[AXS], v[AYS], v[AXT], v[AYT], v[AXE], v[AYE], &cx, &cy, &r, &as, &ae, &len, &ok);
      return ok ? len : 0;
    }
    case kFigCircle:
      return 2 * kPi * v[CR];
    case kFigContour:
      return std::hypot(v[CT_EX] - v[CT_SX], v[CT_EY] - v[CT_SY]);
    case kFigClothoid:
      return std::hypot(v[CL_EX] - v[CL_SX], v[CL_EY] - v[CL_SY]);
    case kFigBezier:
      return std::hypot(v[BZ_XE] - v[BZ_XS], v[BZ_YE] - v[BZ_YS]);
    case kFigEllipse:
      return 2 * v[EL_RX] + 2 * v[EL_RY];
    default:
      return 0;
  }
}

CutOutcome CUT_FIGURES(int16_t element_kind, const Figure* figures, int count) {
  element_kind = static_cast<int16_t>(std::abs(element_kind));
  CUT_FIGURE_INIT();
  if (!multi_segment(element_kind) && count > 1) count = 1;
  bool cut = false;
  for (int i = 0; i < count; ++i) {
    const Figure& fig = figures[i];
    const int16_t divi = static_cast<int16_t>(i + 1);
    CROSS_POINT_BUFF_INIT(FIGURE_LENG_CALC(fig));
    CROSS_FIGURE_SET(fig);
    Bound rec;
    for (int b = 1; BOUNDARY_BUFFER_GET(rec, b); ++b) {
      if (rec.clip_kind == LINE_CLIPP)
        CROSS_FIGURE_LINE_CLIP(rec);
      else
        CROSS_FIGURE_ARCCIRC_CLIP(rec);
    }
    const int found = CROSS_POINT_BUFF_CNT();
    // One crossing does not divide a closed circle, so it takes two. The test uses the count from
    // before the two ends are added.
    bool whole = found == 0 || (fig.figure_kind == kFigCircle && found == 1);
    if (!whole) {
      CROSS_POINT_BUFF_PUT(0);
      CROSS_POINT_BUFF_PUT(1);
      // Asked after the ends are put, so it catches a lost crossing as well as a lost end.
      // Clearing the store leaves no half-cut element behind.
      if (CROSS_POINT_BUFF_FULL()) {
        CUT_FIGURE_INIT();
        return CutOutcome::Refused;
      }
      CROSS_POINT_BUFF_SORT(element_kind);
      // Two parameters are just one interval. A crossing at 0.00005 on a line of length 100 falls
      // to the thinning, and the line stays whole.
      whole = CROSS_POINT_BUFF_CNT() < 3;
    }
    if (whole) {
      // Uncut segments are stored too, under their own number, because the write-back joins all
      // segments and recognises a cut by two neighbouring pieces with the same divi.
      if (!CUT_FIGURE_PUT(divi, fig)) {
        CUT_FIGURE_INIT();
        return CutOutcome::Refused;
      }
      continue;
    }
    if (!put_pieces(fig, divi)) {
      CUT_FIGURE_INIT();
      return CutOutcome::Refused;
    }
    cut = true;
  }
  return cut ? CutOutcome::Cut : CutOutcome::Whole;
}

}  // namespace cutter

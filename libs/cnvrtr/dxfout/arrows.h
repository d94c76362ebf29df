// Arrowheads from the arrow-head library, figure by figure: the line the
// heads sit on first, then outline figures (lines, arcs, circles) and the
// boundaries of filled heads. Dimensions and leaders write them into the
// ENTITIES section or into a dimension block.
#pragma once

#include <cstdint>

namespace cnvrtr::dxfout {

// One figure: 2 line (x1, y1, x2, y2), 3 arc through three points, 4
// circle (centre, radius); 0 a separator.
struct ArrowFig {
  int16_t kind = 0;
  double v[6] = {};
};

// A filled head's boundary holds at most four figures (AFIGS).
inline constexpr int kArrowFillMax = 4;

class ArrowOut {
 public:
  virtual ~ArrowOut() = default;
  virtual void line(const ArrowFig& f) = 0;
  virtual void arc(const ArrowFig& f) = 0;
  virtual void circle(const ArrowFig& f) = 0;
  virtual void fill(const ArrowFig* figs, int count) = 0;
};

// Hands the arrowhead angle of arrow kind `arwk` of the drawing to the
// library.
void arrow_angle(uint8_t* dbcb, int arwk);
// Prepares the line (x1, y1)-(x2, y2) with heads; answers whether they are
// filled.
bool arrow_define(int position, int arwk, double arws, double x1, double y1, double x2, double y2);
// The next figure; false when none is left.
bool arrow_next(ArrowFig& f, bool& dofill);
// Every figure after the first to `out`: outline figures by their kind, or
// the boundaries of filled heads (figures past the fourth of one boundary
// are dropped, never written past the buffer). `next` is the library's
// arrow_next but for tests.
using ArrowSource = bool (*)(ArrowFig& f, bool& dofill);
void arrow_heads(ArrowOut& out, bool isfill, ArrowSource next = arrow_next);

}  // namespace cnvrtr::dxfout

// Dashed lines drawn as pieces: every line, polyline, ellipse and arc of a
// dashed element is cut into its dashes and gaps here and the dashes are
// drawn with the solid pen, so a pattern given in drawing units keeps its
// lengths in the metafile and runs on across the segments of one element.
#pragma once

#include <cstdint>
#include <vector>

#include "metafile/emf.h"
#include "metafile/lineattr.h"

namespace metafile {

class Dasher {
 public:
  // The pattern of a record (the record itself is not changed): presets
  // by line-type number, each segment rounded and scaled by `k` (drawing
  // units to device units).
  void prepare(const LINEATTR& a, double k);

  void move(EmfWriter& w, Point p);
  void line_to(EmfWriter& w, Point p);
  void polyline_to(EmfWriter& w, const Point* p, size_t n);
  void ellipse(EmfWriter& w, int32_t l, int32_t t, int32_t r, int32_t b);
  void arc(EmfWriter& w, int32_t l, int32_t t, int32_t r, int32_t b, Point first, Point second);

  int32_t segcnt() const { return segcnt_; }
  double segment(int k) const { return seg_[k]; }
  Point pen() const { return pen_; }

  // Points of the ellipse and arc walks (also the counts tests look at).
  static int32_t circle_points(double rx, double ry);

 private:
  bool patterned() const;
  void walk(EmfWriter& w, const Point* p, size_t n, bool single);

  int32_t lno_ = 0, segcnt_ = 0;
  double seg_[10] = {};
  int32_t i_ = 0;
  double used_ = 0;
  Point pen_;
};

}  // namespace metafile

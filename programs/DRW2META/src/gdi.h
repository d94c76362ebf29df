// The drawing calls of the painter: the exports of the GDI metafile drawing
// library behind an interface, so that the painter's output can be
// recorded in tests. Coordinates, lengths and radii in 0.01 mm, angles in
// tenths of a degree (docs/y4gdimet.md).
#pragma once

#include <cstdint>

#include "metafile/lineattr.h"

namespace drw2meta {

using metafile::LINEATTR;

// Carries the painter's output as single calls and as bracketed sequences, with GdiExports passing
// them on to the library. Markers, lines, arcs and texts stand alone. A polyline is poly_start,
// its points, then poly_end; a paint is one of the two starts, the outline's figures, then
// paint_end. Points and ends name no layer or pen, so they belong to the sequence opened before
// them, and callers must close each one they open.
class Gdi {
 public:
  virtual ~Gdi() = default;
  virtual void marker(int32_t layer, int32_t pen, int32_t x, int32_t y) = 0;
  virtual void line(int32_t layer, int32_t pen, const LINEATTR& a, int32_t x1, int32_t y1, int32_t x2,
                    int32_t y2) = 0;
  // The arc lies on the ellipse inside the box at (x, y), so w and h are full diameters; the two
  // points mark its start and end.
  virtual void rect_arc(int32_t layer, int32_t pen, const LINEATTR& a, int32_t x, int32_t y, int32_t w, int32_t h,
                        int32_t sx, int32_t sy, int32_t ex, int32_t ey) = 0;
  virtual void full_arc(int32_t layer, int32_t pen, const LINEATTR& a, int32_t cx, int32_t cy, int32_t r) = 0;
  virtual void poly_start(int32_t layer, int32_t pen, const LINEATTR& a) = 0;
  virtual void poly_point(int32_t x, int32_t y) = 0;
  virtual void poly_end() = 0;
  virtual void text(int32_t layer, int32_t pen, const char* face, int32_t size, int32_t ratio, int32_t italic,
                    int32_t angle, int32_t x, int32_t y, const char* text) = 0;
  virtual void paint_start(int32_t layer, int32_t ink, int32_t pattern) = 0;
  // Takes a pen where paint_start takes an ink; paint_end closes either.
  virtual void paint_start_point(int32_t layer, int32_t pen, int32_t pattern) = 0;
  virtual void paint_end() = 0;
};

// The library's exports.
class GdiExports : public Gdi {
 public:
  void marker(int32_t layer, int32_t pen, int32_t x, int32_t y) override;
  void line(int32_t layer, int32_t pen, const LINEATTR& a, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  void rect_arc(int32_t layer, int32_t pen, const LINEATTR& a, int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx,
                int32_t sy, int32_t ex, int32_t ey) override;
  void full_arc(int32_t layer, int32_t pen, const LINEATTR& a, int32_t cx, int32_t cy, int32_t r) override;
  void poly_start(int32_t layer, int32_t pen, const LINEATTR& a) override;
  void poly_point(int32_t x, int32_t y) override;
  void poly_end() override;
  void text(int32_t layer, int32_t pen, const char* face, int32_t size, int32_t ratio, int32_t italic, int32_t angle,
            int32_t x, int32_t y, const char* text) override;
  void paint_start(int32_t layer, int32_t ink, int32_t pattern) override;
  void paint_start_point(int32_t layer, int32_t pen, int32_t pattern) override;
  void paint_end() override;
};

}  // namespace drw2meta

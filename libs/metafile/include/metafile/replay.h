// The metafile player record by record: an enhanced metafile (a Windows
// metafile is converted first) replayed onto a drawing target with its
// pens, brushes, fonts, colours, texts and paths, its logical coordinates
// (map mode, window and viewport) mapped so that its frame fills a
// rectangle of the target. Every record kind our writer and Y4GDIMET make
// is played; others are counted as skipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "metafile/emf.h"

namespace metafile {

using PointF = std::pair<double, double>;

class ReplayTarget {
 public:
  virtual ~ReplayTarget() = default;
  // The pen: GDI style (PS_NULL draws no outline), width in target units.
  virtual void pen(uint32_t style, double width, uint32_t colour) = 0;
  // The brush: BS_SOLID, BS_NULL, BS_HATCHED (colour) or BS_PATTERN
  // (`pattern`: 8 x 8 pixels 0x00BBGGRR, top row first).
  virtual void brush(uint32_t style, uint32_t colour, const uint32_t* pattern) = 0;
  // The font, its height and width in target units.
  virtual void font(const Font& f) = 0;
  virtual void text_colour(uint32_t colour) = 0;
  // Lines through the points in the pen; closed shapes filled with the
  // brush first (`fill_only`: no outline).
  virtual void polyline(const std::vector<PointF>& pts) = 0;
  virtual void polygon(const std::vector<PointF>& pts, bool fill_only) = 0;
  virtual void rectangle(double l, double t, double r, double b) = 0;
  virtual void ellipse(double l, double t, double r, double b) = 0;
  // One character with the top left of its cell at (x, y) (before the
  // font's escapement turns it).
  virtual void text(double x, double y, std::u16string_view ch) = 0;
  // A picture (0xAARRGGBB, w x h, top row first) stretched into the
  // rectangle.
  virtual void image(double l, double t, double r, double b, const std::vector<uint32_t>& argb, int32_t w,
                     int32_t h) {}
};

struct ReplayStats {
  int32_t records = 0, skipped = 0;
};

// Replays `bytes` with the metafile's frame mapped onto (l, t)-(r, b).
// False when the bytes are no metafile (nothing is drawn).
bool replay(const std::string& bytes, double l, double t, double r, double b, ReplayTarget& target,
            ReplayStats* stats = nullptr);

}  // namespace metafile

// The metafile player: a metafile file read into shapes in its logical
// coordinates, the rectangle of those coordinates that its frame covers,
// and its enhanced-metafile header; and those shapes drawn into pixels.
// Windows metafiles without a placeable header are taken as drawn on the
// reference device (metafile/device.h).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace metafile {

struct Shape {
  enum Kind { Line, Polyline, Polygon, Rect, Ellipse } kind;
  std::vector<std::pair<double, double>> pts;  // Rect and Ellipse: two corners
};

struct Meta {
  std::vector<Shape> shapes;
  int32_t skipped = 0;                   // records neither drawn nor structural
  double lx0 = 0, ly0 = 0, lx1 = 0, ly1 = 0;  // logical rectangle of the frame
  uint8_t header[88] = {};
};

// Parses file bytes; false when they are not a metafile of that kind.
bool parse_emf(const std::string& bytes, Meta& m);
bool parse_wmf(const std::string& bytes, Meta& m);

// Reads a file by suite path; false when it cannot be read.
bool read_file(const char* name, std::string& bytes);

// Draws the shapes onto an ARGB buffer (w × h, top row first) with the
// logical rectangle mapped onto the whole buffer.
void play(const Meta& m, uint32_t* px, int32_t w, int32_t h);

}  // namespace metafile

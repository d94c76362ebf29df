// Internal helpers of the figure exports: the figure kinds, the snapshot of
// an EDB block that the point-list families keep, and the delete by kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "entities/entity_internal.h"
#include "y4appkit/figures.h"

namespace appkit::fig {

using appkit::fdb_of;
using appkit::id_mag;

inline constexpr size_t kEdbBytes = 1536;
inline constexpr size_t kFdbAt = 512, kFdbBytes = 512;

// Figure kinds.
enum : int32_t {
  kPoint = 1, kPoint3 = 3, kLine = 5, kDline = 10, kQline = 26, kCurve = 29, kContour = 31,
  kTriangle = 35, kFace = 37, kTriSurface = 38, kSet = 41, kArrow = 51,
};

// A snapshot of the caller's block, kept while a list record is open on the
// caller's own block.
struct EdbCopy {
  uint8_t bytes[kEdbBytes] = {};
  void take(const void* edb) { std::memcpy(bytes, edb, kEdbBytes); }
  uint8_t* edb() { return bytes; }
};

// Deletes the figure record of an entity by its figure kind: points, lines,
// D-lines, Q-lines, curves, surfaces and triangles. Sets keep their record;
// kinds without a record of their own delete nothing.
void erase_figure(uint8_t* fdb, int32_t figure_kind, int32_t number);

// Start/next searches: the arguments of the start call and the cursor.
// next_of answers the next record found (skipping the excluded ones), 0 at
// the end.
struct LinesAtPoint {
  int32_t point = 0, excluded1 = 0, excluded2 = 0, cursor = 0;
};
struct SurfacesOfLine {
  int32_t kind = 0, line = 0, excluded = 0, cursor = 0;
};
struct DlinesOfLine {
  int32_t line = 0, cursor = 0;
};
struct CurvesOfLine {  // only lines of figure kinds 5 and 26 are looked for
  int32_t line_kind = 0, line = 0, cursor = 0;
};
int32_t next_of(void* edb, LinesAtPoint& s);
int32_t next_of(void* edb, SurfacesOfLine& s);
int32_t next_of(void* edb, DlinesOfLine& s);
int32_t next_of(void* edb, CurvesOfLine& s);

}  // namespace appkit::fig

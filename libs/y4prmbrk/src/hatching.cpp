// Hatching service (hatching.h): the pattern records converted into the
// hatch library's records, its lines fetched and clipped.
#include "hatching.h"

#include <cstring>

#include "qcore/record.h"
#include "y4exgeoc/y4exgeoc.h"

namespace y4prmbrk {

namespace {

constexpr int kGeomEntry = 4;    // first family of the geometry record
constexpr int kStyleEntry = 2;   // first family of the line-style record
constexpr int kStyleBytes = 55;  // one family of the line-style record
constexpr int kMaxFamilies = 4;

struct HatchState {
  int32_t handle = 0;
  int32_t start[4] = {0, 0, 0, 0};
  uint8_t styles[222] = {};
  bool transformed = false;
  double m[6] = {1, 0, 0, 1, 0, 0};
  bool pending = false;
  int32_t line = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

HatchState h;

void transcoord_local(double& x, double& y) {
  if (!h.transformed) return;
  const double nx = h.m[0] * x + h.m[1] * y + h.m[4];
  const double ny = h.m[2] * x + h.m[3] * y + h.m[5];
  x = nx;
  y = ny;
}

// The hatch library's records from the pattern records, and the pattern
// set on the new object.
void hatch_pattern_set_detail(const uint8_t* geometry, const uint8_t* header) {
  EXGEOC_HEADER hdr;
  std::memcpy(&hdr, header + 2, sizeof hdr);
  h.handle = EXGEOC_CreateHatch(&hdr);
  if (h.handle == 0) return;
  const int16_t kind = qor::ld_i16(geometry);
  const int16_t n = qor::ld_i16(geometry + 2);
  if (kind == 2) {
    EXGEOC_LINEPAT entries[kMaxFamilies] = {};
    for (int i = 0; i < kMaxFamilies && i < n; ++i) {
      const uint8_t* st = h.styles + kStyleEntry + kStyleBytes * i;
      const uint8_t* ge = geometry + kGeomEntry + 32 * i;
      uint8_t* e = reinterpret_cast<uint8_t*>(&entries[i]);
      qor::st_i16(e, qor::ld_i16(st + 2));     // b
      e[2] = uint8_t(qor::ld_i16(st + 4));      // low byte of c
      std::memcpy(e + 3, st + 6, 40);           // the segment table
      qor::st_i32(e + 43, qor::ld_i16(st));     // a
      qor::st_i32(e + 47, 1);
      std::memcpy(e + 51, ge, 32);              // origin and the two reals
    }
    // A count outside 1 .. 4 is the library's to refuse; it never reads
    // past the four entries.
    EXGEOC_SetHatchLinePat(h.handle, n, entries);
  } else {
    EXGEOC_SYMBPAT block;
    qor::st_i32(reinterpret_cast<uint8_t*>(&block), n);
    std::memcpy(reinterpret_cast<uint8_t*>(&block) + 4, geometry + 4, 72);
    EXGEOC_SetHatchSymbPat(h.handle, n, &block);
  }
}

bool rep_hatch_line_detail() {
  int32_t index = 0;
  EXGEOC_LINEPAT l;
  if (EXGEOC_RepHatchBreakLine(h.handle, &index, &l) != EXGEOC_DONE) return false;
  h.line = index + 1;
  h.x1 = l.x;
  h.y1 = l.y;
  h.x2 = l.angle;
  h.y2 = l.spacing;
  return true;
}

}  // namespace

void GrpStartHatching(int32_t v1, int32_t v2, int32_t v3, int32_t pattern) {
  h.start[0] = v1;
  h.start[1] = v2;
  h.start[2] = v3;
  h.start[3] = pattern;
  CLIP_AREA_START();
  h.start[0] = 1;
  h.pending = false;
  h.line = 0;
}

void GrpSetHatchingPattern(const uint8_t* geometry, const uint8_t* styles, const uint8_t* header,
                           bool transformed, const uint8_t* matrix) {
  std::memcpy(h.styles, styles, sizeof h.styles);
  hatch_pattern_set_detail(geometry, header);
  h.transformed = transformed;
  for (int i = 0; i < 6; ++i) h.m[i] = qor::ld_f64(matrix + 8 * i);
}

void GrpSetHatchAreaStart(int32_t) { CLIP_AREA_BLOCK_START(); }
void GrpSetHatchArea(const BndRec& rec) { CLIP_AREA_PRIM_SET(rec); }
void GrpSetHatchAreaEnd(int32_t) { CLIP_AREA_BLOCK_END(); }

bool GrpRepDevideHatch(double& x1, double& y1, double& x2, double& y2, int32_t& line, double& t1, double& t2) {
  for (;;) {
    if (!h.pending) {
      if (!rep_hatch_line_detail()) return false;
      if (CROSS_LINE_CLIP_AREA(h.x1, h.y1, h.x2, h.y2) > 0) {
        transcoord_local(h.x1, h.y1);
        transcoord_local(h.x2, h.y2);
        h.pending = true;
      }
      continue;
    }
    if (CROSS_LINE_CLIP_AREA_REP(t1, t2)) {
      x1 = h.x1;
      y1 = h.y1;
      x2 = h.x2;
      y2 = h.y2;
      line = h.line;
      return true;
    }
    h.pending = false;
  }
}

void GrpEndHatching(int32_t) {
  CLIP_AREA_END();
  EXGEOC_DisposeHatch(h.handle);
  h.handle = 0;
  h.pending = false;
}

bool GrpPaintModeHatching() { return h.start[3] >= 0 && h.start[3] <= 200; }

void GrpDrawHatching(int32_t, int32_t) {}

bool GrpClipHatchArea(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
  return CLIP_AREA(x1, y1, x2, y2, x3, y3, x4, y4);
}

bool GrpRepClipHatchArea(BndRec& rec) { return CLIP_AREA_PRIM_GET(rec); }

}  // namespace y4prmbrk

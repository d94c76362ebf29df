// The traverse point inputs: points of kind 101 picked or typed, each
// name (or range of names) checked by the traverse point entry against the
// caller's instrument and back-sight points.
#include "points/uif_internal.h"
#include "y4appkit/point_input.h"

using namespace appkit::uif;

namespace {

constexpr int32_t kTraversePoint = 101, kPointFigure = 1, kTraverseTool = 6;

Member traverse_point(Range range) {
  Member m;
  m.tool = kTraverseTool;
  m.traverse = true;
  m.pick = Pick::traverse;
  m.typed = Typed::traverse;
  m.range = range;
  return m;
}

}  // namespace

extern "C" {

int16_t UIF_REF_STRV(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t vertical,
                     const uint8_t* second, const uint8_t* first, uint8_t* enm) {
  const Traverse trv{first, second, 0, vertical};
  int32_t fip = 0;
  Answer a;
  a.fip = &fip;
  a.enm = enm;
  a.trv = &trv;
  return run(ccb, edb, line, column, kTraversePoint, kPointFigure, traverse_point(Range::ends),
             a);
}

int16_t UIF_REF_RTRV(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t vertical,
                     const uint8_t* second, const uint8_t* first, uint8_t shift, int32_t* sense,
                     uint8_t* enm, uint8_t* enm2) {
  const Traverse trv{first, second, shift, vertical};
  int32_t fip = 0;
  Answer a;
  a.fip = &fip;
  a.enm = enm;
  a.enm2 = enm2;
  a.sense = sense;
  a.trv = &trv;
  return run(ccb, edb, line, column, kTraversePoint, kPointFigure,
             traverse_point(Range::trv_dialog), a);
}

}  // extern "C"

// Hatch division forwarded to the hatching service (hatch_divide.h).
#include "hatch_divide.h"

#include <cstring>

#include "hatching.h"

namespace y4prmbrk {

// Forwards one hatching at a time to the hatching service, whose state holds it between calls:
// start, each boundary loop with its records, pieces until false, then end.
void OSG_DEVIDE_HATCH_START(const uint8_t* geometry132, const uint8_t* styles222, const uint8_t* header42,
                            bool transformed, const uint8_t* matrix48) {
  // The copies fix how much is read, so the caller's buffers must hold at least 132, 222, 42 and
  // 48 bytes.
  uint8_t geometry[132], styles[222], header[42], matrix[48];
  std::memcpy(geometry, geometry132, sizeof geometry);
  std::memcpy(styles, styles222, sizeof styles);
  std::memcpy(header, header42, sizeof header);
  std::memcpy(matrix, matrix48, sizeof matrix);
  GrpStartHatching(-1, 0, 0, 0);
  GrpSetHatchingPattern(geometry, styles, header, transformed, matrix);
}

void OSG_DEVIDE_HATCH_AREA_S() { GrpSetHatchAreaStart(-1); }

void OSG_DEVIDE_HATCH_AREA(const uint8_t* boundary66) {
  BndRec rec;
  // Copying the bytes lets the caller pass a buffer of any alignment.
  std::memcpy(&rec, boundary66, sizeof rec);
  GrpSetHatchArea(rec);
}

void OSG_DEVIDE_HATCH_AREA_E() { GrpSetHatchAreaEnd(-1); }

bool OSG_DEVIDE_HATCH_REP(double& x1, double& y1, double& x2, double& y2, int32_t& line, double& t1,
                          double& t2) {
  return GrpRepDevideHatch(x1, y1, x2, y2, line, t1, t2);
}

void OSG_DEVIDE_HATCH_END() { GrpEndHatching(-1); }

}  // namespace y4prmbrk

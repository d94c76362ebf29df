// What a SIMA load left in its lots that the area programs cannot take
// as a closed boundary of points with coordinates: a lot left open (so
// given, or cut at 2000 points by the load), a boundary point without
// coordinates, a point that follows itself (a side of length 0). The
// host names each such lot and point in its report after the load.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qorhost {

struct LotFault {
  enum Kind { kOpen, kCut, kNoCoordinates, kRepeated };
  Kind kind = kOpen;
  int32_t lot = 0;    // the lot's entity id
  std::string name;   // the lot's entity name (code page 932)
  std::string point;  // the point's entity name, for a point's fault
};

// The faults of the lots of the lent drawing's stores (the entity ids
// of `lots`).
std::vector<LotFault> lot_faults(const std::vector<int32_t>& lots);

// The report lines of the faults, one a fault (code page 932).
std::vector<std::string> lot_fault_lines(const std::vector<LotFault>& faults);

}  // namespace qorhost

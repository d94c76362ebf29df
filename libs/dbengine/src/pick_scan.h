// The running element scan of the pick commands: from the newest element
// down, over the view's pick list or the element directory.
#pragma once

#include <cstdint>

#include "pick.h"

namespace dbeng {

struct PickScan {
  bool list = false;       // walking the view's pick list (else the directory)
  int32_t index = 0;       // list: the next index, counting down to 1
  int32_t current = 0;     // directory: the next id, counting down
  int32_t lowest = 1;      // directory: the lowest id walked
};

// A point region: a disc of `radius` about (x, y).
PickRegion pick_point_region(double x, double y, double radius);

}  // namespace dbeng

// The cross-section set name of a station.
#include "roadcmn/section_set.h"

#include <cstdio>

namespace road {

std::string section_set_name(double added) {
  char d[64];
  std::snprintf(d, sizeof d, "%7.3f", added);
  std::string tail = d;
  tail.resize(12, ' ');
  return "現況" + tail;
}

}  // namespace road

// The cutting-line store: the records of the last cutting element taken.
#include <vector>

#include "cutter.h"

namespace cutter {

namespace {
std::vector<Bound> bounds;
}

void BOUNDARY_BUFFER_INIT() { bounds.clear(); }

void BOUNDARY_BUFFER_PUT(const Bound& rec, bool first) {
  if (first) bounds.clear();
  if (static_cast<int>(bounds.size()) >= BOUND_MAX) return;
  bounds.push_back(rec);
}

bool BOUNDARY_BUFFER_GET(Bound& rec, int index) {
  if (index < 1 || index > static_cast<int>(bounds.size())) return false;
  rec = bounds[index - 1];
  return true;
}

int BOUNDARY_BUFFER_CNT() { return static_cast<int>(bounds.size()); }

}  // namespace cutter

// The road layer conditions of the drafting standard: records
//   roadlayer | group | item | layer | flag
// of the workspace's table file, the layer of a road drawing item (0..99) in
// a layer-condition group (10 to 13) and its flag (0: the CAD's current
// layer is used, otherwise the record's layer). Y4_CCALS hands them out.
#pragma once

#include <vector>

namespace scals {

struct RoadLayer {
  int group = 0, item = 0, layer = 0, flag = 0;
};

// The records of a group, in file order.
std::vector<RoadLayer> road_layers(int group);

}  // namespace scals

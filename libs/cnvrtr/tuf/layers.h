// The layers of a drawing, as the TUF writer writes them and the reader
// regroups them after reading.
#pragma once

#include <cstdint>
#include <vector>

namespace cnvrtr::tuf {

struct LayerEntry {
  int16_t layer = 0;
  char name[258] = {};
  int16_t colour = 0, group = 0, kei = 0;
  // X0, Y0, SXF, SYF, A, SXR, SYR, DX, DY
  double trns[9] = {};
};

// The layers that exist, 1 up to the highest number, in order.
std::vector<LayerEntry> drawing_layers(uint8_t* dbcb);

}  // namespace cnvrtr::tuf

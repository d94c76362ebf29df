// The layers of a drawing for both TUF sides.
#include "tuf/layers.h"

#include "y4dbcal/y4dbcal.h"

namespace cnvrtr::tuf {

std::vector<LayerEntry> drawing_layers(uint8_t* dbcb) {
  std::vector<LayerEntry> out;
  int16_t max = 0;
  MAX_LAYER(dbcb, &max);
  for (int16_t layer = 1; layer >= 1 && layer <= max; ++layer) {
    LayerEntry e;
    e.layer = layer;
    int16_t status = 1;
    uint8_t flag = 0;
    REP_LAYER_EX(dbcb, layer, e.name, &e.colour, &e.group, &e.kei, e.trns, &flag, &status);
    if (status == 0) out.push_back(e);
  }
  return out;
}

}  // namespace cnvrtr::tuf

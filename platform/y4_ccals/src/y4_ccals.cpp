// The road layer table of a layer-condition group from the drafting
// standard.
#include "y4_ccals/y4_ccals.h"

#include <cstring>

#include "y4_scals/road_layers.h"

extern "C" {

int32_t CALS_LAYJKN_GET(uint8_t*, int32_t kind, void* table, int32_t length) {
  if (table == nullptr || length < kCalsLayerTableSize) return -1;
  auto* bytes = static_cast<uint8_t*>(table);
  for (int i = 0; i < kCalsLayerEntries; ++i) {
    qor::st_i16(bytes + 3 * i, 1);
    bytes[3 * i + 2] = 0;
  }
  for (const scals::RoadLayer& r : scals::road_layers(kind)) {
    if (r.item < 0 || r.item >= kCalsLayerEntries) continue;
    qor::st_i16(bytes + 3 * r.item, static_cast<int16_t>(r.layer));
    bytes[3 * r.item + 2] = static_cast<uint8_t>(r.flag != 0 ? 1 : 0);
  }
  return 0;
}

}  // extern "C"

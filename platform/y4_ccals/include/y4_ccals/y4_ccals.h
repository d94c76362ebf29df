// Y4_CCALS, the drafting-standard layer table of the road drawings
// (stand-in).
//
// CALS_LAYJKN_GET fills the caller's layer table of a layer-condition group
// (`kind`, 10 to 13): 100 entries, index = road drawing item 0..99, each a
// layer number (int16) and a flag byte (0: use the CAD's current layer,
// otherwise the entry's layer), 300 bytes. The entries come from the
// `roadlayer` records of the drafting standard (settings/drafting-
// standard.tbl, read by Y4_SCALS; y4_scals/road_layers.h); an item without
// a record, and every item of a group without records, is layer 1 with
// flag 0. Answers 0, or -1 when `length` is below 300 (nothing written).
#pragma once

#include <cstdint>

#include "qcore/record.h"

struct QOR_PACKED CALS_LAYER_ENTRY {
  int16_t layer;
  uint8_t flag;
};
QOR_RECORD(CALS_LAYER_ENTRY, 3);

inline constexpr int kCalsLayerEntries = 100;
inline constexpr int kCalsLayerTableSize = 300;

extern "C" {

int32_t CALS_LAYJKN_GET(uint8_t* dbcb, int32_t kind, void* table, int32_t length);

}  // extern "C"

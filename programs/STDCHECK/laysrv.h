// LAYSRV: layer information of the command's drawing (DBCB of the command
// frame) and the standard layer names: a name whose first two bytes are
// "S-", "D-", "C-" or "M-" (stage letter and hyphen) follows the standard,
// and the rest of it is its standard name.
#pragma once

#include <cstdint>

#include "qcore/record.h"

extern "C" {

struct QOR_PACKED LAYER_INFO {
  int16_t layno;
  uint8_t laynam[256];  // length-prefixed
  int16_t clrNo;
  int16_t grpno;
  int16_t kei;          // coordinate kind
  uint8_t trns[72];     // transform; reals at 16 and 24: horizontal and vertical scale
  uint8_t note[256];    // length-prefixed
};
QOR_RECORD(LAYER_INFO, 592);
QOR_OFFSET(LAYER_INFO, trns, 264);

int16_t GETMAXLAYERNO();
// False when the layer is not defined.
bool GETLAYERINFO(int16_t layer, LAYER_INFO* info);
// The drawing's name of a layer group (up to 255 bytes).
bool GETLAYERGRPNAME(int16_t group, uint8_t* name);
bool ISCALSLAYERINFO(const uint8_t* name);
// The name without its stage prefix when it follows the standard.
void DELLAYERHEADER(const uint8_t* name, uint8_t* result);
// Moves the elements on layers that are not defined or do not follow the
// standard to `layer`, as one undo step.
void CHANGELAYERNOOUTDATA(uint8_t* dbcb, int16_t layer);

}  // extern "C"

// The batch bracket of the entity-database server: DBLOCK opens a batch of
// writes (request 141), DBLOCK_2 closes it (request 142). No answer is read.
#include "framework/framework.h"

extern "C" void DBLOCK(uint8_t* edb) {
  uint8_t req[kEdbRequestSize] = {};
  SR_DATA(edb, 141, req);
}

extern "C" void DBLOCK_2(uint8_t* edb) {
  uint8_t req[kEdbRequestSize] = {};
  SR_DATA(edb, 142, req);
}

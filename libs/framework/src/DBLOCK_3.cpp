// The end of a batch of writes of the entity-database server (request 143).
// No answer is read.
#include "framework/framework.h"

extern "C" void DBLOCK_3(uint8_t* edb) {
  uint8_t req[kEdbRequestSize] = {};
  SR_DATA(edb, 143, req);
}

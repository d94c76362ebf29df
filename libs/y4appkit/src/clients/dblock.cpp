// Module DBLOCK: the entity-database lock requests.
#include "clients/appkit_clients.h"

namespace appkit {

namespace {
void send(uint8_t* edb, int16_t code) {
  uint8_t req[kEdbRequestSize] = {};
  SR_DATA(edb, code, req);
}
}  // namespace

void DBLOCK(uint8_t* edb) { send(edb, 141); }
void DBLOCK_2(uint8_t* edb) { send(edb, 142); }
void DBLOCK_3(uint8_t* edb) { send(edb, 143); }

}  // namespace appkit

// The batch bracket of the entity-database server: DBLOCK opens a batch of
// writes (request 141), DBLOCK_2 closes it (request 142). No answer is read.
#include "framework/framework.h"
#include "y4appkit/edb_client.h"

extern "C" void DBLOCK(uint8_t* edb) { appkit::DBLOCK(edb); }

extern "C" void DBLOCK_2(uint8_t* edb) { appkit::DBLOCK_2(edb); }

// The end of a batch of writes of the entity-database server (request 143).
// No answer is read.
#include "framework/framework.h"
#include "y4appkit/edb_client.h"

extern "C" void DBLOCK_3(uint8_t* edb) { appkit::DBLOCK_3(edb); }

// Writes an information record (request 32): over the entity at the
// current position, or as a new entity after EDB_EOD.
#include "framework/framework.h"
#include "y4appkit/edb_client.h"

extern "C" void E_PUT(uint8_t* edb, const uint8_t* erec55) { appkit::E_PUT(edb, erec55); }

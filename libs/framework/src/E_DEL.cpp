// Deletes an entity with its child records (request 33).
#include "framework/framework.h"
#include "y4appkit/edb_client.h"

extern "C" void E_DEL(uint8_t* edb, int32_t entity_id) { appkit::E_DEL(edb, entity_id); }

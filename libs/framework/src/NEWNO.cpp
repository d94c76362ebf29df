// Entity numbers of a figure kind from the entity-database server: NEWNO
// the next new number (request 90), NXTNO the first free number from the
// given one on (request 91).
#include "framework/framework.h"
#include "y4appkit/edb_client.h"

extern "C" void NEWNO(uint8_t* edb, uint8_t figure_kind, int32_t* number) {
  appkit::NEWNO(edb, figure_kind, number);
}

extern "C" void NXTNO(uint8_t* edb, uint8_t figure_kind, int32_t* number) {
  appkit::NXTNO(edb, figure_kind, number);
}

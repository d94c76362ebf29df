// Module AP_OPRC: the operation-record calls of the command programs, over
// the library's own operation-record client.
#include "clients/appkit_clients.h"
#include "entities/entity_internal.h"
#include "y4appkit/operations.h"

extern "C" {

int32_t OPRC_SENSE(uint8_t* ocb) { return appkit::OPRC_SENSE(ocb); }

int32_t GET_NOW_OPRC_ID(uint8_t* ocb) { return appkit::GET_NOW_OPRC_ID(ocb); }

void PUT_NOW_OPRC_ID(uint8_t* ocb, int32_t id) { appkit::PUT_NOW_OPRC_ID(ocb, id); }

void OPRC_SENCE_CHG(uint8_t* ocb, uint8_t mode) { appkit::OPRC_SENCE_CHG(ocb, mode); }

void CLR_UNDO_OPRC(void) { appkit::CLR_UNDO_OPRC(); }

void WRITE_OPEREC(int32_t id, const uint8_t* operec42, int32_t* status) {
  appkit::WRITE_OPEREC(id, operec42, status);
}

}  // extern "C"

// Module ENO_SRV: entity numbers under an entity kind code.
#include "clients/appkit_clients.h"
#include "y4appkit/entities.h"
#include "y4appkit/lookups.h"

extern "C" {

bool CHK_ENO_FM_EDB(void* edb, int32_t jk, int32_t number) {
  uint8_t name[41] = {};
  int32_t rc = 1;
  GET_ENM_FM_NO(edb, GET_FK_FM_JK(jk), number, name, &rc);
  return rc == 0;
}

void NXT_ENO_FM_EDB(void* edb, int32_t jk, int32_t* number) {
  appkit::NEWNO(static_cast<uint8_t*>(edb), GET_FK_FM_JK(jk), number);
}

}  // extern "C"

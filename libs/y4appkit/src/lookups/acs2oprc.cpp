// Module ACS2OPRC: the operation record of an entity's child, by name and
// entity kind code.
#include "y4appkit/entities.h"
#include "y4appkit/lookups.h"

extern "C" {

void WT_JDB_OPRC(void* edb, int32_t jk, const uint8_t* enm, const uint8_t* operec) {
  WT_EDB_OPRC(edb, jk, GET_FK_FM_JK(jk), enm, operec);
}

void RD_JDB_OPRC(void* edb, int32_t jk, const uint8_t* enm, int32_t* value) {
  RD_EDB_OPRC(edb, jk, GET_FK_FM_JK(jk), enm, value);
}

}  // extern "C"

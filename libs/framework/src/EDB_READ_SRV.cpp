// Three fields of an entity's record through the entity-database library:
// kind code, face word and flag byte; failed 1 when it cannot be read.
#include "framework/framework.h"
#include "y4edbdll/y4edbdll.h"

extern "C" void EDB_READ_SRV(uint8_t* edb, int32_t entity_id, int32_t* first, int32_t* second,
                             int32_t* value, int32_t* failed) {
  int32_t jk = 0, face = 0, oprc = 0, eflag = 0, fk = 0, fip = 0;
  uint8_t enm[41] = {}, flag = 0;
  EDB_READ(edb, entity_id, &jk, &face, &oprc, &eflag, enm, &fk, &fip, &flag);
  *first = jk;
  *second = face;
  *value = eflag;
  *failed = (flag & 1) ? 1 : 0;
}

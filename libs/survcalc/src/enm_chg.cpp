// Entity-name normalisation against the entity database.
#include <cstring>

#include "survcalc/names.h"
#include "y4appkit/blocks.h"
#include "y4appkit/enames.h"
#include "y4appkit/nmrec.h"

// Replaces a length-prefixed entity name by the database's own spelling, going from name to number
// and back; unless that yields status 0 and a non-empty name, the caller's 41-byte buffer stays
// unchanged.
extern "C" void ENM_CHG(int32_t kind, uint8_t* name) {
  uint8_t given[41] = {};
  std::memcpy(given, name, 1 + (name[0] > 40 ? 40 : name[0]));
  given[0] = name[0] > 40 ? 40 : name[0];
  int32_t number = 0;
  GET_NO_FM_ENAME(given, &number);
  uint8_t edb[1536];
  GET_EBD(edb);
  uint8_t enm[41] = {};
  int32_t rc = 1;
  GET_ENM_FM_NO(edb, kind, number, enm, &rc);
  if (rc == 0 && enm[0] != 0) std::memcpy(name, enm, 1 + (enm[0] > 40 ? 40 : enm[0]));
}

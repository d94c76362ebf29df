// The acceptance of a picked entity by the area-results programs.
#include "arearslt/checks.h"
#include "arearslt/reader.h"
#include "y4appkit/entities.h"
#include "y4edbdll/y4edbdll.h"

namespace arearslt {

// *id is replaced by its level-0 entity and name41 is handed to the lookup even when the answer is
// false.
bool ACCEPT_PARCEL(void* edb, int32_t* id, uint8_t* name41) {
  int32_t level0 = 0;
  EDB_CHK_LVL0(static_cast<uint8_t*>(edb), *id, &level0);
  *id = level0;
  int32_t jk = 0, fk = 0, fip = 0, oprc = 0;
  RDA_INF_FM_EID(edb, id, &jk, name41, &fk, &fip, &oprc);
  return (fk == 37 || fk == 38) && !CHK_ARC(edb, name41);
}

bool ACCEPT_PICK(void* edb, int32_t* id, uint8_t* name41) {
  // Has to come first: the checks below use the id and name it settles.
  bool accepted = ACCEPT_PARCEL(edb, id, name41);
  if (!CHK_MEN(edb, name41))
    accepted = false;
  else if (OPEN_FACE(edb, *id))
    accepted = false;
  return accepted;
}

}  // namespace arearslt

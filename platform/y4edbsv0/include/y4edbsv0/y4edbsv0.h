// Y4EDBSV0, the entity-database service library (stand-in): entity names
// split into number and name part, and entities looked up by number, name
// and id over the entity store. The routines are those of Y4APPKIT's module
// EDBSRV0 (y4appkit/entity_input.h):
//
//   EDB_ENM_NAM(edb, entity name, var name part 16): the name part after
//     "#" (or ":" when there is no "#"), empty without a separator;
//   EDB_ENM_NUM(edb, entity name, var number): the number part, 0 without
//     a separator;
//   EDB_NUM_SRC0(edb, number, figure kind, var entity name): the entity
//     name registered for a number, empty when none.
#pragma once

#include "y4appkit/entity_input.h"

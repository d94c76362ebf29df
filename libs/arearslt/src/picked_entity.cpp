/*
 * Fetches one item of a selection buffer and turns it into an entity id, from the item's own bytes
 * or through its operation record.
 */
#include "picked_entity.h"

#include <cstring>

#include "framework/framework.h"
#include "y4appkit/entities.h"

namespace arearslt {

int32_t PICKED_ENTITY(int32_t kind, int32_t i) {
  SB_ITEM item{};
  SB_REP(int8_t(kind), int16_t(i), &item);
  int32_t id = 0;
  if (kind == 2) {
    // Copied bytewise because offset 1 is not aligned for an int32_t.
    std::memcpy(&id, reinterpret_cast<const uint8_t*>(&item) + 1, 4);
  } else {
    OPEREC rec{};
    GET_OPRC_ID(&PROGRAM_OCB, item.operation_id, &rec);
    id = rec.element;
  }
  return id;
}

}  // namespace arearslt

// The entity id of item i of a selection buffer, as the area-results
// runs read it.
#pragma once

#include <cstdint>

namespace arearslt {

// Kind 2 carries the entity id at offset 1 of the item; any other kind is
// read through the item's operation record.
int32_t PICKED_ENTITY(int32_t kind, int32_t i);

}  // namespace arearslt

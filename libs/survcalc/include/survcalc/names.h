// Entity-name normalisation of the survey calculations (module ENM_CHG).
#pragma once

#include <cstdint>

extern "C" {

// Replaces a length-prefixed entity name (up to 40 characters) by the name
// registered for its number under the kind (41 routes, 1 points) in the
// entity database the library keeps; an unregistered number leaves it.
void ENM_CHG(int32_t kind, uint8_t* name);

}  // extern "C"

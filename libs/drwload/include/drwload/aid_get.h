// Map of attribute numbers from an older drawing into the new one: each
// old number's definition is registered in the new drawing once.
#pragma once

#include <cstdint>

extern "C" {

// Classes: 0 point, 1 line, 2 face, 3 symbol, 4 mark, 5 arrow attribute.
void AID_INIT();
// number: the old number in, the new one out (numbers of 0 or less stay).
void MAP_ATTRIBUTE(uint8_t* source, uint8_t* target, int16_t* number, int32_t cls);
// Closes and deletes the map's work file when one was made.
void AID_CLOSE();

}  // extern "C"

namespace drwopenr {
// Define calls made since AID_INIT (tests).
int32_t aid_defines();
}  // namespace drwopenr

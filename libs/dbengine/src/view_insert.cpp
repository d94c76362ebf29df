// Drawing of inserts: the members of a block under a placement.
#include "engine.h"

namespace dbeng {

void Engine::insert_draw(int16_t, int16_t, uint8_t, bool, int32_t, double, double, double, double, double) {}

}  // namespace dbeng

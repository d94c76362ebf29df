// Boundaries and holes of fills drawn from their boundary blocks.
#include "engine.h"

namespace dbeng {

void Engine::fill_boundary_draw(int32_t, int16_t, int16_t, int32_t, bool) {}
void Engine::fill_hole_draw(int32_t, int16_t, int16_t, int32_t, bool) {}

}  // namespace dbeng

// Dimension groups: capture while drawing and the chained drawing of
// dimension lines.
#include "engine.h"

namespace dbeng {

void Engine::dim_level_begin(int16_t, int16_t) {}
void Engine::dim_level_end() {}
bool Engine::dim_line_capture(int32_t) { return false; }
bool Engine::dim_group_is(const uint8_t*) { return false; }
void Engine::dim_group_capture(int32_t) {}

}  // namespace dbeng

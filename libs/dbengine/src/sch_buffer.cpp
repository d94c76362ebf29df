// Search buffer of hidden texts: ids of elements kept out of the drawing,
// collected by the redraw so their texts can still be picked.
#include "engine.h"

namespace dbeng {

void Engine::sch_buffer_reset() {}
void Engine::sch_buffer_free() {}
void Engine::sch_buffer_add(int32_t) {}

}  // namespace dbeng

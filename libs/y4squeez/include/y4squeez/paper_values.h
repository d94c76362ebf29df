// The drawing's paper values copied from one drawing to another: system
// name, paper name (each with its number), paper frame, paper size, paper
// message and selection name, in that order. Part of the settings copy of
// the compaction (A_MAIN), and of any other copy that carries a drawing's
// header over.
#pragma once

#include <cstdint>

namespace squeez {

void copy_paper_values(uint8_t* source, uint8_t* target);

}  // namespace squeez

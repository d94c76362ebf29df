// Drive test of the loader.
#pragma once

#include <cstdint>

extern "C" {

// state := 0 when the drive of `path` (zero-terminated) is ready, else 1.
void DEVCHECK(const char* path, int32_t* state);

}  // extern "C"

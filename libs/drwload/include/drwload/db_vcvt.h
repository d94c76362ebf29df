// Conversion of a work file of an older drawing version into a drawing of
// the current version, in place.
#pragma once

#include <cstdint>

extern "C" {

// `path` (zero-terminated) names the loaded work file. result 0: converted
// or nothing to do; -2: a foreign version, refused; -1: the conversion
// failed (its message has been shown) and the work file is left as loaded.
void CONVERT_OLD_VERSION(const char* path, int32_t* result);

}  // extern "C"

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

namespace drwopenr {

// The version conversion of a drawing the SXF converter made: it writes
// version 250, the first version of the current format, so a work file of
// 250 up to the current version is stamped with the current version and
// kept whole (pens, colours, layers and their display flags as the
// converter made them); older work files go through CONVERT_OLD_VERSION.
// result as there.
void convert_imported(const char* path, int32_t* result);

}  // namespace drwopenr

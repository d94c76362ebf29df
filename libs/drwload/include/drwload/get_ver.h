// Version word of a drawing file, and whether the installed engine takes
// the version words 4 and 5 as current.
#pragma once

#include <cstdint>

extern "C" {

// The signed 16-bit word at offset 0 of the drawing's first record (of the
// second, behind a continuation header); 4 and 5 read as REP_CAD_VERSION
// when CHK_VER is true. 0 when the file cannot be read.
void GET_VER(const char* path, int32_t* version);
// True when the slot-1 engine library offers the export "SYSTEM64M".
bool CHK_VER();

}  // extern "C"

namespace drwopenr {
// The engine library CHK_VER loads (tests point it at a library without
// the export); an empty name restores the slot-1 library.
void set_engine_library(const char* file_name);
}  // namespace drwopenr

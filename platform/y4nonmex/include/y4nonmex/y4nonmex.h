// Y4NONMEX, the name replacement in sheet data files: a recording
// stand-in. `INMREPLACE` appends one line to the session's log
// `run/y4nonmex.log` and answers 0 (done); the file is not changed:
//
//   INMREPLACE <data file as given, in UTF-8>
//
// The data file is a length-prefixed suite path (at most 80 bytes); the
// block is the caller's 1536-byte entity-database block, read only.
#pragma once

#include <cstdint>

extern "C" {

int32_t INMREPLACE(const uint8_t* file80, const uint8_t* edb);

}  // extern "C"

namespace y4nonmex {
inline constexpr const char* kLogName = "y4nonmex.log";
}  // namespace y4nonmex

// The size class of a new drawing that a DXF file is read into. The class
// (4000, 8000 or 32000 pages) is estimated from the file's size: the mixes
// of ordinary drawings take one page per 6 to 8 KB of DXF, and the
// estimate counts one per 4 KB, so that it seldom proves short; when it
// does, the run moves to the next class (the caller reads the file again
// into a new drawing of that class). A file larger than 32 KB of DXF per
// page of the largest class is refused before it is read.
#pragma once

#include <cstdint>

namespace cnvrtr {

inline constexpr int16_t kLargestCapacity = 32000;

// The capacity of a new drawing for a DXF file of `bytes` bytes.
int16_t dxf_capacity(int64_t bytes);
// The next larger capacity after `capacity`; 0 after the largest.
int16_t next_capacity(int16_t capacity);
// Whether no drawing, not even of the largest class, can hold a DXF file
// of `bytes` bytes.
bool dxf_too_large(int64_t bytes);
// The bytes of the file `name` (length-prefixed suite path); -1 when its
// size cannot be had.
int64_t file_bytes(const uint8_t* name);
// 0 when the DXF file `name` (length-prefixed suite path) may be read into
// a drawing; when it is too large, 1102 and one log block naming its size.
// A file whose size cannot be had is left to the reader.
int32_t refuse_too_large_dxf(const uint8_t* name);

}  // namespace cnvrtr

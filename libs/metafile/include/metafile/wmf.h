// Windows metafiles: our enhanced metafiles converted to Windows-metafile
// records, and the placeable Windows-metafile file (a 22-byte header with
// the key 0x9AC6CDD7 and an XOR checksum before the records).
#pragma once

#include <cstdint>
#include <string>

#include "metafile/device.h"

namespace metafile {

inline constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;

// The Windows-metafile form of an enhanced metafile: mapping mode
// anisotropic with the window covering the frame in logical units, every
// drawing record carried over (coordinates as 16-bit values, saturated),
// paths filled as polygons with the outline of their figures, wide texts
// in code page 932. Empty when `emf` is not an enhanced metafile.
std::string emf_to_wmf(const std::string& emf);

// An enhanced metafile of a Windows-metafile file's bytes (placeable or
// not): the drawing records carried over, the picture's frame from the
// placeable header's box and units per inch, or without one from the
// records' window or drawing on the reference screen. Empty when the bytes
// are no Windows metafile.
std::string wmf_to_emf(const std::string& wmf);

// The 22-byte placeable header for the frame (l, t, r, b) in hundredths of
// a millimetre on the device `dev`, at `units_per_inch`.
std::string placeable_header(const RefDevice& dev, int32_t l, int32_t t, int32_t r, int32_t b,
                             int32_t units_per_inch);

// XOR of the first ten 16-bit words of a placeable header.
uint16_t placeable_checksum(const void* header22);

// Writes the enhanced metafile `emf` as a placeable Windows-metafile file
// (suite path `name`), whole or not at all: false, and no file, when the
// metafile is no enhanced metafile, converts to nothing or the file
// cannot be written. The frame comes from the metafile's header, the units
// per inch are the device's logical resolution of the y axis.
bool write_placeable(const std::string& emf, const char* name);

// Writes bytes to the file a suite path names, whole or not at all.
bool write_whole(const char* name, const std::string& bytes);

}  // namespace metafile

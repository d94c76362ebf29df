// The metafile readers on any bytes: the Windows-metafile and enhanced-
// metafile readers of the player, the record dumps, the conversions.
#include <cstddef>
#include <cstdint>
#include <string>

#include "metafile/dump.h"
#include "metafile/player.h"
#include "metafile/wmf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  metafile::Meta m;
  metafile::parse_wmf(bytes, m);
  metafile::parse_emf(bytes, m);
  metafile::dump_wmf(bytes);
  metafile::dump_emf(bytes);
  metafile::emf_to_wmf(bytes);
  metafile::wmf_to_emf(bytes);
  return 0;
}

// Fuzz target of the SIMA record reader: any bytes as the lines of a file.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "sima/reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  sima::SimaLines lines(in);
  sima::SimaRecord r;
  size_t n = 0;
  while (lines.next(r)) {
    if (r.number.size() > 6 || r.name.size() > 16 || r.title.size() > 80) __builtin_trap();
    ++n;
  }
  return n > size ? 1 : 0;
}

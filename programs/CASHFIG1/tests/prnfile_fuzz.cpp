// libFuzzer target: the parameter file's reader on any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "prnfile.h"

// Feeds arbitrary bytes to parse_prn and traps when an accepted result breaks the limit on the
// number or length of names; refused input passes without further checks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cashfig1::PrnFile f;
  if (cashfig1::parse_prn(std::string_view(reinterpret_cast<const char*>(data), size), f) ==
      cashfig1::PrnError::None) {
    if (f.names.size() > size_t(cashfig1::kMaxParcels)) __builtin_trap();
    for (const auto& n : f.names)
      if (n.size() > cashfig1::kMaxNameBytes) __builtin_trap();
  }
  return 0;
}

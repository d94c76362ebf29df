// DISTTOTL: the district list of the input sheet (the districts to list)
// and the accuracy class names.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace disttotl {

inline constexpr int kDistrictEntries = 2000;

// The message for a list record beyond the limit.
inline constexpr const char* kDistrictLimitMessage = "入力は最大２０００です";

struct DistrictList {
  struct Entry {
    int32_t code = 0;
    std::string name;  // up to 20 bytes
  };
  std::array<Entry, kDistrictEntries> entries{};
  int32_t count = 0;
};

enum class PutResult {
  Stored,
  Refused,     // not positive or beyond the count + 1 (a gap): no message
  OverLimit,   // beyond 2000: refused, the caller shows kDistrictLimitMessage
};

// Stores entry r (from 1) when r is at most 2000 and at most the count + 1;
// the count then grows to r. The name is cut at 20 bytes by whole
// characters.
PutResult SEKA_PNT_PUT(DistrictList& list, int32_t r, int32_t code, std::string_view name);

// The accuracy class name of code 1 to 6 ("甲一" .. "乙三"), four blanks for
// any other code.
std::string GET_SEIDO_NM(int32_t code);

}  // namespace disttotl

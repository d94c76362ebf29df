// The bytes of a set element for the tests' drawings: kind 13, code 0, the
// set name (16 characters, blank padded), the comment left blank, then the
// member ids.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "qcore/record.h"

namespace svtx_test {

inline std::vector<uint8_t> set_bytes(const std::string& name, const std::vector<int32_t>& members) {
  std::vector<uint8_t> b(60 + 4 * members.size(), ' ');
  qor::st_i16(b.data(), 13);
  qor::st_i16(b.data() + 2, 0);
  std::memcpy(b.data() + 4, name.data(), std::min<size_t>(name.size(), 16));
  for (size_t i = 0; i < members.size(); ++i) qor::st_i32(b.data() + 60 + 4 * i, members[i]);
  return b;
}

}  // namespace svtx_test

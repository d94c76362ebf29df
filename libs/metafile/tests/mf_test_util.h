// Helpers of the metafile tests: dumps searched by record name.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "qcore/record.h"

namespace mftest {

// A UTF-8 literal as bytes.
inline std::string u8s(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// The lines of a dump that start with `name` (followed by a blank or the end).
inline std::vector<std::string> lines_of(const std::vector<std::string>& dump, const std::string& name) {
  std::vector<std::string> out;
  for (const std::string& l : dump)
    if (l.compare(0, name.size(), name) == 0 && (l.size() == name.size() || l[name.size()] == ' ')) out.push_back(l);
  return out;
}

inline size_t count_of(const std::vector<std::string>& dump, const std::string& name) {
  return lines_of(dump, name).size();
}

// The first and last point ("x,y") of a POLYLINETO line.
inline std::string first_point(const std::string& line) {
  const size_t a = line.find(' ', line.find(' ') + 1) + 1;
  return line.substr(a, line.find(' ', a) - a);
}
inline std::string last_point(const std::string& line) { return line.substr(line.rfind(' ') + 1); }

// The bounds (left, top, right, bottom) of an enhanced metafile's header,
// then of each of its EXTTEXTOUTW records.
inline std::vector<std::array<int32_t, 4>> text_bounds(const std::string& emf) {
  std::vector<std::array<int32_t, 4>> out;
  auto bounds = [&](size_t at) {
    return std::array<int32_t, 4>{qor::ld_i32(emf.data() + at), qor::ld_i32(emf.data() + at + 4),
                                  qor::ld_i32(emf.data() + at + 8), qor::ld_i32(emf.data() + at + 12)};
  };
  for (size_t at = 0; at + 24 <= emf.size();) {
    const uint32_t type = qor::ld_u32(emf.data() + at), size = qor::ld_u32(emf.data() + at + 4);
    if (type == 1 || type == 84) out.push_back(bounds(at + 8));  // the header, EXTTEXTOUTW
    if (size < 8) break;
    at += size;
  }
  return out;
}

}  // namespace mftest

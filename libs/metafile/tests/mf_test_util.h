// Helpers of the metafile tests: dumps searched by record name.
#pragma once

#include <string>
#include <vector>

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

}  // namespace mftest

// The fonts of the machine, listed once per run: face name (code page 932,
// compared as bytes) to whether the face is of variable pitch. A face is
// entered once; the first report of a face decides its flag.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace sxfimprt {

class EnvironmentFonts {
 public:
  // Enters a face unless it is there.
  void add(std::string_view face, bool variable_pitch);
  // False when the face is missing; else true and its flag.
  bool find(std::string_view face, bool& variable_pitch) const;
  size_t size() const { return faces_.size(); }

  // The installed faces (fontconfig's families, each under every name it
  // carries) and the standard Japanese faces the drawing system draws
  // through them.
  static EnvironmentFonts of_machine();

 private:
  std::map<std::string, bool, std::less<>> faces_;
};

}  // namespace sxfimprt

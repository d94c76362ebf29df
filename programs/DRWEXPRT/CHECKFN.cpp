// The rules for destination names.
#include <string_view>

#include "names.h"

namespace drwexprt {
namespace {

constexpr std::string_view kForbidden = "\"*+,./:;<=>?[\\]|";

bool forbidden(uint8_t c) { return kForbidden.find(char(c)) != std::string_view::npos; }

}  // namespace

bool CHECK_FNAME(const std::string& name) {
  for (size_t i = 0; i < name.size(); ++i) {
    uint8_t c = uint8_t(name[i]);
    if (qor::is_lead(c, qor::LeadSet::Wide)) {
      ++i;  // the pair is a two-byte character, always allowed
      continue;
    }
    if (forbidden(c)) return false;
  }
  return true;
}

void CHECK_FNAME2(std::string* name) {
  std::string out;
  const std::string& s = *name;
  for (size_t i = 0; i < s.size(); ++i) {
    uint8_t c = uint8_t(s[i]);
    if (qor::is_lead(c, qor::LeadSet::Wide)) {
      if (i + 1 >= s.size()) break;  // half a character at the end
      if (out.size() + 2 > 20) break;
      out += s.substr(i, 2);
      ++i;
      continue;
    }
    if (c == ' ' || forbidden(c)) continue;
    if (out.size() + 1 > 20) break;
    out += char(c);
  }
  *name = out;
}

std::string destination_file(const std::string& name, int32_t number) {
  std::string n = std::to_string(number % 100);
  if (n.size() < 2) n = "0" + n;
  return name + ".0" + n;
}

}  // namespace drwexprt

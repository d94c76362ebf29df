// Module SUBPRC: path and number-text utilities of the attribute screens.
#include <string>

#include "appkit_clients.h"
#include "qcore/text.h"

namespace appkit {

std::string DEL_DRIVE(std::string_view path) {
  // Lead bytes of this module: 0x80-0xA0 and 0xDE-0xFF; a backslash that
  // is the second byte of a character is no separator.
  size_t start = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    if (qor::is_lead(uint8_t(path[i]), qor::LeadSet::Wide)) {
      ++i;
      continue;
    }
    if (path[i] == ':') {
      start = i + 1;
      break;
    }
  }
  size_t from = start;
  for (size_t i = start; i < path.size(); ++i) {
    if (qor::is_lead(uint8_t(path[i]), qor::LeadSet::Wide)) {
      ++i;
      continue;
    }
    if (path[i] == '\\') from = i + 1;
  }
  return std::string(path.substr(from));
}

std::string ZOK_INTSTR(int32_t value, size_t width) {
  std::string s = std::to_string(value);
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

}  // namespace appkit

// The line buffer shared by the free-format list and the input list.
#include "sheets/list_line.h"

#include <cstring>

#include "qcore/text.h"

namespace appkit::listline {

Line& line() {
  static Line l = [] {
    Line x{};
    std::memset(x.text + 1, ' ', kWidth);
    std::memset(x.blank + 1, ' ', kWidth);
    x.blank[0] = 1;
    x.column = 1;
    return x;
  }();
  return l;
}

// Leaves the column counter as it is; a caller starting a new line sets it itself, as reset()
// does.
void clear() {
  Line& l = line();
  std::memset(l.text + 1, ' ', kWidth);
  l.text[0] = 0;
}

void reset() {
  Line& l = line();
  clear();
  std::memset(l.blank + 1, ' ', kWidth);
  l.blank[0] = 1;
  l.column = 1;
}

std::string cut80(const uint8_t* text) {
  if (text == nullptr) return {};
  std::string_view s = qor::pstr_view(text);
  return std::string(s.substr(0, qor::safe_cut(s, kTextCut)));
}

// Joins in a separate string first, so the copy back never overlaps its source. With 178 bytes
// held and 5 added, the 183 are cut to 180 or slightly fewer, which fits the length byte.
void append(std::string_view s) {
  Line& l = line();
  std::string joined(view());
  joined.append(s);
  const size_t n = qor::safe_cut(joined, kWidth);
  std::memcpy(l.text + 1, joined.data(), n);
  l.text[0] = uint8_t(n);
}

}  // namespace appkit::listline

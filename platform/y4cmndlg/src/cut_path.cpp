// Paths shortened for display.
#include <string>
#include <string_view>
#include <vector>

#include "qcore/text.h"
#include "y4cmndlg/y4cmndlg.h"

namespace {

// Start of each whole character of a text.
std::vector<size_t> char_starts(std::string_view s) {
  std::vector<size_t> at;
  for (size_t i = 0; i < s.size(); ++i) {
    at.push_back(i);
    if (qor::is_lead(static_cast<uint8_t>(s[i])) && i + 1 < s.size()) ++i;
  }
  return at;
}

std::string shorten(std::string_view path, size_t width) {
  if (path.size() <= width) return std::string(path);
  const std::vector<size_t> starts = char_starts(path);
  std::string head;
  size_t from = 0;
  if (path.size() >= 3 && path[1] == ':' && path[2] == '\\') {
    head = std::string(path.substr(0, 3));
    from = 3;
  }
  head += "...\\";
  // Components start after each "\" of its own.
  for (size_t c : starts) {
    if (c < from || path[c] != '\\') continue;
    std::string_view tail = path.substr(c + 1);
    if (head.size() + tail.size() <= width) return head + std::string(tail);
  }
  // Not even the last component fits: its last whole characters.
  for (size_t c : starts)
    if (path.size() - c <= width) return std::string(path.substr(c));
  return {};
}

}  // namespace

extern "C" {

void CUTCABINETPATH(const uint8_t* path, int32_t width, uint8_t* out) {
  if (out == nullptr) return;
  if (path == nullptr || width <= 0) {
    qor::pstr_set(out, "");
    return;
  }
  qor::pstr_set(out, shorten(qor::pstr_view(path), static_cast<size_t>(width)));
}

}  // extern "C"

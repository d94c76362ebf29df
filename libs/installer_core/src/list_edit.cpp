// Adding and removing lines of list files.
#include "installer_core/list_edit.h"

#include <algorithm>
#include <vector>

namespace inst {

namespace {

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(at, end - at));
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

std::optional<std::string> AddListLines(const std::optional<std::string>& list, std::string_view fragment) {
  if (!list) return std::nullopt;
  std::vector<std::string> lines = Lines(*list);
  for (const auto& line : Lines(fragment))
    if (!Contains(lines, line)) lines.push_back(line);
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

std::string RemoveListLines(const std::optional<std::string>& list, const std::optional<std::string>& fragment) {
  std::string out;
  if (!list || !fragment) return out;
  const std::vector<std::string> drop = Lines(*fragment);
  for (const auto& line : Lines(*list))
    if (!Contains(drop, line)) out += line + "\r\n";
  return out;
}

}  // namespace inst

// Adding and removing lines of list files.
#include "installer_core/list_edit.h"

#include <unordered_set>
#include <vector>

#include "suite_files.h"

namespace inst {

namespace {

// Lines are looked up in sets, so that long lists take time in proportion
// to their length.
using LineSet = std::unordered_set<std::string>;

}  // namespace

std::optional<std::string> AddListLines(const std::optional<std::string>& list, std::string_view fragment) {
  if (!list) return std::nullopt;
  std::vector<std::string> lines = SplitLines(*list);
  LineSet present(lines.begin(), lines.end());
  for (auto& line : SplitLines(fragment))
    if (present.insert(line).second) lines.push_back(std::move(line));
  return JoinLines(lines);
}

std::string RemoveListLines(const std::optional<std::string>& list, const std::optional<std::string>& fragment) {
  std::string out;
  if (!list || !fragment) return out;
  const std::vector<std::string> fragment_lines = SplitLines(*fragment);
  const LineSet drop(fragment_lines.begin(), fragment_lines.end());
  for (const auto& line : SplitLines(*list))
    if (!drop.contains(line)) out += line + "\r\n";
  return out;
}

}  // namespace inst

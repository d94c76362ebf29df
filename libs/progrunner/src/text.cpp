// Text and path helpers of the install steps.
#include <cerrno>
#include <cstdlib>
#include <string>

#include "progrunner/progrunner.h"
#include "qcore/text.h"

namespace prun {

// Trail bytes of double-byte characters are never blanks, digits or dots,
// so these byte tests never split a character.
void RemoveBlanks(std::string& text) { std::erase(text, ' '); }

void CollapseBlanks(std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text)
    if (c != ' ' || out.empty() || out.back() != ' ') out.push_back(c);
  text = std::move(out);
}

bool ParseVersionNumber(std::string& text, double& value) {
  std::erase_if(text, [](char c) { return !((c >= '0' && c <= '9') || c == '.'); });
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE) return false;
  value = v;
  return true;
}

std::string MediaPath(std::string_view media_folder, std::string_view relative) {
  std::string path(media_folder);
  if (!relative.starts_with('\\')) path += '\\';
  path += relative;
  return path;
}

std::string WithSeparator(std::string_view folder) {
  std::string s(folder);
  const size_t last = qor::rfind_single(s, '\\');
  if (last == std::string::npos || last + 1 != s.size()) s += '\\';
  return s;
}

std::string WithoutSeparator(std::string_view folder) {
  std::string s(folder);
  const size_t last = qor::rfind_single(s, '\\');
  if (last != std::string::npos && last + 1 == s.size()) s.pop_back();
  return s;
}

std::pair<std::string, std::string> SplitPath(std::string_view path) {
  size_t cut = std::string_view::npos;
  for (size_t i = 0; i < path.size(); ++i) {
    const auto c = static_cast<uint8_t>(path[i]);
    if (qor::is_lead(c) && i + 1 < path.size()) {
      ++i;
      continue;
    }
    if (c == '\\' || c == ':') cut = i;
  }
  if (cut == std::string_view::npos) return {std::string(), std::string(path)};
  return {std::string(path.substr(0, cut + 1)), std::string(path.substr(cut + 1))};
}

void ReplaceAllText(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  const std::string upper = qor::upper_sjis(text);
  const std::string key = qor::upper_sjis(from);
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (upper.compare(i, key.size(), key) == 0) {
      out += to;
      i += key.size();
      continue;
    }
    const size_t n = qor::is_lead(static_cast<uint8_t>(text[i])) && i + 1 < text.size() ? 2 : 1;
    out.append(text, i, n);
    i += n;
  }
  text = std::move(out);
}

}  // namespace prun

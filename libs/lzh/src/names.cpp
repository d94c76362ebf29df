// Member names against the destination folder.
#include <cstdint>

#include "lzh/lzh.h"
#include "qcore/paths.h"
#include "qcore/text.h"

namespace lzh {

// Fills relative only after the whole name has passed, so a refused name leaves it empty. Empty
// and single-dot parts are dropped: A\.\\B gives A/B.
bool SafeMemberPath(std::string_view name, fs::path& relative) {
  relative.clear();
  std::vector<std::string> parts;
  std::string part;
  bool any = false;
  auto finish = [&]() -> bool {
    if (part.empty() || part == ".") {
      part.clear();
      return true;
    }
    if (part == ".." || part.find(':') != std::string::npos) return false;
    std::string utf8;
    if (!qor::cp932_to_utf8(part, utf8)) return false;
    parts.push_back(utf8);
    part.clear();
    return true;
  };
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<uint8_t>(name[i]);
    if (c == 0) return false;
    // The trail byte may be 0x5C, the code of a backslash, so the pair is taken whole before
    // separators are looked for.
    if (qor::is_lead(c)) {
      if (i + 1 >= name.size()) return false;
      part += name[i];
      part += name[++i];
      any = true;
      continue;
    }
    if (c == '\\' || c == '/') {
      // A separator before anything else is a root: the name is absolute.
      if (!any) return false;
      if (!finish()) return false;
      continue;
    }
    part += static_cast<char>(c);
    any = true;
  }
  // No separator follows the last part, so it is closed here. A name that is only a dot leaves no
  // parts and is refused.
  if (!finish() || parts.empty()) return false;
  for (const auto& p : parts) relative /= fs::path(p);
  return true;
}

bool MemberNameOf(const fs::path& host_name, std::string& name) {
  name.clear();
  const std::string& bytes = host_name.native();
  std::string converted;
  bool ok;
  // Bytes that are not UTF-8 are taken as code page 932 and kept unchanged; converting them only
  // proves that they can be read.
  if (qor::is_utf8(bytes)) {
    ok = qor::utf8_to_cp932(bytes, converted);
  } else {
    std::string shown;
    ok = qor::cp932_to_utf8(bytes, shown);
    converted = bytes;
  }
  // A name is one part: a separator would split it into a folder.
  if (!ok || converted.empty() || qor::find_single(converted, '\\') != std::string::npos) return false;
  name = std::move(converted);
  return true;
}

}  // namespace lzh

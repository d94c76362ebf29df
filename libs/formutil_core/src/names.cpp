// The file-name rule and the old-format form test.
#include <filesystem>

#include "formutil_core/formutil.h"
#include "qcore/paths.h"

namespace formu {

// Expects the name without its extension, because '.' (0x2E) falls in a refused range.
bool IsValidFileName(std::string_view name) {
  if (name.empty()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    // The byte after a lead byte is skipped unchecked: "表" is 0x95 0x5C, and its second byte would
    // be refused on its own. 0xA1 to 0xDD are single-byte katakana.
    if ((c >= 0x81 && c <= 0xA0) || c > 0xDD) {
      if (i + 1 >= name.size()) return false;  // a lead byte without its trail
      ++i;
      continue;
    }
    if ((c >= 0x20 && c <= 0x2F) || (c >= 0x3A && c <= 0x3F) || (c >= 0x5B && c <= 0x5E) ||
        (c >= 0x7B && c <= 0x7E) || c < 0x20)
      return false;
  }
  return true;
}

// Swaps the last three characters and keeps the dot: "ABC.CFD" becomes "ABC.表" in the old-form
// folder.
std::string OldFormPath(const Folders& f, std::string_view cfd_name) {
  if (cfd_name.size() < 3) return {};
  return f.old + std::string(cfd_name.substr(0, cfd_name.size() - 3)) + "表";
}

bool OldFormExists(const Folders& f, std::string_view cfd_name) {
  const std::string p = OldFormPath(f, cfd_name);
  return !p.empty() && FileExists(p);
}

bool FileExists(const std::string& path) {
  const qor::HostPath h = qor::host_path(path);
  std::error_code ec;
  return h.ok() && std::filesystem::is_regular_file(h.path, ec);
}

}  // namespace formu

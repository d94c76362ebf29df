#include "workspace_template.h"

#include <system_error>

namespace qorhost {

namespace fs = std::filesystem;

bool find_template(const std::string& from, const fs::path& host_dir, fs::path& found, std::string& err) {
  std::error_code ec;
  if (!from.empty()) {
    if (!fs::is_directory(from, ec)) {
      err = "--from " + from + ": no such folder";
      return false;
    }
    found = from;
    return true;
  }
  const fs::path places[] = {host_dir / ".." / "share" / "workspace", fs::path(QOR_SOURCE_TEMPLATE)};
  for (const fs::path& p : places) {
    if (fs::is_directory(p, ec)) {
      found = fs::weakly_canonical(p, ec);
      if (ec) found = p;
      return true;
    }
  }
  err = "--init: no workspace template in " + places[0].lexically_normal().string() + " or " +
        places[1].string() + "; name one with --from TEMPLATE";
  return false;
}

}  // namespace qorhost

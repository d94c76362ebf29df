// Host paths kept in a workspace's state files: relative inside the
// workspace, and an older copy's absolute ones taken as this workspace's.
#include "qcore/kept_places.h"

#include <system_error>

namespace qor {

namespace fs = std::filesystem;

namespace {

// The part of `p` below `dir` (both lexically normal and absolute); empty
// when `p` does not lie below it.
fs::path below(const fs::path& p, const fs::path& dir_in) {
  fs::path dir = dir_in;
  if (!dir.has_filename() && dir != dir.root_path()) dir = dir.parent_path();  // "dir/"
  auto d = dir.begin(), e = p.begin();
  for (; d != dir.end(); ++d, ++e)
    if (e == p.end() || *d != *e) return {};
  fs::path rest;
  for (; e != p.end(); ++e)
    if (!e->empty()) rest /= *e;
  return rest;
}

fs::path normal_absolute(const fs::path& p) {
  std::error_code ec;
  fs::path a = fs::absolute(p, ec);
  return (ec ? p : a).lexically_normal();
}

bool is_workspace(const fs::path& dir) {
  std::error_code ec;
  return fs::is_directory(dir / "drives", ec) && fs::is_directory(dir / "settings", ec);
}

// "drives/<letter>" at the start of `rest`.
bool starts_with_drive(const fs::path& rest) {
  auto it = rest.begin();
  if (it == rest.end() || *it != "drives") return false;
  if (++it == rest.end()) return false;
  const std::string letter = it->string();
  return letter.size() == 1 && ((letter[0] >= 'A' && letter[0] <= 'Z') || (letter[0] >= 'a' && letter[0] <= 'z'));
}

}  // namespace

fs::path place_to_keep(const fs::path& root, const fs::path& host) {
  const fs::path p = normal_absolute(host);
  const fs::path rest = below(p, normal_absolute(root));
  return rest.empty() ? p : rest;
}

Kept kept_place(const fs::path& root, const fs::path& kept) {
  const fs::path r = normal_absolute(root);
  if (kept.is_relative()) return {(r / kept).lexically_normal(), KeptPlace::Own};
  const fs::path p = kept.lexically_normal();
  if (const fs::path rest = below(p, r); !rest.empty() || p == r) return {p, KeptPlace::Own};
  // The nearest folder above it that is (or, gone, was) a workspace.
  for (fs::path dir = p.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
    const fs::path rest = below(p, dir);
    std::error_code ec;
    const bool gone = !fs::exists(dir, ec);
    if (is_workspace(dir) || (gone && starts_with_drive(rest))) return {(r / rest).lexically_normal(), KeptPlace::Moved};
  }
  return {p, KeptPlace::Outside};
}

}  // namespace qor

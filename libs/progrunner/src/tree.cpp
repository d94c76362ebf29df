// Copying a file or a folder tree. Each file goes through the base
// system's copy, so a reader never sees half a file.
#include <string>

#include "progrunner/progrunner.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "tree_internal.h"
#include "y4nubexd/y4nubexd.h"

namespace prun {

namespace {

std::string strip_mask(std::string_view to) {
  std::string s(to);
  if (s.size() >= 3 && s.compare(s.size() - 3, 3, "*.*") == 0) s.resize(s.size() - 3);
  return s;
}

}  // namespace

// Paths are held as texts of at most 255 bytes; a longer one is no copy.
bool CopyOneFile(const std::string& from, const std::string& to) {
  if (from.size() > 255 || to.size() > 255) return false;
  const qor::PStr source(from), target(to);
  int32_t result = -1;
  FILECOPY(source.raw(), target.raw(), &result);
  return result == 0;
}

int CopyTree(std::string_view from, std::string_view to) {
  const qor::HostPath source = qor::host_path(from);
  if (!source.ok()) return 1;
  std::error_code ec;
  const auto status = qor::fs::status(source.path, ec);
  if (qor::fs::is_regular_file(status)) {
    std::string target(to);
    if (target.ends_with("*.*")) target = strip_mask(target) + SplitPath(from).second;
    return CopyOneFile(std::string(from), target) ? 1 : 0;
  }
  if (!qor::fs::is_directory(status)) return 1;
  qor::fs::directory_iterator it(source.path, ec);
  if (ec) return 1;
  const std::string from_dir = WithSeparator(from);
  const std::string to_dir = strip_mask(to);
  int result = 1;
  for (const auto& entry : it) {
    const std::string name = qor::suite_name(entry.path().filename());
    if (entry.is_directory(ec)) {
      const std::string sub = to_dir + name + "\\";
      const qor::HostPath made = qor::host_path(sub);
      std::error_code mk;
      if (!made.ok() || (!qor::fs::is_directory(made.path, mk) && !qor::fs::create_directory(made.path, mk))) {
        result = 0;
        continue;
      }
      if (CopyTree(from_dir + name + "\\", sub) == 0) result = 0;
    } else if (!CopyOneFile(from_dir + name, to_dir + name)) {
      result = 0;
    }
  }
  return result;
}

int DeleteTree(std::string_view folder) {
  const qor::HostPath dir = qor::host_path(folder);
  std::error_code ec;
  if (!dir.ok() || !qor::fs::is_directory(qor::fs::symlink_status(dir.path, ec))) return 1;
  qor::fs::directory_iterator it(dir.path, ec);
  if (ec) return 1;
  const std::string base = WithSeparator(folder);
  int result = 1;
  for (const auto& entry : it) {
    const std::string name = qor::suite_name(entry.path().filename());
    std::error_code e;
    if (entry.is_directory(e) && !entry.is_symlink(e)) {
      if (DeleteTree(base + name) == 0) result = 0;
    } else if (!qor::fs::remove(entry.path(), e)) {
      result = 0;
    }
  }
  // A folder that keeps a file stays; that is not in the result.
  qor::fs::remove(dir.path, ec);
  return result;
}

int EmptyFolder(std::string_view folder) {
  int result = DeleteFilesByMask(folder, "*.*") == 1 ? 0 : 1;
  const qor::HostPath dir = qor::host_path(folder);
  std::error_code ec;
  if (!dir.ok() || !qor::fs::is_directory(dir.path, ec)) return result;
  std::vector<std::string> subfolders;
  for (const auto& entry : qor::fs::directory_iterator(dir.path, ec)) {
    std::error_code e;
    if (entry.is_directory(e) && !entry.is_symlink(e)) subfolders.push_back(qor::suite_name(entry.path().filename()));
  }
  const std::string base = WithSeparator(folder);
  for (const auto& name : subfolders)
    if (DeleteTree(base + name) != 1) result = 1;
  return result;
}

bool ListTreeFiles(std::string_view folder, std::vector<std::string>& lines) {
  const qor::HostPath dir = qor::host_path(folder);
  std::error_code ec;
  if (!dir.ok() || !qor::fs::is_directory(dir.path, ec)) return false;
  qor::fs::directory_iterator it(dir.path, ec);
  if (ec) return false;
  const std::string base = WithSeparator(folder);
  for (const auto& entry : it) {
    const std::string path = base + qor::suite_name(entry.path().filename());
    std::error_code e;
    if (entry.is_directory(e) && !entry.is_symlink(e)) ListTreeFiles(path, lines);
    else lines.push_back(path);
  }
  return true;
}

}  // namespace prun

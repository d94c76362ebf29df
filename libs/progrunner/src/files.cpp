// The install steps' file operations by mask.
#include <fnmatch.h>

#include <string>
#include <vector>

#include "progrunner/progrunner.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "tree_internal.h"
#include "y4nubexd/y4nubexd.h"

namespace prun {

namespace {

bool matches(const std::string& mask, const std::string& name) {
  // "*.*" takes names without an extension too, as the original's search did.
  const std::string m = mask == "*.*" ? std::string("*") : qor::upper_sjis(mask);
  return ::fnmatch(m.c_str(), qor::upper_sjis(name).c_str(), FNM_NOESCAPE | FNM_PERIOD) == 0;
}

// A file of a folder given with or without its closing "\" (a bare drive
// "A:" or an empty folder names it as it stands).
std::string InFolder(std::string_view folder, std::string_view name) {
  if (folder.empty() || folder.back() == ':') return std::string(folder) + std::string(name);
  return WithSeparator(folder) + std::string(name);
}

}  // namespace

std::vector<std::string> PlainFiles(std::string_view folder, std::string_view mask, bool* searched) {
  std::vector<std::string> names;
  if (searched != nullptr) *searched = false;
  const qor::HostPath dir = qor::host_path(folder.empty() ? std::string_view(".\\") : folder);
  std::error_code ec;
  if (!dir.ok() || !qor::fs::is_directory(dir.path, ec)) return names;
  qor::fs::directory_iterator it(dir.path, ec);
  if (ec) return names;
  if (searched != nullptr) *searched = true;
  const std::string m(mask);
  for (const auto& entry : it) {
    const std::string name = qor::suite_name(entry.path().filename());
    if (name.empty() || name[0] == '.' || !entry.is_regular_file(ec)) continue;
    if (matches(m, name)) names.push_back(name);
  }
  return names;
}

int FileExistsByMask(std::string_view mask_path) {
  const auto [folder, mask] = SplitPath(mask_path);
  bool searched = false;
  const auto names = PlainFiles(folder, mask, &searched);
  if (!searched) return 3;
  return names.empty() ? 2 : 0;
}

int CopyFilesByMask(std::string_view source, std::string_view target, std::string_view mask) {
  for (const auto& name : PlainFiles(source, mask, nullptr))
    CopyOneFile(InFolder(source, name), InFolder(target, name));
  return 0;
}

int CopyFilesNamedIn(std::string_view source, std::string_view target, std::string_view list_folder,
                     std::string_view mask) {
  for (const auto& name : PlainFiles(list_folder, mask, nullptr))
    CopyOneFile(InFolder(source, name), InFolder(target, name));
  return 0;
}

std::vector<std::string> FilesByMask(std::string_view folder, std::string_view mask) {
  return PlainFiles(folder, mask, nullptr);
}

int DeleteFilesByMask(std::string_view folder, std::string_view mask) {
  int result = 1;
  for (const auto& name : PlainFiles(folder, mask, nullptr)) {
    const qor::HostPath file = qor::host_path(InFolder(folder, name));
    std::error_code ec;
    if (!file.ok() || !qor::fs::remove(file.path, ec)) result = 0;
  }
  return result;
}

}  // namespace prun

// The installer's file helpers over the workspace layer.
#include "suite_files.h"

#include <fstream>
#include <iterator>

#include "progrunner/progrunner.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/text.h"

namespace inst {

namespace fs = std::filesystem;

std::optional<std::string> ReadSuiteFile(std::string_view path) {
  const qor::HostPath host = qor::host_path(path);
  if (!host.ok()) return std::nullopt;
  std::error_code ec;
  if (!fs::is_regular_file(host.path, ec)) return std::nullopt;
  std::ifstream in(host.path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), {});
  if (in.bad()) return std::nullopt;
  return text;
}

bool WriteSuiteFile(std::string_view path, std::string_view bytes) {
  const qor::HostPath host = qor::host_path(path);
  if (!host.ok()) return false;
  return qor::replace_whole(host.path, bytes, ".inst");
}

bool SuiteFileExists(std::string_view path) {
  const qor::HostPath host = qor::host_path(path);
  std::error_code ec;
  return host.ok() && fs::is_regular_file(host.path, ec);
}

bool SuiteFolderExists(std::string_view path) {
  const qor::HostPath host = qor::host_path(path);
  std::error_code ec;
  return host.ok() && fs::is_directory(host.path, ec);
}

bool SuiteExists(std::string_view path) {
  const qor::HostPath host = qor::host_path(path);
  std::error_code ec;
  return host.ok() && fs::exists(fs::symlink_status(host.path, ec));
}

bool MakeSuiteFolder(std::string_view path) {
  const qor::HostPath host = qor::host_path(prun::WithSeparator(path));
  if (!host.ok()) return false;
  std::error_code ec;
  fs::create_directories(host.path, ec);
  return fs::is_directory(host.path, ec);
}

bool RemoveSuiteFile(std::string_view path) {
  const qor::HostPath host = qor::host_path(path);
  std::error_code ec;
  return host.ok() && fs::remove(host.path, ec);
}

void ClearReadOnly(std::string_view path) {
  const qor::HostPath host = qor::host_path(path);
  std::error_code ec;
  if (host.ok()) fs::permissions(host.path, fs::perms::owner_write, fs::perm_options::add, ec);
}

std::vector<std::string> SplitLines(std::string_view text) { return qor::split_lines(text); }

void AppendLine(std::string& text, std::string_view line) {
  text += line;
  text += "\r\n";
}

void AppendLines(std::string& text, const std::vector<std::string>& lines) {
  for (const std::string& l : lines) AppendLine(text, l);
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  AppendLines(text, lines);
  return text;
}

}  // namespace inst

// The settings files on disk: read whole, replaced whole.
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "sxfini/sxfini.h"

namespace sxfini {
namespace {

namespace fs = std::filesystem;

// An empty file gives an empty string, which callers must tell apart from nullopt, the answer for
// a path that is no regular file or can't be opened.
std::optional<std::string> load(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::optional<std::string> load_suite(std::string_view path) {
  const qor::HostPath host = qor::host_path(path);
  if (!host.ok()) return std::nullopt;
  return load(host.path);
}

// commit comes last and is reached only after write_all has succeeded, so a partly written
// replacement is never committed.
bool replace(const fs::path& file, std::string_view bytes) {
  qor::FileReplacement r;
  if (!r.begin(file, ".new")) return false;
  if (!qor::write_all(r.fd(), bytes.data(), bytes.size())) return false;
  return r.commit();
}

// The rewrite runs on the text as it is on disk now, not as it was when the settings were read, so
// other lines changed in between are kept. A file must already exist, since there is nothing to
// rewrite otherwise.
template <class Rewrite>
WriteResult write_file(std::string_view path, Rewrite rewrite) {
  if (path.empty()) return WriteResult::NoName;
  const qor::HostPath host = qor::host_path(path);
  if (!host.ok()) return WriteResult::Missing;
  const auto text = load(host.path);
  if (!text) return WriteResult::Missing;
  return replace(host.path, rewrite(*text)) ? WriteResult::Written : WriteResult::Failed;
}

}  // namespace

// The error_code overload makes a failed lookup answer false instead of throwing.
bool folder_exists(std::string_view suite_path) {
  if (suite_path.empty()) return false;
  const qor::HostPath host = qor::host_path(suite_path);
  std::error_code ec;
  return host.ok() && fs::is_directory(host.path, ec);
}

// The defaults serve as the start values of the parse, so they remain for each key that is absent
// or unreadable, and for the whole result when the file can't be loaded.
ImportSettings read_import_file(std::string_view path) {
  ImportSettings s = import_defaults();
  if (const auto text = load_suite(path)) s = parse_import(*text, s, folder_exists);
  return s;
}

ExportSettings read_export_file(std::string_view path) {
  if (const auto text = load_suite(path)) return parse_export(*text);
  return {};
}

// `keys` is a mask of ImportKey bits; lines of keys left out of it keep their text.
WriteResult write_import_file(std::string_view path, const ImportSettings& s, uint32_t keys) {
  return write_file(path, [&](const std::string& text) { return rewrite_import(text, s, keys); });
}

WriteResult write_export_file(std::string_view path, const ExportSettings& s) {
  return write_file(path, [&](const std::string& text) { return rewrite_export(text, s); });
}

}  // namespace sxfini

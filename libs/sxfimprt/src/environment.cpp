/*
 * Finds the program's settings and takes suite paths apart. Settings come from CADACCSS.INI in the
 * program folder or, if that file is absent, from the registry. The path helpers step over
 * double-byte characters, whose second byte can have the value of a backslash, so all separator
 * searches go through last_char.
 */
#include <sxfimprt/environment.h>

#include <qcore/paths.h>
#include <qcore/settings.h>
#include <qcore/text.h>

namespace sxfimprt {

namespace {

// A lead byte at the very end has no partner and counts as a single byte.
bool lead_at(std::string_view s, size_t i) {
  return qor::is_lead(static_cast<uint8_t>(s[i])) && i + 1 < s.size();
}

// The position of the last single-byte `c`, or npos.
size_t last_char(std::string_view s, char c) {
  size_t found = std::string_view::npos;
  for (size_t i = 0; i < s.size(); ++i) {
    if (lead_at(s, i)) {
      ++i;
      continue;
    }
    if (s[i] == c) found = i;
  }
  return found;
}

}  // namespace

// No value means the file is absent. A key missing from an existing file gives empty text, which
// keeps callers from going on to the registry.
std::optional<std::string> read_access_setting(const fs::path& program_folder, std::string_view key) {
  fs::path ini;
  if (!qor::find_entry(program_folder, "CADACCSS.INI", ini)) return std::nullopt;
  std::error_code ec;
  if (!fs::is_regular_file(ini, ec)) return std::nullopt;
  return qor::ini::get_or(ini, "CADACCESS", key, "");
}

std::optional<std::string> read_maker_registry(std::string_view subkey, std::string_view name) {
  const std::string key = std::string(qor::reg::kQorKey) + "\\" + std::string(subkey);
  for (qor::reg::Hive hive : {qor::reg::Hive::CurrentUser, qor::reg::Hive::LocalMachine}) {
    // The first hive that has the key decides, even when the named value is missing from it; the
    // user's hive comes before the machine's.
    if (qor::reg::key_exists(hive, key)) return qor::reg::get_string(hive, key, name).value_or("");
  }
  return std::nullopt;
}

std::optional<std::string> read_font_setting(const fs::path& program_folder, std::string_view key) {
  if (auto v = read_access_setting(program_folder, key)) return v;
  return read_maker_registry("QorFONT", key);
}

std::string mode_template_folder(const fs::path& program_folder) {
  auto v = read_access_setting(program_folder, "Tessara");
  if (!v) v = read_maker_registry("QorSYS", "Tessara");
  return v ? add_folder_separator(*v) : std::string();
}

std::optional<std::string> symbol_sheet_base(const fs::path& program_folder) {
  auto v = read_font_setting(program_folder, "Qor_SYMBOL_D");
  if (!v) return std::nullopt;
  return *v + "Symbseat";
}

// The result has no trailing separator: B:\DATA\A.LOG gives B:\DATA, and B:\A.LOG gives "B:".
std::string folder_part(std::string_view path) {
  const size_t slash = last_char(path, '\\');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

std::string extension_part(std::string_view path) {
  const size_t slash = last_char(path, '\\');
  const size_t dot = last_char(path, '.');
  // A dot before the last backslash belongs to a folder, so B:\V1.2\PLAN has no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return std::string(path.substr(dot + 1));
}

// Returns 1 for SFC, 2 for P21 in either letter case, and 0 for other extensions or none.
int file_kind(std::string_view path) {
  std::string ext = extension_part(path);
  for (char& c : ext)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return ext == "SFC" ? 1 : ext == "P21" ? 2 : 0;
}

// Text made of blanks alone gives an empty string.
std::string trim_blanks(std::string_view text) {
  size_t begin = 0;
  while (begin < text.size() && text[begin] == ' ') ++begin;
  size_t end = text.size();
  // Trailing blanks are single bytes only when no lead byte owns them.
  size_t last_kept = begin;
  for (size_t i = begin; i < text.size(); ++i) {
    if (lead_at(text, i)) {
      ++i;
      last_kept = i + 1;
      continue;
    }
    if (text[i] != ' ') last_kept = i + 1;
  }
  end = last_kept;
  return begin >= end ? std::string() : std::string(text.substr(begin, end - begin));
}

// Empty text stays empty, so a missing folder does not turn into a root path.
std::string add_folder_separator(std::string path) {
  if (!path.empty() && last_char(path, '\\') != path.size() - 1) path += '\\';
  return path;
}

// Translates a host folder into drive-letter form, ending in a separator, or returns empty text
// when no drive contains it. Drives are tried from A to Z and the first that fits wins.
std::string suite_folder_of(const fs::path& host_folder) {
  std::error_code ec;
  // Both sides are made canonical, since the comparison below is purely textual and would miss
  // symbolic links.
  const fs::path folder = fs::weakly_canonical(host_folder, ec);
  if (ec) return {};
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const fs::path root = qor::Workspace::drive_root(letter);
    if (root.empty()) continue;
    const fs::path canon = fs::weakly_canonical(root, ec);
    if (ec) continue;
    const fs::path rel = folder.lexically_relative(canon);
    // A leading ".." means the folder lies outside this drive.
    if (rel.empty() || *rel.begin() == "..") continue;
    std::string out = std::string(1, letter) + ":\\";
    for (const fs::path& part : rel) {
      // The drive's root itself is "." and adds nothing, leaving the letter, colon and separator.
      if (part == ".") continue;
      out += qor::suite_name(part) + "\\";
    }
    return out;
  }
  return {};
}

}  // namespace sxfimprt

// LHA: the archiver the installer runs. Two commands, both on the current
// folder:
//   LHA x -rxcmn <archive>      unpack with the stored folders
//   LHA a -rxcmn <archive> *    pack every file and folder below it
// The archive is a suite path (a host path when no workspace maps it).
// Exit code 0 on success, 1 for a bad command line, 2 for an archive that
// does not read or holds an unsafe name, or a file to pack whose name the
// archive cannot hold (no code page 932 form, or two files of one name),
// 3 for a failed write.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "lzh/lzh.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/terminal.h"
#include "qcore/text.h"
#include "qcore/usage.h"

namespace {

namespace fs = std::filesystem;

fs::path ArchivePath(const std::string& arg) {
  const qor::HostPath hp = qor::host_path(arg);
  if (hp.ok()) return hp.path;
  return fs::path(arg);
}

int Code(lzh::Result r) {
  switch (r) {
    case lzh::Result::Ok: return 0;
    case lzh::Result::WriteFailed: return 3;
    default: return 2;
  }
}

// The code page 932 member name of a path below the current folder; false
// when a part of it has no code page 932 form (lzh::MemberNameOf).
bool MemberName(const fs::path& rel, std::string& name) {
  name.clear();
  for (const auto& part : rel) {
    std::string one;
    if (!lzh::MemberNameOf(part, one)) return false;
    if (!name.empty()) name += '\\';
    name += one;
  }
  return true;
}

// A host path as the terminal shows it: a UTF-8 name as it stands (or in
// code page 932 for a terminal of that encoding), other bytes as code page
// 932 text, said to be so.
std::string Shown(const fs::path& rel) {
  const std::string& s = rel.native();
  if (qor::is_utf8(s)) return qor::terminal_is_cp932() ? qor::utf8_to_cp932(s) : s;
  std::string utf8;
  const bool cp932 = qor::cp932_to_utf8(s, utf8);
  return (qor::terminal_is_cp932() ? s : utf8) +
         (cp932 ? " (a name in code page 932 bytes)" : " (bytes neither UTF-8 nor code page 932)");
}

// "-rxcmn" or "/rxcmn"; a host path such as "/tmp/A.LZH" is the archive.
bool IsSwitch(const std::string& arg) {
  if (arg.empty()) return false;
  if (arg[0] == '-') return true;
  return arg[0] == '/' && arg.find('/', 1) == std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: LHA x -rxcmn ARCHIVE | LHA a -rxcmn ARCHIVE *\n"
      "LHA: the archiver the installer runs.\n"
      "  x   unpacks the archive into the current folder with its stored folders\n"
      "  a   packs every file and folder below the current folder into the archive\n"
      "The archive is a suite path of the workspace (QOR_WORKSPACE) or a host path.\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 2) {
    qor::usage_error("LHA", "a command and an archive are wanted");
    return 1;
  }
  const std::string command = args[0];
  size_t at = 1;
  while (at < args.size() && IsSwitch(args[at])) ++at;
  if (at >= args.size()) {
    qor::usage_error("LHA", "the archive is missing");
    return 1;
  }
  const fs::path archive = ArchivePath(args[at]);
  const fs::path here = fs::current_path();
  if (command == "x" || command == "X" || command == "e" || command == "E") return Code(lzh::ExtractArchive(archive, here));
  if (command != "a" && command != "A") return 1;
  std::error_code ec;
  const fs::path archive_abs = fs::absolute(archive, ec);
  // What a killed run left beside the archive goes; a run under way keeps
  // its temporary, which is never packed.
  qor::remove_stale_replacement(archive_abs, ".lzh");
  const fs::path real_archive = qor::link_target(archive_abs);
  const std::string temporaries = real_archive.filename().string() + ".lzh.";
  std::vector<lzh::Entry> entries;
  for (auto it = fs::recursive_directory_iterator(here, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const auto& e = *it;
    if (e.is_symlink()) continue;  // links are never packed or followed
    std::error_code same;
    if (fs::equivalent(e.path(), archive_abs, same)) continue;
    if (e.path().parent_path() == real_archive.parent_path() && e.path().filename().string().rfind(temporaries, 0) == 0)
      continue;
    if (!e.is_directory() && !e.is_regular_file()) continue;
    const fs::path rel = fs::relative(e.path(), here);
    std::string name;
    if (!MemberName(rel, name)) {
      std::fprintf(stderr, "LHA: %s: the name has no code page 932 form; nothing was packed\n", Shown(rel).c_str());
      return 2;
    }
    entries.push_back({name, e.path()});
  }
  if (ec) return 3;
  std::sort(entries.begin(), entries.end(), [](const lzh::Entry& a, const lzh::Entry& b) { return a.name < b.name; });
  // Two host names of one member name (a UTF-8 name and its code page 932
  // bytes, or two characters of one code page 932 form) would unpack as
  // one file.
  for (size_t i = 1; i < entries.size(); ++i) {
    if (entries[i].name != entries[i - 1].name) continue;
    std::fprintf(stderr, "LHA: %s and %s are one name in the archive; nothing was packed\n",
                 Shown(fs::relative(entries[i - 1].source, here)).c_str(),
                 Shown(fs::relative(entries[i].source, here)).c_str());
    return 2;
  }
  return Code(lzh::WriteArchive(archive_abs, entries, lzh::Method::Lh5));
}

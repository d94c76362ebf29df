// The entries of the archiver library: command texts run on libs/lzh.
#include "unlha32/unlha32.h"

#include <fnmatch.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "command.h"
#include "lzh/lzh.h"
#include "qcore/owner.h"
#include "qcore/paths.h"
#include "qcore/same_file.h"
#include "qcore/text.h"

namespace unlha {

namespace {

namespace fs = std::filesystem;

int32_t CodeOf(lzh::Result r) {
  switch (r) {
    case lzh::Result::Ok: return 0;
    case lzh::Result::NotOpened: return kUnlhaNotArchive;
    case lzh::Result::Damaged: return kUnlhaDamaged;
    case lzh::Result::UnsafeName: return kUnlhaUnsafeName;
    case lzh::Result::WriteFailed: return kUnlhaWriteFailed;
  }
  return kUnlhaWriteFailed;
}

// A mask in the form Matches takes: "*.*" takes every name, as the Windows
// search does; case is left out of the comparison.
std::string MatchForm(const std::string& mask) { return mask == "*.*" ? std::string("*") : qor::upper_sjis(mask); }

// A file name against a mask in MatchForm, without regard to ASCII case.
bool Matches(const std::string& form, const std::string& name) {
  return ::fnmatch(form.c_str(), qor::upper_sjis(name).c_str(), FNM_NOESCAPE) == 0;
}

// The regular files directly in the folder of `spec` ("B:\SRC\*.*")
// that match its mask, sorted by name: 0, kUnlhaNoSource when the folder
// cannot be read, kUnlhaUnsafeName for a file whose name has no code page
// 932 form (it would be stored changed).
int32_t SourceFiles(const std::string& spec, std::vector<lzh::Entry>& entries) {
  const size_t cut = qor::name_start(spec);
  const std::string folder = cut == 0 ? std::string(".\\") : spec.substr(0, cut);
  const std::string mask = spec.substr(cut);
  if (mask.empty()) return kUnlhaNoSource;
  const qor::HostPath dir = qor::host_path(folder);
  std::error_code ec;
  if (!dir.ok() || !fs::is_directory(dir.path, ec)) return kUnlhaNoSource;
  fs::directory_iterator it(dir.path, ec);
  if (ec) return kUnlhaNoSource;
  const std::string form = MatchForm(mask);
  std::vector<lzh::Entry> found;
  for (const fs::directory_entry& e : it) {
    if (!e.is_regular_file(ec) || e.is_symlink(ec)) continue;
    std::string name;
    if (!lzh::MemberNameOf(e.path().filename(), name)) return kUnlhaUnsafeName;
    if (!Matches(form, name)) continue;
    found.push_back({name, e.path()});
  }
  std::sort(found.begin(), found.end(), [](const lzh::Entry& a, const lzh::Entry& b) { return a.name < b.name; });
  entries.insert(entries.end(), found.begin(), found.end());
  return 0;
}

int32_t Pack(const Command& c) {
  const qor::HostPath archive = qor::host_path(c.paths[0]);
  if (!archive.ok()) return kUnlhaWriteFailed;
  std::error_code ec;
  if (fs::exists(fs::symlink_status(archive.path, ec))) return kUnlhaArchiveExists;
  std::vector<lzh::Entry> entries;
  for (size_t i = 1; i < c.paths.size(); ++i)
    if (const int32_t rc = SourceFiles(c.paths[i], entries); rc != 0) return rc;
  // Two files of one member name (a UTF-8 name and its code page 932
  // bytes) would unpack as one.
  std::map<std::string, fs::path> sources;
  for (const lzh::Entry& e : entries) {
    const auto [at, fresh] = sources.emplace(e.name, e.source);
    if (!fresh && !qor::same_host_file(at->second, e.source)) return kUnlhaUnsafeName;
  }
  return CodeOf(lzh::WriteArchive(archive.path, entries, lzh::Method::Lh5));
}

// Unpacks into a fresh hidden folder inside `target`, then moves every file
// found there into `target` by its name alone.
int32_t UnpackFlat(const fs::path& archive, const fs::path& target) {
  static std::atomic<unsigned> count{0};
  std::error_code ec;
  fs::create_directories(target, ec);
  const fs::path stage = target / (".unlha." + std::to_string(::getpid()) + "." + std::to_string(count++));
  qor::own_path(stage);  // a run that is killed leaves it to a later one
  if (!fs::create_directory(stage, ec)) return kUnlhaWriteFailed;
  int32_t rc = CodeOf(lzh::ExtractArchive(archive, stage));
  std::vector<fs::path> files;
  if (rc == 0) {
    fs::recursive_directory_iterator it(stage, ec), end;
    for (; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec) && !it->is_symlink(ec)) files.push_back(it->path());
    if (ec) rc = kUnlhaWriteFailed;
  }
  // A file that would be moved over the archive itself refuses them all.
  for (const fs::path& f : files)
    if (rc == 0 && qor::same_host_file(target / f.filename(), archive)) rc = kUnlhaUnsafeName;
  for (const fs::path& f : files) {
    if (rc != 0) break;
    fs::rename(f, target / f.filename(), ec);
    if (ec) rc = kUnlhaWriteFailed;
  }
  fs::remove_all(stage, ec);
  return rc;
}

int32_t Unpack(const Command& c) {
  const qor::HostPath archive = qor::host_path(c.paths[0]);
  std::error_code ec;
  if (!archive.ok() || !fs::is_regular_file(archive.path, ec)) return kUnlhaNotArchive;
  const qor::HostPath target = qor::host_path(c.paths[1]);
  if (!target.ok()) return kUnlhaWriteFailed;
  if (c.stored_folders) return CodeOf(lzh::ExtractArchive(archive.path, target.path));
  // Without the stored folders; an archive that holds none unpacks as it is.
  std::vector<lzh::Member> members;
  const lzh::Result listed = lzh::ListArchive(archive.path, members);
  if (listed != lzh::Result::Ok) return CodeOf(listed);
  const bool folders = std::any_of(members.begin(), members.end(), [](const lzh::Member& m) {
    return m.folder || qor::find_single(m.name, '\\') != std::string::npos ||
           qor::find_single(m.name, '/') != std::string::npos;
  });
  if (!folders) return CodeOf(lzh::ExtractArchive(archive.path, target.path));
  return UnpackFlat(archive.path, target.path);
}

}  // namespace

}  // namespace unlha

extern "C" {

int32_t Unlha(uintptr_t, const char* command, char* output, uint32_t size) {
  if (output != nullptr && size > 0) output[0] = 0;
  try {
    unlha::Command c;
    if (command == nullptr || !unlha::ParseCommand(command, c)) return kUnlhaBadCommand;
    return c.letter == 'a' ? unlha::Pack(c) : unlha::Unpack(c);
  } catch (...) {
    return kUnlhaWriteFailed;
  }
}

int32_t UnlhaGetFileCount(const char* archive) {
  try {
    if (archive == nullptr) return -1;
    const qor::HostPath p = qor::host_path(archive);
    std::vector<lzh::Member> members;
    if (!p.ok() || lzh::ListArchive(p.path, members) != lzh::Result::Ok) return -1;
    return static_cast<int32_t>(
        std::count_if(members.begin(), members.end(), [](const lzh::Member& m) { return !m.folder; }));
  } catch (...) {
    return -1;
  }
}

}  // extern "C"

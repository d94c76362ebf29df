/*
 * Turns CP932 drive paths into host paths inside a workspace folder, and keeps the process-wide
 * state this needs: the root, the drive mappings, the current drive and a current folder per
 * drive. A path is parsed into a drive and a stack of normalised components, the drive gives a
 * host folder, and the components are then matched below it one by one. One mutex guards the
 * state: helpers that take a State& expect it held, so they are called after locking. If no
 * workspace was opened explicitly, the first call that needs one tries QOR_WORKSPACE, once.
 */
#include "qcore/paths.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <system_error>

#include "qcore/kept_places.h"
#include "qcore/settings.h"
#include "qcore/text.h"

namespace qor {

namespace {

struct State {
  std::mutex mu;
  bool tried_env = false;
  // Empty means that no workspace is open.
  fs::path root;
  std::array<fs::path, 26> mapped;  // drives mapped outside the workspace
  char cur_drive = 'C';
  // An empty entry stands for the drive's root. A stored one ends in "\", so a relative path can
  // be appended to it directly.
  std::array<std::string, 26> cur_folder;  // "\" or "\DIR\", CP932
  std::atomic<uint64_t> generation{0};     // counts opens and closes
};

State& state() {
  static State s;
  return s;
}

// Gives 0 to 25 for a letter in either case and -1 for anything else, which callers test before
// indexing the per-drive arrays.
int drive_index(char letter) {
  if (letter >= 'a' && letter <= 'z') return letter - 'a';
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  return -1;
}

fs::path drives_file(const fs::path& root) { return root / "settings" / "drives.ini"; }

// The variable that maps a drive for a run alone (Workspace::map_drive_for_run).
std::string run_mapping_variable(int d) { return std::string("QOR_DRIVE_") + static_cast<char>('A' + d); }

// Nothing in State changes until the drives folder is found, so a failed open leaves an already
// open workspace in use. On success the root is exported as QOR_WORKSPACE, which child processes
// inherit. The current drive and folders are carried over, unlike in close().
bool open_locked(State& s, const fs::path& root_in, bool create) {
  std::error_code ec;
  fs::path root = fs::absolute(root_in, ec);
  if (ec) return false;
  if (create) {
    for (const char* d : {"drives/A", "drives/B", "drives/C/TEMP", "settings", "run"})
      fs::create_directories(root / d, ec);
  }
  if (!fs::is_directory(root / "drives", ec)) return false;
  s.root = root.lexically_normal();
  s.generation.fetch_add(1, std::memory_order_release);
  // The loop below sets only drives that have an entry, so mappings of the previous workspace must
  // be cleared first.
  for (auto& m : s.mapped) m.clear();
  for (int i = 0; i < 26; ++i) {
    char key[2] = {static_cast<char>('A' + i), 0};
    auto v = ini::get(drives_file(s.root), "DRIVES", key);
    if (v && !v->empty()) s.mapped[i] = kept_place(s.root, fs::path(*v)).path;
    const char* run = std::getenv(run_mapping_variable(i).c_str());
    // Read after drives.ini so that it wins: for i = 3, a folder in QOR_DRIVE_D replaces the one
    // the file gives for D.
    if (run && *run) s.mapped[i] = fs::path(run);
  }
  ::setenv("QOR_WORKSPACE", s.root.c_str(), 1);
  return true;
}

bool ensure_open(State& s) {
  if (!s.root.empty()) return true;
  if (s.tried_env) return false;
  // Set before the attempt, so a failed one is not repeated on every call; after that only open()
  // can supply a workspace.
  s.tried_env = true;
  const char* env = std::getenv("QOR_WORKSPACE");
  if (!env || !*env) return false;
  return open_locked(s, env, false);
}

// Splits a CP932 path into its components at single-byte "\" and "/".
std::vector<std::string_view> split(std::string_view s) {
  // The parts are views into the argument, which must outlive them.
  std::vector<std::string_view> parts;
  size_t start = 0, i = 0;
  while (i < s.size()) {
    auto c = static_cast<uint8_t>(s[i]);
    // A lead byte takes its trail byte with it, because a CP932 trail byte can be 0x5C, the value
    // of "\": the bytes 83 5C are one character and must not be cut.
    if (is_lead(c) && i + 1 < s.size()) {
      i += 2;
      continue;
    }
    if (c == '\\' || c == '/') {
      // Empty pieces are dropped, so "\A\\B\" gives just A and B.
      if (i > start) parts.push_back(s.substr(start, i - start));
      start = i + 1;
    }
    ++i;
  }
  if (i > start) parts.push_back(s.substr(start, i - start));
  return parts;
}

bool is_separator_at(std::string_view s, size_t i) {
  return i < s.size() && (s[i] == '\\' || s[i] == '/') &&
         byte_kind(s, i) == ByteKind::Single;
}

// Tests the shape only: "1:" passes here and is refused by parse as BadDrive.
bool has_drive(std::string_view s) {
  return s.size() >= 2 && s[1] == ':' && !is_lead(static_cast<uint8_t>(s[0]));
}

// Resolves components under `base`, matching existing entries
// case-insensitively. `stack` holds the normalised components. A component
// whose bytes do not convert is refused: converted with replacement
// characters, different names would all land on one host name.
HostPath resolve_under(const fs::path& base, const std::vector<std::string>& stack) {
  fs::path p = base;
  bool exists = true;
  std::string utf8;
  for (const auto& comp : stack) {
    if (!cp932_to_utf8(comp, utf8)) return {{}, PathError::BadBytes};
    fs::path found;
    if (exists && find_entry(p, utf8, found)) {
      p = found;
    } else {
      // Nothing can exist below a missing component, so the rest is appended as spelled, without a
      // search. This lets the path of a file yet to be created resolve.
      exists = false;
      p /= utf8;
    }
  }
  return {p, PathError::None};
}

// Normalises components, refusing a ".." that climbs above the start.
PathError normalise(const std::vector<std::string_view>& parts, std::vector<std::string>& stack,
                    bool allow_dotdot) {
  for (auto part : parts) {
    if (part == ".") continue;
    if (part == "..") {
      // With ".." allowed, A, "..", B leaves B, while "..", B is refused because nothing is left
      // to remove. Without it, even A, ".." is refused.
      if (!allow_dotdot || stack.empty()) return PathError::Escapes;
      stack.pop_back();
      continue;
    }
    stack.emplace_back(part);
  }
  return PathError::None;
}

// True when a suite path names a folder: it ends in a separator, is a
// drive alone, or its last component is "." or "..".
bool names_folder(std::string_view path) {
  // Looks at the text as given, because the normalised stack no longer shows a trailing separator
  // or dots.
  if (path.empty()) return false;
  if (is_separator_at(path, path.size() - 1)) return true;
  const std::string_view rest = has_drive(path) ? path.substr(2) : path;
  if (rest.empty()) return true;
  const auto parts = split(rest);
  return !parts.empty() && (parts.back() == "." || parts.back() == "..");
}

// The drive is an upper-case letter and the stack is complete only when error is None.
struct Parsed {
  char drive = 0;
  std::vector<std::string> stack;
  PathError error = PathError::None;
};

Parsed parse(State& s, std::string_view path) {
  Parsed r;
  if (path.empty()) {
    r.error = PathError::Empty;
    return r;
  }
  std::string_view rest = path;
  if (has_drive(path)) {
    int d = drive_index(path[0]);
    if (d < 0) {
      r.error = PathError::BadDrive;
      return r;
    }
    r.drive = static_cast<char>('A' + d);
    rest = path.substr(2);
  } else {
    r.drive = s.cur_drive;
  }
  std::string full;
  // Without a leading separator the path starts at that drive's own current folder: with "\WORK\"
  // current on C, "C:..\A.TXT" becomes "\WORK\..\A.TXT", which leaves A.TXT.
  if (!is_separator_at(rest, 0)) {
    const std::string& cur = s.cur_folder[r.drive - 'A'];
    full = cur.empty() ? "\\" : cur;
  }
  full.append(rest);
  r.error = normalise(split(full), r.stack, true);
  return r;
}

// Empty when the letter is no drive or no workspace is open; a mapping takes the place of
// drives/<letter>.
fs::path drive_root_locked(State& s, char letter) {
  int d = drive_index(letter);
  if (d < 0 || s.root.empty()) return {};
  if (!s.mapped[d].empty()) return s.mapped[d];
  return s.root / "drives" / std::string(1, static_cast<char>('A' + d));
}

}  // namespace

// ---------------------------------------------------------------- Workspace

bool Workspace::open(const fs::path& root, bool create) {
  auto& s = state();
  std::lock_guard lock(s.mu);
  s.tried_env = true;
  return open_locked(s, root, create);
}

bool Workspace::is_open() {
  auto& s = state();
  std::lock_guard lock(s.mu);
  return ensure_open(s);
}

fs::path Workspace::root() {
  auto& s = state();
  std::lock_guard lock(s.mu);
  ensure_open(s);
  return s.root;
}

fs::path Workspace::settings_dir() {
  // root() takes the mutex itself, so this must not run with the lock held: std::mutex is not
  // recursive.
  auto r = root();
  return r.empty() ? r : r / "settings";
}

// Read without the mutex, hence the atomic. Mapping a drive does not move it.
uint64_t Workspace::generation() { return state().generation.load(std::memory_order_acquire); }

fs::path Workspace::run_dir() {
  auto r = root();
  return r.empty() ? r : r / "run";
}

fs::path Workspace::drive_root(char letter) {
  auto& s = state();
  std::lock_guard lock(s.mu);
  ensure_open(s);
  return drive_root_locked(s, letter);
}

namespace {

// Maps drive `letter` to `folder` in the open workspace, kept in its
// drives file or, for the run alone, in the variable its processes take.
bool map_drive_locked(char letter, const fs::path& folder, bool keep) {
  auto& s = state();
  std::lock_guard lock(s.mu);
  int d = drive_index(letter);
  if (d < 0 || !ensure_open(s)) return false;
  std::error_code ec;
  fs::path abs = fs::absolute(folder, ec);
  if (ec) return false;
  abs = abs.lexically_normal();
  const std::string variable = run_mapping_variable(d);
  // A kept mapping also drops the run variable, which would otherwise win over the file at the
  // next open. A run mapping leaves the file alone.
  if (keep) {
    char key[2] = {static_cast<char>('A' + d), 0};
    // A folder of the workspace is kept relative to it: a copy maps its own.
    if (!ini::write_string(drives_file(s.root), "DRIVES", key, place_to_keep(s.root, abs).c_str())) return false;
    ::unsetenv(variable.c_str());
  } else if (::setenv(variable.c_str(), abs.c_str(), 1) != 0) {
    return false;
  }
  // Changed last, so a failed write leaves the mapping in use as it was.
  s.mapped[d] = abs;
  return true;
}

}  // namespace

bool Workspace::map_drive(char letter, const fs::path& folder) { return map_drive_locked(letter, folder, true); }

bool Workspace::map_drive_for_run(char letter, const fs::path& folder) {
  return map_drive_locked(letter, folder, false);
}

// Maps the drive to the entry after the current one in its DISKS list. With "d1;d2;d3" and d2
// current it takes d3; with d3 current it returns false, as the list does not wrap. A current
// folder that is not listed leads to d1.
bool Workspace::next_disk(char letter) {
  fs::path root, current;
  {
    // The lock ends with this block, because map_drive below takes it again.
    auto& s = state();
    std::lock_guard lock(s.mu);
    int d = drive_index(letter);
    if (d < 0 || !ensure_open(s)) return false;
    root = s.root;
    current = drive_root_locked(s, letter);
  }
  // Clears the ASCII case bit, so 'd' looks up "D"; drive_index has already ruled out anything but
  // letters.
  char key[2] = {static_cast<char>(letter & ~0x20), 0};
  auto list = ini::get(drives_file(root), "DISKS", key);
  if (!list || list->empty()) return false;
  std::vector<fs::path> disks;
  size_t start = 0;
  // After the last piece start is size + 1, which ends the loop. Blank pieces, as in "a;;b", are
  // skipped.
  while (start <= list->size()) {
    size_t end = list->find(';', start);
    if (end == std::string::npos) end = list->size();
    std::string one(trim(std::string_view(*list).substr(start, end - start)));
    if (!one.empty()) disks.push_back((root / one).lexically_normal());
    start = end + 1;
  }
  size_t next = 0;
  for (size_t i = 0; i < disks.size(); ++i)
    if (disks[i] == current.lexically_normal()) next = i + 1;
  if (next >= disks.size()) return false;
  std::error_code ec;
  fs::create_directories(disks[next], ec);
  return map_drive(letter, disks[next]);
}

void Workspace::close() {
  auto& s = state();
  std::lock_guard lock(s.mu);
  s.root.clear();
  s.generation.fetch_add(1, std::memory_order_release);
  // The QOR_WORKSPACE set by open_locked is still there; without this the next call would reopen
  // the workspace just closed.
  s.tried_env = true;
  for (auto& m : s.mapped) m.clear();
  for (auto& f : s.cur_folder) f.clear();
  s.cur_drive = 'C';
}

// -------------------------------------------------------------- path layer

HostPath host_path(std::string_view suite_path) {
  auto& s = state();
  std::lock_guard lock(s.mu);
  if (!ensure_open(s)) return {{}, PathError::NoWorkspace};
  Parsed p = parse(s, suite_path);
  if (p.error != PathError::None) return {{}, p.error};
  HostPath r = resolve_under(drive_root_locked(s, p.drive), p.stack);
  // A path that ends in a separator, "." or ".." names a folder: it keeps a
  // trailing separator, so that it can never be taken for a file's name.
  if (r.ok() && names_folder(suite_path)) r.path /= "";
  return r;
}

HostPath host_path_in(const fs::path& folder, std::string_view name) {
  if (name.empty()) return {{}, PathError::Empty};
  if (has_drive(name) || is_separator_at(name, 0)) return {{}, PathError::BadName};
  std::vector<std::string> stack;
  if (normalise(split(name), stack, false) != PathError::None) return {{}, PathError::Escapes};
  // A name such as "." is not empty but leaves no component.
  if (stack.empty()) return {{}, PathError::Empty};
  return resolve_under(folder, stack);
}

std::string program_file_in(std::string_view folder, std::string_view exe) {
  std::string dir(folder);
  // An empty folder gets no separator, so the name is looked up from the current folder and not
  // from the drive's root.
  if (!dir.empty() && !is_separator_at(dir, dir.size() - 1)) dir += '\\';
  std::string name(exe);
  // The name is tried as given, then once more without a final ".EXE": "TOOL.EXE" falls back to
  // "TOOL".
  for (int pass = 0; pass < 2; ++pass) {
    const HostPath hp = host_path(dir + name);
    std::error_code ec;
    if (hp.ok() && fs::is_regular_file(hp.path, ec)) return hp.path.string();
    if (name.size() <= 4 || upper_sjis(name.substr(name.size() - 4)) != ".EXE") break;
    name.resize(name.size() - 4);
  }
  return {};
}

std::string full_suite_path(std::string_view suite_path) {
  auto& s = state();
  std::lock_guard lock(s.mu);
  // Works on the text and the current folders alone, so no workspace need be open and names keep
  // their spelling.
  Parsed p = parse(s, suite_path);
  if (p.error != PathError::None) return {};
  std::string out(1, p.drive);
  out += ":";
  if (p.stack.empty()) out += "\\";
  for (const auto& c : p.stack) {
    out += "\\";
    out += c;
  }
  return out;
}

size_t name_start(std::string_view suite_path) {
  size_t cut = has_drive(suite_path) ? 2 : 0;
  for (size_t i = cut; i < suite_path.size(); ++i) {
    const auto c = static_cast<uint8_t>(suite_path[i]);
    if (is_lead(c) && i + 1 < suite_path.size()) {
      ++i;
      continue;
    }
    // The cut moves past each separator in turn: "C:\A\B.TXT" gives 5, and a path ending in a
    // separator gives its own length.
    if (c == '\\' || c == '/') cut = i + 1;
  }
  return cut;
}

std::string suite_name(const fs::path& host_component) {
  return utf8_to_cp932(host_component.filename().string());
}

char current_drive() {
  auto& s = state();
  std::lock_guard lock(s.mu);
  return s.cur_drive;
}

void set_current_drive(char letter) {
  int d = drive_index(letter);
  // Keeps cur_drive within A to Z, which parse relies on when it indexes cur_folder.
  if (d < 0) return;
  auto& s = state();
  std::lock_guard lock(s.mu);
  s.cur_drive = static_cast<char>('A' + d);
}

std::string current_folder(char drive) {
  int d = drive_index(drive);
  if (d < 0) return {};
  auto& s = state();
  std::lock_guard lock(s.mu);
  return s.cur_folder[d].empty() ? "\\" : s.cur_folder[d];
}

bool set_current_folder(char drive, std::string_view folder) {
  int d = drive_index(drive);
  if (d < 0) return false;
  std::vector<std::string> stack;
  auto& s = state();
  std::lock_guard lock(s.mu);
  std::string full;
  // The folder must come without a drive: a "D:" in it would be taken for part of a name. Whether
  // it exists is not checked.
  if (!is_separator_at(folder, 0)) full = s.cur_folder[d].empty() ? "\\" : s.cur_folder[d];
  full.append(folder);
  if (normalise(split(full), stack, true) != PathError::None) return false;
  std::string out = "\\";
  for (const auto& c : stack) {
    out += c;
    out += "\\";
  }
  s.cur_folder[d] = out;
  return true;
}

}  // namespace qor

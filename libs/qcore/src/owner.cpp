// Owners of work files and the workspace's ledger of what they made.
#include "qcore/owner.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <sstream>
#include <vector>

#include "qcore/file_replace.h"
#include "qcore/kept_places.h"
#include "qcore/paths.h"

namespace qor {

namespace fs = std::filesystem;

namespace {

// The ledger folder of the open workspace (empty when none is open).
fs::path owners_dir() {
  if (!Workspace::is_open()) return {};
  return Workspace::run_dir() / "owners";
}

// A note of the replacements of a file, not of the file: its path after
// this mark. Every note's path starts with "/" (a path outside the
// workspace) or "./" (one inside it, relative to its folder).
constexpr char kReplacementsMark = 'R';

struct Note {
  std::string path;  // the host path, absolute
  bool replacements = false;
};

// The noted paths of one ledger file (NUL-separated: no path holds one),
// each where it lies in this workspace: a ledger an older copy of it
// left names that copy's folder, which is never touched from here.
std::vector<Note> noted(const fs::path& ledger) {
  std::ifstream in(ledger, std::ios::binary);
  std::vector<Note> notes;
  const fs::path root = Workspace::root();
  for (std::string p; std::getline(in, p, '\0');) {
    Note n;
    if (p.size() > 1 && p[0] == kReplacementsMark && (p[1] == '/' || p[1] == '.')) {
      n.replacements = true;
      p.erase(0, 1);
    }
    if (p.empty()) continue;
    n.path = kept_place(root, fs::path(p)).path.string();
    notes.push_back(std::move(n));
  }
  return notes;
}

}  // namespace

Owner running_owner(pid_t pid) {
  Owner o;
  if (pid <= 0) return o;
  std::ifstream st("/proc/" + std::to_string(pid) + "/stat");
  std::string s;
  std::getline(st, s);
  // The name in parentheses may hold anything; the fields follow the last ")".
  size_t close = s.rfind(')');
  if (close == std::string::npos) return o;
  std::istringstream rest(s.substr(close + 1));
  std::string state;
  rest >> state;
  if (state.empty() || state == "Z" || state == "X") return o;  // ended, not yet reaped
  // Field 22 (starttime); the state was field 3.
  std::string field;
  for (int k = 4; k <= 22 && rest >> field; ++k) {
  }
  if (!rest) return o;
  o.pid = pid;
  o.start = std::strtoull(field.c_str(), nullptr, 10);
  return o;
}

Owner self_owner() {
  static const Owner self = running_owner(::getpid());
  // A child made by fork is another owner.
  return self.pid == ::getpid() ? self : running_owner(::getpid());
}

bool owner_alive(const Owner& owner) {
  if (owner.pid <= 0) return false;
  const Owner now = running_owner(owner.pid);
  return now.pid == owner.pid && now.start == owner.start;
}

std::string owner_tag(const Owner& owner) {
  return std::to_string(owner.pid) + "-" + std::to_string(owner.start);
}

bool parse_owner_tag(std::string_view tag, Owner& owner) {
  size_t dash = tag.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 >= tag.size()) return false;
  auto digits = [](std::string_view d) { return d.find_first_not_of("0123456789") == std::string_view::npos; };
  std::string_view p = tag.substr(0, dash), s = tag.substr(dash + 1);
  if (!digits(p) || !digits(s) || p.size() > 9 || s.size() > 19) return false;
  owner.pid = static_cast<pid_t>(std::stol(std::string(p)));
  owner.start = std::stoull(std::string(s));
  return owner.pid > 0;
}

namespace {

void note(const fs::path& path, bool replacements) {
  fs::path dir = owners_dir();
  if (dir.empty() || path.empty()) return;
  std::error_code ec;
  fs::create_directories(dir, ec);
  const fs::path ledger = dir / owner_tag(self_owner());
  int fd = ::open(ledger.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  fs::path kept = place_to_keep(Workspace::root(), path);
  std::string text = kept.is_relative() ? (fs::path(".") / kept).string() : kept.string();
  if (replacements) text.insert(text.begin(), kReplacementsMark);
  text.push_back('\0');
  (void)!::write(fd, text.data(), text.size());
  ::close(fd);
}

}  // namespace

void own_path(const fs::path& path) { note(path, false); }

void own_replacements_of(const fs::path& path) {
  if (owners_dir().empty() || path.empty()) return;
  static std::mutex mu;
  static std::set<std::pair<pid_t, std::string>> noted_files;  // by process: a fork notes its own
  std::error_code ec;
  std::pair<pid_t, std::string> key{::getpid(), fs::absolute(path, ec).string()};
  {
    std::lock_guard lk(mu);
    if (!noted_files.insert(key).second) return;
  }
  note(path, true);
}

int remove_paths_of_dead_owners() {
  fs::path dir = owners_dir();
  if (dir.empty()) return 0;
  std::error_code ec;
  std::vector<fs::path> dead;
  std::set<std::string> kept;  // noted by an owner that runs
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    Owner o;
    if (!parse_owner_tag(it->path().filename().string(), o)) continue;
    if (owner_alive(o)) {
      for (Note& n : noted(it->path()))
        if (!n.replacements) kept.insert(std::move(n.path));
    } else {
      dead.push_back(it->path());
    }
  }
  int removed = 0;
  for (const fs::path& ledger : dead) {
    for (const Note& n : noted(ledger)) {
      const std::string& p = n.path;
      if (n.replacements) {
        // Only what no replacement holds: a running one keeps its temporary.
        remove_stale_replacements_of(fs::path(p));
        continue;
      }
      if (kept.count(p)) continue;
      const fs::path path(p);
      std::error_code rc;
      const auto st = fs::symlink_status(path, rc);
      if (fs::is_directory(st)) {
        if (fs::remove_all(path, rc) > 0) ++removed;
      } else if (fs::exists(st)) {
        remove_stale_replacements_of(path);
        if (fs::remove(path, rc)) ++removed;
      } else {
        // Gone already; what a save of it left beside it is not.
        remove_stale_replacements_of(path);
      }
    }
    fs::remove(ledger, ec);
  }
  return removed;
}

}  // namespace qor

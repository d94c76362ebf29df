// The workspace's current route (run/hwydat.route): kept as the route's
// suite path on the data drive ("B:\ROAD\ROUTE1", code page 932), so that
// a copied or moved workspace works on its own route. A host path that an
// older workspace kept there is taken as the same route of this one when
// it named a folder of the workspace (or of the one it was copied from),
// and refused otherwise: never followed out of the workspace.
#include "hwydat/hwydat.h"
#include "qcore/file_lock.h"
#include "qcore/kept_places.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "store.h"

namespace hwydat {

namespace {

fs::path current_file() { return qor::Workspace::run_dir() / "hwydat.route"; }

// The route path without its blanks, its drive and its leading separators
// ("ROAD\ROUTE1"); empty when route_folder refuses it.
std::string route_below_drive(std::string_view p) {
  if (route_folder(p).empty()) return {};
  while (!p.empty() && (p.back() == ' ' || p.back() == '\0')) p.remove_suffix(1);
  if (const size_t nul = p.find('\0'); nul != std::string_view::npos) p = p.substr(0, nul);
  if (p.size() >= 2 && p[1] == ':') p.remove_prefix(2);
  while (!p.empty() && (p.front() == '\\' || p.front() == '/')) p.remove_prefix(1);
  return std::string(p);
}

struct KeptRoute {
  std::string suite;   // "B:\ROAD\ROUTE1"; empty: no route, or refused
  std::string folder;  // its host folder
  std::string host;    // the host path an older workspace kept, if any
  bool moved = false;  // that path named the workspace it was copied from
};

KeptRoute read_kept() {
  KeptRoute r;
  const std::string kept = read_all(current_file());
  if (kept.empty()) return r;
  if (kept[0] != '/') {
    r.folder = route_folder(kept);
    if (!r.folder.empty()) r.suite = kept;
    return r;
  }
  r.host = kept;
  const qor::Kept k = qor::kept_place(qor::Workspace::root(), fs::path(kept));
  r.moved = k.place == qor::KeptPlace::Moved;
  const fs::path rel = k.path.lexically_relative(qor::Workspace::drive_root('B'));
  if (rel.empty() || *rel.begin() == ".." || rel == ".") return r;
  std::string suite = "B:";
  for (const fs::path& part : rel) {
    std::string name;
    if (!qor::utf8_to_cp932(part.string(), name)) return r;
    suite += "\\" + name;
  }
  r.folder = route_folder(suite);
  if (!r.folder.empty()) r.suite = std::move(suite);
  return r;
}

bool keep_unlocked(std::string_view route_path) {
  const std::string below = route_below_drive(route_path);
  if (below.empty()) return false;
  const std::string kept = "B:\\" + below;
  return write_all(current_file(), kept.data(), kept.size());
}

}  // namespace

std::string current_route_unlocked() { return read_kept().folder; }

bool keep_current_route_unlocked(std::string_view route_path) { return keep_unlocked(route_path); }

bool has_current_route() {
  qor::FileLock lock(lock_file());
  return !current_route_unlocked().empty();
}

bool set_current_route(std::string_view route) {
  const std::string folder = route_folder(route);
  if (folder.empty()) return false;
  qor::FileLock lock(lock_file());
  std::error_code ec;
  fs::create_directories(folder, ec);
  return keep_unlocked(route);
}

bool take_kept_route(std::string& note) {
  note.clear();
  qor::FileLock lock(lock_file());
  const KeptRoute r = read_kept();
  if (r.host.empty()) return true;
  const std::string shown = qor::cp932_to_utf8(r.suite);
  if (r.suite.empty()) {
    note = "the current road route " + r.host +
           " is a folder outside this workspace's data drive B: and is not followed; the road programs have "
           "no current route until one is linked";
    return false;
  }
  if (r.moved)
    note = "the current road route was kept as " + r.host + ", a folder of the workspace this one was copied from; " +
           "this workspace takes its own " + shown;
  return keep_unlocked(r.suite);
}

}  // namespace hwydat

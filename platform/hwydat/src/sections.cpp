// Road-database server stand-in: the planned cross sections of a route's
// stations (KEIKAKU.DAT of the route folder, in added-distance order).
#include "hwydat/sections.h"

#include <algorithm>
#include <cmath>

#include "hwydat/hwydat.h"
#include "qcore/file_lock.h"
#include "store.h"

namespace hwydat {

namespace {

// Stores or looks up single planned sections by loading the whole file under the lock. The writer
// takes a named route and saves the full set back, while the reader works on the current route;
// both match distances through same_distance.
fs::path plan_file(const std::string& route) { return fs::path(route) / "KEIKAKU.DAT"; }

// Strict tolerance of half a millimetre: 40.0004 matches 40.0, 40.0006 does not.
bool same_distance(double a, double b) { return std::abs(a - b) < 0.0005; }

}  // namespace

bool put_planned_section(std::string_view route, const PLAN_SECTION& plan) {
  const std::string folder = route_folder(route);
  if (folder.empty()) return false;
  qor::FileLock lock(lock_file());
  auto v = load<PLAN_SECTION>(plan_file(folder));
  auto it =
      std::find_if(v.begin(), v.end(), [&](const PLAN_SECTION& p) { return same_distance(p.distance, plan.distance); });
  if (it != v.end()) {
    *it = plan;
  } else {
    // With 20 and 40 stored, 30 goes in before 40; 50 finds nothing greater, so end() appends it.
    it = std::find_if(v.begin(), v.end(), [&](const PLAN_SECTION& p) { return p.distance > plan.distance; });
    v.insert(it, plan);
  }
  return save(plan_file(folder), v);
}

bool planned_section(double distance, PLAN_SECTION& plan) {
  qor::FileLock lock(lock_file());
  const std::string folder = current_route_unlocked();
  if (folder.empty()) return false;
  for (const PLAN_SECTION& p : load<PLAN_SECTION>(plan_file(folder)))
    if (same_distance(p.distance, distance)) {
      plan = p;
      return true;
    }
  return false;
}

}  // namespace hwydat

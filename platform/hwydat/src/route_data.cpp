// Road-database server stand-in: a route's planned sections and road
// records read and replaced as whole sets (the host's road-data commands).
#include "hwydat/route_data.h"

#include <cstring>

#include "hwydat/hwydat.h"
#include "qcore/file_lock.h"
#include "store.h"

namespace hwydat {

namespace {

// Reads and replaces a route's two record files as whole sets. Each call turns the route into its
// folder, gives up on an empty one before locking, then loads or saves under the lock the route
// files share. A reader's empty result can mean a refused route, a missing file or no records.
constexpr const char* kPlanFile = "KEIKAKU.DAT";
constexpr const char* kRoadFile = "ROADREC.DAT";

}  // namespace

std::vector<PLAN_SECTION> planned_sections(std::string_view route) {
  const std::string folder = route_folder(route);
  if (folder.empty()) return {};
  qor::FileLock lock(lock_file());
  return load<PLAN_SECTION>(fs::path(folder) / kPlanFile);
}

std::vector<RoadRecord> road_records(std::string_view route) {
  const std::string folder = route_folder(route);
  if (folder.empty()) return {};
  qor::FileLock lock(lock_file());
  std::vector<RoadRecord> out;
  for (const RoadEntry& e : load<RoadEntry>(fs::path(folder) / kRoadFile)) {
    RoadRecord r;
    r.distance = e.distance;
    std::memcpy(r.rec.data(), e.rec, kRoadRecord);
    out.push_back(r);
  }
  return out;
}

// The order of v is stored as given; put_planned_section inserts before the first greater
// distance, so v has to be ascending.
bool replace_planned_sections(std::string_view route, const std::vector<PLAN_SECTION>& v) {
  const std::string folder = route_folder(route);
  if (folder.empty()) return false;
  qor::FileLock lock(lock_file());
  return save(fs::path(folder) / kPlanFile, v);
}

bool replace_road_records(std::string_view route, const std::vector<RoadRecord>& v) {
  const std::string folder = route_folder(route);
  if (folder.empty()) return false;
  // The packed entries are built before locking, so the lock is held just for the write.
  std::vector<RoadEntry> entries(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    entries[i].distance = v[i].distance;
    std::memcpy(entries[i].rec, v[i].rec.data(), kRoadRecord);
  }
  qor::FileLock lock(lock_file());
  return save(fs::path(folder) / kRoadFile, entries);
}

}  // namespace hwydat

// Road-database server stand-in: the requests on the files of a route.
#include "hwydat/hwydat.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "qcore/file_lock.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "store.h"

namespace hwydat {

namespace {

namespace fs = qor::fs;

// The first byte of the record is its kind; distance and kind together identify an entry, so one
// distance can hold several records of different kinds.
struct QOR_PACKED LongEntry {
  double distance;
  uint8_t rec[kLongRecord];
};
QOR_RECORD(LongEntry, 8 + 36);
// Identified by station number and plus distance. The walk from station to station relies on the
// entries being in that order in the file.
struct QOR_PACKED SectEntry {
  int16_t station;
  float plus;
  uint8_t head[kHead];
};
QOR_RECORD(SectEntry, 2 + 4 + 38);

fs::path road_file(const std::string& route) { return fs::path(route) / "ROADREC.DAT"; }
fs::path long_file(const std::string& route) { return fs::path(route) / "JUDAN.DAT"; }
fs::path sect_file(const std::string& route) { return fs::path(route) / "ODAN.DAT"; }

// Distances are kept to the millimetre: the clients send added distances
// computed from stations, which differ in the last bits.
bool same_distance(double a, double b) { return std::abs(a - b) < 0.0005; }
bool same_station(int16_t s1, float p1, int16_t s2, float p2) {
  return s1 == s2 && std::abs(double(p1) - double(p2)) < 0.0005;
}
// Uses the tolerance of same_station, so that a station equal within it is not also before. Plus
// 5.0 is before 5.001, but 5.0 is not before 5.0003.
bool station_before(const SectEntry& a, int16_t s, float p) {
  return a.station < s || (a.station == s && double(a.plus) < double(p) - 0.0005);
}

// Serves the longitudinal and the road entries alike, as both have a distance and a kind in the
// first record byte. The pointer is void once the vector changes.
template <class T>
T* find_long(std::vector<T>& v, double distance, uint8_t kind) {
  for (auto& e : v)
    if (same_distance(e.distance, distance) && e.rec[0] == kind) return &e;
  return nullptr;
}

bool blank_path(const uint8_t* p) {
  for (size_t i = 0; i < kRoutePath; ++i)
    if (p[i] != ' ' && p[i] != 0) return false;
  return true;
}

// Sets the cursor's route and reports refusal by overwriting the request code at the start of the
// block; on success the code stays as sent.
void route_link(ROAD_SR_BLOCK& blk, Cursor& c) {
  // A link without a path works on the workspace's current route.
  if (blank_path(blk.b + kPath)) {
    c.route = current_route_unlocked();
    if (c.route.empty()) qor::st_i16(blk.b, kRefusedCode);
    return;
  }
  const std::string folder = route_folder(
      std::string_view(reinterpret_cast<const char*>(blk.b + kPath), kRoutePath));
  if (folder.empty()) {
    // The earlier route is dropped, so requests after a refused link find no route instead of
    // working on the old one.
    c.route.clear();
    qor::st_i16(blk.b, kRefusedCode);
    return;
  }
  std::error_code ec;
  // A folder that is already there is no error, so a route can be linked again and again.
  fs::create_directories(folder, ec);
  c.route = folder;
  // The path is kept as the client sent it, not as the resolved folder; links without a path then
  // pick it up.
  if (!keep_current_route_unlocked(
          std::string_view(reinterpret_cast<const char*>(blk.b + kPath), kRoutePath)))
    qor::st_i16(blk.b, kRefusedCode);
}

// A seek stores distance and kind in the cursor and a read fetches the record they name, so a read
// needs a successful seek before it. A write carries its own key and needs none.
void long_request(int16_t code, ROAD_SR_BLOCK& blk, Cursor& c) {
  uint8_t* b = blk.b;
  if (c.route.empty()) {
    b[kLongStatus] = kNotFound;
    return;
  }
  auto v = load<LongEntry>(long_file(c.route));
  if (code == kLongSeek) {
    c.long_distance = qor::ld_f64(b + kDistance);
    c.long_kind = b[kLongKind];
    c.long_found = find_long(v, c.long_distance, c.long_kind) != nullptr;
    b[kLongStatus] = c.long_found ? kFound : kNotFound;
  } else if (code == kLongRead) {
    // Looked up again because the lock covers one request at a time: another client may have
    // changed the file since the seek.
    LongEntry* e = c.long_found ? find_long(v, c.long_distance, c.long_kind) : nullptr;
    if (!e) {
      b[kLongStatus] = kNotFound;
      return;
    }
    // The distance returned is the stored one, which can differ from the one sought by less than
    // half a millimetre.
    qor::st_f64(b + kDistance, e->distance);
    std::memcpy(b + kLongRec, e->rec, kLongRecord);
    b[kLongStatus] = kFound;
  } else {  // write
    LongEntry n{};
    n.distance = qor::ld_f64(b + kDistance);
    std::memcpy(n.rec, b + kLongRec, kLongRecord);
    if (LongEntry* e = find_long(v, n.distance, n.rec[0])) {
      *e = n;
    } else {
      // Inserted before the first greater distance. With entries at 0, 20 and 40, a new kind at 20
      // goes after the existing 20.
      auto at = std::find_if(v.begin(), v.end(), [&](const LongEntry& x) { return x.distance > n.distance; });
      v.insert(at, n);
    }
    b[kLongStatus] = save(long_file(c.route), v) ? kFound : kFailed;
  }
}

// The same seek and read pair for road records, with a separate status position for each. There is
// no write request here; put_road_record fills the file.
void road_request(int16_t code, ROAD_SR_BLOCK& blk, Cursor& c) {
  uint8_t* b = blk.b;
  if (code == kRoadSeek) {
    c.road_distance = qor::ld_f64(b + kDistance);
    c.road_kind = b[kRoadKind];
    c.road_found = false;
    // Without a route the seek answers not found, and the read after it does too.
    if (!c.route.empty()) {
      auto v = load<RoadEntry>(road_file(c.route));
      c.road_found = find_long(v, c.road_distance, c.road_kind) != nullptr;
    }
    b[kRoadStatusSeek] = c.road_found ? kFound : kNotFound;
    return;
  }
  // read
  if (c.route.empty() || !c.road_found) {
    b[kRoadStatusRead] = kNotFound;
    return;
  }
  auto v = load<RoadEntry>(road_file(c.route));
  RoadEntry* e = find_long(v, c.road_distance, c.road_kind);
  if (!e) {
    b[kRoadStatusRead] = kNotFound;
    return;
  }
  qor::st_f64(b + kDistance, e->distance);
  std::memcpy(b + kRoadRec, e->rec, kRoadRecord);
  b[kRoadStatusRead] = kFound;
}

// The station as given need not match to the bit; the pointer leads into the list and lasts until
// an insert.
SectEntry* find_sect(std::vector<SectEntry>& v, int16_t s, float p) {
  for (auto& e : v)
    if (same_station(e.station, e.plus, s, p)) return &e;
  return nullptr;
}

void section_request(int16_t code, ROAD_SR_BLOCK& blk, Cursor& c) {
  uint8_t* b = blk.b;
  std::vector<SectEntry> v;
  // Without a route the list stays empty, so every lookup below fails in the ordinary way and no
  // file name is built from an empty folder.
  if (!c.route.empty()) v = load<SectEntry>(sect_file(c.route));
  switch (code) {
    case kSectOpen: {
      c.station = qor::ld_i16(b + kStation);
      c.plus = qor::ld_f32(b + kPlus);
      // A section opens even when it has no record yet; its header comes back as zeros, and a
      // header write can then create it.
      c.section_open = !c.route.empty();
      const SectEntry* e = find_sect(v, c.station, c.plus);
      if (e) std::memcpy(b + kHeadAt, e->head, kHead);
      else std::memset(b + kHeadAt, 0, kHead);
      break;
    }
    case kSectClose:
      c.section_open = false;
      break;
    case kHeadRead: {
      // A section that is not open reads as zeros, just like one without a record.
      const SectEntry* e = c.section_open ? find_sect(v, c.station, c.plus) : nullptr;
      if (e) std::memcpy(b + kHeadAt, e->head, kHead);
      else std::memset(b + kHeadAt, 0, kHead);
      break;
    }
    case kHeadWrite: {
      // The write takes its station from the open request, not from the block; with no section
      // open nothing is stored.
      if (!c.section_open) break;
      SectEntry n{};
      n.station = c.station;
      n.plus = c.plus;
      std::memcpy(n.head, b + kHeadAt, kHead);
      if (SectEntry* e = find_sect(v, c.station, c.plus)) {
        *e = n;
      } else {
        // Goes in before the first entry that is not before it, which keeps the order the
        // next-station search needs.
        auto at = std::find_if(v.begin(), v.end(),
                               [&](const SectEntry& x) { return !station_before(x, n.station, n.plus); });
        v.insert(at, n);
      }
      save(sect_file(c.route), v);
      break;
    }
    case kFirstStation:
    case kNextStation: {
      const SectEntry* next = nullptr;
      if (code == kFirstStation) {
        if (!v.empty()) next = &v.front();
      } else {
        const int16_t s = qor::ld_i16(b + kStation);
        const float p = qor::ld_f32(b + kPlus);
        // Takes the first entry past the station sent, which need not exist itself. With 1+0, 1+10
        // and 2+0 on file, 1+10 leads to 2+0 and 1+5 leads to 1+10. A client walks the route by
        // sending each answer back.
        for (const auto& e : v)
          if (!station_before(e, s, p) && !same_station(e.station, e.plus, s, p)) {
            next = &e;
            break;
          }
      }
      // At the end of the route the station in the block stays as sent and the status alone tells.
      if (next) {
        qor::st_i16(b + kStation, next->station);
        qor::st_f32(b + kPlus, next->plus);
      }
      b[kStationStatus] = next ? kFound : kNotFound;
      break;
    }
  }
}

// Load, replace or append, and save under one lock, so no other writer's entry is lost in between.
// The comparison is a plain function pointer, so the lambdas passed to it cannot capture.
template <class T>
bool put(std::string_view route_path, const char* name, const T& entry,
         bool (*same)(const T&, const T&)) {
  const std::string folder = route_folder(route_path);
  if (folder.empty()) return false;
  qor::FileLock lock(lock_file());
  const fs::path file = fs::path(folder) / name;
  auto v = load<T>(file);
  auto it = std::find_if(v.begin(), v.end(), [&](const T& x) { return same(x, entry); });
  if (it != v.end()) *it = entry;
  else v.push_back(entry);
  return save(file, v);
}

}  // namespace

// Turns a path as clients send it into a host folder under the root of drive B; an empty result
// means refused. "B:\ROAD\A1" followed by blanks gives ROAD\A1 below that root, as does the path
// without "B:", while "C:\ROAD" is refused.
std::string route_folder(std::string_view p) {
  while (!p.empty() && (p.back() == ' ' || p.back() == '\0')) p.remove_suffix(1);
  // A fixed field can hold old bytes after the terminator; "ROAD", a NUL and "OLD" gives "ROAD".
  if (const size_t nul = p.find('\0'); nul != std::string_view::npos) p = p.substr(0, nul);
  if (p.size() >= 2 && p[1] == ':') {
    if (p[0] != 'B' && p[0] != 'b') return {};
    p.remove_prefix(2);
  }
  while (!p.empty() && (p.front() == '\\' || p.front() == '/')) p.remove_prefix(1);
  // "B:\" alone ends up empty here: the root of the drive is not a route.
  if (p.empty()) return {};
  const fs::path root = qor::Workspace::drive_root('B');
  if (root.empty()) return {};
  const qor::HostPath h = qor::host_path_in(root, p);
  if (!h.ok()) return {};
  return h.path.string();
}

// Answers one request in place: the code is read from the start of the block and the handler
// writes its reply into the same block. The lock is held throughout, which is why the handlers use
// the unlocked route functions and take no lock themselves.
void serve(ROAD_SR_BLOCK& blk, Cursor& c) {
  const int16_t code = qor::ld_i16(blk.b);
  qor::FileLock lock(lock_file());
  // A client linked before a route link works on the workspace's current
  // route, read afresh on every link.
  switch (code) {
    case kRouteLink:
      route_link(blk, c);
      return;
    case kLongLink:
    case kSectLink:
    case kRoadLink:
      // A link starts from a fresh cursor, so a seek, an open section or gathered figure members
      // from before it do not carry over.
      c = Cursor{};
      c.route = current_route_unlocked();
      return;
    case kLongUnlink:
    case kSectUnlink:
    case kRoadUnlink:
    case kRouteUnlink:
      c = Cursor{};
      return;
    // Neither code changes anything: the file lock spans a single request and is not held from one
    // to the next.
    case kLock:
    case kUnlock:
      return;
    case kLongRead:
    case kLongWrite:
    case kLongSeek:
      long_request(code, blk, c);
      return;
    case kRoadRead:
    case kRoadSeek:
      road_request(code, blk, c);
      return;
    case kSectOpen:
    case kSectClose:
    case kHeadRead:
    case kHeadWrite:
    case kFirstStation:
    case kNextStation:
      section_request(code, blk, c);
      return;
    default:
      if (is_figure_request(code)) figure_request(code, blk, c);
      else if (is_quantity_request(code)) quantity_request(code, blk, c);
      return;  // other codes come back as they were sent
  }
}

// Stores a record directly, without a cursor. rec has to supply kRoadRecord bytes, the first being
// the kind that, with the distance, decides whether an entry is replaced.
bool put_road_record(std::string_view route, double distance, const uint8_t* rec) {
  RoadEntry e{};
  e.distance = distance;
  std::memcpy(e.rec, rec, kRoadRecord);
  return put<RoadEntry>(route, "ROADREC.DAT", e, [](const RoadEntry& a, const RoadEntry& b) {
    return same_distance(a.distance, b.distance) && a.rec[0] == b.rec[0];
  });
}

bool put_long_record(std::string_view route, double distance, const uint8_t* rec) {
  LongEntry e{};
  e.distance = distance;
  std::memcpy(e.rec, rec, kLongRecord);
  return put<LongEntry>(route, "JUDAN.DAT", e, [](const LongEntry& a, const LongEntry& b) {
    return same_distance(a.distance, b.distance) && a.rec[0] == b.rec[0];
  });
}

// Does its own insert instead of using put, which appends: sections have to stay in station order
// for the first and next station requests.
bool put_section(std::string_view route, int16_t station, float plus, const uint8_t* head) {
  const std::string folder = route_folder(route);
  if (folder.empty()) return false;
  qor::FileLock lock(lock_file());
  const fs::path file = sect_file(folder);
  auto v = load<SectEntry>(file);
  SectEntry n{};
  n.station = station;
  n.plus = plus;
  std::memcpy(n.head, head, kHead);
  if (SectEntry* e = find_sect(v, station, plus)) {
    *e = n;
  } else {
    auto at = std::find_if(v.begin(), v.end(), [&](const SectEntry& x) { return !station_before(x, station, plus); });
    v.insert(at, n);
  }
  return save(file, v);
}

}  // namespace hwydat

// Road-database server stand-in: the quantity records of a route's stations.
#include "hwydat/quantity.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "hwydat/hwydat.h"
#include "hwydat/sections.h"
#include "qcore/file_lock.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "store.h"
#include "y4nubexd/y4nubexd.h"

namespace hwydat {

namespace {

// One record per station, identified by station number and plus distance.
struct QOR_PACKED QtyEntry {
  int16_t station;
  float plus;
  uint8_t rec[kQuantityRecord];
};
QOR_RECORD(QtyEntry, 2 + 4 + 484);

fs::path qty_file(const std::string& route) { return fs::path(route) / "DORYO.DAT"; }

// Plus distances within half a millimetre are one station, since they are floats computed by the
// clients.
bool same(const QtyEntry& e, int16_t s, float p) {
  return e.station == s && std::abs(double(e.plus) - double(p)) < 0.0005;
}
// Subtracts the same tolerance, so no entry is both equal to a station and before it.
bool before(const QtyEntry& e, int16_t s, float p) {
  return e.station < s || (e.station == s && double(e.plus) < double(p) - 0.0005);
}

QtyEntry* find(std::vector<QtyEntry>& v, int16_t s, float p) {
  for (auto& e : v)
    if (same(e, s, p)) return &e;
  return nullptr;
}

// Does not look for an equal entry, so callers first make sure with find that there is none. An
// insert can move the list, voiding pointers into it.
void insert_sorted(std::vector<QtyEntry>& v, const QtyEntry& n) {
  auto at = std::find_if(v.begin(), v.end(), [&](const QtyEntry& x) { return !before(x, n.station, n.plus); });
  v.insert(at, n);
}

// A new record needs room for one entry on the data drive (units of 1 KB).
bool room_for_one() { return DEV_USE_REST_UNIT('B') >= 1; }

// Tells whether a write of this station would be accepted. The existing record is looked for
// first, so a full route or drive still lets its stations be rewritten.
int16_t check(const std::vector<QtyEntry>& v, int16_t s, float p) {
  for (const auto& e : v)
    if (same(e, s, p)) return 0;  // an existing record is overwritten in place
  if (v.size() >= kQuantityStations) return kQtyFull;
  if (!room_for_one()) return kQtyNoSpace;
  return 0;
}

}  // namespace

bool is_quantity_request(int16_t code) {
  return (code >= kQtyOpen && code <= kQtyWrite) || code == kQtySortWrite;
}

// The reply goes into the block: open answers in the station field, the others in the status
// field, and close leaves the block alone.
void quantity_request(int16_t code, ROAD_SR_BLOCK& blk, Cursor& c) {
  uint8_t* b = blk.b;
  // A route already set by a link is kept. The answer is 0 with a route and 1 without.
  if (code == kQtyOpen) {
    // The quantity link works on the workspace's current route.
    if (c.route.empty()) c.route = current_route_unlocked();
    qor::st_i16(b + kStation, c.route.empty() ? 1 : 0);
    return;
  }
  if (code == kQtyClose) return;
  if (c.route.empty()) {
    qor::st_i16(b + kQtyStatus, kNotFound);
    return;
  }
  const int16_t s = qor::ld_i16(b + kStation);
  const float p = qor::ld_f32(b + kPlus);
  auto v = load<QtyEntry>(qty_file(c.route));
  // Found once for all the codes below; null means the station has no record.
  QtyEntry* e = find(v, s, p);
  int16_t status = 0;
  switch (code) {
    case kQtyCheck:
      // The same test a write of a missing station goes through, asked without writing.
      status = check(v, s, p);
      break;
    case kQtyExists:
      status = e ? 0 : 1;
      break;
    case kQtyRead:
      // Without a record the data area stays as sent, so the client has to look at the status.
      if (e) std::memcpy(b + kQtyRec, e->rec, kQuantityRecord);
      status = e ? 0 : 1;
      break;
    case kQtyWrite:
    case kQtySortWrite: {
      // A write of a station without a record adds it in station order, as
      // the sorted insert does, while the route has room.
      if (!e) {
        status = check(v, s, p);
        // Leaves before anything is inserted, so the file is not touched and the reason goes back
        // as the status.
        if (status != 0) break;
        QtyEntry n{};
        n.station = s;
        n.plus = p;
        insert_sorted(v, n);
        // Looked up again after the insert to get the address of the new entry, which is still
        // blank; the copy below fills new and existing entries alike.
        e = find(v, s, p);
      }
      std::memcpy(e->rec, b + kQtyRec, kQuantityRecord);
      status = save(qty_file(c.route), v) ? 0 : int16_t(kFailed);
      break;
    }
  }
  qor::st_i16(b + kQtyStatus, status);
}

namespace {

// Replaces the station's record of the route folder or inserts it in
// station order; the caller holds the lock.
bool put_in(const std::string& folder, int16_t station, float plus, const uint8_t* rec) {
  auto v = load<QtyEntry>(qty_file(folder));
  QtyEntry n{};
  n.station = station;
  n.plus = plus;
  std::memcpy(n.rec, rec, kQuantityRecord);
  if (QtyEntry* e = find(v, station, plus)) *e = n;
  else insert_sorted(v, n);
  return save(qty_file(folder), v);
}

}  // namespace

// The folder is resolved before the lock is taken; a refused path returns false with nothing
// written.
bool put_quantity(std::string_view route, int16_t station, float plus, const uint8_t* rec) {
  const std::string folder = route_folder(route);
  if (folder.empty()) return false;
  qor::FileLock lock(lock_file());
  return put_in(folder, station, plus, rec);
}

// On false, for no current route or no record, rec is left as it was. It needs room for
// kQuantityRecord bytes.
bool read_quantity(int16_t station, float plus, uint8_t* rec) {
  qor::FileLock lock(lock_file());
  const std::string folder = current_route_unlocked();
  if (folder.empty()) return false;
  auto v = load<QtyEntry>(qty_file(folder));
  const QtyEntry* e = find(v, station, plus);
  if (e) std::memcpy(rec, e->rec, kQuantityRecord);
  return e != nullptr;
}

// With no current route the && stops before put_in, so no file is made.
bool store_quantity(int16_t station, float plus, const uint8_t* rec) {
  qor::FileLock lock(lock_file());
  const std::string folder = current_route_unlocked();
  return !folder.empty() && put_in(folder, station, plus, rec);
}

// Copies of the current route's records in file order, so the caller can use them after the lock
// is released.
std::vector<QuantityStation> quantities() {
  qor::FileLock lock(lock_file());
  const std::string folder = current_route_unlocked();
  std::vector<QuantityStation> out;
  if (folder.empty()) return out;
  for (const QtyEntry& e : load<QtyEntry>(qty_file(folder))) {
    QuantityStation q;
    q.station = e.station;
    q.plus = e.plus;
    std::memcpy(q.rec.data(), e.rec, kQuantityRecord);
    out.push_back(q);
  }
  return out;
}

// One text line per station: number, plus distance and values with three decimals.
std::string dump_quantities(std::string_view route) {
  const std::string folder = route_folder(route);
  if (folder.empty()) return {};
  qor::FileLock lock(lock_file());
  std::string out;
  char buf[64];
  for (const auto& e : load<QtyEntry>(qty_file(folder))) {
    std::snprintf(buf, sizeof buf, "%d %.3f", e.station, double(e.plus));
    out += buf;
    // Prints the first 61 floats, bytes 0 to 243 of the 484-byte record; the last, i = 60, is read
    // at 240.
    for (size_t i = 0; i < 61; ++i) {
      std::snprintf(buf, sizeof buf, " %.3f", double(qor::ld_f32(e.rec + 4 * i)));
      out += buf;
    }
    out += '\n';
  }
  return out;
}

}  // namespace hwydat

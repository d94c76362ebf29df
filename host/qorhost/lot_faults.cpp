// The lots a SIMA load left that the area programs cannot take, read from
// the lent drawing's entity and figure stores, and the host's words on
// them.
#include "lot_faults.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>

#include "qcore/record.h"
#include "qcore/text.h"
#include "terminal_out.h"
#include "y4edbdll/entity_store.h"
#include "y4edbdll/records.h"
#include "y4fdbman/y4fdbman.h"

namespace qorhost {

namespace {

constexpr int32_t kFaceKind = 37;       // a lot's surface
constexpr int32_t kPointFigure = 1;     // a survey point
constexpr int32_t kReservedPoint = 9;   // a point number without coordinates
constexpr size_t kCutAt = 2000;         // the most points the load keeps of a lot

struct Vertex {
  int32_t number = 0;
  bool has_xy = false;
  double x = 0, y = 0;
};

// The start and end point of a side, in the direction the face walks it.
bool side_points(uint8_t* fdb, int32_t member, int32_t* from, int32_t* to) {
  uint8_t sln[qor::fdb::kSlnRecSize] = {};
  FDB_SLNREP(fdb, member < 0 ? -member : member, reinterpret_cast<SLN_REC*>(sln));
  if (FDB_RTN(fdb) != 0) return false;
  int32_t a = 0, b = 0;
  std::memcpy(&a, sln + 1, 4);
  std::memcpy(&b, sln + 5, 4);
  if (member < 0 && (sln[0] == 0 || sln[0] == 1 || sln[0] == 3)) std::swap(a, b);
  *from = a;
  *to = b;
  return true;
}

Vertex vertex(uint8_t* fdb, int32_t number) {
  Vertex v;
  v.number = number;
  uint8_t cod[qor::fdb::kCodRecSize] = {};
  FDB_CODREP(fdb, number, reinterpret_cast<COD_REC*>(cod));
  const int32_t r = FDB_RTN(fdb);
  if (r == 0) {
    v.has_xy = true;
    std::memcpy(&v.x, cod, 8);
    std::memcpy(&v.y, cod + 8, 8);
  } else if (r != kReservedPoint) {
    v.number = 0;
  }
  return v;
}

std::string point_name(qor::edb::EntityStore& store, int32_t number) {
  const int32_t id = store.next_by_figure(kPointFigure, number, 0);
  EREC rec{};
  if (id <= 0 || !store.entity(id, rec)) return "(point " + std::to_string(number) + ")";
  return std::string(qor::trim(qor::edb::pstr_text(rec.ENM, sizeof rec.ENM)));
}

void faults_of(qor::edb::EntityStore& store, uint8_t* fdb, int32_t lot, std::vector<LotFault>& out) {
  EREC rec{};
  if (!store.entity(lot, rec) || rec.FIP <= 0) return;
  const std::string name(qor::trim(qor::edb::pstr_text(rec.ENM, sizeof rec.ENM)));
  int32_t kind = 0, count = 0;
  FDB_SFCREP_S(fdb, rec.FIP, &kind, &count);
  if (FDB_RTN(fdb) != 0 || kind != kFaceKind) return;
  std::vector<Vertex> ring;
  int32_t last_to = 0;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t member = FDB_SFCREP_M(fdb);
    int32_t from = 0, to = 0;
    if (member == 0 || !side_points(fdb, member, &from, &to)) break;
    ring.push_back(vertex(fdb, from));
    last_to = to;
  }
  const bool open = rec.FACE_INF != 0;
  if (open) {
    if (last_to != 0) ring.push_back(vertex(fdb, last_to));
    out.push_back({ring.size() == kCutAt ? LotFault::kCut : LotFault::kOpen, lot, name, {}});
  }
  for (const Vertex& v : ring)
    if (v.number != 0 && !v.has_xy) out.push_back({LotFault::kNoCoordinates, lot, name, point_name(store, v.number)});
  // A point that follows itself: the same number, or the same place.
  const size_t n = ring.size();
  for (size_t i = 0; n > 1 && i < (open ? n - 1 : n); ++i) {
    const Vertex& a = ring[i];
    const Vertex& b = ring[(i + 1) % n];
    const bool same = a.number == b.number ||
                      (a.has_xy && b.has_xy && std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9);
    if (same && a.number != 0) out.push_back({LotFault::kRepeated, lot, name, point_name(store, b.number)});
  }
}

}  // namespace

std::vector<LotFault> lot_faults(const std::vector<int32_t>& lots) {
  std::vector<LotFault> out;
  if (lots.empty()) return out;
  const auto dir = qor::edb::EntityStore::default_dir();
  std::error_code ec;
  if (dir.empty() || !std::filesystem::is_directory(dir, ec)) return out;
  auto store = qor::edb::EntityStore::open(dir);
  if (!store) return out;
  alignas(8) uint8_t fdb[512] = {};
  FDB_STT(fdb);
  for (int32_t lot : lots) faults_of(*store, fdb, lot, out);
  FDB_END(fdb);
  return out;
}

std::vector<std::string> lot_fault_lines(const std::vector<LotFault>& faults) {
  // What the area programs do with such a lot: the area results tables
  // (ARRSDMFR, ARRSLDFR and their sheet editions) print no table for it
  // and go on with the next; the coordinate-area computation sheets stop
  // it with their message.
  const std::string skipped =
      ": the area results tables print no table for it, the coordinate-area sheets say "
      "\"画地実態がありません\"";
  std::vector<std::string> lines;
  for (const LotFault& f : faults) {
    const std::string lot = "SIMA load: lot " + f.name + " (entity " + std::to_string(f.lot) + ")";
    switch (f.kind) {
      case LotFault::kOpen:
        lines.push_back(lot + " is open (its boundary does not close)" + skipped);
        break;
      case LotFault::kCut:
        lines.push_back(lot + " has more than 2000 points: the load kept the first 2000 and left it open" + skipped);
        break;
      case LotFault::kNoCoordinates:
        lines.push_back(lot + ": its point " + f.point + " has no coordinates" + skipped);
        break;
      case LotFault::kRepeated:
        lines.push_back(lot + ": its point " + f.point +
                        " follows itself (a side of length 0): the area is right, but its angles "
                        "count a straight angle at that point");
        break;
    }
  }
  return lines;
}

}  // namespace qorhost

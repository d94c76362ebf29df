// Picks in entity coordinates answered from the session's entity and figure
// databases: points within the aperture, straight lines by the distance from
// the position to their segment, nearest first.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "qcore/record.h"
#include "y4edbdll/y4edbdll.h"
#include "y4fdbman/y4fdbman.h"
#include "y4sklacs/y4sklacs.h"

namespace {

constexpr size_t kFdbInEdb = 512;

struct Hit {
  double distance;
  int32_t id;    // entity id, or figure pointer
  int16_t kind;  // entity kind, or figure kind
};

// One walk of each pick per process: the hits not handed out yet.
struct Walk {
  std::vector<Hit> hits;
  size_t next = 0;
};
Walk g_entities, g_figures;

bool in_set(const uint8_t* set, size_t bits, int32_t k) {
  return set && k >= 0 && size_t(k) < bits && (set[k / 8] >> (k % 8)) & 1;
}

bool point_at(uint8_t* fdb, int32_t n, double* x, double* y) {
  uint8_t rec[qor::fdb::kCodRecSize] = {};
  FDB_CODREP(fdb, n, reinterpret_cast<COD_REC*>(rec));
  if (FDB_RTN(fdb) != 0) return false;
  *x = qor::ld_f64(rec);
  *y = qor::ld_f64(rec + 8);
  return true;
}

double segment_distance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// The distance from the position to a figure, NaN when the figure has no
// place that this pick knows (a figure kind other than points and straight
// lines, a record that cannot be read).
double figure_distance(uint8_t* fdb, int fk, int32_t fip, double x, double y) {
  const double none = std::nan("");
  const int32_t n = fip < 0 ? int32_t(0u - uint32_t(fip)) : fip;
  if (n <= 0) return none;
  if (fk == 1 || fk == 3) {
    double px = 0, py = 0;
    return point_at(fdb, n, &px, &py) ? std::hypot(px - x, py - y) : none;
  }
  if (fk == 5) {
    uint8_t rec[qor::fdb::kSlnRecSize] = {};
    FDB_SLNREP(fdb, n, reinterpret_cast<SLN_REC*>(rec));
    if (FDB_RTN(fdb) != 0 || (rec[0] != 0 && rec[0] != 3)) return none;
    double ax = 0, ay = 0, bx = 0, by = 0;
    if (!point_at(fdb, qor::ld_i32(rec + 1), &ax, &ay)) return none;
    if (!point_at(fdb, qor::ld_i32(rec + 5), &bx, &by)) return none;
    return segment_distance(x, y, ax, ay, bx, by);
  }
  return none;
}

bool usable(double x, double y, double aperture) {
  return std::isfinite(x) && std::isfinite(y) && std::isfinite(aperture) && aperture > 0;
}

void sort(Walk& w) {
  std::stable_sort(w.hits.begin(), w.hits.end(),
                   [](const Hit& a, const Hit& b) { return a.distance < b.distance; });
}

}  // namespace

extern "C" {

void PIC_ENTITY(uint8_t*, uint8_t* edb, double x, double y, double aperture, const uint8_t* kinds) {
  g_entities = Walk{};
  if (!edb || !usable(x, y, aperture)) return;
  auto store = qor::edb::store_of(edb);
  if (!store) return;
  uint8_t* fdb = edb + kFdbInEdb;
  const int32_t last = store->max_id();
  for (int32_t id = 1; id <= last; ++id) {
    EREC rec{};
    if (!store->entity(id, rec)) continue;
    const double d = figure_distance(fdb, rec.FK, rec.FIP, x, y);
    if (!(d <= aperture)) continue;
    if (in_set(kinds, kEntityKindBits, rec.JK)) g_entities.hits.push_back({d, id, rec.JK});
    for (int32_t c = store->next_child(id, 0, 0); c != 0; c = store->next_child(id, 0, c)) {
      GREC child{};
      if (store->child(c, child) && in_set(kinds, kEntityKindBits, child.JK))
        g_entities.hits.push_back({d, c, child.JK});
    }
  }
  sort(g_entities);
}

bool PIC_ENTITY_NEXT(uint8_t*, uint8_t*, int32_t* eid, int16_t* jk) {
  if (g_entities.next >= g_entities.hits.size()) return false;
  const Hit& h = g_entities.hits[g_entities.next++];
  *eid = h.id;
  *jk = h.kind;
  return true;
}

void PIC_FIGURE(uint8_t*, uint8_t* edb, double x, double y, double aperture, const uint8_t* kinds) {
  g_figures = Walk{};
  if (!edb || !usable(x, y, aperture)) return;
  uint8_t* fdb = edb + kFdbInEdb;
  auto walk = [&](int fk, const std::vector<int32_t>& numbers) {
    if (!in_set(kinds, kFigureKindBits, fk)) return;
    for (int32_t n : numbers) {
      const double d = figure_distance(fdb, fk, n, x, y);
      if (d <= aperture) g_figures.hits.push_back({d, n, int16_t(fk)});
    }
  };
  if (in_set(kinds, kFigureKindBits, 1)) walk(1, qor::fdb::point_numbers(fdb));
  if (in_set(kinds, kFigureKindBits, 5)) walk(5, qor::fdb::line_numbers(fdb));
  sort(g_figures);
}

bool PIC_FIGURE_NEXT(uint8_t*, uint8_t*, int32_t* fip, int8_t* fk) {
  if (g_figures.next >= g_figures.hits.size()) return false;
  const Hit& h = g_figures.hits[g_figures.next++];
  *fip = h.id;
  *fk = int8_t(h.kind);
  return true;
}

}  // extern "C"

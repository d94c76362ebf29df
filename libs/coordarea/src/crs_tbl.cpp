// Module CRS_TBL (generation B): crossing, sequence and loop tables and
// the tracer of the pieces.
#include "coordarea/crs_tbl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "coordarea/zmn_utl.h"
#include "qcore/text.h"
#include "y4appkit/console.h"

namespace coordarea::gen_b {

namespace {

// Keeps three linked tables in file-level state and traces the pieces a parcel is cut into by its
// sheets. Crossing records are added, sorted, thinned of duplicates and then walked by the tracer.
// The sequence table holds 1-based record indexes in walking order, and each loop is a range of
// 1-based sequence positions. Crossing and loop tables accept entries only between their STT and
// END calls. Erasing or sorting crossing records moves them, so that must come before the sequence
// table is filled.
struct Loop {
  int16_t start = 0, end = 0;
  double area = 0;
};

bool g_kou_allocated = false;
bool g_loop_allocated = false;
std::vector<KouRecord> g_kou;
std::vector<int16_t> g_seq;
std::vector<Loop> g_loops;
const KouRecord kNoRecord{};

void message(const char* text) { APERROR(501, qor::PStr(text).raw()); }

// Record indexes are 1-based and not range-checked here, so callers must pass 1 to KOU_MAX().
// KOU_REC is the checked way in.
KouRecord& rec(int32_t i) { return g_kou[size_t(i - 1)]; }

// Sides run 1 to 4; side k goes from corner k to corner k % 4 + 1, so side 4 ends at corner 1.
bool on_side(const KouRecord& r) { return r.side >= 1 && r.side <= 4; }

double corner_x(const KouRecord& r, int32_t c) { return ZUKAKU_GET(r.sheet).cx[c]; }
double corner_y(const KouRecord& r, int32_t c) { return ZUKAKU_GET(r.sheet).cy[c]; }

double dist(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// Full length of side k of a sheet.
double GET_Z_LENG(int32_t sheet, int32_t k) {
  const ZmnSheet& s = ZUKAKU_GET(sheet);
  const int32_t e = k % 4 + 1;
  return dist(s.cx[k], s.cy[k], s.cx[e], s.cy[e]);
}

// From the start corner of r's side to r; from r to the end corner.
double GET_STO_LENG(const KouRecord& r) {
  return dist(corner_x(r, r.side), corner_y(r, r.side), r.x, r.y);
}
double GET_TOE_LENG(const KouRecord& r) {
  const int32_t e = r.side % 4 + 1;
  return dist(r.x, r.y, corner_x(r, e), corner_y(r, e));
}

// Writes the error flag only on failure; on success it keeps its earlier value, so callers test
// the return value or clear the flag first.
bool POINT_OUT(int32_t r, int32_t* error) {
  if (!SEQTBL_ADD(r)) {
    message("図郭交点オーバー");
    *error = 1;
    return false;
  }
  return true;
}

// A corner becomes a crossing record of its own so that the sequence table can point at it. Visit
// value 2 keeps the tracer from picking it up later as an entry, exit or passed point.
void POINT_OUT_KADO(const KouRecord& a, int32_t c, int32_t* error) {
  KOU_ADD(0, corner_x(a, c), corner_y(a, c), 0, a.sheet, int16_t(c), 0, kKouCorner, kKindNone,
          2, error);
  // KOU_ADD appends, so the new corner's index is the current record count.
  if (*error == 0) POINT_OUT(KOU_MAX(), error);
}

// The corners passed walking the sheet boundary from a to b.
void OUT_KADO(int32_t ia, int32_t ib, int32_t* error) {
  const KouRecord a = rec(ia), b = rec(ib);
  if (a.side == b.side && CHK_HIDARI(a, b)) return;
  // Number of corners between the two sides, going round. From side 3 to side 1: 1 - 3 = -2, plus
  // 4 gives 2, and the loop passes corners 4 and 1. On the same side with b behind a, 0 becomes 4
  // and the walk goes round the whole sheet.
  int32_t n = b.side - a.side;
  if (n <= 0) n += 4;
  int32_t c = a.side;
  for (int32_t i = 0; i < n && *error == 0; ++i) {
    c = c % 4 + 1;
    const double x = corner_x(a, c), y = corner_y(a, c);
    // A crossing that lies on a corner already stands for it, so the corner is not put out twice.
    if (POINT_EQ(x, y, a.x, a.y) || POINT_EQ(x, y, b.x, b.y)) continue;
    POINT_OUT_KADO(a, c, error);
  }
}

// Drops the points of an open piece: back to the end of the last loop.
void drop_open_piece() {
  // Loop ends are 1-based positions, so the last end is also the number of entries to keep: after
  // a loop ending at 6, six entries stay. Corner records made for the dropped piece remain in the
  // crossing table, but with visit 2 nothing picks them up.
  const size_t keep = g_loops.empty() ? 0 : size_t(g_loops.back().end);
  if (g_seq.size() > keep) g_seq.resize(keep);
}

}  // namespace

void KOU_STT() {
  g_kou.clear();
  // Reserving the full limit, which KOU_ADD does not exceed, means that adding records never moves
  // the ones already stored.
  g_kou.reserve(size_t(kKouMax));
  g_kou_allocated = true;
}

void KOU_END() {
  g_kou.clear();
  g_kou.shrink_to_fit();
  g_kou_allocated = false;
}

// Empties the table but leaves it open for KOU_ADD, unlike KOU_END.
void KOU_INIT() { g_kou.clear(); }

int32_t KOU_MAX() { return int32_t(g_kou.size()); }

void KOU_ADD(int32_t number, double x, double y, double d, int32_t sheet, int16_t side,
             int16_t edge, int16_t cls, int16_t kind, int16_t visit, int32_t* error) {
  *error = 0;
  if (!g_kou_allocated || int32_t(g_kou.size()) >= kKouMax) {
    message("図郭交点オーバー");
    *error = 1;
    return;
  }
  KouRecord r;
  // The insertion number breaks ties in ISSMALL2 between records equal in sheet, edge and
  // distance.
  r.seq = int16_t(g_kou.size() + 1);
  r.cls = cls;
  r.x = x;
  r.y = y;
  r.edge = edge;
  r.sheet = sheet;
  r.side = side;
  r.number = number;
  r.dist = d;
  r.kind = kind;
  r.visit = visit;
  g_kou.push_back(r);
}

// An index out of range yields a blank record instead of failing. The reference points into the
// table and is good only until records are moved or removed.
const KouRecord& KOU_REC(int32_t i) {
  if (i < 1 || i > KOU_MAX()) return kNoRecord;
  return rec(i);
}

void KOU_GET(int32_t i, double* x, double* y) {
  const KouRecord& r = KOU_REC(i);
  *x = r.x;
  *y = r.y;
}

// A bad position gives index 0 from SEQTBL_GET, which KOU_REC turns into the blank record.
void KOU_REC_SEQ_GET(int32_t s, KouRecord* record) { *record = KOU_REC(SEQTBL_GET(s)); }

void SEQTBL_CLR() { g_seq.clear(); }

bool SEQTBL_ADD(int32_t index) {
  if (int32_t(g_seq.size()) >= kSeqMax) return false;
  // Indexes are stored in 16 bits, so the record limit must not exceed 32767.
  g_seq.push_back(int16_t(index));
  return true;
}

int32_t SEQTBL_GET(int32_t position) {
  if (position < 1 || position > int32_t(g_seq.size())) return 0;
  return g_seq[size_t(position - 1)];
}

int32_t SEQTBL_MAX() { return int32_t(g_seq.size()); }

void MENTBL_STT() {
  g_loops.clear();
  g_loops.reserve(size_t(kLoopMax));
  g_loop_allocated = true;
}

void MENTBL_END() {
  g_loops.clear();
  g_loops.shrink_to_fit();
  g_loop_allocated = false;
}

void MENTBL_CLR() { g_loops.clear(); }

void MENTBL_ADD(int32_t end, int32_t* error) {
  *error = 0;
  if (!g_loop_allocated || int32_t(g_loops.size()) >= kLoopMax) {
    message("閉路数オーバー");
    *error = 1;
    return;
  }
  Loop l;
  // A loop starts right after the previous one: with ends 6 and 11, the second loop runs from 7 to
  // 11. The sequence and loop tables must therefore be cleared together.
  l.start = int16_t(g_loops.empty() ? 1 : g_loops.back().end + 1);
  l.end = int16_t(end);
  g_loops.push_back(l);
}

void MENTBL_PUT_MEN(int32_t loop, double area) {
  if (loop >= 1 && loop <= MENTBL_MAX()) g_loops[size_t(loop - 1)].area = area;
}

int32_t MENTBL_GET_S(int32_t loop) {
  return loop >= 1 && loop <= MENTBL_MAX() ? g_loops[size_t(loop - 1)].start : 0;
}
int32_t MENTBL_GET_E(int32_t loop) {
  return loop >= 1 && loop <= MENTBL_MAX() ? g_loops[size_t(loop - 1)].end : 0;
}
double MENTBL_GET_MEN(int32_t loop) {
  return loop >= 1 && loop <= MENTBL_MAX() ? g_loops[size_t(loop - 1)].area : 0.0;
}
int32_t MENTBL_MAX() { return int32_t(g_loops.size()); }

// Orders by sheet, then parcel edge, then distance, which gives the order in which the tracer
// scans points.
bool ISSMALL2(const KouRecord& a, const KouRecord& b) {
  if (a.sheet != b.sheet) return a.sheet < b.sheet;
  if (a.edge != b.edge) return a.edge < b.edge;
  if (a.dist != b.dist) return a.dist < b.dist;
  return a.seq < b.seq;
}

void KOU_SORT_SP(int32_t low, int32_t high) {
  low = std::max(low, 1);
  high = std::min(high, KOU_MAX());
  if (low >= high) return;
  // The key is unique (sequence numbers are), so any sort gives the order.
  std::sort(g_kou.begin() + (low - 1), g_kou.begin() + high, ISSMALL2);
}

// The lower bound is exclusive: low 4 and high 7 compare records 5 to 7. Of several equal points
// the last one survives, since a record is marked only when a later one matches it. Records are
// only marked here; KOU_DEL_SP removes them.
void KOU_DEL(int32_t low, int32_t high) {
  high = std::min(high, KOU_MAX());
  for (int32_t a = std::max(low + 1, 1); a <= high; ++a)
    for (int32_t b = a + 1; b <= high; ++b)
      if (POINT_EQ(rec(a).x, rec(a).y, rec(b).x, rec(b).y)) {
        rec(a).cls = kKouDeleted;
        break;
      }
}

// Handles a vertex met by crossings of the same kind on both its own edge and the edge before it.
// The vertex takes over side and kind from the crossing on its own edge, and both crossings are
// marked deleted, leaving one point in place of three.
void POINT3_CUT(int32_t n) {
  const int32_t count = KOU_MAX();
  if (n <= 0) return;
  for (int32_t a = 1; a <= count; ++a) {
    KouRecord& ra = rec(a);
    if (ra.cls != kKouVertex || ra.number == 0) continue;
    bool done = false;
    for (int32_t b = 1; b <= count && !done; ++b) {
      KouRecord& rb = rec(b);
      if (b == a || rb.cls != kKouCross || rb.number != ra.number || rb.sheet != ra.sheet ||
          rb.edge != ra.edge)
        continue;
      for (int32_t c = 1; c <= count && !done; ++c) {
        KouRecord& rc = rec(c);
        // The preceding edge is found cyclically: with n = 5, edge 5 gives 5 % 5 + 1 = 1, so it
        // precedes edge 1. This modulo is why n must be positive.
        if (c == b || c == a || rc.cls != kKouCross || rc.number != ra.number ||
            rc.sheet != ra.sheet || rc.kind != rb.kind || rc.edge % n + 1 != ra.edge)
          continue;
        ra.side = rb.side;
        ra.kind = rb.kind;
        rb.cls = kKouDeleted;
        rc.cls = kKouDeleted;
        done = true;
      }
    }
  }
}

void KOU_DEL_SP(int32_t n) {
  // Runs before the erase so that the crossings it marks go in the same sweep. The erase closes
  // the gaps, so record indexes taken earlier no longer fit.
  POINT3_CUT(n);
  std::erase_if(g_kou, [](const KouRecord& r) { return r.cls == kKouDeleted; });
}

// Both bounds are inclusive, unlike KOU_DEL. Only crossings are marked; a vertex that grazes or
// touches stays.
void KOU_DEL2(int32_t low, int32_t high) {
  high = std::min(high, KOU_MAX());
  for (int32_t i = std::max(low, 1); i <= high; ++i) {
    KouRecord& r = rec(i);
    if (r.cls == kKouCross && (r.kind == kKindGraze || r.kind == kKindTouch)) r.cls = kKouDeleted;
  }
}

// True when b is at or ahead of a in the walking direction of a's side: x falls on side 1, y rises
// on side 2, x rises on side 3 and y falls on side 4. Meaningful only for two records on the same
// side.
bool CHK_HIDARI(const KouRecord& a, const KouRecord& b) {
  switch (a.side) {
    case 1: return a.x >= b.x;
    case 2: return a.y <= b.y;
    case 3: return a.x <= b.x;
    case 4: return a.y >= b.y;
    default: return false;
  }
}

// Walking distance along the sheet boundary from a to b. A record on no side gives HUGE_VAL, which
// the tracer's strict comparison never selects.
double CALC_LENG(const KouRecord& a, const KouRecord& b) {
  if (!on_side(a) || !on_side(b)) return HUGE_VAL;
  if (a.side == b.side && CHK_HIDARI(a, b)) return dist(a.x, a.y, b.x, b.y);
  double len = GET_TOE_LENG(a);
  // Count of whole sides between the two. From side 3 to side 1: (1 - 3 - 1) % 4 = -3, plus 4
  // gives 1, so side 4 is added. On the same side with b behind a it is 3.
  const int32_t between = ((b.side - a.side - 1) % 4 + 4) % 4;
  for (int32_t i = 1, k = a.side % 4 + 1; i <= between; ++i, k = k % 4 + 1)
    len += GET_Z_LENG(a.sheet, k);
  return len + GET_STO_LENG(b);
}

// Starts at an unused exit, follows the sheet boundary to the nearest entry, then the parcel
// points to the next exit, until the starting exit comes round again. Table order is taken as the
// order along the parcel. Each new start and each chosen entry or graze is marked visited, and the
// marks survive a dropped piece, so the search ends.
void IN_OUT_SERCH(int32_t* error) {
  *error = 0;
  int32_t state = 1, start = 0, current = 0, next = 0;
  for (;;) {
    if (state == 1) {
      start = 0;
      for (int32_t i = 1; i <= KOU_MAX(); ++i)
        if (rec(i).visit == 0 && rec(i).kind == kKindOut) {
          start = i;
          break;
        }
      if (start == 0) return;
      current = start;
      rec(start).visit = 1;
      if (!POINT_OUT(start, error)) return;
      state = 2;
    } else if (state == 2) {
      next = 0;
      double best = HUGE_VAL;
      const int32_t count = KOU_MAX();
      for (int32_t i = 1; i <= count; ++i) {
        const KouRecord& r = rec(i);
        if (r.sheet != rec(current).sheet || r.visit != 0 ||
            (r.kind != kKindIn && r.kind != kKindGraze))
          continue;
        // Equal lengths keep the lower index.
        const double len = CALC_LENG(rec(current), r);
        if (len < best) {
          best = len;
          next = i;
        }
      }
      if (next == 0) {
        drop_open_piece();
        state = 1;
        continue;
      }
      rec(next).visit = 1;
      OUT_KADO(current, next, error);
      if (*error != 0) return;
      state = rec(next).kind == kKindIn ? 3 : 5;
    } else if (state == 3) {
      const int32_t sheet = rec(next).sheet;
      int32_t exit = 0;
      auto scan = [&](int32_t from, int32_t to) {
        for (int32_t i = from; i <= to && exit == 0 && *error == 0; ++i) {
          KouRecord& r = rec(i);
          if (r.sheet != sheet || r.visit == 2) continue;
          r.visit = 1;
          if (r.kind == kKindOut)
            exit = i;
          else
            POINT_OUT(i, error);
        }
      };
      scan(next, KOU_MAX());
      // The parcel is closed, so the scan wraps from the last record to the first.
      if (exit == 0) scan(1, next - 1);
      if (*error != 0) return;
      if (exit == 0) {  // no exit after the entry: not a closed piece
        drop_open_piece();
        state = 1;
        continue;
      }
      if (exit == start) {
        // The starting exit was put out when the piece began, so the loop closes without adding it
        // again.
        MENTBL_ADD(SEQTBL_MAX(), error);
        if (*error != 0) return;
        state = 1;
      } else {
        if (!POINT_OUT(exit, error)) return;
        current = exit;
        state = 2;
      }
    } else {  // state 5: a graze, walked past along the sheet boundary
      if (!POINT_OUT(next, error)) return;
      current = next;
      state = 2;
    }
  }
}

void MEISAI_TBL_OUT(int32_t loop, int32_t digits, double area) {
  (void)digits;
  // The area goes on the last point of the loop. A loop number out of range comes through as index
  // 0 and nothing is written.
  const int32_t last = SEQTBL_GET(MENTBL_GET_E(loop));
  if (last >= 1 && last <= KOU_MAX()) rec(last).area = area;
}

// Labels the first record of each loop. Loops on one sheet share a group number and get letters; a
// sheet's only loop gets none. Loops on sheets 10, 20, 10 become " 1/ 2A", " 2/ 2 " and " 1/ 2B".
void BUNZOKU_SET_SP() {
  const int32_t m = MENTBL_MAX();
  if (m == 0) return;
  auto first = [&](int32_t loop) -> KouRecord& { return rec(SEQTBL_GET(MENTBL_GET_S(loop))); };
  // Marks are cleared for every loop beforehand, because the grouping below looks ahead and skips
  // loops already labelled.
  for (int32_t l = 1; l <= m; ++l) {
    KouRecord& r = first(l);
    r.labelled = r.group = r.letter = r.group_count = 0;
  }
  int16_t g = 0;
  for (int32_t p = 1; p < m; ++p) {
    KouRecord& rp = first(p);
    if (rp.labelled != 0) continue;
    rp.group = ++g;
    rp.labelled = 1;
    int16_t letter = 0;
    for (int32_t q = p + 1; q <= m; ++q) {
      KouRecord& rq = first(q);
      if (rq.labelled != 0 || rq.sheet != rp.sheet) continue;
      rq.group = g;
      rq.labelled = 1;
      if (letter == 0) {
        rp.letter = 1;
        letter = 1;
      }
      rq.letter = ++letter;
    }
  }
  // The pass above stops before the last loop, so one that joined no group, or a sole loop, gets
  // its own here.
  if (first(m).labelled == 0) {
    first(m).group = ++g;
    first(m).labelled = 1;
  }
  for (int32_t l = 1; l <= m; ++l) {
    KouRecord& r = first(l);
    r.group_count = g;
    auto two = [](int32_t v) {
      // Two characters at most, padded on the left: 7 gives " 7" and 105 gives " 5". Letters
      // likewise start again at A after 26.
      std::string t = std::to_string(v % 100);
      return std::string(2 - t.size(), ' ') + t;
    };
    r.label = two(r.group) + "/" + two(g) +
              (r.letter == 0 ? ' ' : char('A' + (r.letter - 1) % 26));
  }
}

}  // namespace coordarea::gen_b

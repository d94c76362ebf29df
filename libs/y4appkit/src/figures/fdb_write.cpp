// Single-call writers of the figure database: points, lines, triangles,
// Q-lines and arrows, the reserved point and the delete by figure kind.
#include "figures/figures_internal.h"
#include "y4fdbman/y4fdbman.h"

using namespace appkit::fig;

namespace {

bool same_ends(const SLN_REC& a, const SLN_REC& b) {
  return (a.p1 == b.p1 && a.p2 == b.p2) || (a.p1 == b.p2 && a.p2 == b.p1);
}

// Whether a change would give the stored line what it already holds.
bool same_line(const SLN_REC& stored, const SLN_REC& r) {
  if (stored.kind != r.kind) return false;
  switch (r.kind) {
    case 0:
    case 3:
      return same_ends(stored, r);
    case 1:
      return same_ends(stored, r) || stored.p3 == r.p3;
    // A kind not listed here never counts as equal, so its change is written each time.
    default:
      return false;
  }
}

}  // namespace

namespace appkit::fig {

void erase_figure(uint8_t* block, int32_t figure_kind, int32_t number) {
  switch (figure_kind) {
    case kPoint:
    case kPoint3: FDB_CODDEL(block, number); break;
    case kLine: FDB_SLNDEL(block, number); break;
    case kDline: FDB_DLNDEL(block, number); break;
    case kQline: FDB_QLNDEL(block, number); break;
    case kCurve: FDB_CRVDEL(block, number); break;
    case kContour:
    case kFace:
    case kTriSurface: FDB_SFCDEL(block, number); break;
    case kTriangle: FDB_TRGDEL(block, number); break;
    default: break;  // sets keep their record; other kinds have none
  }
}

}  // namespace appkit::fig

extern "C" {

void WT_FDB_PNT(void* edb, int32_t* number, const COD_REC* rec) {
  const COD_REC r = *rec;
  // Only a positive number changes a record; 0 or a negative one adds. RD_FDB_PNT hands back a
  // reserved point negated, so take the magnitude before writing coordinates to it.
  if (*number > 0)
    FDB_CODCHG(fdb_of(edb), *number, &r);
  else
    FDB_CODADD(fdb_of(edb), number, &r);
}

void WT_FDB_SLN(void* edb, int32_t* number, const SLN_REC* rec) {
  const SLN_REC r = *rec;
  if (*number != 0) {
    SLN_REC stored{};
    RD_FDB_SLN(edb, number, &stored);  // a failed read leaves 0: add instead
    if (*number != 0) {
      if (same_line(stored, r)) return;
      // A stored kind-0 line is not turned into kind 3: the call returns with record and number
      // untouched, even if the ends differ.
      if (stored.kind == 0 && r.kind == 3) return;
      *number = id_mag(*number);
      FDB_SLNCHG(fdb_of(edb), *number, &r);
      return;
    }
  }
  if (r.kind == 0) *number = SRC_SAME_SLN(edb, &r);
  if (*number == 0) FDB_SLNADD(fdb_of(edb), number, &r);
}

void WT_FDB_TRGP(void* edb, int32_t* number, int32_t p1, int32_t p2, int32_t p3) {
  // Line i lies opposite point i.
  const int32_t ends[3][2] = {{p2, p3}, {p3, p1}, {p1, p2}};
  // Zeros make WT_FDB_SLN reuse or add a side instead of changing one. RD_FDB_TRGP depends on this
  // side order to recover the points.
  int32_t lines[3] = {};
  for (int i = 0; i < 3; ++i) {
    SLN_REC r{};
    r.kind = 0;
    r.p1 = ends[i][0];
    r.p2 = ends[i][1];
    WT_FDB_SLN(edb, &lines[i], &r);
  }
  WT_FDB_TRGL(edb, number, lines[0], lines[1], lines[2]);
}

void WT_FDB_TRGL(void* edb, int32_t* number, int32_t l1, int32_t l2, int32_t l3) {
  if (*number == 0)
    FDB_TRGADD(fdb_of(edb), number, l1, l2, l3);
  else
    FDB_TRGCHG(fdb_of(edb), *number, l1, l2, l3);
}

void WT_FDB_CLN(void* edb, int32_t* number, double a, int32_t p1, double r1, double w1,
                int32_t p2, double r2, double w2) {
  QLN_REC q{};
  q.kind = 1;
  q.A = a;
  q.p1 = p1;
  q.r1 = r1;
  q.w1 = w1;
  q.p2 = p2;
  q.r2 = r2;
  q.w2 = w2;
  if (*number == 0)
    FDB_QLNADD(fdb_of(edb), number, &q);
  else
    FDB_QLNCHG(fdb_of(edb), *number, &q);
}

void WT_FDB_ARW(void* edb, int32_t* number, const ARW_REC* rec) {
  const ARW_REC r = *rec;
  if (*number == 0)
    FDB_ARWADD(fdb_of(edb), number, &r);
  else
    FDB_ARWCHG(fdb_of(edb), *number, &r);
}

void DM_FDB_PNT(void* edb, int32_t* number) { FDB_CODRSV(fdb_of(edb), number); }

void ERASE_FDB(void* edb, int32_t figure_kind, int32_t number) {
  // erase_figure has no case for arrows and would delete nothing, so they are handled here.
  if (figure_kind == kArrow)
    FDB_ARWDEL(fdb_of(edb), number);
  else
    erase_figure(fdb_of(edb), figure_kind, number);
}

}  // extern "C"

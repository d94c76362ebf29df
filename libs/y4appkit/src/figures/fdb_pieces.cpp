// Piece-wise writers of the figure database: D-lines, faces, triangle and
// contour surfaces, sets and curves, each written by a start call, one
// middle call per member and an end call. The start number decides between
// adding (0) and changing a record; each family keeps its own open record.
#include "figures/figures_internal.h"
#include "y4fdbman/y4fdbman.h"

using namespace appkit::fig;

namespace {

// The record number given to a family's start call (0: a new record).
struct Open {
  int32_t number = 0;
  bool adding() const { return number == 0; }
};

Open g_rlnl, g_menl, g_smn, g_cnt, g_grp, g_crv;

// A list record written from points: the module's copy of the caller's
// block (taken at the start) carries the line writes while the record is
// open on the caller's block.
struct PointList {
  Open open;
  EdbCopy copy;
  int32_t count = 0;
  int32_t first = 0;
  int32_t previous = 0;
};

PointList g_rlnp, g_menp;

void dline_start(void* edb, Open& o, int32_t* number) {
  o.number = *number;
  if (o.adding())
    FDB_DLNADD_S(fdb_of(edb), number);
  else
    FDB_DLNCHG_S(fdb_of(edb), *number);
}
void dline_member(void* edb, const Open& o, int32_t line) {
  if (o.adding())
    FDB_DLNADD_M(fdb_of(edb), line);
  else
    FDB_DLNCHG_M(fdb_of(edb), line);
}
void dline_end(void* edb, const Open& o) {
  if (o.adding())
    FDB_DLNADD_E(fdb_of(edb));
  else
    FDB_DLNCHG_E(fdb_of(edb));
}

void surface_start(void* edb, Open& o, int32_t* number, int32_t kind) {
  o.number = *number;
  if (o.adding())
    FDB_SFCADD_S(fdb_of(edb), number, kind);
  else
    FDB_SFCCHG_S(fdb_of(edb), *number);
}
void surface_member(void* edb, const Open& o, int32_t member) {
  if (o.adding())
    FDB_SFCADD_M(fdb_of(edb), member);
  else
    FDB_SFCCHG_M(fdb_of(edb), member);
}
void surface_end(void* edb, const Open& o) {
  if (o.adding())
    FDB_SFCADD_E(fdb_of(edb));
  else
    FDB_SFCCHG_E(fdb_of(edb));
}

// The member from the previous point to `point`: the kind-0 line between
// them, written on the copy (an existing line between the two is reused),
// negated when the line is stored from `point` back to the previous point,
// so that the record runs from point to point; 0 for the first point.
int32_t next_line(PointList& s, int32_t point) {
  ++s.count;
  int32_t line = 0;
  if (s.count >= 2) {
    SLN_REC r{};
    r.kind = 0;
    r.p1 = s.previous;
    r.p2 = point;
    WT_FDB_SLN(s.copy.edb(), &line, &r);
    SLN_REC stored{};
    int32_t n = line;
    RD_FDB_SLN(s.copy.edb(), &n, &stored);
    if (n != 0 && stored.p1 != s.previous && stored.p2 == s.previous) line = -line;
  }
  s.previous = point;
  return line;
}

}  // namespace

extern "C" {

void WTS_FDB_RLNL(void* edb, int32_t* number) { dline_start(edb, g_rlnl, number); }
void WTM_FDB_RLNL(void* edb, int32_t line) { dline_member(edb, g_rlnl, line); }
void WTE_FDB_RLNL(void* edb) { dline_end(edb, g_rlnl); }

void WTS_FDB_RLNP(void* edb, int32_t* number) {
  g_rlnp.copy.take(edb);
  g_rlnp.count = 0;
  dline_start(edb, g_rlnp.open, number);
}
void WTM_FDB_RLNP(void* edb, int32_t point) {
  if (int32_t line = next_line(g_rlnp, point); g_rlnp.count >= 2)
    dline_member(edb, g_rlnp.open, line);
}
void WTE_FDB_RLNP(void* edb) { dline_end(edb, g_rlnp.open); }

void WTS_FDB_MENL(void* edb, int32_t* number) { surface_start(edb, g_menl, number, kFace); }
void WTM_FDB_MENL(void* edb, int32_t line) { surface_member(edb, g_menl, line); }
void WTE_FDB_MENL(void* edb) { surface_end(edb, g_menl); }

void WTS_FDB_MENP(void* edb, int32_t* number) {
  g_menp.copy.take(edb);
  g_menp.count = 0;
  g_menp.first = g_menp.previous = 0;
  surface_start(edb, g_menp.open, number, kFace);
}
void WTM_FDB_MENP(void* edb, int32_t point) {
  if (g_menp.count == 0) g_menp.first = point;
  if (int32_t line = next_line(g_menp, point); g_menp.count >= 2)
    surface_member(edb, g_menp.open, line);
}
void WTE_FDB_MENP(void* edb) {
  // The closing line back to the first point. A face of two points or
  // fewer gets none, but its record is ended all the same, so that no
  // record is left open in the figure database.
  if (g_menp.count > 2) WTM_FDB_MENP(edb, g_menp.first);
  surface_end(edb, g_menp.open);
}

void WTS_FDB_SMN(void* edb, int32_t* number) { surface_start(edb, g_smn, number, kTriSurface); }
void WTM_FDB_SMN(void* edb, int32_t triangle) { surface_member(edb, g_smn, triangle); }
void WTE_FDB_SMN(void* edb) { surface_end(edb, g_smn); }

void WTS_FDB_CNT(void* edb, int32_t* number) { surface_start(edb, g_cnt, number, kContour); }
void WTM_FDB_CNT(void* edb, int32_t member) { surface_member(edb, g_cnt, member); }
void WTE_FDB_CNT(void* edb) { surface_end(edb, g_cnt); }

void WTS_FDB_GRP(void* edb, int32_t* number) {
  g_grp.number = *number;
  if (g_grp.adding())
    FDB_SETADD_S(fdb_of(edb), number);
  else
    FDB_SETCHG_S(fdb_of(edb), *number);
}
void WTM_FDB_GRP(void* edb, int32_t member_kind, int32_t member) {
  if (g_grp.adding())
    FDB_SETADD_M(fdb_of(edb), member_kind, member);
  else
    FDB_SETCHG_M(fdb_of(edb), member_kind, member);
}
void WTE_FDB_GRP(void* edb) {
  if (g_grp.adding())
    FDB_SETADD_E(fdb_of(edb));
  else
    FDB_SETCHG_E(fdb_of(edb));
}

void WTS_FDB_CRV(void* edb, int32_t* number) {
  g_crv.number = *number;
  if (g_crv.adding())
    FDB_CRVADD_S(fdb_of(edb), number);
  else
    FDB_CRVCHG_S(fdb_of(edb), *number);
}
void WTM_FDB_CRV(void* edb, int32_t line_kind, int32_t line) {
  if (g_crv.adding())
    FDB_CRVADD_M(fdb_of(edb), line_kind, line);
  else
    FDB_CRVCHG_M(fdb_of(edb), line_kind, line);
}
void WTE_FDB_CRV(void* edb) {
  if (g_crv.adding())
    FDB_CRVADD_E(fdb_of(edb));
  else
    FDB_CRVCHG_E(fdb_of(edb));
}

}  // extern "C"

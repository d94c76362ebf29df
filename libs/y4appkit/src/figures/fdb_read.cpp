// Readers of the figure database. A failed read sets the record number to 0
// (a reserved point without coordinates comes back negated); a number of 0
// reads nothing and leaves the outputs as they were.
#include "figures/figures_internal.h"
#include "y4fdbman/y4fdbman.h"

using namespace appkit::fig;

namespace {

enum : int32_t { kDone = 0, kReservedPoint = 9 };

bool failed(void* edb) { return FDB_RTN(fdb_of(edb)) != kDone; }

// Walks over the points of a D-line or a face: the lines come from the
// caller's block, their end points are read on the copy taken at the start.
struct PointWalk {
  EdbCopy copy;
  int32_t calls = 0;
  int32_t kept_end = 0;
};

PointWalk g_rlnp, g_menp;

// The next line of the open list read on the caller's block, read in its
// stored direction (reversed for a negative member) on the copy; false at
// the end of the list or when the line cannot be read.
template <class NextMember>
bool next_line(void* edb, PointWalk& w, NextMember next, SLN_REC& line) {
  int32_t n = next(fdb_of(edb));
  if (n == 0) return false;
  RD_FDB_SLN(w.copy.edb(), &n, &line);
  return n != 0;
}

// Opens a surface read; the number stays only for a surface of `kind`
// holding at least `least` members.
void open_surface(void* edb, int32_t* number, int32_t kind, int32_t least) {
  int32_t got_kind = 0, count = 0;
  FDB_SFCREP_S(fdb_of(edb), *number, &got_kind, &count);
  if (got_kind != kind || count < least) *number = 0;
}

}  // namespace

extern "C" {

void RD_FDB_PNT(void* edb, int32_t* number, COD_REC* rec) {
  if (*number == 0) return;
  *number = id_mag(*number);
  FDB_CODREP(fdb_of(edb), *number, rec);
  int32_t r = FDB_RTN(fdb_of(edb));
  if (r == kReservedPoint)
    *number = -*number;
  else if (r != kDone)
    *number = 0;
}

void RD_FDB_SLN(void* edb, int32_t* number, SLN_REC* rec) {
  if (*number == 0) return;
  SLN_REC r{};
  FDB_SLNREP(fdb_of(edb), id_mag(*number), &r);
  if (failed(edb)) {
    *number = 0;
    return;
  }
  if (*number < 0 && (r.kind == 0 || r.kind == 1 || r.kind == 3)) {
    const int32_t start = r.p1;
    r.p1 = r.p2;
    r.p2 = start;
  }
  *rec = r;
}

void RDS_FDB_RLNL(void* edb, int32_t* number) {
  FDB_DLNREP_S(fdb_of(edb), *number);
  if (failed(edb)) *number = 0;
}
void RDE_FDB_RLNL(void* edb, int32_t* line) { *line = FDB_DLNREP_M(fdb_of(edb)); }

void RDS_FDB_RLNP(void* edb, int32_t* number) {
  g_rlnp.copy.take(edb);
  g_rlnp.calls = 0;
  g_rlnp.kept_end = 0;
  RDS_FDB_RLNL(edb, number);
}
void RDE_FDB_RLNP(void* edb, int32_t* point) {
  // The first line gives its start and its end point, every later line its
  // end point.
  *point = 0;
  ++g_rlnp.calls;
  if (g_rlnp.calls == 2) {
    *point = g_rlnp.kept_end;
    return;
  }
  SLN_REC line{};
  if (!next_line(edb, g_rlnp, FDB_DLNREP_M, line)) return;
  if (g_rlnp.calls == 1) {
    *point = line.p1;
    g_rlnp.kept_end = line.p2;
  } else {
    *point = line.p2;
  }
}

// A face's boundary lines: any face of lines, so that open boundary pieces
// of one or two lines read too. Its vertices (below) only for a closed ring
// of three lines or more.
void RDS_FDB_MENL(void* edb, int32_t* number) { open_surface(edb, number, kFace, 1); }
void RDE_FDB_MENL(void* edb, int32_t* line) { *line = FDB_SFCREP_M(fdb_of(edb)); }

void RDS_FDB_MENP(void* edb, int32_t* number) {
  g_menp.copy.take(edb);
  g_menp.calls = 0;
  open_surface(edb, number, kFace, 3);
}
void RDE_FDB_MENP(void* edb, int32_t* point) {
  *point = 0;
  SLN_REC line{};
  if (next_line(edb, g_menp, FDB_SFCREP_M, line)) *point = line.p1;
}

void RDS_FDB_SMN(void* edb, int32_t* number) { open_surface(edb, number, kTriSurface, 1); }
void RDE_FDB_SMN(void* edb, int32_t* triangle) { *triangle = FDB_SFCREP_M(fdb_of(edb)); }

void RDS_FDB_CNT(void* edb, int32_t* number) { open_surface(edb, number, kContour, 1); }
void RDE_FDB_CNT(void* edb, int32_t* member) { *member = FDB_SFCREP_M(fdb_of(edb)); }

void RDS_FDB_GRP(void* edb, int32_t* number) {
  int32_t count = 0;
  FDB_SETREP_S(fdb_of(edb), *number, &count);
  if (count < 1) *number = 0;
}
void RDE_FDB_GRP(void* edb, int32_t* member_kind, int32_t* member) {
  *member = FDB_SETREP_M(fdb_of(edb), member_kind);
}

void RDS_FDB_CRV(void* edb, int32_t* number) {
  int32_t count = 0;
  FDB_CRVREP_S(fdb_of(edb), *number, &count);
  if (count < 1) *number = 0;
}
void RDE_FDB_CRV(void* edb, int32_t* line_kind, int32_t* line) {
  *line = FDB_CRVREP_M(fdb_of(edb), line_kind);
}

void RD_FDB_TRGL(void* edb, int32_t* number, int32_t* l1, int32_t* l2, int32_t* l3) {
  FDB_TRGREP(fdb_of(edb), *number, l1, l2, l3);
  if (failed(edb)) *number = 0;
}

void RD_FDB_TRGP(void* edb, int32_t* number, int32_t* p1, int32_t* p2, int32_t* p3) {
  int32_t lines[3] = {};
  RD_FDB_TRGL(edb, number, &lines[0], &lines[1], &lines[2]);
  if (*number == 0) return;
  // Line 1 joins points 2 and 3; line 2 joins point 3 and point 1.
  SLN_REC first{}, second{};
  int32_t n1 = lines[0], n2 = lines[1];
  RD_FDB_SLN(edb, &n1, &first);
  RD_FDB_SLN(edb, &n2, &second);
  if (n1 == 0 || n2 == 0) {
    *number = 0;  // a line of the triangle cannot be read
    return;
  }
  *p2 = first.p1;
  *p3 = first.p2;
  *p1 = (second.p1 != *p2 && second.p1 != *p3) ? second.p1 : second.p2;
}

void RD_FDB_CLN(void* edb, int32_t* number, double* a, int32_t* p1, double* r1, double* w1,
                int32_t* p2, double* r2, double* w2) {
  QLN_REC q{};
  FDB_QLNREP(fdb_of(edb), *number, &q);
  if (failed(edb)) {
    *number = 0;
    return;
  }
  *a = q.A;
  *p1 = q.p1;
  *r1 = q.r1;
  *w1 = q.w1;
  *p2 = q.p2;
  *r2 = q.r2;
  *w2 = q.w2;
}

void RD_FDB_ARW(void* edb, int32_t* number, ARW_REC* rec) {
  ARW_REC r{};
  FDB_ARWREP(fdb_of(edb), id_mag(*number), &r);
  if (failed(edb)) {
    *number = 0;
    return;
  }
  *rec = r;
}

}  // extern "C"

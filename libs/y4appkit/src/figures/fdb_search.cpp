// Searches of the figure database: the line joining two points, the lines
// at a point, and the surfaces, D-lines and curves that use a line. The
// start/next families (here and the entity-side ones) keep their arguments
// and a cursor, the last record found; after the last record the cursor
// stays, so a further next call answers 0 again.
#include <cstring>

#include "figures/figures_internal.h"
#include "y4fdbman/y4fdbman.h"

using namespace appkit::fig;

namespace appkit::fig {

int32_t next_of(void* edb, LinesAtPoint& s) {
  for (;;) {
    int32_t n = 0;
    FDB_SRCSLN_COD(fdb_of(edb), s.cursor, s.point, &n);
    if (n == 0) return 0;
    s.cursor = n;
    if (n != s.excluded1 && n != s.excluded2) return n;
  }
}

int32_t next_of(void* edb, SurfacesOfLine& s) {
  for (;;) {
    int32_t n = 0;
    FDB_SRCSFC_SLN(fdb_of(edb), s.kind, s.cursor, s.line, &n);
    if (n == 0) return 0;
    s.cursor = n;
    if (n != s.excluded) return n;
  }
}

int32_t next_of(void* edb, DlinesOfLine& s) {
  int32_t n = 0;
  FDB_SRCDLN_SLN(fdb_of(edb), s.cursor, s.line, &n);
  if (n != 0) s.cursor = n;
  return n;
}

int32_t next_of(void* edb, CurvesOfLine& s) {
  if (s.line == 0 || (s.line_kind != kLine && s.line_kind != kQline)) return 0;
  int32_t n = 0;
  FDB_SRCCRV_LN0(fdb_of(edb), s.cursor, s.line_kind, s.line, &n);
  if (n != 0) s.cursor = n;
  return n;
}

}  // namespace appkit::fig

namespace {

LinesAtPoint g_lip;
SurfacesOfLine g_fip;
DlinesOfLine g_dip;
CurvesOfLine g_cip;

}  // namespace

extern "C" {

int32_t SRC_SAME_SLN(void* edb, const SLN_REC* rec) {
  const SLN_REC r = *rec;
  if (r.kind != 0) return 0;
  int32_t line = 0;
  FDB_SRCSLN_2CD(fdb_of(edb), r.p1, r.p2, &line);
  return line;
}

void SRC_LIP_FM_2P(void* edb, int32_t p1, int32_t p2, int32_t* line) {
  int32_t found = 0;
  FDB_SRCSLN_2CD(fdb_of(edb), id_mag(p1), id_mag(p2), &found);
  if (found == 0) {
    // An arc (or straight line) between the two: the lines at point 1,
    // each read on a copy of the figure block so that its result stays.
    uint8_t block[kFdbBytes];
    std::memcpy(block, fdb_of(edb), sizeof block);
    int32_t cursor = 0;
    for (;;) {
      int32_t n = 0;
      FDB_SRCSLN_COD(fdb_of(edb), cursor, p1, &n);
      if (n == 0) break;
      cursor = n;
      SLN_REC r{};
      FDB_SLNREP(block, n, &r);
      if (FDB_RTN(block) != 0 || (r.kind != 0 && r.kind != 1)) continue;
      if ((r.p1 == p1 && r.p2 == p2) || (r.p1 == p2 && r.p2 == p1)) {
        found = n;
        break;
      }
    }
  }
  *line = found;
}

void SRCS_LIP_FM_1P(void*, int32_t point, int32_t excluded1, int32_t excluded2) {
  g_lip = {id_mag(point), excluded1, excluded2, 0};
}
void SRCE_LIP_FM_1P(void* edb, int32_t* line) { *line = next_of(edb, g_lip); }

void SRCS_FIP_FM_1L(void*, int32_t surface_kind, int32_t line, int32_t excluded) {
  g_fip = {surface_kind, line, excluded, 0};
}
void SRCE_FIP_FM_1L(void* edb, int32_t* surface) { *surface = next_of(edb, g_fip); }

void SRCS_DIP_FM_1L(void*, int32_t line) { g_dip = {line, 0}; }
void SRCE_DIP_FM_1L(void* edb, int32_t* dline) { *dline = next_of(edb, g_dip); }

void SRCS_CIP_FM_1L(void*, int32_t line_kind, int32_t line) { g_cip = {line_kind, line, 0}; }
void SRCE_CIP_FM_1L(void* edb, int32_t* curve) { *curve = next_of(edb, g_cip); }

}  // extern "C"

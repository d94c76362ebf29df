// Figure searches of the entity-side exports: the line joining two points,
// the lines at a point and the faces, D-lines and curves that use a line.
// Each family keeps its own arguments and position (figures_internal.h).
#include "figures/figures_internal.h"
#include "y4fdbman/y4fdbman.h"

using namespace appkit::fig;

namespace {

LinesAtPoint g_p_sln;
SurfacesOfLine g_ltomen;
DlinesOfLine g_ltodln;
CurvesOfLine g_ltocrv;

}  // namespace

extern "C" {

void SRC_EDB_LTO2P(void* edb, int32_t p1, int32_t p2, int32_t* line) {
  int32_t found = 0;
  FDB_SRCSLN_2CD(fdb_of(edb), p1, p2, &found);
  *line = found;
}

void SRCS_P_SLN(void*, int32_t point, int32_t excluded1, int32_t excluded2) {
  g_p_sln = {point, excluded1, excluded2, 0};
}
void SRCE_P_SLN(void* edb, int32_t* line) {
  *line = 0;
  *line = next_of(edb, g_p_sln);
}

void SRCS_EDB_LTOMEN(void*, int32_t search_value, int32_t line, int32_t excluded_face) {
  g_ltomen = {search_value, line, excluded_face, 0};
}
void SRCE_EDB_LTOMEN(void* edb, int32_t* face) {
  *face = 0;
  *face = next_of(edb, g_ltomen);
}

void SRCS_EDB_LTODLN(void*, int32_t line) { g_ltodln = {line, 0}; }
void SRCE_EDB_LTODLN(void* edb, int32_t* dline) {
  *dline = 0;
  *dline = next_of(edb, g_ltodln);
}

void SRCS_EDB_LTOCRV(void*, int32_t line_kind, int32_t line) { g_ltocrv = {line_kind, line, 0}; }
void SRCE_EDB_LTOCRV(void* edb, int32_t* curve) {
  *curve = 0;
  *curve = next_of(edb, g_ltocrv);
}

}  // extern "C"

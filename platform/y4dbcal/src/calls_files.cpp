// The calls of the family in y4dbcal/files.h.
#include <cstdio>

#include "calls.h"
#include "drawfile/file_check.h"
#include "drawfile/format.h"
#include "qcore/paths.h"
#include "y4dbcal/y4dbcal.h"

using namespace y4dbcal;

namespace {

// The size class that holds a capacity of `pages`; -1 for none.
int16_t size_class_of(uint32_t pages) {
  if (pages == 0) return -1;
  for (int c = 0; c < 3; ++c)
    if (pages <= drawfile::capacity_of_class(c)) return int16_t(drawfile::capacity_of_class(c));
  return int16_t(drawfile::capacity_of_class(2));
}

// The link entry of an element: entity (command 48) or figure (49).
int32_t link_of(Call c, uint8_t* dbcb, int32_t element, int off) {
  Cmd cmd;
  cmd.i32(286, element);
  return run(c, dbcb, cmd) ? cmd.i32(off) : 0;
}

// The next element after `prev` (from the first when below 1) linked to
// `entity`; -1 when none.
int32_t next_linked(uint8_t* dbcb, int32_t entity, int32_t prev) {
  Cmd cmd;
  cmd.i32(286, -1);
  cmd.i32(290, entity);
  cmd.i32(298, prev);
  return run(C_LNK_ETOP, dbcb, cmd) ? cmd.i32(286) : -1;
}

}  // namespace

extern "C" {

// ------------------------------------------------------------ the drawing and its file

void DB_ORGFNM_DEF(uint8_t* dbcb, const uint8_t* name) {
  Cmd cmd;
  cmd.pstr(286, name ? qor::pstr_view(name) : std::string_view{}, 80);
  run(C_DB_ORGFNM_DEF, dbcb, cmd);
}

void DB_ORGFNM_REP(uint8_t* dbcb, uint8_t* name81) {
  Cmd cmd;
  copy_pstr(name81, run(C_DB_ORGFNM_REP, dbcb, cmd) ? cmd.pstr(286) : std::string_view{}, 80);
}

int16_t GET_DB_SIZE_ID(uint8_t* dbcb) {
  Cmd cmd;
  return run(C_GET_DB_SIZE_ID, dbcb, cmd) ? size_class_of(qor::ld_u16(cmd.at(286))) : int16_t(-1);
}

int16_t GET_DB_SIZE_FNM(const char* path) {
  if (!path || !*path) return -1;
  qor::HostPath p = qor::host_path(path);
  // A file that the drawing's open would refuse is no drawing file.
  if (!p.ok() || !drawfile::file_holds_drawing(p.path)) return -1;
  std::FILE* f = std::fopen(p.path.c_str(), "rb");
  if (!f) return -1;
  uint8_t page[drawfile::kPageSize];
  bool whole = std::fread(page, 1, sizeof page, f) == sizeof page;
  std::fclose(f);
  if (!whole) return -1;
  auto table = qor::ld_rec<drawfile::AreaTable>(page + drawfile::kAreaTableOff);
  return size_class_of(table.capacity);
}

uint8_t CURRENT_DB_LINK(uint8_t* dbcb, uint8_t* name81) {
  copy_pstr(name81, {}, 80);
  if (!dbcb || DB_OPEN(dbcb, "********") != 0) return 0;
  Cmd cmd;
  if (run(C_CURRENT_DB_LINK, dbcb, cmd)) copy_pstr(name81, cmd.pstr(288), 80);
  return 1;
}

int16_t CURRENT_DB_UNLINK(uint8_t* dbcb) {
  if (!dbcb || qor::ld_i16(dbcb + kDbId) != kLentId) return -1;
  return DB_CLOSE(dbcb);
}

void UPDATE_SETDATA(uint8_t* dbcb, int16_t kind) {
  Cmd cmd;
  cmd.i16(286, kind);
  run(C_UPDATE_SETDATA, dbcb, cmd);
}

// ------------------------------------------------------------ links of elements

void LNK_ETOP(uint8_t* dbcb, int32_t entity, int32_t* element) {
  put(element, entity == 0 ? int32_t(-1) : next_linked(dbcb, entity, 0));
}

void LNK_ETOP_NXT(uint8_t* dbcb, int32_t* element) {
  if (!element) return;
  int32_t entity = *element > 0 ? link_of(C_LNK_PTOE, dbcb, *element, 290) : 0;
  *element = entity == 0 ? -1 : next_linked(dbcb, entity, *element);
}

void LNK_PTOF(uint8_t* dbcb, int32_t element, int32_t* figure_kind, int32_t* figure_number) {
  uint32_t v = uint32_t(link_of(C_LNK_PTOF, dbcb, element, 294));
  put(figure_kind, int32_t(v >> 24));
  put(figure_number, int32_t(v & 0xFFFFFFu));
}

void LNK_PTOE(uint8_t* dbcb, int32_t element, int32_t* entity) {
  put(entity, link_of(C_LNK_PTOE, dbcb, element, 290));
}

}  // extern "C"

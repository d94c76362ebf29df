// The change itself: the chosen elements (a set member by member, the rest
// of an area's pick list, the undo list) moved to the target layer, each
// call that changes something one step of the command.
#include <cstring>

#include "cmdtmpl/cmdtmpl.h"
#include "qcore/record.h"
#include "tierreno.h"
#include "y4cad_de/atrsel.h"
#include "y4cadutl/y4cadutl.h"
#include "y4dbcal/pick.h"
#include "y4dbcal/y4dbcal.h"

namespace {

constexpr int16_t kSet = 13;
constexpr int16_t kInsert = 25;
constexpr int kInsertKindAt = 8;  // after kind, layer, view field and pen

// Kinds never moved: other, set parameter, halftone, pause, application
// area, block.
bool refused(int16_t kind) {
  switch (kind) {
    case 0: case 13: case 21: case 22: case 24: case 28: return true;
    default: return false;
  }
}

// The primitive kind of an element; false when the drawing does not reach it.
bool kind_of(uint8_t* dbcb, int32_t pid, int16_t* kind) {
  if (pid < 0 || DB_SEEK(dbcb, pid) != 0) return false;
  int32_t at = 0;
  if (DB_RTN(dbcb, &at) != 0) return false;
  uint8_t v[2] = {};
  if (DB_GET(dbcb, v, 2) != 0) return false;
  *kind = qor::ld_i16(v);
  return true;
}

// Rewrites the element's head with the new layer (an insert also gets kind
// 0), through a copy of the block standing on it.
void move_element(uint8_t* dbcb, int32_t pid, int32_t number, bool insert) {
  DB_SEEK(dbcb, pid);
  uint8_t copy[kDbcalDbcbSize];
  std::memcpy(copy, dbcb, sizeof copy);
  DBCAL_ELEMENT shape{};
  DB_READ_EX2(dbcb, &shape);
  shape.layno = static_cast<int16_t>(number);
  if (insert) qor::st_i16(reinterpret_cast<uint8_t*>(&shape) + kInsertKindAt, 0);
  DB_WRITE_EX2(copy, &shape);
  DB_SKP(copy);
}

// The next element of an area or undo-list selection; -1 at its end (a
// pick has no further element).
int32_t next_of(uint8_t* dbcb, int32_t delmd) {
  int32_t pid = -1;
  switch (delmd) {
    case tierreno::kDeleteAreaMode: PIC_NEXT_SP(dbcb, &pid); break;
    case tierreno::kDeleteUndoMode:
      UNDO_LIST_GET(dbcb, &pid);
      if (pid == -2) pid = -1;
      break;
    default: break;
  }
  return pid;
}

}  // namespace

extern "C" {

bool IS_INCLUDE_LAYNO_PKD(uint8_t* dbcb, int32_t pid) {
  int16_t kind = 0;
  return kind_of(dbcb, pid, &kind) && !refused(kind);
}

bool IS_INCLUDE_LAYNO_PKD2(uint8_t* dbcb, int32_t pid) {
  int16_t kind = 0;
  return kind_of(dbcb, pid, &kind) && !refused(kind) && kind != kInsert;
}

bool IS_INCLUDE_INSERT_PKD(uint8_t* dbcb, int32_t pid) {
  int16_t kind = 0;
  return kind_of(dbcb, pid, &kind) && kind == kInsert;
}

void CHANGE_ATTRIB_DB(uint8_t* dbcb, int32_t pid, int32_t delmd, int32_t number, bool* done) {
  if (delmd == tierreno::kDeleteUndoMode) {
    UNDO_LIST_GET(dbcb, &pid);
    if (pid == -2) pid = -1;
  }
  *done = false;
  if (pid == -1) return;
  int32_t at = 0;
  if (DB_SEEK(dbcb, pid) != 0 || DB_RTN(dbcb, &at) != 0) return;
  DBCAL_ELEMENT shape{};
  DB_READ_EX2(dbcb, &shape);
  // A set is walked member by member (and the walk ends with its last
  // member); otherwise the walk is the selection's own.
  bool in_set = shape.kind == kSet;
  int32_t element = pid;
  if (in_set && !CADUTLSETPRIMREPORT(dbcb, 1, &element)) element = -1;
  bool stepped = false;
  while (element != -1) {
    bool plain = IS_INCLUDE_LAYNO_PKD2(dbcb, element);
    bool insert = !plain && IS_INCLUDE_INSERT_PKD(dbcb, element);
    if (plain || insert) {
      bool subject = false, passes = false;
      ATRSEL_CHECK2(dbcb, element, &subject, &passes);
      if (subject && passes) {
        if (!stepped) DATA_BASE_BREAK_POINT(dbcb);
        stepped = true;
        move_element(dbcb, element, number, insert);
        *done = true;
      }
    }
    if (in_set) {
      if (!CADUTLSETPRIMREPORT(dbcb, 0, &element)) element = -1;
    } else {
      element = next_of(dbcb, delmd);
    }
  }
}

}  // extern "C"

// Point-element erase (module EDBDEL).
#include "edbdel.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/framework.h"
#include "qcore/text.h"
#include "y4edbdll/records.h"
#include "y4edbdll/y4edbdll.h"
#include "y4fdbman/y4fdbman.h"

namespace fbdbedit {
namespace {

constexpr size_t kFdbAt = 512, kFdbBytes = 512;
constexpr int32_t kPointFigureKind = 1;

uint8_t* fdb_of(uint8_t* edb) { return edb + kFdbAt; }

// Whether the line is used by a double line, a surface of kind 37 or 38, a
// curve or a set. Each search runs on a fresh copy of the figure block so
// that the caller's walk over the lines keeps its place.
bool line_in_use(uint8_t* edb, int32_t line) {
  auto fresh = [&](uint8_t* copy) { std::memcpy(copy, fdb_of(edb), kFdbBytes); };
  uint8_t copy[kFdbBytes];
  int32_t id = 0;
  fresh(copy);
  FDB_SRCDLN_SLN(copy, 0, line, &id);
  if (id != 0) return true;
  for (int32_t kind : {37, 38}) {
    fresh(copy);
    id = 0;
    FDB_SRCSFC_SLN(copy, kind, 0, line, &id);
    if (id != 0) return true;
  }
  fresh(copy);
  id = 0;
  FDB_SRCCRV_LN0(copy, 0, 5, line, &id);
  if (id != 0) return true;
  fresh(copy);
  id = 0;
  FDB_SRCSET_PRM(copy, 0, 5, line, &id);
  return id != 0;
}

// Whether the operation record of the point names an element that is
// current (reads back without failure with state 1).
bool operation_names_live_element(int32_t operation_id) {
  OPEREC rec{};
  GET_OPRC_ID(&PROGRAM_OCB, operation_id, &rec);
  int32_t element = rec.element;
  if (rec.kind > 3 || element == 0) return false;
  int32_t first = 0, second = 0, value = 0, failed = 0;
  EDB_READ_SRV(EDB, element, &first, &second, &value, &failed);
  return failed == 0 && value == 1;
}

}  // namespace

bool POINT_ERASE_CHECK(uint8_t* edb, int32_t figure_number) {
  int32_t previous = 0;
  for (;;) {
    int32_t line = 0;
    FDB_SRCSLN_COD(fdb_of(edb), previous, figure_number, &line);
    if (line == 0) return false;
    if (line_in_use(edb, std::abs(line))) return true;
    previous = line;
  }
}

void EDB_CHECK_ERASE(int32_t number) {
  // The point by its number as plain decimal text.
  qor::PStr text(std::to_string(number));
  EDB_NSEEK(EDB, kPointFigureKind, text.raw());
  int32_t id = 0;
  if (EDB_RTN(EDB, &id) != 0 || id == 0) return;

  EDB_POS(EDB, id);
  EREC rec{};
  EDB_GET(EDB, &rec);
  const int32_t figure = rec.FIP;
  const int32_t operation = rec.OPRC_ID;

  // A point with coordinates stays.
  uint8_t cod[qor::fdb::kCodRecSize] = {};
  FDB_CODREP(fdb_of(EDB), figure, reinterpret_cast<COD_REC*>(cod));
  if (FDB_RTN(fdb_of(EDB)) == 0) return;
  if (POINT_ERASE_CHECK(EDB, figure)) return;

  // The operation record is looked at before it is deleted: a point whose
  // record ties it to a current element stays, and keeps its record.
  if (operation != -1) {
    if (operation_names_live_element(operation)) return;
    DEL_OPRC(&PROGRAM_OCB, operation);
  }

  // Out of every group, then the entity itself.
  EDB_CSEEK(EDB, id, 0);
  for (;;) {
    int32_t child = 0;
    if (EDB_RTN(EDB, &child) != 0 || child == 0) break;
    uint8_t result = 0;
    E_GDEL(EDB, child, &result);
    EDB_SEEK2(EDB);
  }
  E_DEL(EDB, id);
}

}  // namespace fbdbedit

// The boundary points of a parcel from its face in the figure database,
// and whether a point lies on a parcel's boundary.
#include <array>
#include <cstring>

#include "parcel_module.h"
#include "qcore/text.h"
#include "y4appkit/enames.h"
#include "y4appkit/entity_input.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4edbdll/records.h"
#include "y4edbdll/y4edbdll.h"
#include "y4fdbman/y4fdbman.h"
#include "y4listct/parcels.h"
#include "y4listct/position.h"

namespace {

using Edb = std::array<uint8_t, y4listct::kEdbBytes>;
constexpr size_t kFdbAt = 512;  // the figure-database block inside the entity block

Edb copy_of(const uint8_t* edb) {
  Edb copy;
  std::memcpy(copy.data(), edb, copy.size());
  return copy;
}

// Seeks in the block it is given, so the callers pass their own copy. A failed lookup gives an
// empty name.
void name_of_figure(uint8_t* edb, int32_t kind, int32_t record, uint8_t* name80) {
  EDB_FSEEK(edb, kind, record);
  int32_t id = 0;
  if (EDB_RTN(edb, &id) != 0) {
    qor::pstr_set(name80, "", 40);
    return;
  }
  EREC rec{};
  EDB_GET(edb, &rec);
  qor::pstr_set(name80, qor::pstr_view(rec.ENM), 40);
}

}  // namespace

void RD_FIP_FM_ENM(uint8_t* edb, int32_t kind, int32_t record, uint8_t* name80) {
  if (!edb) {
    qor::pstr_set(name80, "", 40);
    return;
  }
  Edb copy = copy_of(edb);
  name_of_figure(copy.data(), kind, record, name80);
}

// Finds the parcel's face by name, then takes its points one by one until the walk returns 0.
// TBL_POS_ADD2 keeps the points in walking order and does not drop a repeated number.
void P_ZOK_LST_MAKE_F(uint8_t* edb, int32_t parcel, TBL_POS_TABLE* positions) {
  // The list is emptied before the block is tested, so a null block or a missing face leaves an
  // empty list and not the previous one.
  TBL_POS_END(positions);
  TBL_POS_STT(positions);
  if (!edb) return;
  Edb copy = copy_of(edb);
  uint8_t name[81] = {};
  EDB_NUM_SRC0(copy.data(), parcel, 37, name);
  int32_t jid = 0, fk = 0, face = 0, operation = 0;
  RDA_INF_FM_ENM(copy.data(), 204, name, &jid, &fk, &face, &operation);
  RDS_FDB_MENP(copy.data(), &face);
  if (face == 0) return;
  for (;;) {
    int32_t point = 0;
    RDE_FDB_MENP(copy.data(), &point);
    if (point == 0) return;
    uint8_t point_name[81] = {};
    name_of_figure(copy.data(), 1, point, point_name);
    // A point without a name ends the list; the points added before it stay.
    if (point_name[0] == 0) return;
    int32_t number = 0;
    GET_NO_FM_ENAME(point_name, &number);
    TBL_POS_ADD2(positions, number);
  }
}

bool TEN_FACE_CHK(uint8_t* edb, int32_t point) {
  if (point <= 0 || !edb) return false;
  Edb copy = copy_of(edb);
  uint8_t* fdb = copy.data() + kFdbAt;
  int32_t line = 0;
  for (FDB_SRCSLN_COD(fdb, 0, point, &line); line != 0; FDB_SRCSLN_COD(fdb, line, point, &line)) {
    int32_t face = 0;
    FDB_SRCSFC_SLN(fdb, 37, 0, line, &face);
    // One face of kind 37, the parcel kind, on one line through the point is enough.
    if (face != 0) return true;
  }
  return false;
}

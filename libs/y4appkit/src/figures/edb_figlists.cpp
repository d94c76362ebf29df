// Figures with member lists through the entity database: sets, curves,
// contours, faces, triangle surfaces and D-lines, read, changed and created
// in pieces. One sequence of each kind per family and process; a new start
// call discards the previous one.
//
// A create checks the name at its start call and files the entity at its
// end call, once the figure is complete: a sequence that is never ended
// leaves no entity behind.
#include "figures/figures_internal.h"
#include "y4appkit/drawcoord.h"
#include "y4fdbman/y4fdbman.h"

using namespace appkit::fig;

namespace {

enum : int32_t { kOk = 0, kNoMore = 3, kEmpty = 6, kSetEnd = 7, kZeroFigure = 255 };

// -------------------------------------------------------------- creates

enum class Name { kFree, kReserved, kTaken };

struct Create {
  Name name = Name::kTaken;
  int32_t reserved_id = 0;
  int32_t number = 0;  // the figure being created
  int32_t jk = 0;
  int32_t oprc_id = -1;
  appkit::Name40 enm;
  bool open() const { return name != Name::kTaken; }
};

void create_start(void* edb, Create& c, int32_t fk, int32_t jk, const uint8_t* enm, int32_t oprc) {
  c = Create{};
  c.jk = jk;
  c.oprc_id = oprc;
  c.enm.assign(enm);
  int32_t eid = 0, rc = 0;
  bool reserved = false;
  SEK_RSV_FM_NMFK(edb, fk, c.enm.p(), &eid, &reserved, &rc);
  c.name = rc != 0 ? Name::kFree : reserved ? Name::kReserved : Name::kTaken;
  c.reserved_id = eid;
}

// Files the entity of the completed figure: a new one for a free name, the
// reserved record turned into it otherwise. Answers its id (0 when the
// entity database took nothing).
int32_t file_entity(void* edb, const Create& c, int32_t fk) {
  if (c.name == Name::kFree) {
    int32_t id = 0;
    PUT_EDB_INFORMATION(edb, c.jk, fk, c.number, c.oprc_id, 0, c.enm.p(), &id);
    return id;
  }
  CHG_EDB_INFORMATION(edb, c.reserved_id, c.jk, fk, c.number, c.oprc_id, 0, c.enm.p());
  return c.reserved_id;
}

// How the end of a create tells the drawing side.
enum class Notice { kNone, kRemark, kDrawing };

// Ends a create whose figure record the family has just ended: files the
// entity and answers the number (0 for a taken name).
void create_end(void* edb, Create& c, int32_t fk, Notice notice, int32_t* number) {
  int32_t id = file_entity(edb, c, fk);
  switch (notice) {
    case Notice::kNone:
      *number = c.number;
      break;
    case Notice::kRemark:
      *number = c.number;
      if (id != 0) appkit::SKL_RMK(appkit::blk(edb), id);
      break;
    case Notice::kDrawing:
      *number = id != 0 ? c.number : 0;
      EDB_TO_ZDB(edb, appkit::kept_dbcb(), CUR_VFNO(), id);
      break;
  }
}

// Surfaces (contours 31, faces 37, triangle surfaces 38) and D-lines (10).
struct ListFamily {
  ListFamily(int32_t kind, Notice n) : fk(kind), notice(n) {}
  int32_t fk;
  Notice notice;
  Create create;
  int32_t read_number = 0;    // faces and D-lines: the figure being read
  int32_t change_number = 0;  // faces and D-lines: the figure being changed
  int32_t change_entity = 0;  // contours: the entity of the figure changed
};

ListFamily g_conta{kContour, Notice::kRemark}, g_lmen{kFace, Notice::kDrawing},
    g_smen{kTriSurface, Notice::kDrawing}, g_rln{kDline, Notice::kDrawing};
Create g_grp, g_crv;

void list_puts(void* edb, ListFamily& f, int32_t jk, const uint8_t* enm, int32_t oprc) {
  create_start(edb, f.create, f.fk, jk, enm, oprc);
  if (!f.create.open()) return;
  if (f.fk == kDline)
    FDB_DLNADD_S(fdb_of(edb), &f.create.number);
  else
    FDB_SFCADD_S(fdb_of(edb), &f.create.number, f.fk);
}

void list_putm(void* edb, const ListFamily& f, int32_t member) {
  if (!f.create.open()) return;
  if (f.fk == kDline)
    FDB_DLNADD_M(fdb_of(edb), member);
  else
    FDB_SFCADD_M(fdb_of(edb), member);
}

void list_pute(void* edb, ListFamily& f, int32_t* number) {
  if (!f.create.open()) {
    *number = 0;
    return;
  }
  if (f.fk == kDline)
    FDB_DLNADD_E(fdb_of(edb));
  else
    FDB_SFCADD_E(fdb_of(edb));
  create_end(edb, f.create, f.fk, f.notice, number);
  f.create = Create{};
}

// Surface reads: 0 for a surface of the family's kind, else 3.
void surface_gets(void* edb, int32_t fk, int32_t number, int32_t* rc) {
  int32_t kind = 0, count = 0;
  FDB_SFCREP_S(fdb_of(edb), number, &kind, &count);
  *rc = kind == fk ? kOk : kNoMore;
}

void surface_gete(void* edb, int32_t* member, int32_t* rc) {
  *member = FDB_SFCREP_M(fdb_of(edb));
  *rc = *member == 0 ? kNoMore : kOk;
}

}  // namespace

extern "C" {

// ------------------------------------------------------------------ sets

void GETS_EDB_GRP(void* edb, int32_t number, int32_t* rc) {
  int32_t count = 0;
  FDB_SETREP_S(fdb_of(edb), number, &count);
  *rc = count < 1 ? kEmpty : kOk;
}
void GETE_EDB_GRP(void* edb, int32_t* value1, int32_t* value2, int32_t* rc) {
  *value2 = FDB_SETREP_M(fdb_of(edb), value1);
  *rc = *value2 == 0 ? kSetEnd : kOk;
}
void CHGS_EDB_GRP(void* edb, int32_t number) { FDB_SETCHG_S(fdb_of(edb), number); }
void CHGM_EDB_GRP(void* edb, int32_t value1, int32_t value2) {
  FDB_SETCHG_M(fdb_of(edb), value1, value2);
}
void CHGE_EDB_GRP(void* edb) { FDB_SETCHG_E(fdb_of(edb)); }
void PUTS_EDB_GRP(void* edb, int32_t jk, const uint8_t* enm, int32_t oprc_id) {
  create_start(edb, g_grp, kSet, jk, enm, oprc_id);
  if (g_grp.open()) FDB_SETADD_S(fdb_of(edb), &g_grp.number);
}
void PUTM_EDB_GRP(void* edb, int32_t value1, int32_t value2) {
  if (g_grp.open()) FDB_SETADD_M(fdb_of(edb), value1, value2);
}
void PUTE_EDB_GRP(void* edb, int32_t* number) {
  if (!g_grp.open()) {
    *number = 0;
    return;
  }
  FDB_SETADD_E(fdb_of(edb));
  create_end(edb, g_grp, kSet, Notice::kNone, number);
  g_grp = Create{};
}

// ---------------------------------------------------------------- curves

void GETS_EDB_CRV(void* edb, int32_t number, int32_t* rc) {
  int32_t count = 0;
  FDB_CRVREP_S(fdb_of(edb), number, &count);
  *rc = count < 1 ? kEmpty : kOk;
}
void GETE_EDB_CRV(void* edb, int32_t* value1, int32_t* value2, int32_t* rc) {
  *rc = kOk;
  *value2 = FDB_CRVREP_M(fdb_of(edb), value1);
  if (*value2 == 0) *rc = kSetEnd;
}
void CHGS_EDB_CRV(void* edb, int32_t number) { FDB_CRVCHG_S(fdb_of(edb), number); }
void CHGM_EDB_CRV(void* edb, int32_t value1, int32_t value2) {
  FDB_CRVCHG_M(fdb_of(edb), value1, value2);
}
void CHGE_EDB_CRV(void* edb) { FDB_CRVCHG_E(fdb_of(edb)); }
void PUTS_EDB_CRV(void* edb, int32_t jk, const uint8_t* enm, int32_t oprc_id) {
  create_start(edb, g_crv, kCurve, jk, enm, oprc_id);
  if (g_crv.open()) FDB_CRVADD_S(fdb_of(edb), &g_crv.number);
}
void PUTM_EDB_CRV(void* edb, int32_t value1, int32_t value2) {
  if (g_crv.open()) FDB_CRVADD_M(fdb_of(edb), value1, value2);
}
void PUTE_EDB_CRV(void* edb, int32_t* number) {
  if (!g_crv.open()) {
    *number = 0;
    return;
  }
  FDB_CRVADD_E(fdb_of(edb));
  create_end(edb, g_crv, kCurve, Notice::kNone, number);
  g_crv = Create{};
}

// -------------------------------------------------------------- contours

void GETS_EDB_CONTA(void* edb, int32_t number, int32_t* rc) {
  surface_gets(edb, kContour, number, rc);
}
void GETE_EDB_CONTA(void* edb, int32_t* member, int32_t* rc) { surface_gete(edb, member, rc); }
void CHGS_EDB_CONTA(void* edb, int32_t number) {
  g_conta.change_entity = AKD_FA(edb, kContour, number);
  FDB_SFCCHG_S(fdb_of(edb), number);
}
void CHGM_EDB_CONTA(void* edb, int32_t member) { FDB_SFCCHG_M(fdb_of(edb), member); }
void CHGE_EDB_CONTA(void* edb) {
  FDB_SFCCHG_E(fdb_of(edb));
  if (g_conta.change_entity != 0) appkit::SKL_RMK(appkit::blk(edb), g_conta.change_entity);
}
void PUTS_EDB_CONTA(void* edb, int32_t jk, const uint8_t* enm, int32_t oprc_id) {
  list_puts(edb, g_conta, jk, enm, oprc_id);
}
void PUTM_EDB_CONTA(void* edb, int32_t member) { list_putm(edb, g_conta, member); }
void PUTE_EDB_CONTA(void* edb, int32_t* number) { list_pute(edb, g_conta, number); }

// ----------------------------------------------------------------- faces

void GETS_EDB_LMEN(void* edb, int32_t number, int32_t* rc) {
  g_lmen.read_number = number;
  if (number == 0) {
    *rc = kZeroFigure;
    return;
  }
  surface_gets(edb, kFace, number, rc);
}
void GETE_EDB_LMEN(void* edb, int32_t* member, int32_t* rc) {
  if (g_lmen.read_number == 0) {
    *rc = kZeroFigure;
    return;
  }
  surface_gete(edb, member, rc);
}
void CHGS_EDB_LMEN(void* edb, int32_t number) {
  g_lmen.change_number = number;
  if (number != 0) FDB_SFCCHG_S(fdb_of(edb), number);
}
void CHGM_EDB_LMEN(void* edb, int32_t member) {
  if (g_lmen.change_number != 0) FDB_SFCCHG_M(fdb_of(edb), member);
}
void CHGE_EDB_LMEN(void* edb) {
  if (g_lmen.change_number == 0) return;
  FDB_SFCCHG_E(fdb_of(edb));
  EDB_TO_ZDB(edb, appkit::kept_dbcb(), -CUR_VFNO(), AKD_FA(edb, kFace, g_lmen.change_number));
}
void PUTS_EDB_LMEN(void* edb, int32_t jk, const uint8_t* enm, int32_t oprc_id) {
  list_puts(edb, g_lmen, jk, enm, oprc_id);
}
void PUTM_EDB_LMEN(void* edb, int32_t member) { list_putm(edb, g_lmen, member); }
void PUTE_EDB_LMEN(void* edb, int32_t* number) { list_pute(edb, g_lmen, number); }

// ----------------------------------------------------- triangle surfaces

void GETS_EDB_SMEN(void* edb, int32_t number, int32_t* rc) {
  surface_gets(edb, kTriSurface, number, rc);
}
void GETE_EDB_SMEN(void* edb, int32_t* member, int32_t* rc) { surface_gete(edb, member, rc); }
void CHGS_EDB_SMEN(void* edb, int32_t number) { FDB_SFCCHG_S(fdb_of(edb), number); }
void CHGM_EDB_SMEN(void* edb, int32_t member) { FDB_SFCCHG_M(fdb_of(edb), member); }
void CHGE_EDB_SMEN(void* edb) { FDB_SFCCHG_E(fdb_of(edb)); }
void PUTS_EDB_SMEN(void* edb, int32_t jk, const uint8_t* enm, int32_t oprc_id) {
  list_puts(edb, g_smen, jk, enm, oprc_id);
}
void PUTM_EDB_SMEN(void* edb, int32_t member) { list_putm(edb, g_smen, member); }
void PUTE_EDB_SMEN(void* edb, int32_t* number) { list_pute(edb, g_smen, number); }

// --------------------------------------------------------------- D-lines

void GETS_EDB_RLN(void* edb, int32_t number, int32_t* rc) {
  g_rln.read_number = number;
  if (number == 0) {
    *rc = kZeroFigure;
    return;
  }
  FDB_DLNREP_S(fdb_of(edb), number);
  *rc = FDB_RTN(fdb_of(edb));
}
void GETE_EDB_RLN(void* edb, int32_t* member, int32_t* rc) {
  if (g_rln.read_number == 0) {
    *rc = kZeroFigure;
    return;
  }
  *member = FDB_DLNREP_M(fdb_of(edb));
  *rc = *member == 0 ? kNoMore : kOk;
}
void CHGS_EDB_RLN(void* edb, int32_t number) {
  g_rln.change_number = number;
  if (number != 0) FDB_DLNCHG_S(fdb_of(edb), number);
}
void CHGM_EDB_RLN(void* edb, int32_t member) {
  if (g_rln.change_number != 0) FDB_DLNCHG_M(fdb_of(edb), member);
}
void CHGE_EDB_RLN(void* edb) {
  if (g_rln.change_number != 0) FDB_DLNCHG_E(fdb_of(edb));
}
void PUTS_EDB_RLN(void* edb, int32_t jk, const uint8_t* enm, int32_t oprc_id) {
  list_puts(edb, g_rln, jk, enm, oprc_id);
}
void PUTM_EDB_RLN(void* edb, int32_t member) { list_putm(edb, g_rln, member); }
void PUTE_EDB_RLN(void* edb, int32_t* number) { list_pute(edb, g_rln, number); }

void GETS_EDB_SLN(void* edb, int32_t number, int32_t* rc) { GETS_EDB_RLN(edb, number, rc); }
void GETE_EDB_SLN(void* edb, int32_t* member, int32_t* rc) { GETE_EDB_RLN(edb, member, rc); }

}  // extern "C"

// Single figure records through the entity database: triangles, points,
// straight lines and Q-lines, with the line-record conversions and the
// drawing side's re-mark and refresh requests.
#include <cstring>

#include "figures/figures_internal.h"
#include "y4appkit/blocks.h"
#include "y4appkit/drawcoord.h"
#include "y4fdbman/y4fdbman.h"

using namespace appkit::fig;

namespace {

enum : int32_t { kZeroFigure = 255 };

// The name check of a create (see the list families): an entity of that
// name and figure kind that owns a figure makes the name taken.
struct NameCheck {
  bool taken = true;
  bool reserved = false;
  int32_t eid = 0;
};

NameCheck check_name(void* edb, int32_t fk, const uint8_t* enm) {
  NameCheck c;
  int32_t rc = 0;
  SEK_RSV_FM_NMFK(edb, fk, enm, &c.eid, &c.reserved, &rc);
  c.taken = rc == 0 && !c.reserved;
  return c;
}

// Files a new entity for a figure without a name check; answers its id.
int32_t file_new(void* edb, int32_t jk, int32_t fk, int32_t fip, int32_t oprc_id,
                 const uint8_t* enm) {
  int32_t id = 0;
  PUT_EDB_INFORMATION(edb, jk, fk, fip, oprc_id, 0, enm, &id);
  return id;
}

void created(void* edb, int32_t eid) {
  EDB_TO_ZDB(edb, appkit::kept_dbcb(), CUR_VFNO(), eid);
}
void changed(void* edb, int32_t fk, int32_t number) {
  EDB_TO_ZDB(edb, appkit::kept_dbcb(), -CUR_VFNO(), AKD_FA(edb, fk, number));
}

// The fields of a line kind, copied between two line records.
void copy_line(const SLN_REC& in, SLN_REC& out) {
  out.kind = in.kind;
  switch (in.kind) {
    case 0:
    case 3:
      out.p1 = in.p1;
      out.p2 = in.p2;
      break;
    case 1:
      out.p1 = in.p1;
      out.p2 = in.p2;
      out.p3 = in.p3;
      break;
    case 2:  // centre point and the radius (8 bytes at offset 5)
      out.p1 = in.p1;
      std::memcpy(reinterpret_cast<uint8_t*>(&out) + 5, reinterpret_cast<const uint8_t*>(&in) + 5, 8);
      break;
    case 4:
      out.p1 = in.p1;
      break;
    default:
      break;
  }
}

void to_fdb(const QLN_APLREC& in, QLN_REC& out) {
  out.kind = 1;
  out.A = in.A;
  out.p1 = in.p1;
  out.r1 = in.r1;
  out.w1 = in.w1;
  out.p2 = in.p2;
  out.r2 = in.r2;
  out.w2 = in.w2;
}

}  // namespace

extern "C" {

// ------------------------------------------------------------- triangles

void GET_EDB_SAN(void* edb, int32_t number, int32_t* m1, int32_t* m2, int32_t* m3, int32_t* rc) {
  int32_t a = 0, b = 0, c = 0;
  FDB_TRGREP(fdb_of(edb), number, &a, &b, &c);
  *rc = FDB_RTN(fdb_of(edb));
  if (*rc != 0) return;
  *m1 = a;
  *m2 = b;
  *m3 = c;
}

void CHG_EDB_SAN(void* edb, int32_t number, int32_t m1, int32_t m2, int32_t m3) {
  FDB_TRGCHG(fdb_of(edb), number, m1, m2, m3);
  changed(edb, kTriangle, number);
}

void PUT_EDB_SAN(void* edb, int32_t jk, const uint8_t* enm, int32_t oprc_id, int32_t m1,
                 int32_t m2, int32_t m3, int32_t* number) {
  const appkit::Name40 name(enm);
  FDB_TRGADD(fdb_of(edb), number, m1, m2, m3);
  created(edb, file_new(edb, jk, kTriangle, *number, oprc_id, name.p()));
}

// ---------------------------------------------------------------- points

void GET_EDB_PNT(void* edb, int32_t number, COD_REC* rec, int32_t* rc) {
  if (number == 0) {
    *rc = kZeroFigure;
    return;
  }
  FDB_CODREP(fdb_of(edb), number, rec);
  *rc = FDB_RTN(fdb_of(edb));
}

void CHG_EDB_PNT(void* edb, int32_t number, const COD_REC* rec) {
  if (number == 0) return;
  const COD_REC r = *rec;
  FDB_CODCHG(fdb_of(edb), number, &r);
  changed(edb, kPoint, number);
}

void PUT_EDB_PNT(void* edb, int32_t jk, const uint8_t* enm, int32_t oprc_id, const COD_REC* rec,
                 int32_t* number) {
  const appkit::Name40 name(enm);
  const COD_REC r = *rec;
  NameCheck c = check_name(edb, kPoint, name.p());
  if (c.taken) {
    *number = 0;  // refused: nothing added, nothing filed
    return;
  }
  FDB_CODADD(fdb_of(edb), number, &r);
  int32_t id = c.eid;
  if (c.reserved)
    CHG_EDB_INFORMATION(edb, c.eid, jk, kPoint, *number, oprc_id, 0, name.p());
  else
    id = file_new(edb, jk, kPoint, *number, oprc_id, name.p());
  created(edb, id);
}

// ---------------------------------------------------------- straight lines

void APLLIN_TO_FDBLIN(void*, const SLN_REC* rec, SLN_REC* out) {
  const SLN_REC r = *rec;
  copy_line(r, *out);
}

void FDBLIN_TO_APLLIN(void*, const SLN_REC* rec, SLN_REC* out) {
  const SLN_REC r = *rec;
  copy_line(r, *out);
}

bool GET2LINE_FDB(void* edb, const SLN_REC* rec, int32_t* number) {
  const SLN_REC r = *rec;
  if (r.kind != 0) return false;
  int32_t found = 0;
  FDB_SRCSLN_2CD(fdb_of(edb), r.p1, r.p2, &found);
  if (found == 0) return false;
  *number = found;
  return true;
}

void GET_EDB_SLN(void* edb, int32_t number, SLN_REC* rec, int32_t* rc) {
  SLN_REC stored{};
  FDB_SLNREP(fdb_of(edb), id_mag(number), &stored);
  *rc = FDB_RTN(fdb_of(edb));
  if (*rc != 0) return;
  FDBLIN_TO_APLLIN(edb, &stored, rec);
  if (number < 0 && (rec->kind == 0 || rec->kind == 1)) {
    const int32_t start = rec->p1;
    rec->p1 = rec->p2;
    rec->p2 = start;
  }
}

void CHG_EDB_SLN(void* edb, int32_t number, const SLN_REC* rec) {
  SLN_REC r{};
  APLLIN_TO_FDBLIN(edb, rec, &r);
  FDB_SLNCHG(fdb_of(edb), id_mag(number), &r);
  changed(edb, kLine, number);
}

void PUT_EDB_SLN(void* edb, int32_t jk, const uint8_t* enm, int32_t oprc_id, const SLN_REC* rec,
                 int32_t* number) {
  const appkit::Name40 name(enm);
  SLN_REC given = *rec;
  if (GET2LINE_FDB(edb, &given, number)) {
    ZDB_AGGAIN(edb, appkit::kept_dbcb(), AKD_FA(edb, kLine, *number));
    return;
  }
  SLN_REC r{};
  APLLIN_TO_FDBLIN(edb, &given, &r);
  FDB_SLNADD(fdb_of(edb), number, &r);
  created(edb, file_new(edb, jk, kLine, *number, oprc_id, name.p()));
}

// --------------------------------------------------------------- Q-lines

void GET_EDB_QLN(void* edb, int32_t number, QLN_APLREC* rec, int32_t* rc) {
  QLN_REC q{};
  FDB_QLNREP(fdb_of(edb), id_mag(number), &q);
  *rc = FDB_RTN(fdb_of(edb));
  if (*rc != 0) return;
  rec->A = q.A;
  rec->p1 = q.p1;
  rec->r1 = q.r1;
  rec->w1 = q.w1;
  rec->p2 = q.p2;
  rec->r2 = q.r2;
  rec->w2 = q.w2;
}

void CHG_EDB_QLN(void* edb, int32_t number, const QLN_APLREC* rec) {
  QLN_REC q{};
  to_fdb(*rec, q);
  FDB_QLNCHG(fdb_of(edb), id_mag(number), &q);
  changed(edb, kQline, number);
}

void PUT_EDB_QLN(void* edb, int32_t jk, const uint8_t* enm, int32_t oprc_id,
                 const QLN_APLREC* rec, int32_t* number) {
  const appkit::Name40 name(enm);
  QLN_REC q{};
  to_fdb(*rec, q);
  FDB_QLNADD(fdb_of(edb), number, &q);
  created(edb, file_new(edb, jk, kQline, *number, oprc_id, name.p()));
}

// ------------------------------------------------------------- drawing side

void EDB_TO_ZDB(void* edb, const void*, int32_t view_frame, int32_t eid) {
  if (CHK_DBCB() && view_frame < 0) appkit::SKL_RMK(appkit::blk(edb), eid);
}

void ZDB_AGGAIN(void* edb, const void*, int32_t eid) {
  if (CHK_DBCB()) appkit::SKL_RFR(appkit::blk(edb), CUR_VFNO(), eid);
}

}  // extern "C"

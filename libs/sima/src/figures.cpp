// Lot, triangle and route figures.
#include "sima/figures.h"

#include <cmath>
#include <vector>

#include "framework/framework.h"
#include "qcore/text.h"
#include "sima/addition.h"
#include "sima/flags.h"
#include "sima/handover.h"
#include "sima/load_state.h"
#include "sima/points.h"
#include "sima/reader.h"
#include "sima/segments.h"
#include "sima/work_tables.h"
#include "y4appkit/side_tables.h"
#include "y4appkit/survey.h"
#include "y4edbdll/y4edbdll.h"
#include "y4fdbman/y4fdbman.h"

namespace sima {

namespace {

// Builds lot, triangle, line and curve figures from the rows of the shared work tables and files
// them as element and group records. MAKE_EDB settles the name, picks a builder by figure kind,
// then stores the figure id it gets back. Each builder makes the segments first, then sends the
// member ids between a start and an end call. On the way it overwrites ids in the table rows with
// the new segment or triangle ids, so the tables have to be filled afresh before another figure is
// built. A value within 1e-5 of kUnset counts as absent.
bool is_set(double v) { return std::fabs(v - kUnset) > 1e-5; }

// The observation sits in the row of the side's first point, and index 0 means there is none. v[0]
// is the length, v[1] the packed angle.
void side_row(const PointEntry& from, const PointEntry& to) {
  if (from.side_obs == 0) return;
  ObsEntry o = work().R.read(from.side_obs);
  PUT_LRDB(from.id, to.id, o.v[0], DMS_RAD_CNV(o.v[1]));
}

// Needs the point's own id, so it has to run before the caller puts a segment id in the row. A
// point without an element record is skipped.
void addition_row(uint8_t* edb, const PointEntry& p) {
  if (p.addition == 0) return;
  std::string enm = GET_FIP_ENM(edb, kFigPoint, p.id);
  if (!enm.empty()) PUT_ADD_RDB(enm, work().R.read(p.addition).v[0]);
}

// Routes: one segment per pair of points; kinds of the curve's members.
void route_segments(uint8_t* edb, bool curve, std::vector<int32_t>& ids,
                    std::vector<int32_t>& kinds) {
  auto& t = work();
  uint8_t* fdb = fdb_of(edb);
  int32_t n = t.P.count();
  for (int32_t i = 1; i < n; ++i) {
    PointEntry pi = t.P.read(i), pj = t.P.read(i + 1);
    ShapeEntry shape = pi.boundary ? t.L.read(pi.boundary) : ShapeEntry{};
    int32_t seg = 0, kind = 5;
    // Kind 26 gets its own segment type on a curve run only; on a plain line run the same row goes
    // through SLINE_MAKE and is listed as kind 5.
    if (curve && pi.boundary && shape.kind == 26) {
      QLINE_MAKE(fdb, pi.id, pj.id, shape, seg);
      kind = 26;
    } else {
      SLINE_MAKE(fdb, true, pi.id, pj.id, pi.boundary && shape.kind == 5, shape, seg);
    }
    side_row(pi, pj);
    addition_row(edb, pi);
    ids.push_back(seg);
    kinds.push_back(kind);
    // Row i gives up its point id only now; row i + 1 still has its own for the next turn.
    pi.id = seg;
    t.P.define(i, pi);
  }
  // The last point starts no segment, so the loop never reaches its addition.
  addition_row(edb, t.P.read(n));
}

}  // namespace

// Packed degrees carry minutes and seconds as decimals: 12.3045 goes to DMS_DEG as 123045, and its
// result is turned into radians in place. An unset value comes back unchanged, so it can still be
// told from a real angle.
double DMS_RAD_CNV(double packed) {
  if (!is_set(packed)) return packed;
  double v = packed * 10000;
  DMS_DEG(&v);
  DEG_RAD(&v);
  return v;
}

// Replaces the length of a side but keeps the direction already stored for it; without a stored
// row the direction is written as unset.
void PUT_LRDB_SP(int32_t a, int32_t b, double length) {
  double old_length = 0, direction = kUnset;
  if (!GET_LRDB(a, b, &old_length, &direction)) direction = kUnset;
  PUT_LRDB(a, b, length, direction);
}

void SFACE_MAKE(uint8_t* edb, int32_t& figure_id, int16_t& attribute, bool& made, bool& cut) {
  auto& t = work();
  uint8_t* fdb = fdb_of(edb);
  made = false;
  cut = false;
  int32_t n = t.P.count();
  if (n == 0) return;
  if (n > kMaxLotPoints) {
    n = kMaxLotPoints;
    cut = true;
    // A lot that was cut is left open, since its true last point is gone. The caller sees the
    // changed attribute and stores it.
    attribute = 1;
  }
  int32_t sides = n - 1;
  if (attribute == 0) {
    // Attribute 0 closes the lot. With 4 points, row 5 becomes a copy of row 1 and there are 4
    // sides; otherwise there are 3. The copy must come before the loop, which overwrites the id in
    // row 1.
    t.P.define(n + 1, t.P.read(1));
    sides = n;
  }
  std::vector<int32_t> ids;
  for (int32_t i = 1; i <= sides; ++i) {
    PointEntry pi = t.P.read(i), pj = t.P.read(i + 1);
    ShapeEntry shape = pi.boundary ? t.L.read(pi.boundary) : ShapeEntry{};
    int32_t seg = 0;
    SLINE_MAKE(fdb, false, pi.id, pj.id, pi.boundary && shape.kind == 5, shape, seg);
    side_row(pi, pj);
    ids.push_back(seg);
    pi.id = seg;
    t.P.define(i, pi);
  }
  // An existing figure keeps its id and gets a new member list; a new one receives its id through
  // figure_id.
  if (figure_id > 0) {
    FDB_SFCCHG_S(fdb, figure_id);
    for (int32_t id : ids) FDB_SFCCHG_M(fdb, id);
    FDB_SFCCHG_E(fdb);
  } else {
    FDB_SFCADD_S(fdb, &figure_id, kFigLot);
    for (int32_t id : ids) FDB_SFCADD_M(fdb, id);
    FDB_SFCADD_E(fdb);
  }
  made = true;
}

// Never changes a figure in place: a check request goes out for the old one, then a new figure is
// added and figure_id replaced.
void SFAC3_MAKE(uint8_t* edb, const std::string& lot_entity_name, int32_t& figure_id, bool& made) {
  auto& t = work();
  uint8_t* fdb = fdb_of(edb);
  made = false;
  int32_t n = t.S.count();
  if (n == 0) return;
  if (figure_id > 0) FDBCHKER(edb, kFigTriangles, figure_id);
  qor::PStr name{};
  qor::pstr_set(name.raw(), lot_entity_name, 40);
  std::vector<int32_t> ids;
  const ShapeEntry straight{};
  for (int32_t k = 1; k <= n; ++k) {
    TriangleEntry e = t.S.read(k);
    int32_t s[3] = {0, 0, 0};
    for (int j = 0; j < 3; ++j)
      SLINE_MAKE(fdb, false, e.corner[j], e.corner[(j + 1) % 3], false, straight, s[j]);
    int32_t id = 0;
    FDB_TRGADD(fdb, &id, s[0], s[1], s[2]);
    if (e.obs) {
      ObsEntry o = t.R.read(e.obs);
      // v[0] to v[2] are the lengths of sides 0-1, 1-2 and 2-0; an unset one leaves the stored
      // length alone.
      for (int j = 0; j < 3; ++j)
        if (is_set(o.v[j])) PUT_LRDB_SP(e.corner[j], e.corner[(j + 1) % 3], o.v[j]);
      // Base and height are stored only as a pair, with side 0-1 as the base and k as the
      // triangle's number under the lot's name.
      if (is_set(o.v[3]) && is_set(o.v[4]))
        PUT_SRDB(name.raw(), k, /*base=*/o.v[4], /*height=*/o.v[3], e.corner[0], e.corner[1]);
    }
    // Corner 0 is free to hold the triangle id only after the sides and observations have used it.
    e.corner[0] = id;
    t.S.define(k, e);
    ids.push_back(id);
  }
  FDB_SFCADD_S(fdb, &figure_id, kFigTriangles);
  for (int32_t id : ids) FDB_SFCADD_M(fdb, id);
  FDB_SFCADD_E(fdb);
  made = true;
}

void DLINE_MAKE(uint8_t* edb, int32_t& figure_id, bool& made) {
  made = false;
  // One point makes no segment; figure_id stays as it was and made stays false.
  if (work().P.count() < 2) return;
  std::vector<int32_t> ids, kinds;
  route_segments(edb, false, ids, kinds);
  uint8_t* fdb = fdb_of(edb);
  if (figure_id > 0) {
    FDB_DLNCHG_S(fdb, figure_id);
    for (int32_t id : ids) FDB_DLNCHG_M(fdb, id);
    FDB_DLNCHG_E(fdb);
  } else {
    FDB_DLNADD_S(fdb, &figure_id);
    for (int32_t id : ids) FDB_DLNADD_M(fdb, id);
    FDB_DLNADD_E(fdb);
  }
  made = true;
}

void CURVE_MAKE(uint8_t* edb, int32_t& figure_id, bool& made) {
  made = false;
  if (work().P.count() < 2) return;
  std::vector<int32_t> ids, kinds;
  route_segments(edb, true, ids, kinds);
  uint8_t* fdb = fdb_of(edb);
  if (figure_id > 0) {
    FDB_CRVCHG_S(fdb, figure_id);
    // ids and kinds run in step, so each member goes out with its own kind.
    for (size_t i = 0; i < ids.size(); ++i) FDB_CRVCHG_M(fdb, kinds[i], ids[i]);
    FDB_CRVCHG_E(fdb);
  } else {
    FDB_CRVADD_S(fdb, &figure_id);
    for (size_t i = 0; i < ids.size(); ++i) FDB_CRVADD_M(fdb, kinds[i], ids[i]);
    FDB_CRVADD_E(fdb);
  }
  made = true;
}

// Rewrites the element at position, or appends one when position is 0 or less. Returns the figure
// id, which for a new element is 0 if nothing was built.
int32_t MAKE_EDB(uint8_t* edb, int32_t position, const std::string& number,
                 const std::string& name, int32_t group_code, int32_t figure_kind,
                 int16_t attribute) {
  EDB_DBLOCK_SUBM(edb);
  EREC rec{};
  std::string enm;
  int32_t fid = 0;
  if (position > 0) {
    EDB_POS(edb, position);
    EDB_GET(edb, &rec);
    enm = enm_text(rec);
    // An existing element keeps its stored name unless addition_first is set.
    if (settings().addition_first)
      enm = MAKE_ENM(edb, group_code, figure_kind, false, number, name, enm);
    fid = rec.FIP;
  } else {
    enm = MAKE_ENM(edb, group_code, figure_kind, true, number, name);
  }
  bool made = false, cut = false;
  switch (figure_kind) {
    case kFigLot:
      SFACE_MAKE(edb, fid, attribute, made, cut);
      break;
    case kFigTriangles:
      // The check request inside SFAC3_MAKE has to go out between SUBE and SUBS, the order
      // SANSYA_DEL keeps too.
      EDB_DBLOCK_SUBE(edb);
      SFAC3_MAKE(edb, enm, fid, made);
      EDB_DBLOCK_SUBS(edb);
      break;
    case kFigLine:
      DLINE_MAKE(edb, fid, made);
      break;
    case kFigCurve:
      CURVE_MAKE(edb, fid, made);
      break;
    default:
      break;
  }
  if (cut) {
    auto& r = report();
    if (r.over2000.size() < 10) r.over2000.push_back(enm);
  }
  if (position > 0) {
    // If no figure was built, the record keeps its old attribute and figure id, and only the name
    // is written back.
    if (made) {
      rec.FACE_INF = attribute;
      rec.FIP = fid;
    }
    set_enm(rec, enm);
    EDB_POS(edb, position);
    E_PUT(edb, reinterpret_cast<const uint8_t*>(&rec));
    int32_t child = find_group_record(edb, position, group_code);
    if (child == 0) {
      add_group_record(edb, group_code, attribute, position);
    } else if (made) {
      GREC g{};
      uint8_t flag = 0, result = 0;
      EDB_GREP(edb, child, &g, &flag);
      g.MEN_INF = attribute;
      E_GCHG(edb, child, reinterpret_cast<const uint8_t*>(&g), &result);
    }
    return fid;
  }
  rec.JK = static_cast<int16_t>(group_code);
  rec.FACE_INF = attribute;
  rec.FK = static_cast<int8_t>(figure_kind);
  rec.FIP = fid;
  rec.OPRC_ID = -1;
  rec.EFLAG = 0;
  set_enm(rec, enm);
  EDB_EOD(edb);
  E_PUT(edb, reinterpret_cast<const uint8_t*>(&rec));
  // The group record points at the element by position, which is known only after the put.
  int32_t pos = 0;
  if (EDB_RTN(edb, &pos) == 0 && pos > 0) add_group_record(edb, group_code, attribute, pos);
  return fid;
}

void SANSYA_DEL(uint8_t* edb, const std::string& number, const std::string& name) {
  int32_t pos = 0;
  EREC rec{};
  GET_EDB_INF(edb, kFigTriangles, number, name, pos, rec);
  if (pos <= 0) return;
  EDB_DBLOCK_SUBE(edb);
  // Side rows and figure are found through the name and id in the record, so they go before the
  // record itself does.
  if (rec.FIP > 0) {
    int32_t result = 0;
    SRDB_DEL(result, enm_text(rec), rec.FIP, fdb_of(edb));
    FDBCHKER(edb, kFigTriangles, rec.FIP);
  }
  int32_t child = find_group_record(edb, pos, 0);
  if (child != 0) {
    uint8_t result = 0;
    E_GDEL(edb, child, &result);
  }
  E_DEL(edb, pos);
  EDB_DBLOCK_SUBS(edb);
}

}  // namespace sima

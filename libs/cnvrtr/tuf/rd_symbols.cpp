// TUF reader: symbols the system's symbol sheet does not register, drawn
// from the definitions the TUF file carries at its head: an auxiliary mark
// at the insertion point, the definition's lines, arcs and circles moved,
// turned and scaled into place, and a set named after the symbol.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "cnvgeom/cnvgeom.h"
#include "core/elemwrite.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "symbseat/lsymseat.h"
#include "symbseat/symbseat.h"
#include "tuf/preread.h"
#include "tuf/rd_records.h"
#include "tuf/reader.h"
#include "y4dbcal/y4dbcal.h"

namespace cnvrtr::tufin {

namespace {

// The ids of the elements written for one symbol (at most 10,000; further
// elements are written but not listed in the symbol's set).
constexpr size_t kPidMax = 10000;
std::vector<int32_t> g_pids;

int32_t SETPIDBUFFUNFOLD(int32_t pid) {
  if (g_pids.size() >= kPidMax) return -1;
  g_pids.push_back(pid);
  return static_cast<int32_t>(g_pids.size());
}

// The user-symbol record handed to the expansion.
struct USymbol {
  int16_t layer;
  int16_t zuban;
  int16_t pen;
  double size;
  int16_t number;
  double x, y, angle;
};

struct Placement {
  double bx, by;  // the definition's base point
  const USymbol* u;

  // GRP_XY: the distance from the base point scaled, its direction turned.
  void GRP_XY(double& x, double& y) const {
    const double dx = x - bx;
    const double dy = y - by;
    const double len = std::sqrt(dx * dx + dy * dy) * u->size;
    const double a = cnvgeom::ATAN(dx, dy) + u->angle;
    x = u->x + len * std::cos(a);
    y = u->y + len * std::sin(a);
  }
};

// One element through the compact record; its number joins the buffer.
void write(uint8_t* dbcb, const DBCAL_COMPACT& rec) {
  DB_EOF(dbcb);
  DB_WRITE(dbcb, &rec);
  close_element(dbcb);
  int32_t pid = 0;
  if (DB_RTN(dbcb, &pid) == 1) SETPIDBUFFUNFOLD(pid - 1);
}

DBCAL_COMPACT compact(int16_t kind, int16_t layer, int16_t zuban, int16_t pen) {
  DBCAL_COMPACT rec{};
  rec.kind = kind;
  rec.layno = layer;
  rec.vfno = zuban;
  qor::st_i16(rec.body, pen);  // byte 6
  return rec;
}

// A definition primitive placed; false for a kind that is not drawn.
bool primitive(const TUF_DEF_PRM& p, const Placement& at, DBCAL_COMPACT& rec) {
  const USymbol& u = *at.u;
  double v[6];
  for (int i = 0; i < 6; ++i) v[i] = p.v[i];
  int points = 0;
  switch (p.prm_kind) {
    case 2: points = 2; break;
    case 3: points = 3; break;
    case 4: points = 1; v[2] *= u.size; break;
    default: return false;
  }
  for (int i = 0; i < points; ++i) at.GRP_XY(v[2 * i], v[2 * i + 1]);
  rec = compact(p.prm_kind, u.layer, u.zuban, u.pen);
  // Continuous line: line type 0 and its three reals 0 (bytes 8 to 33).
  const int reals = p.prm_kind == 2 ? 4 : p.prm_kind == 3 ? 6 : 3;
  for (int i = 0; i < reals; ++i) qor::st_f64(rec.body + 28 + 8 * i, v[i]);  // byte 34
  return true;
}

void USYMBOLWRITE(uint8_t* dbcb, const USymbol& u) {
  int16_t seekp = 0, count = 0;
  uint8_t name[17] = {};
  double bx = 0, by = 0;
  if (!PREREADDEFPRMREPBEGIN(&seekp, true, u.number, name, &bx, &by, &count)) return;
  g_pids.clear();
  // The auxiliary mark: kind 15, size 1, on layer 0.
  DBCAL_COMPACT mark = compact(9, 0, u.zuban, u.pen);
  qor::st_i16(mark.body + 2, 15);    // byte 8
  qor::st_f64(mark.body + 4, 1.0);   // byte 10
  qor::st_f64(mark.body + 12, u.x);  // byte 18
  qor::st_f64(mark.body + 20, u.y);
  write(dbcb, mark);
  const Placement at{bx, by, &u};
  for (int16_t i = 0; i < count; ++i) {
    TUF_DEF_PRM p{};
    if (!PREREADDEFPRMREP(&seekp, true, &p)) continue;
    DBCAL_COMPACT rec{};
    if (primitive(p, at, rec)) write(dbcb, rec);
  }
  RD_SET set{};
  set.kind = 13;
  set.set_kind = 0;
  qor::put_fixed(set.name, sizeof set.name, qor::pstr_view(name));
  std::memset(set.msg, ' ', sizeof set.msg);
  ElementOut out(dbcb);
  out.begin(&set, sizeof set);
  for (int32_t pid : g_pids) out.add(pid);
  out.close();
  PREREADDEFPRMREPEND(seekp, true);
}

}  // namespace

void symbols_run_begin() { g_pids.clear(); }

bool ENHCHECKSYMBLSYMNO(bool mode, int16_t number) {
  SEAT_CURSOR sheet{};
  const qor::PStr all("********");
  uint8_t name[17] = {};
  bool used = false;
  if (mode) {
    SYMBSEAT(&sheet, all.raw(), 0);
    used = SYMBSEATNUMBERUSED(name, number, &sheet);
    SYMBSEATEND(&sheet);
  } else {
    LSYMSEAT(&sheet, all.raw(), 0);
    used = LSYMSEATNUMBERUSED(name, static_cast<int16_t>(std::abs(number)), &sheet);
    LSYMSEATEND(&sheet);
  }
  return used;
}

void ENHEXCHANGESYMBLSYMSETREAD(uint8_t* dbcb, int16_t number, const RD_SYMB& record) {
  const State& s = state();
  const USymbol u{record.h.layer, record.h.zuban, static_cast<int16_t>(s.CUR_PEN), s.CSYMB_SIZ, number,
                  record.x,       record.y,       record.ang};
  g_pids.clear();
  USYMBOLWRITE(dbcb, u);
  g_pids.clear();
  g_pids.shrink_to_fit();
}

}  // namespace cnvrtr::tufin

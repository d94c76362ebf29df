// Observation search: the eccentric-pair table of the run and the angle and
// distance of a station looked up through it.
#include "trnetadj/serch_al.h"

#include <cstring>
#include <memory>
#include <string>

#include "qcore/text.h"
#include "trnetadj/state.h"
#include "survcalc/height.h"
#include "survchk/hensin.h"
#include "y4appkit/blocks.h"
#include "y4appkit/conditions.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4appkit/ref_points.h"

namespace trnet {

namespace {

// Resolves point names through a table of eccentric pairs and fetches the angles and distances
// recorded under the resolved names. HENSIN_TBL_OPEN builds the table and the height conditions
// into one shared object, which lives until HENSIN_TBL_CLOSE. A lookup yields a main name, an
// eccentric name and a code, and the searches choose by that code which name to ask for. With no
// table open, a name stands for itself with code 0.
struct Search {
  survchk::HensinTable table{kMaxPairs};
  uint8_t vertical_form = 0;  // item 5, third byte
  HIG_ROUNDING angles{}, distances{}, heights{}, elevations{};
};
std::unique_ptr<Search> search;

std::string str(const uint8_t* name) { return std::string(qor::pstr_view(name)); }
// Writes up to 40 characters behind a length byte, so the output buffers need 41 bytes.
void set(uint8_t* out, const std::string& s) { qor::pstr_set(out, s, 40); }

// Page 5 of the conditions: the vertical-angle form and the rounding pairs
// of the height record.
void JYOKEN_SET(Search& s) {
  uint8_t b[3] = {};
  STT_JKN_WND(5);
  RCL_JKN_DATA(4, b, 2);
  // The buffer is reused by the next read, so its values are copied out first; the cast lets the
  // digit count be negative.
  s.angles = {int8_t(b[0]), b[1]};
  RCL_JKN_DATA(5, b, 3);
  s.vertical_form = b[2];
  RCL_JKN_DATA(6, b, 2);
  s.distances = {int8_t(b[0]), b[1]};
  RCL_JKN_DATA(7, b, 2);
  s.heights = {int8_t(b[0]), b[1]};
  RCL_JKN_DATA(8, b, 2);
  s.elevations = {int8_t(b[0]), b[1]};
  END_JKN_WND();
}

survchk::HensinLookup lookup(const uint8_t* name) {
  const std::string n = str(name);
  if (!search) return {n, n, 0, 0};
  return search->table.HENSIN_CHK(n);
}

// The reference distance record of a pair (slope distance, vertical angle,
// instrument and target heights, value, horizontal distance, factor,
// distance); all 0 when absent.
int32_t distance_record(const std::string& from, const std::string& to, double* rec8) {
  std::memset(rec8, 0, 8 * sizeof(double));
  int32_t status = 1;
  RKIJUN_LNG_SERCH(qor::PStr(from).raw(), qor::PStr(to).raw(),
                   search ? search->vertical_form : 0, rec8, &status);
  // Cleared again, so that a failed search yields zeros whatever the call left in rec8.
  if (status != 0) std::memset(rec8, 0, 8 * sizeof(double));
  return status;
}

// Height difference of an eccentric pair from its forward (main to
// eccentric) and backward observations, known height 0.
double pair_height(const Search& s, const survchk::HensinEntry& e) {
  double f[8], b[8];
  distance_record(e.true_point, e.eccentric, f);
  distance_record(e.eccentric, e.true_point, b);
  HIG_NET_REC h{};
  h.f_slope = f[0];
  h.f_angle = f[1];
  h.f_instrument = f[2];
  h.f_target = f[3];
  h.r_slope = b[0];
  h.r_angle = b[1];
  h.r_instrument = b[2];
  h.r_target = b[3];
  h.angles = s.angles;
  h.distances = s.distances;
  h.elevations = s.elevations;
  h.heights = s.heights;
  HIG_COMP_NET(&h);
  return h.height_diff;
}

}  // namespace

bool HENSIN_TBL_OPEN() {
  search = std::make_unique<Search>();
  // The conditions come before the heights, because distance_record takes the vertical form from
  // the shared object. STT_KIJUN_RDB is matched by END_KIJUN_RDB in HENSIN_TBL_CLOSE, so a table
  // that lacked room for all pairs must be closed too.
  JYOKEN_SET(*search);
  const bool room = search->table.build(false);
  STT_KIJUN_RDB();
  for (survchk::HensinEntry& e : search->table.entries())
    e.height_difference = pair_height(*search, e);
  return room;
}

void HENSIN_TBL_CLOSE() {
  // A close without an open table does nothing, so END_KIJUN_RDB runs once per open.
  if (!search) return;
  END_KIJUN_RDB();
  search.reset();
}

int32_t hensin_count() { return search ? int32_t(search->table.entries().size()) : 0; }

void TAISYOU_CHK(const uint8_t* name, uint8_t* main_name, uint8_t* ecc_name, int32_t* code) {
  const survchk::HensinLookup l = lookup(name);
  set(main_name, l.true_point);
  set(ecc_name, l.eccentric);
  *code = l.code;
}

void HENSIN_DH_SET(const uint8_t* name, double* dh) {
  *dh = search ? search->table.HENSIN_DH_SET(str(name)) : 0.0;
}

void ANGLE_SERCH(const uint8_t* instrument, const uint8_t* back, const uint8_t* fore,
                 uint8_t* instrument_main, uint8_t* back_main, uint8_t* fore_main,
                 double* angle, int32_t* status) {
  *angle = 0.0;
  const survchk::HensinLookup i = lookup(instrument), b = lookup(back), f = lookup(fore);
  set(instrument_main, i.true_point);
  set(back_main, b.true_point);
  set(fore_main, f.true_point);
  // The name under which the instrument station was recorded. For main point M and eccentric point
  // E, code 2 gives M here but E in the sighted role; code 3 gives E here and M there; other
  // nonzero codes give E in both.
  auto at = [](const survchk::HensinLookup& l, const uint8_t* self) {
    if (l.code == 0) return str(self);
    return l.code == 2 ? l.true_point : l.eccentric;
  };
  auto sighted = [](const survchk::HensinLookup& l, const uint8_t* self) {
    if (l.code == 0) return str(self);
    return l.code == 3 ? l.true_point : l.eccentric;
  };
  double corrected = 0.0;
  bool stored = false;
  RKIJUN_ANG_SERCH(qor::PStr(at(i, instrument)).raw(), qor::PStr(sighted(b, back)).raw(),
                   qor::PStr(sighted(f, fore)).raw(), angle, &corrected, &stored, status);
  // A nonzero corrected angle takes precedence over the angle as recorded.
  if (corrected != 0.0) *angle = corrected;
}

void LNG_SERCH_HEI(const uint8_t* instrument, const uint8_t* sighted, double* distance,
                   int32_t* status) {
  *distance = 0.0;
  const survchk::HensinLookup a = lookup(instrument), s = lookup(sighted);
  const std::string &m1 = a.true_point, &m2 = s.true_point, &e1 = a.eccentric,
                    &e2 = s.eccentric;
  const int32_t c1 = a.code, c2 = s.code;
  std::string first = str(instrument), second = str(sighted);
  auto pair = [&](const std::string& x, const std::string& y) { first = x, second = y; };
  // The tests run in order and a later match replaces an earlier one: with c1 = 1 and c2 = 2 the
  // pair is first e1, m2 and ends as m2, m1.
  if (c1 == 0 && c2 == 0) pair(m1, m2);
  if (c1 == 1)
    pair(e1, m2);
  else if (c2 == 1)
    pair(m1, e2);
  if (c1 == 2)
    pair(m1, m2);
  else if (c2 == 2)
    pair(m2, m1);
  if (c1 == 3)
    pair(m2, m1);
  else if (c2 == 3)
    pair(m1, m2);
  // Code 4 swaps in the eccentric name on its own side, but not when both names belong to the same
  // main point.
  if (m1 != m2) {
    if (c1 == 4) first = e1;
    if (c2 == 4) second = e2;
  }
  double rec[8];
  *status = distance_record(first, second, rec);
  *distance = rec[7];
  // Neither distance is recorded in this sense, so the opposite sense is tried.
  if (rec[5] == 0.0 && *distance == 0.0) {
    distance_record(second, first, rec);
    *distance = rec[7];
  }
  if (*distance == 0.0) {
    *distance = rec[5];
    // The horizontal distance stands in, scaled by the factor if there is one: 100.0 with 0.9999
    // gives 99.99, while a factor of 0 leaves 100.0.
    if (rec[6] != 0.0) *distance *= rec[6];
  }
}

void XYZ_SET(const uint8_t* name, double* x, double* y, double* z, bool* found) {
  uint8_t edb[1536];
  GET_EBD(edb);
  int32_t jid = 0, fk = 0, fip = 0;
  RD_INF_FM_ENM(edb, 1, name, &jid, &fk, &fip);
  COD_REC rec{};
  *found = fip != 0;
  // The record is read only for a nonzero fip. The zeros given otherwise could also be real
  // coordinates, so callers must test found.
  if (*found) RD_FDB_PNT(edb, &fip, &rec);
  *x = *found ? rec.x : 0.0;
  *y = *found ? rec.y : 0.0;
  *z = *found ? rec.height : 0.0;
}

}  // namespace trnet

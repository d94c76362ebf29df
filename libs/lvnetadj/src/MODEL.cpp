// The levelling network model: known points and their heights, the routes
// as chains of legs read from the sheet, the observed height difference of
// a route, and the two-pass adjustment (a single route closed on its end
// point, a network by least squares on the junction heights).
#include <cmath>
#include <cstring>

#include "trnetadj/adjust.h"
#include "trnetadj/input.h"
#include "lvnetadj/lvnetadj.h"
#include "trnetadj/points.h"
#include "qcore/text.h"
#include "trnetadj/sheetio.h"
#include "survcalc/names.h"
#include "y4appkit/blocks.h"
#include "y4appkit/conditions.h"
#include "y4appkit/enames.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/survey.h"

namespace lvnet {

// Run-wide levelling settings: SET_MARM_LV and GETPANL1_LV fill them, and the model and the report
// read them.
Levelling lv;

std::string text_of(const uint8_t* pstr) { return std::string(qor::pstr_view(pstr)); }

namespace {

constexpr double kTwoRadii = 12740000.0;  // twice the earth radius (m)

using trnet::NamedPoint;

// An entity-name item of a row, normalised (kind 1 points, 41 routes) and
// split into number and name part. False (p untouched) when the read failed.
bool read_point(int32_t item, int32_t row, int32_t kind, NamedPoint* p) {
  uint8_t enm[41];
  if (trnet::read_name(item, row, kind, enm) != 0) return false;
  *p = trnet::split(enm);
  return true;
}

void set_entry(LV_ENTRY* e, int32_t number, const uint8_t* name) {
  e->number = number;
  std::memcpy(e->name, name, sizeof e->name);
}

void route_error(const uint8_t* route_name, const char* text) {
  trnet::NETERR("路線名" + text_of(route_name) + "：" + text, 1);
}

// Junction registration of a route end; false after the limit message.
bool SETKOTEN(const LV_ENTRY& e, int32_t* index) {
  // Known points and junctions share one table: known points take 1 to G, junctions follow from G
  // + 1. With G = 3 the first junction gets index 4, so G must be final before a junction is
  // added.
  if (g.G + g.K + 1 > trnet::kMaxPoints) {
    trnet::NETERR("交点の数が制限を越えました｡", 1);
    return false;
  }
  g.K += 1;
  *index = g.G + g.K;
  trnet::NET_POINT& p = g.pt[*index];
  p = trnet::NET_POINT{};
  p.number = e.number;
  std::memcpy(p.name, e.name, sizeof p.name);
  p.state = trnet::kJunctionDir;
  return true;
}

// Turns the two ends of the list into indexes of g.pt, registering an end that is not found as a
// junction, and sums the leg distances. The start is entry 2 and the end entry m - 1.
bool SETROOT(NET_ROUTE* route, const LV_ENTRY* list) {
  const int32_t ends[2] = {2, route->m - 1};
  int32_t index[2] = {0, 0};
  for (int e = 0; e < 2; ++e) {
    bool absent = true;
    // The search is given the number alone, so the name plays no part in matching a route end to a
    // point.
    trnet::SRCINDEX(list[ends[e]].number, &index[e], &absent);
    if (absent && !SETKOTEN(list[ends[e]], &index[e])) return false;
  }
  route->start = index[0];
  route->end = index[1];
  // SETDISTN
  route->length = 0.0;
  // The distance in an entry belongs to the leg that arrives there, so the sum begins at entry 3.
  for (int32_t k = 3; k <= route->m - 1; ++k) route->length += list[k].dist;
  return true;
}

// KARIROOT and CLCROOT divide by the route length, so a route of practically no length has to stop
// the run here.
void CHKROOT(const NET_ROUTE& route) {
  if (route.length <= 0.0001) route_error(route.name, "路線長がゼロです。");
}

// Reduced height difference of the leg into entry k.
double leg_dh(const LV_ENTRY* list, int32_t k) {
  // The factor scales the distance from sea level to the mean height of the leg, using the heights
  // PUTHYOKO stored. With both ends at 637 m it is 1 + 1274 / 12740000 = 1.0001, so 1000 m counts
  // as 1000.1 m. The instrument minus target height is added unscaled.
  double h1 = 0.0, h0 = 0.0;
  GETHYOKO(list[k].number, &h1);
  GETHYOKO(list[k - 1].number, &h0);
  const LV_ENTRY& e = list[k];
  return e.dist * std::tan(e.angle) * (1.0 + (h1 + h0) / kTwoRadii) + (e.inst - e.target);
}

// Approximate height plus correction gives the adjusted height, from which the route's chain of
// heights starts.
double start_height(const NET_ROUTE& rt) {
  const trnet::NET_POINT& p = g.pt[rt.start];
  return p.appr[kH] + p.corr[kH];
}

}  // namespace

void SET_MARM_LV() {
  trnet::SET_MARM();
  // One buffer serves the three recalls, so its bytes must be copied out before the next call
  // overwrites them.
  uint8_t b[3] = {};
  STT_JKN_WND(5);
  RCL_JKN_DATA(5, b, 3);
  lv.vertical_form = b[2];
  RCL_JKN_DATA(7, b, 2);
  // The digit count is read as a signed byte, so a stored 255 means -1.
  lv.ih_digits = int8_t(b[0]);
  lv.ih_method = b[1];
  RCL_JKN_DATA(8, b, 2);
  lv.height_digits = int8_t(b[0]);
  lv.height_method = b[1];
  END_JKN_WND();
}

void GETPANL1_LV() {
  trnet::GETPANL1();
  uint8_t b = 0;
  // An item that cannot be read leaves the setting at the value it had after the reset in
  // run_steps.
  if (trnet::get_item(6, 1, &b, 1) == 0) lv.accuracy_flag = b;
  if (trnet::get_item(42, 1, &b, 1) == 0) lv.cls = b;
  if (trnet::get_item(43, 1, &b, 1) == 0) lv.order = b;
}

void GETPANL2() {
  g.G = 0;
  const int32_t rows = GET_SDBM_MAXRNO(&g.input, 11);
  for (int32_t row = 1; row <= rows; ++row) {
    NamedPoint p;
    // Unreadable rows are skipped without using an index. If rows 1, 2 and 4 can be read, they
    // become points 1, 2 and 3.
    if (!read_point(11, row, 1, &p)) continue;
    // The point table holds 100 points; more would be written past it.
    if (g.G + 1 > trnet::kMaxPoints) {
      trnet::NETERR("与点の数が制限を越えました｡", 1);
      return;
    }
    g.G += 1;
    g.pt[g.G] = trnet::NET_POINT{};
    g.pt[g.G].number = p.number;
    std::memcpy(g.pt[g.G].name, p.name, sizeof p.name);
  }
  if (g.G == 0) {
    trnet::NETERR("与点デ－タの数が０個です。", 1);
    return;
  }
  uint8_t edb[1536];
  GET_EBD(edb);
  for (int32_t i = 1; i <= g.G; ++i) {
    trnet::NET_POINT& p = g.pt[i];
    p.state = trnet::kGiven;
    uint8_t enm[41];
    // The sheet supplies only number and name. The height comes from the coordinate record of the
    // entity with that name.
    trnet::JITAI_NAME(p.number, p.name, enm);
    int32_t jid = 0, fk = 0, fip = 0, oprc = -1;
    RDA_INF_FM_ENM(edb, 101, enm, &jid, &fk, &fip, &oprc);
    COD_REC rec{};
    if (jid != 0 && fip != 0) RD_FDB_PNT(edb, &fip, &rec);
    p.appr[kH] = rec.height;
  }
}

// Reads sheet record `route` into a list: start at entry 2, one entry per leg from 3, the end at m
// - 1 and an empty entry at m. Status 1 means there is no such route. Errors found later leave
// status 0, so callers must also test trnet::failed().
void GETROOT(NET_ROUTE* header, LV_ENTRY* list, int32_t route, int32_t* status) {
  *status = 1;
  NamedPoint rname;
  if (!read_point(13, route, 41, &rname) || (rname.number == 0 && rname.name[0] == 0)) return;
  *status = 0;
  std::memcpy(header->name, rname.name, sizeof rname.name);

  NamedPoint sp, ep, er;
  read_point(15, route, 1, &sp);
  read_point(19, route, 1, &ep);
  read_point(21, route, 1, &er);

  // Callers pass static lists that still hold the previous route, so the whole list is cleared,
  // not just the entries about to be filled.
  for (int32_t i = 0; i <= kMaxEntries; ++i) list[i] = LV_ENTRY{};
  set_entry(&list[2], sp.number, sp.name);
  int32_t count = 2;
  uint8_t prev[41];
  trnet::JITAI_NAME(sp.number, sp.name, prev);

  int32_t first_row = 1, last_row = 0;
  trnet::READROOT(route, &first_row, &last_row);
  for (int32_t row = first_row; row <= last_row; ++row) {
    NamedPoint p;
    read_point(28, row, 1, &p);
    // A last row that names the point of item 21 is left out of the chain, unless that point is
    // also the route's end.
    if (row == last_row && er.number != 0 && p.number == er.number && er.number != ep.number)
      continue;
    count += 1;
    if (count > kMaxEntries) {
      route_error(header->name, "視準点の数が制限を越えました。");
      return;
    }
    LV_ENTRY& e = list[count];
    set_entry(&e, p.number, p.name);
    uint8_t cur[41];
    trnet::JITAI_NAME(p.number, p.name, cur);
    // The observation is looked up between the previous and the current point, so prev has to
    // advance with each row.
    if (!TRVOBSH(prev, cur, &e)) {
      route_error(header->name, "高低角の補正が計算できません。");
      return;
    }
    // Rounding here, at the source, makes both passes and the report work with the same instrument
    // and target heights.
    MAR_RTN(lv.height_digits, lv.height_method, &e.inst);
    MAR_RTN(lv.height_digits, lv.height_method, &e.target);
    std::memcpy(prev, cur, sizeof prev);
  }
  // For start 1 and rows 101 and 10, with 10 as the end and item 21 empty, count reaches 4 and
  // becomes 5 here. The end is then entry 4 and m is 5.
  if (list[count].number != er.number || er.number == ep.number) count += 1;
  // The end entry and the empty closing entry must stay in the list.
  if (count > kMaxEntries) {
    route_error(header->name, "視準点の数が制限を越えました。");
    return;
  }
  // set_entry replaces only number and name, so the distance, angle and heights of the last leg
  // stay in the entry.
  set_entry(&list[count - 1], ep.number, ep.name);
  header->m = count;
}

// Reads the routes in record order and stops at the first record without a route, so g.rt[r]
// corresponds to sheet record r. It must run after GETPANL2, because route ends are matched
// against the known points and junctions are numbered after them.
void INPROOT() {
  g.R = 0;
  g.K = 0;
  static PointList list;
  for (int32_t r = 1;; ++r) {
    NET_ROUTE route{};
    int32_t status = 1;
    GETROOT(&route, list, r, &status);
    if (status != 0 || trnet::failed()) return;
    // The route table holds 100 routes; more would be written past it.
    if (g.R + 1 > trnet::kMaxRoutes) {
      trnet::NETERR("路線の数が制限を越えました｡", 1);
      return;
    }
    if (!SETROOT(&route, list)) return;
    CHKROOT(route);
    if (trnet::failed()) return;
    // These are the coefficients of start and end in the observation equation: height difference =
    // end - start. From 100.000 to 103.217 that is -100.000 + 103.217 = 3.217.
    route.a = -1.0;
    route.b = 1.0;
    g.R += 1;
    g.rt[g.R] = route;
  }
}

// The junction heights are the unknowns and each route gives one observation. At least one more
// route than junctions is required, so two junctions need three routes.
void CHKALLR() {
  if (g.K == 0) {
    trnet::NETERR("交点の数が０個です｡", 1);
  } else if (g.R <= g.K) {
    trnet::NETERR("路線データの数が足りません｡", 1);
  }
}

void CALDH(const NET_ROUTE& header, const LV_ENTRY* list, double* dh) {
  double sum = 0.0;
  for (int32_t k = 3; k <= header.m - 1; ++k) sum += leg_dh(list, k);
  *dh = sum;
}

// g.rt keeps only the totals of a route, so the legs are read from the sheet again. Each route
// gives one observed difference to COEFF, and in a network it is also added to the normal
// equations.
void KANSOKH(double* rhs, double* matrix) {
  static PointList list;
  for (int32_t r = 1; r <= g.R; ++r) {
    NET_ROUTE h{};
    int32_t status = 1;
    GETROOT(&h, list, r, &status);
    if (trnet::failed()) return;
    double dh = 0.0;
    CALDH(h, list, &dh);
    trnet::COEFF(r, dh, kH);
    const NET_ROUTE& rt = g.rt[r];
    if (g.calc_kind == trnet::kNetwork)
      trnet::SETUPNEQ(rt.a, rt.b, rt.l[kH], rt.p[kH], rt.start, rt.end, rhs, matrix);
  }
}

// Chains provisional heights along the route and stores them for leg_dh. The height factor is left
// out because these are the very heights it needs. The route's correction is shared by distance:
// 0.010 m over 1000 m gives a 300 m leg 0.003 m.
void KARIROOT(int32_t r, const NET_ROUTE& header, const LV_ENTRY* list, double* heights) {
  const NET_ROUTE& rt = g.rt[r];
  heights[2] = start_height(rt);
  for (int32_t k = 3; k <= header.m - 1; ++k) {
    const LV_ENTRY& e = list[k];
    heights[k] = heights[k - 1] + e.dist * std::tan(e.angle) + (e.inst - e.target) +
                 rt.v[kH] * e.dist / rt.length;
    PUTHYOKO(e.number, heights[k]);
  }
}

// Computes the heights with the reduced leg differences. Unlike KARIROOT it stores nothing in the
// height table, so the values leg_dh reads do not change while the chain is being built.
void CLCROOT(int32_t r, const NET_ROUTE& header, const LV_ENTRY* list, double* heights) {
  const NET_ROUTE& rt = g.rt[r];
  heights[2] = start_height(rt);
  for (int32_t k = 3; k <= header.m - 1; ++k)
    heights[k] = heights[k - 1] + leg_dh(list, k) + rt.v[kH] * list[k].dist / rt.length;
}

void KARI_CMP() {
  static PointList list;
  static Heights heights;
  for (int32_t r = 1; r <= g.R; ++r) {
    NET_ROUTE h{};
    int32_t status = 1;
    GETROOT(&h, list, r, &status);
    if (trnet::failed()) return;
    KARIROOT(r, h, list, heights);
    if (trnet::failed()) return;
  }
  // KARIROOT also stores a computed height for a route end that is a known point. Writing the
  // given heights last restores them, and also covers known points that only start routes.
  for (int32_t i = 1; i <= g.G; ++i) PUTHYOKO(g.pt[i].number, g.pt[i].appr[kH]);
}

void TANROSEN(double* rhs, double* matrix) {
  (void)rhs;
  (void)matrix;
  INPROOT();
  // A single route must close on known points: an end that is no known
  // point became a junction that nothing but the route itself fixes, so
  // there is no closure to distribute (and no degree of freedom for MH).
  if (!trnet::failed() && g.K > 0 && g.R <= g.K) trnet::NETERR("路線データの数が足りません｡", 1);
  // The first pass yields the corrections from which KARI_CMP derives provisional heights. The
  // second repeats the observation with the legs reduced by those heights.
  for (int pass = 1; pass <= 2 && !trnet::failed(); ++pass) {
    if (pass == 2) KARI_CMP();
    if (!trnet::failed()) KANSOKH(rhs, matrix);
    if (!trnet::failed()) trnet::CALMS(kH);
  }
}

void HEIKINKESN(double* rhs, double* matrix) {
  INPROOT();
  if (!trnet::failed()) CHKALLR();
  for (int pass = 1; pass <= 2 && !trnet::failed(); ++pass) {
    if (pass == 2) KARI_CMP();
    if (trnet::failed()) return;
    // KANSOKH adds the routes one by one, so the normal equations are prepared anew in each pass.
    // Otherwise the second pass would build on the first.
    trnet::SETUPNEQ0(rhs, matrix);
    KANSOKH(rhs, matrix);
    if (!trnet::failed()) trnet::SLVNOREQ(rhs, matrix);
    if (trnet::failed()) return;
    // The solution has to be transferred to the points and routes before CALMS evaluates the
    // residuals.
    trnet::TRANROOT(kH, rhs, matrix);
    trnet::CALMS(kH);
  }
}

}  // namespace lvnet

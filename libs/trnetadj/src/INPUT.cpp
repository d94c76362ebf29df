// Route and point input: the given points and the routes of the input
// sheet into the point and route tables, with the checks of every route.
#include <cmath>
#include <cstring>
#include <string>

#include "trnetadj/input.h"
#include "trnetadj/adjust.h"
#include "trnetadj/points.h"
#include "qcore/text.h"
#include "trnetadj/serch_al.h"
#include "trnetadj/sheetio.h"
#include "survcalc/sheet_records.h"
#include "survcalc/zones.h"
#include "y4appkit/blocks.h"
#include "y4appkit/enames.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/survey.h"

namespace trnet {

// Turns the rows of the input sheet into the point table g.pt and the route table g.rt. GETPANL2
// has to run before INPROOT, because given points take indices 1 to g.G and junctions are numbered
// behind them. For one route after another, INPROOT reads the stations (GETROOT), resolves the end
// points and lengths (SETROOT), checks the result (CHKROOT) and stores it. Station lists are not
// kept: each_route reads them from the sheet again, and CHKALLR uses it to test how the routes
// meet at the junctions. Problems are reported through NETERR, and the loops ask failed() whether
// to go on.
NamedPoint split(const uint8_t* enm) {
  NamedPoint p;
  GET_NO_FM_ENAME(enm, &p.number);
  uint8_t part[17] = {};
  GET_NM_FM_ENAME(enm, part);
  std::memcpy(p.name, part, sizeof part);
  return p;
}

int32_t read_name(int32_t item, int32_t row, int32_t kind, uint8_t* enm) {
  return survcalc::read_name(&g.input, item, row, kind, enm);
}

// Item 24 holds the last sheet row of each route, so a route begins one row after its predecessor
// ends. With 5 and 9 stored for routes 1 and 2, route 2 covers rows 6 to 9. Equal values give
// first > last, and GETROOT then reads no rows.
void READROOT(int32_t route, int32_t* first_row, int32_t* last_row) {
  int32_t prev = 0, last = 0;
  if (route > 1) get_item(24, route - 1, &prev, 4);
  get_item(24, route, &last, 4);
  *first_row = prev + 1;
  *last_row = last;
}

namespace {

void set_station(ROUTE_STATION* s, int16_t seq, int32_t number, const uint8_t* name) {
  s->seq = seq;
  s->number = number;
  std::memcpy(s->name, name, sizeof s->name);
}

std::string name_text(const uint8_t* name) { return std::string(qor::pstr_view(name)); }

void route_error(const uint8_t* route_name, const char* text) {
  NETERR("路線名" + std::string("：") + name_text(route_name) + text, 0);
}

// The start (kind 1: items 15, 17, 18, 25) or end (kind 3: 19, 21, 22, 27
// and 23) of a route: point, reference point, direction and its mode.
void READKISYU(int32_t route, int32_t kind, NamedPoint* point, NamedPoint* ref, DIR_HALF* half) {
  const bool start = kind == 1;
  uint8_t enm_p[41], enm_r[41];
  read_name(start ? 15 : 19, route, 1, enm_p);
  read_name(start ? 17 : 21, route, 1, enm_r);
  *point = split(enm_p);
  *ref = split(enm_r);
  double dir = 0.0;
  get_item(start ? 18 : 22, route, &dir, 8);
  int16_t mode = 0;
  get_item(start ? 25 : 27, route, &mode, 2);
  if (!start) {
    double unused = 0.0;
    get_item(23, route, &unused, 8);
  }
  // Mode 1 replaces the direction typed in the sheet by one computed from the two named points, or
  // by 0 when that fails. The other modes keep the typed value.
  if (mode == 1 && !CAL_HOKO_ANG(enm_p, enm_r, &dir)) dir = 0.0;
  half->mode = mode;
  half->dir = dir;
}

// Registers a junction at the next free index. False (after the limit
// message) when the point table is full.
bool SETKOTEN(const ROUTE_STATION& s, int32_t* index) {
  // Junctions follow the given points in one table that starts at index 1: with G = 3 and K = 2
  // the new one gets index 6. The test comes before any counter changes, so a full table stays as
  // it was.
  if (g.G + g.K + 1 > kMaxPoints) {
    NETERR("交点の数が制限を越えました｡", 1);
    return false;
  }
  g.K += 1;
  *index = g.G + g.K;
  NET_POINT& p = g.pt[*index];
  p = NET_POINT{};
  p.seq = s.seq;
  p.number = s.number;
  std::memcpy(p.name, s.name, sizeof p.name);
  p.state = kJunctionOpen;
  return true;
}

// The orientation of a given point from its reference station.
void SETDIRCT(int32_t index, int32_t zone, const ROUTE_STATION& ref, DIR_HALF* half) {
  NET_POINT& p = g.pt[index];
  // Mode 1 derives the direction from coordinates, so the approximate coordinates of the given
  // point must already be loaded. Other modes pass on the direction found in the sheet.
  if (half->mode == 1) {
    uint8_t enm[41];
    JITAI_NAME(ref.number, ref.name, enm);
    int32_t found = 0;
    double x = 0, y = 0;
    ZAHYO_GET_SYORI(enm, &found, &x, &y);
    if (found > 0) {
      double x1 = p.appr[kX], y1 = p.appr[kY], len = 0, dir = 0;
      if (FUDOU_SYORI()) {
        KYUMEN_ST(zone, x1, y1, x, y, &len, &dir);
      } else {
        LARECSUB(&x1, &y1, &x, &y, &len, &dir);
        ANG_MAR(g.angle_digits, g.angle_method, &dir);
      }
      half->dir = dir;
    } else {
      // Marks a reference point without coordinates; CHKROOT turns this mode into a message.
      half->mode = -2;
    }
  }
  // Written for each route end at this point, so a given point shared by several routes keeps the
  // direction of the last one processed.
  p.appr[kDir] = half->dir;
}

// Point registration and route geometry of a route just read.
bool SETROOT(NET_ROUTE* route, ROUTE_STATION* st, DIR_SPEC* spec) {
  const int32_t zone = zone_of_conditions();
  const int32_t m = route->m;
  int32_t index[2] = {0, 0};
  for (int e = 0; e < 2; ++e) {
    // Layout built by GETROOT: st[1] is the start reference, st[2] the start point, st[m - 1] the
    // end point and st[m] the end reference.
    const ROUTE_STATION& s = st[e == 0 ? 2 : m - 1];
    bool absent = true;
    SRCINDEX(s.number, &index[e], &absent);
    // The lookup passes the number and not the name. The start is registered before the end is
    // looked up, so the second pass already works on the enlarged table.
    if (absent && !SETKOTEN(s, &index[e])) return false;
    if (g.pt[index[e]].state == kGiven) {
      if (e == 0)
        SETDIRCT(index[e], zone, st[1], &spec->start);
      else
        SETDIRCT(index[e], zone, st[m], &spec->end);
    }
  }
  route->start = index[0];
  route->end = index[1];
  if (g.calc_kind == kSingleRoute && route->start == route->end) {
    // A closed route ends on a copy of its start point.
    if (g.G + g.K + 1 > kMaxPoints) {
      NETERR("与点の数が制限を越えました｡", 1);
      return false;
    }
    g.G += 1;
    g.pt[g.G] = g.pt[route->start];
    route->end = g.G;
    SETDIRCT(g.G, zone, st[m], &spec->end);
  }
  // Route length and shortest side.
  route->length = 0.0;
  // Starting value of the minimum search; it remains when no side has a length other than zero.
  route->shortest = 999999.0;
  // st[i].dist is the side from st[i - 1] to st[i], so the first side sits in st[3] and the last
  // in st[m - 1]. With m = 6 these are three sides. Zero distances are kept out of the minimum.
  for (int32_t i = 3; i <= m - 1; ++i) {
    route->length += st[i].dist;
    if (st[i].dist != 0.0 && st[i].dist < route->shortest) route->shortest = st[i].dist;
  }
  return true;
}

// Relies on start, end and length from SETROOT. A finding does not end the checks, so one route
// can produce several messages before INPROOT asks failed().
void CHKROOT(const NET_ROUTE& route, const DIR_SPEC& spec) {
  const NET_POINT &s = g.pt[route.start], &e = g.pt[route.end];
  if (g.calc_kind == kSingleRoute) {
    if (s.state != kGiven || e.state != kGiven)
      route_error(route.name, "観測路線に交点が含まれています。");
    if (spec.start.mode == -2 || spec.end.mode == -2)
      route_error(route.name, "取付方向角の計算が不能です。");
  } else {
    if (s.state != kGiven && e.state == kGiven)
      route_error(route.name, "交点から与点への観測です。");
    if (spec.start.mode == -2) route_error(route.name, "取付方向角の計算が不能です。");
    if (s.state != kGiven && spec.start.mode == 0)
      route_error(route.name, "交点に取付方向角の指定があります。");
    if (s.state == kGiven && e.state == kGiven)
      route_error(route.name, "路線の両端がともに与点です。");
  }
  // Four stations are the least a route can have: both end points and both references, with one
  // side between. One sheet row and no closing angle gives m = 4 and n = 1, which passes.
  if (route.m < 4 || route.n < 1) route_error(route.name, "一路線の視準点の数が足りません。");
  if (route.length <= 0.0001) route_error(route.name, "路線長がゼロです。");
}

// The end of a route at a point: adjacent station and reference station.
struct RouteEnd {
  int32_t point = 0;
  int32_t adj_number = 0, ref_number = 0;
  std::string adj_name, ref_name;
};

}  // namespace

void GETPANL1() {
  uint8_t t1[33] = {}, t2[33] = {};
  // Byte 0 is the text length. A title part that cannot be read counts as empty, and the cap at 32
  // keeps the length within the 33-byte buffer. The fields read further down keep their former
  // value in g instead.
  if (get_item(1, 1, t1, 33) != 0) t1[0] = 0;
  if (get_item(2, 1, t2, 33) != 0) t2[0] = 0;
  t1[0] = uint8_t(std::min<int>(t1[0], 32));
  t2[0] = uint8_t(std::min<int>(t2[0], 32));
  qor::pstr_set(g.title, name_text(t1) + name_text(t2), 64);
  uint8_t t5[17] = {};
  if (get_item(5, 1, t5, 17) == 0) {
    t5[0] = uint8_t(std::min<int>(t5[0], 16));
    std::memcpy(g.text5, t5, sizeof t5);
  }
  double r9 = 0.0;
  if (get_item(9, 1, &r9, 8) == 0) g.real9 = r9;
  uint8_t kind = 0;
  if (get_item(10, 1, &kind, 1) == 0) g.calc_kind = kind;
}

void GETPANL2() {
  g.G = 0;
  const int32_t rows = GET_SDBM_MAXRNO(&g.input, 11);
  for (int32_t row = 1; row <= rows; ++row) {
    uint8_t enm[41];
    read_name(11, row, 1, enm);
    if (g.G + 1 > kMaxPoints) {
      NETERR("与点の数が制限を越えました｡", 1);
      return;
    }
    g.G += 1;
    const NamedPoint p = split(enm);
    g.pt[g.G] = NET_POINT{};
    g.pt[g.G].number = p.number;
    std::memcpy(g.pt[g.G].name, p.name, sizeof p.name);
  }
  if (g.G == 0) {
    NETERR("与点デ－タの数が０個です。", 1);
    return;
  }
  // Second pass, reached when the whole list fitted into the table: marks the entries as given and
  // loads their coordinates.
  for (int32_t i = 1; i <= g.G; ++i) {
    NET_POINT& p = g.pt[i];
    p.state = kGiven;
    uint8_t enm[41];
    JITAI_NAME(p.number, p.name, enm);
    int32_t found = 0;
    double x = 0.0, y = 0.0;
    ZAHYO_GET_SYORI(enm, &found, &x, &y);
    p.appr[kX] = x;
    p.appr[kY] = y;
  }
}

// Status 1 means that there is no route of this number, which ends the callers' loops. Exceeding
// the station limit returns with status 0, so callers have to ask failed() as well. The header
// gets its name, m and n here; start, end and length come from SETROOT.
void GETROOT(NET_ROUTE* header, ROUTE_STATION* st, DIR_SPEC* spec, int32_t route,
             int32_t* status) {
  *status = 1;
  uint8_t rname[41];
  if (read_name(13, route, 41, rname) != 0 || rname[0] == 0) return;
  *status = 0;
  uint8_t part[17] = {};
  GET_NM_FM_ENAME(rname, part);
  std::memcpy(header->name, part, sizeof part);

  NamedPoint sp, sr, ep, er;
  DIR_HALF sh{}, eh{};
  READKISYU(route, 1, &sp, &sr, &sh);
  READKISYU(route, 3, &ep, &er, &eh);

  // Callers reuse the same buffer for all routes, so stations of a longer route before this one
  // must not remain.
  for (int32_t i = 0; i <= kMaxStations; ++i) st[i] = ROUTE_STATION{};
  // The reference goes in front of the start point because the first row needs two predecessors:
  // its angle is measured at st[2] from st[1] to st[3].
  set_station(&st[1], 0, sr.number, sr.name);
  set_station(&st[2], 0, sp.number, sp.name);
  int32_t m = 2;
  int32_t first = 1, last = 0;
  READROOT(route, &first, &last);
  for (int32_t row = first; row <= last; ++row) {
    uint8_t enm[41];
    read_name(28, row, 1, enm);
    if (m + 1 > kMaxStations) {
      NETERR("路線名" + name_text(header->name) + "：視準点の数が制限を越えました。", 1);
      return;
    }
    m += 1;
    const NamedPoint p = split(enm);
    // The sheet row is kept as seq; OUTROOT uses it to write results back to the right rows.
    set_station(&st[m], int16_t(row), p.number, p.name);
    double angle = 0.0, dist = 0.0;
    // The angle stored with st[m] is the one turned at the previous station st[m - 1], while the
    // distance is the side leading to st[m].
    TRVOBSXY(st[m - 1], st[m - 2], st[m], &angle, &dist);
    st[m].angle = angle;
    st[m].dist = dist;
  }
  double closing = 0.0;
  // A last row that names the end reference is a sight and not a station. Its angle is taken at
  // the end point as the closing angle, and the row is dropped. For rows 1, 2, 201, 202 with end
  // 201 and reference 202, closing is the angle at 201 from 2 to 202, and m goes from 6 to 5.
  if (m > 2 && er.number != 0 && st[m].number == er.number) {
    double unused = 0.0;
    ROUTE_STATION end_pt{};
    set_station(&end_pt, 0, ep.number, ep.name);
    TRVOBSXY(end_pt, st[m - 2], st[m], &closing, &unused);
    st[m] = ROUTE_STATION{};
    m -= 1;
  }
  sh.dir = HENKAN_OMAKE(sh.dir);
  if (g.calc_kind == kSingleRoute) eh.dir = HENKAN_OMAKE(eh.dir);
  closing = HENKAN_OMAKE(closing);
  spec->start = sh;
  spec->end = eh;
  spec->end_number = ep.number;

  const bool closed = g.calc_kind == kSingleRoute && ep.number == er.number;
  if (closed) g.closed_single = 1;
  // Normally the last station left is the end point, so one slot for the reference is enough and m
  // = 5 becomes 6. A closed single route gets slots for both, and 5 becomes 7.
  const int32_t grow = closed ? 2 : 1;
  if (m + grow > kMaxStations) {
    NETERR("路線名" + name_text(header->name) + "：視準点の数が制限を越えました。", 1);
    return;
  }
  m += grow;
  ROUTE_STATION& end_pt = st[m - 1];
  // Replaces number and name by those of the end item; angle and distance of the slot stay.
  set_station(&end_pt, end_pt.seq, ep.number, ep.name);
  ROUTE_STATION& end_ref = st[m];
  end_ref = ROUTE_STATION{};
  // Without an end reference the station before the end point takes its place, so st[m] names a
  // point in either case.
  if (er.number == 0)
    set_station(&end_ref, 0, st[m - 2].number, st[m - 2].name);
  else
    set_station(&end_ref, 0, er.number, er.name);
  end_ref.dist = 0.0;
  end_ref.angle = closing;
  header->m = m;
  // Number of angles: st[3] to st[m] when the closing angle exists, one fewer when it is
  // practically zero. m = 6 gives 4 or 3.
  header->n = std::fabs(closing) > 1e-7 ? m - 2 : m - 3;
}

void INPROOT() {
  g.R = 0;
  g.K = 0;
  static Stations st;
  for (int32_t r = 1;; ++r) {
    NET_ROUTE route{};
    DIR_SPEC spec{};
    int32_t status = 1;
    GETROOT(&route, st, &spec, r, &status);
    if (status != 0 || failed()) return;
    if (g.R + 1 > kMaxRoutes) {
      NETERR("路線の数が制限を越えました｡", 1);
      return;
    }
    if (!SETROOT(&route, st, &spec)) return;
    CHKROOT(route, spec);
    if (failed()) return;
    double change = 0.0;
    CALDA(&route, st, &change);
    route.dirchange = change;
    route.a = -1.0;
    route.b = 1.0;
    // Counted after all checks, so a rejected route does not enter the table.
    g.R += 1;
    g.rt[g.R] = route;
  }
}

// The header and spec passed to the visitor come fresh from GETROOT and lack what SETROOT adds;
// start, end and length have to be taken from g.rt[r]. The station buffer is static and
// overwritten by the next route, so visitors must not keep pointers into it or call each_route
// themselves.
void each_route(const RouteVisit& visit) {
  static Stations st;
  for (int32_t r = 1; r <= g.R; ++r) {
    NET_ROUTE h{};
    DIR_SPEC spec{};
    int32_t status = 1;
    GETROOT(&h, st, &spec, r, &status);
    if (status != 0 || failed()) return;
    visit(r, h, st, spec);
  }
}

void CHKALLR() {
  if (g.K == 0) {
    NETERR("交点の数が０個です｡", 1);
    return;
  }
  // There must be at least one route more than junctions: 3 junctions need 4 routes.
  if (g.R <= g.K) {
    NETERR("路線データの数が足りません｡", 1);
    return;
  }
  // The ends of every route at their points, start before end.
  struct Tally {
    // The magnitude counts the observations at the point; a negative sign records that their
    // reference stations differ.
    int32_t count = 0;
    int32_t adj_number = 0, ref_number = 0;
    std::string adj_name, ref_name;
  };
  Tally tally[kMaxPoints + 1];
  each_route([&](int32_t r, const NET_ROUTE& h, ROUTE_STATION* st, const DIR_SPEC&) {
    const RouteEnd ends[2] = {
        {g.rt[r].start, st[3].number, st[1].number, name_text(st[3].name), name_text(st[1].name)},
        {g.rt[r].end, st[h.m - 2].number, st[h.m].number, name_text(st[h.m - 2].name),
         name_text(st[h.m].name)}};
    for (const RouteEnd& e : ends) {
      // Given points are skipped; the tally is for junctions.
      if (e.point <= g.G || e.point > g.G + g.K) continue;
      Tally& t = tally[e.point];
      const bool same_ref = t.ref_number == e.ref_number && t.ref_name == e.ref_name;
      const bool same_adj = t.adj_number == e.adj_number && t.adj_name == e.adj_name;
      if (t.count == 0) {
        // An end with the same neighbour and reference as the one before adds nothing. A new
        // neighbour with the same reference raises the magnitude and keeps the sign, and a
        // different reference makes the count negative for good. Ends (A, R), (B, R), (C, S) give
        // 1, 2, -3: enough observations, but mixed references. The comparison is with the latest
        // end, not with all earlier ones.
        t.count = 1;
      } else if (same_ref && same_adj) {
      } else if (same_ref) {
        t.count += t.count < 0 ? -1 : 1;
      } else {
        t.count = -(std::abs(t.count) + 1);
      }
      t.adj_number = e.adj_number;
      t.adj_name = e.adj_name;
      t.ref_number = e.ref_number;
      t.ref_name = e.ref_name;
    }
  });
  // A pass that broke off leaves incomplete tallies, which would cause misleading messages below.
  if (failed()) return;
  for (int32_t i = g.G + 1; i <= g.G + g.K; ++i) {
    const std::string prefix = "点番号 " + std::to_string(g.pt[i].number) + "：";
    if (tally[i].count < 0) NETERR(prefix + "統一方向がふぞろいです。", 0);
    if (std::abs(tally[i].count) < 2) NETERR(prefix + "観測の回数が足りません。", 0);
  }
}

}  // namespace trnet

// The point list of a coordinate list: its entries and marks, its lines in
// the tool window, and the collection of survey points from points, lots,
// routes, curves and observation networks.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "areatabl.h"
#include "framework/framework.h"
#include "qcore/char_find.h"
#include "qcore/text.h"
#include "y4appkit/console_input.h"
#include "y4appkit/entities.h"
#include "y4appkit/entity_input.h"
#include "y4appkit/figures.h"
#include "y4edbdll/y4edbdll.h"
#include "y4fdbman/y4fdbman.h"
#include "y4selsrv/y4selsrv.h"

namespace areatabl {

namespace {

// The FDB_ calls work on the block that starts 512 into EDB, and not on EDB itself.
uint8_t* fdb() { return EDB + 512; }

// A point figure as a survey point of the list.
void add_point_figure(int32_t point, int32_t& count) {
  int32_t jid = 0, oprc = 0;
  uint8_t enm[41] = {};
  RDA_INF_FM_FIP(EDB, 1, point, 1, &jid, enm, &oprc);
  if (jid <= 0) return;
  // rc starts at 1 because EID_DAT_ADD writes 0 only when it really adds an entry; a point already
  // in the list does not raise count.
  int32_t rc = 1;
  EID_DAT_ADD(jid, list_name(enm), rc);
  if (rc == 0) ++count;
}

void add_line_points(int32_t line, int32_t& count) {
  SLN_REC r{};
  int32_t n = line;
  RD_FDB_SLN(EDB, &n, &r);
  // The number goes in and comes back through n; 0 after the read means there is no such line, and
  // nothing is added.
  if (n == 0) return;
  add_point_figure(r.p1, count);
  add_point_figure(r.p2, count);
}

void add_route_points(int32_t route, int32_t& count) {
  int32_t n = route;
  RDS_FDB_RLNP(EDB, &n);
  if (n == 0) return;
  for (int guard = 0; guard < 100000; ++guard) {
    int32_t p = 0;
    RDE_FDB_RLNP(EDB, &p);
    if (p <= 0) break;
    add_point_figure(p, count);
  }
}

}  // namespace

// Turns an entity name into its list form: the first character goes and a "#" then at index 5
// becomes ":", so " ABCDE#1" gives "ABCDE:1". entity_name in the sort does the reverse, so the two
// must change together.
std::string list_name(const uint8_t* enm) {
  std::string s(qor::pstr_view(enm));
  if (!s.empty()) s.erase(0, 1);
  if (s.size() > 5 && s[5] == '#') s[5] = ':';
  return s;
}

bool EDB_EXIST_FIG(int32_t eid, int32_t kind) {
  int32_t id = eid, jk = 0, fk = 0, fip = 0;
  uint8_t enm[41] = {};
  RD_INF_FM_EID(EDB, &id, &jk, enm, &fk, &fip);
  if (id <= 0) return false;
  // The comparison is made on the level-0 kind of jk, so an element of a derived kind counts under
  // its base kind.
  return EDB_GET_EKD_LVL0(EDB, jk) == kind;
}

bool SELECT_EID_CHECK(int32_t kind, int32_t eid) {
  int32_t jk = 0, face = 0, oprc = 0, eflag = 0, fk = 0, fip = 0;
  uint8_t enm[41] = {}, flag = 0;
  EDB_READ(EDB, eid, &jk, &face, &oprc, &eflag, enm, &fk, &fip, &flag);
  // An element with bit 0 of its flag set is refused first, even when kind 0 would take
  // everything.
  if (flag & 1) return false;
  if (kind == 0) return true;
  // Kinds from 10 up are figure kinds and also demand that the element is its own level-0 element;
  // smaller ones are compared as element kinds.
  if (kind >= 10) {
    int32_t lvl0 = 0;
    EDB_CHK_LVL0(EDB, eid, &lvl0);
    return fk == kind && lvl0 == eid;
  }
  return EDB_GET_EKD_LVL0(EDB, jk) == kind;
}

// Adds a point element and shows it on the drawing. rc is written only on success, so the caller
// must preset it to something other than 0; an element that is not a point, a duplicate and a full
// list all return without touching it.
void EID_DAT_ADD(int32_t eid, const std::string& name, int32_t& rc) {
  if (!EDB_EXIST_FIG(eid, 1)) return;
  for (const Entry& e : g.list)
    if (e.eid == eid) return;
  if (g.list.size() >= size_t(kMaxEntries)) return;
  Entry e;
  e.eid = eid;
  e.name = name.substr(0, 40);
  g.list.push_back(e);
  // g.count is the number shown above the list and tested before placing; toggle_mark and
  // CHECK_MODE_CHENGE change it with the marks.
  ++g.count;
  VO_DISP_EID_STT();
  VO_DISP_EID(eid);
  VO_DISP_EID_END();
  rc = 0;
}

void KAKUTI_REP(int32_t fip, int32_t& count) {
  int32_t kind = 0, n = 0;
  FDB_SFCREP_S(fdb(), fip, &kind, &n);
  std::vector<int32_t> lines;
  if (FDB_RTN(fdb()) == 0) {
    for (int32_t i = 0; i < n && lines.size() < 2000; ++i) {
      const int32_t l = FDB_SFCREP_M(fdb());
      if (l == 0) break;
      lines.push_back(l);
    }
  }
  std::vector<int32_t> points;
  int32_t last_end = 0;
  for (int32_t l : lines) {
    SLN_REC r{};
    FDB_SLNREP(fdb(), l < 0 ? -l : l, &r);
    if (FDB_RTN(fdb()) != 0) continue;
    points.push_back(l > 0 ? r.p1 : r.p2);
    last_end = l > 0 ? r.p2 : r.p1;
  }
  // Each line gives only its start, so the end of the last line is added when the boundary does
  // not return to its first point. In a closed boundary that end is the first point and would be a
  // repeat.
  if (!points.empty() && last_end != 0 && points.front() != last_end) points.push_back(last_end);
  for (int32_t p : points) {
    EDB_FSEEK(EDB, 1, p);
    int32_t eid = 0;
    // A corner without an element of its own is passed over and the rest are still taken.
    if (EDB_RTN(EDB, &eid) != 0 || eid <= 0) continue;
    if (!SELECT_EID_CHECK(1, eid)) continue;
    uint8_t enm[41] = {};
    EDB_EID_ENM_GET(EDB, eid, enm);
    int32_t rc = 1;
    EID_DAT_ADD(eid, list_name(enm), rc);
    if (rc == 0) ++count;
  }
}

// Resolves an element by its figure kind into lines and routes, and these into points. Kind 41 is
// read as a group and kind 29 as a curve; other kinds add nothing.
void KANMOU_REP(int32_t eid, int32_t& count) {
  int32_t id = eid, jk = 0, fk = 0, fip = 0, oprc = 0;
  uint8_t enm[41] = {};
  RDA_INF_FM_EID(EDB, &id, &jk, enm, &fk, &fip, &oprc);
  if (id <= 0 || fip <= 0) return;
  if (fk == 5) {
    add_line_points(fip, count);
  } else if (fk == 10) {
    add_route_points(fip, count);
  } else if (fk == 41) {
    int32_t n = fip;
    RDS_FDB_GRP(EDB, &n);
    if (n == 0) return;
    // The members are gathered in full before any is handled, so the reads that each member causes
    // do not fall between the steps of the group. The curve parts below are treated alike.
    std::vector<std::pair<int32_t, int32_t>> members;
    for (int guard = 0; guard < 100000; ++guard) {
      int32_t mk = 0, m = 0;
      RDE_FDB_GRP(EDB, &mk, &m);
      if (mk <= 0 || m == 0) break;
      members.emplace_back(mk, m);
    }
    for (auto [mk, m] : members) {
      // Only lines and routes in a group are followed; a group inside a group adds nothing.
      if (mk == 5) add_line_points(m, count);
      if (mk == 10) add_route_points(m, count);
    }
  } else if (fk == 29) {
    int32_t n = fip;
    RDS_FDB_CRV(EDB, &n);
    if (n == 0) return;
    std::vector<std::pair<int32_t, int32_t>> parts;
    for (int guard = 0; guard < 100000; ++guard) {
      int32_t lk = 0, l = 0;
      RDE_FDB_CRV(EDB, &lk, &l);
      if (lk <= 0 || l == 0) break;
          parts.emplace_back(lk, l);
    }
    for (auto [lk, l] : parts) {
      if (lk == 5) {
        add_line_points(l, count);
      } else if (lk == 26) {
        int32_t n2 = l, p1 = 0, p2 = 0;
        double a = 0, r1 = 0, w1 = 0, r2 = 0, w2 = 0;
        RD_FDB_CLN(EDB, &n2, &a, &p1, &r1, &w1, &p2, &r2, &w2);
        if (n2 == 0) continue;
        // For a part of kind 26 only its two end points are taken, not the radii and other values
        // read with them.
        add_point_figure(p1, count);
        add_point_figure(p2, count);
      }
    }
  }
}

// Adds the points behind one element: a lot by its corners, a route, curve or group by its parts,
// anything else as a point itself. The count is not passed on, so callers take the new total from
// g.list.
void take_element(int32_t eid) {
  if (!SELECT_EID_CHECK(g.kind_filter, eid)) return;
  EDB_POS(EDB, eid);
  int32_t at = 0;
  if (EDB_RTN(EDB, &at) != 0) return;
  EREC r{};
  EDB_GET(EDB, &r);
  int32_t count = 0;
  if (r.FK == 37 && r.FIP > 0) {
    KAKUTI_REP(r.FIP, count);
  } else if ((r.FK == 10 || r.FK == 29 || r.FK == 41) && r.FIP > 0) {
    KANMOU_REP(eid, count);
  } else {
    int32_t rc = 1;
    // No kind test is needed here, because EID_DAT_ADD ignores an element that is not a point.
    EID_DAT_ADD(eid, list_name(r.ENM), rc);
  }
}

// Adds the elements of a selection. All ids are read and the selection is closed before the first
// is handled, so the database work and drawing below run outside it; at most 100000 ids are taken.
void SET_FM_SELSRV_DLL(int32_t mode, int32_t& count) {
  if (g.selkind_handle != 0) EDB_SELKND_SET(&g.selkind_handle, g.kind_filter, g.finf_kind);
  if (EDB_SELREP_STT(mode) != 0) return;
  std::vector<int32_t> ids;
  for (int32_t id = EDB_SELREP_MDL(); id > 0 && ids.size() < 100000; id = EDB_SELREP_MDL()) ids.push_back(id);
  EDB_SELREP_END();
  for (int32_t eid : ids) {
    if (!SELECT_EID_CHECK(g.kind_filter, eid)) continue;
    EDB_POS(EDB, eid);
    int32_t at = 0;
    if (EDB_RTN(EDB, &at) != 0) continue;
    EREC r{};
    EDB_GET(EDB, &r);
    if (r.FK == 37 && r.FIP > 0) {
      KAKUTI_REP(r.FIP, count);
    } else if ((r.FK == 10 || r.FK == 29 || r.FK == 41) && r.FIP > 0) {
      KANMOU_REP(eid, count);
    } else if (EDB_EXIST_FIG(eid, 1)) {
      uint8_t enm[41] = {};
      EDB_EID_ENM_GET(EDB, eid, enm);
      int32_t rc = 1;
      EID_DAT_ADD(eid, list_name(enm), rc);
      if (rc == 0) ++count;
    }
  }
}

// Sets all marks alike and works g.count out afresh, so it agrees with the marks whatever it was
// before.
void CHECK_MODE_CHENGE(bool mark) {
  VO_DISP_EID_STT();
  for (Entry& e : g.list) e.mark = mark;
  g.count = mark ? int32_t(g.list.size()) : 0;
  VO_DISP_EID_END();
}

bool CHK_DEL() {
  return std::any_of(g.list.begin(), g.list.end(), [](const Entry& e) { return e.mark; });
}

void EID_DAT_DEL() {
  VO_CLEAR_STT();
  std::vector<Entry> kept;
  for (const Entry& e : g.list) {
    if (e.mark) {
      VO_CLEAR(e.eid);
      --g.count;
    } else {
      kept.push_back(e);
    }
  }
  if (g.count <= 0) {
    for (const Entry& e : kept) VO_CLEAR(e.eid);
    kept.clear();
    g.count = 0;
  }
  VO_CLEAR_END();
  g.list = kept;
  // The old first row could lie past the end of the shortened list.
  g.top = 0;
}

// Gives an empty name for an element with bit 0 of its flag set. The length is cleared before the
// read, so a read that writes no name also ends in an empty one.
void EDB_ENAM_GET(int32_t eid, uint8_t* enm) {
  int32_t jk = 0, face = 0, oprc = 0, eflag = 0, fk = 0, fip = 0;
  uint8_t flag = 0;
  enm[0] = 0;
  EDB_READ(EDB, eid, &jk, &face, &oprc, &eflag, enm, &fk, &fip, &flag);
  if (flag & 1) enm[0] = 0;
}

void DSP_EID_DAT(size_t top) {
  KILL_HIT(&g.con, g.grp_list);
  g.grp_list = GET_HIT_BID(&g.con);
  std::string text, colour;
  int32_t tp = 0, cp = 0;
  for (int k = 1; k <= 5; ++k) {
    const size_t i = top + size_t(k) - 1;
    if (i < g.list.size()) {
      const Entry& e = g.list[i];
      std::string name = e.name.size() > 19 ? qor::copy_chars(e.name, 19, 1) : e.name;
      name.resize(19, ' ');
      // A row is 22 columns wide: a blank, a mark of two columns and 19 for the name. The colour
      // string holds one character for each column, so a change of the layout needs both.
      PUT_CON_BUFF(tp, std::string(" ") + (e.mark ? "■" : "□") + name.substr(0, 19), text);
      PUT_CON_BUFF(cp, "1443333313333333333" + std::string(3, '3'), colour);
      // Row k reports -k, which dispatch passes to toggle_mark as the line.
      SET_HIT_AREA(&g.con, g.grp_list, k + 3, 1, k + 3, 18, nullptr, -k);
    } else {
      PUT_CON_BUFF(tp, std::string(22, ' '), text);
      PUT_CON_BUFF(cp, std::string(22, '3'), colour);
    }
  }
  CON_COLOR(&g.con, -1);
  CON_LOCATE(&g.con, 4, 0);
  SET_CON_COLOR(&g.con, cp - 2, colour.data());
  DSP_STRING(&g.con, tp - 2, text.data());
  STT_HIT(&g.con, g.grp_list);
  show_int(3, 14, int32_t(g.count), 4);
}

// Moves the window so that the last five entries show, which brings a newly added point into view:
// 12 entries give top 7. Five or fewer leave top alone.
void GMN_SEIGYO(size_t start) {
  if (g.count < 1) return;
  if (g.list.size() - start > 5) g.top = g.list.size() - 5;
}

void DSP_CLR() {
  KILL_HIT(&g.con, g.grp_list);
  g.grp_list = 0;
  show(1, 4, "[  ](            )");
  show(11, 8, "[    ]");
  show(12, 8, "[     ]");
  show(13, 8, "(     )");
  show(18, 2, "X[       ]Y[       ]");
  show(3, 14, "    ");
  for (int r = 4; r <= 8; ++r) show(r, 0, std::string(22, ' '));
  VO_CLEAR_STT();
  for (const Entry& e : g.list) VO_CLEAR(e.eid);
  VO_CLEAR_END();
  g.list.clear();
  g.top = 0;
  g.count = 0;
  g.lines = 0;
}

void toggle_mark(int line) {
  const size_t i = g.top + size_t(line) - 1;
  if (i >= g.list.size()) return;
  Entry& e = g.list[i];
  e.mark = !e.mark;
  if (e.mark) {
    ++g.count;
    VO_DISP_EID_STT();
    VO_DISP_EID(e.eid);
    VO_DISP_EID_END();
  } else {
    --g.count;
    VO_CLEAR_STT();
    VO_CLEAR(e.eid);
    VO_CLEAR_END();
  }
  show(line + 3, 1, e.mark ? "■" : "□");
  show_int(3, 14, g.count, 4);
}

}  // namespace areatabl

// The pick list PRM_LST: candidates of a pick in the drawing (entities,
// single lines, pairs of lines that cross), duplicates removed, at most 100;
// the first figure of a kind under a position; the titles of entity and
// figure kinds.
#include <cstring>

#include "clients/appkit_clients.h"
#include "picks/pick_lists_internal.h"
#include "qcore/text.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4conlib/y4conlib.h"
#include "y4edbdll/y4edbdll.h"
#include "y4sklacs/y4sklacs.h"

namespace appkit::picks {

namespace {

PRM_LST_REC g_prm{};
EID_LST_REC g_eid{};
int32_t g_accumulated = 0;  // entries of the accumulating pick

uint8_t* db(void* dbcb) { return static_cast<uint8_t*>(dbcb); }

int32_t top_level(uint8_t* edb, int32_t id) {
  int32_t lvl0 = 0;
  EDB_CHK_LVL0(edb, id, &lvl0);
  return lvl0;
}

// Whether the candidate is already in the first `n` entries (CHK_PIC_BUFF
// of a fresh pick; the accumulating pick compares kind and pointer).
bool duplicate(uint8_t* edb, const PRM_LST_ENT& c, int32_t jk, int32_t n, bool accumulating) {
  const int32_t top = jk != 0 && !accumulating ? top_level(edb, c.eid) : 0;
  for (int32_t i = 0; i < n; ++i) {
    const PRM_LST_ENT& e = g_prm.entry[i];
    if (e.tag != 1) continue;
    const bool same_fip = fip_key(e.fip) == fip_key(c.fip);
    if (jk == 0) {
      if (e.fk == c.fk && same_fip) return true;
    } else if (accumulating) {
      if (e.jk == jk && same_fip) return true;
    } else if (same_fip || top_level(edb, e.eid) == top) {
      return true;
    }
  }
  return false;
}

bool lines_touch(uint8_t* edb, int32_t a, int32_t b) {
  SLN_REC la{}, lb{};
  int32_t na = a, nb = b;
  RD_FDB_SLN(edb, &na, &la);
  RD_FDB_SLN(edb, &nb, &lb);
  if (na == 0 || nb == 0) return false;
  return la.p1 == lb.p1 || la.p1 == lb.p2 || la.p2 == lb.p1 || la.p2 == lb.p2;
}

bool single_line_under(uint8_t* dbcb, uint8_t* edb, double ex, double ey, double ea) {
  const auto set = figure_kinds(5);
  PIC_FIGURE(dbcb, edb, ex, ey, ea, set.data());
  int32_t fip = 0;
  int8_t fk = 0;
  return PIC_FIGURE_NEXT(dbcb, edb, &fip, &fk);
}

// Both picks: `first` is where this call's entries start, the result the
// number of entries in the list afterwards.
int32_t build(void* dbcb, double x, double y, double aperture, bool two_lines, int32_t jk,
              int32_t mode, int32_t first, bool accumulating, bool* found) {
  uint8_t* edb = kept_edb();
  *found = false;
  int32_t n = first;
  bool full = false;
  auto append = [&](const PRM_LST_ENT& c) {
    if (n >= kListMax) {
      full = true;
      return;
    }
    if (duplicate(edb, c, jk, n, accumulating)) return;
    g_prm.entry[n++] = c;
  };
  double ex = 0, ey = 0, ea = 0;
  TRAN_ZTO_ENTITY(db(dbcb), edb, 0, x, y, aperture, &ex, &ey, &ea);
  if (mode == 5) {
    const auto set = figure_kinds(5);
    PIC_FIGURE(db(dbcb), edb, ex, ey, ea, set.data());
    int32_t fip = 0;
    int8_t fk = 0;
    while (PIC_FIGURE_NEXT(db(dbcb), edb, &fip, &fk)) {
      *found = true;
      if (n >= kListMax) {
        full = true;
        continue;
      }
      int32_t eid = 0, oprc = -1;
      uint8_t name[41] = {};
      RDA_INF_FM_FIP(edb, 5, fip, jk, &eid, name, &oprc);
      append({1, int16_t(jk), 5, fip, eid});
    }
  } else {
    const auto set = entity_kinds(mode == 1 ? 1 : jk);
    PIC_ENTITY(db(dbcb), edb, ex, ey, ea, set.data());
    int32_t hit = 0;
    int16_t hit_kind = 0;
    while (PIC_ENTITY_NEXT(db(dbcb), edb, &hit, &hit_kind)) {
      *found = true;
      if (n >= kListMax) {
        full = true;
        continue;
      }
      PRM_LST_ENT c{1, int16_t(jk), int8_t(mode), 0, 0};
      if (!accumulating || jk != 0) {
        int32_t eid = hit, rjk = 0, rfk = 0, rfip = 0, oprc = -1;
        uint8_t name[41] = {};
        RDA_INF_FM_EID(edb, &eid, &rjk, name, &rfk, &rfip, &oprc);
        if (eid != 0) c = {1, int16_t(rjk), int8_t(rfk), rfip, eid};
      } else {
        // No record read under kind 0: the entry takes the hit's figure, so
        // that the figure comparison of the duplicates has one.
        int32_t fk = mode, fip = 0;
        GET_FIP_FM_EID(edb, hit, &fk, &fip);
        c = {1, hit_kind, int8_t(fk), fip, hit};
      }
      append(c);
    }
    if (n == first && two_lines) {
      int32_t l1 = 0, l2 = 0;
      PIC_2LINE(dbcb, edb, x, y, aperture, &l1, &l2);
      if (l1 != 0 && l2 != 0 && !lines_touch(edb, l1, l2)) {
        *found = true;
        if (n < kListMax) {
          PRM_LST_PAIR p{2, l1, l2, {}};
          std::memcpy(&g_prm.entry[n++], &p, sizeof p);
        } else {
          full = true;
        }
      }
      if (l1 != 0) *found = true;
    } else if (!*found) {
      *found = single_line_under(db(dbcb), edb, ex, ey, ea);
    }
  }
  if (full) list_full_buzzer();
  g_prm.count = n;
  return n;
}

}  // namespace

PRM_LST_REC& prm_list() { return g_prm; }
EID_LST_REC& eid_list() { return g_eid; }

std::array<uint8_t, 252> entity_kinds(int32_t jk) {
  std::array<uint8_t, 252> s{};
  if (jk >= 0 && jk < int32_t(kEntityKindBits)) s[size_t(jk / 8)] |= uint8_t(1u << (jk % 8));
  return s;
}

std::array<uint8_t, 252> every_entity_kind() {
  std::array<uint8_t, 252> s{};
  s.fill(0xFF);
  return s;
}

std::array<uint8_t, 16> figure_kinds(int32_t fk) {
  std::array<uint8_t, 16> s{};
  if (fk >= 0 && fk < int32_t(kFigureKindBits)) s[size_t(fk / 8)] |= uint8_t(1u << (fk % 8));
  return s;
}

void list_full_buzzer() {
  CCB ccb{};
  BUZZER(&ccb);
}

const char* jkind_title(int32_t jk) {
  switch ((jk % 100) % 10) {
    case 1: return " 点 ";
    case 2: return "単線";
    case 3: return "路線";
    case 4: return "画地";
    case 5: return " 網 ";
    case 6: return "三角";
    case 7: return "画地";
    case 8: return "等線";
    default: return "    ";
  }
}

const char* fkind_title(int32_t fk) {
  switch (fk) {
    case 1: return " 点 ";
    case 5: case 26: return "単線";
    case 10: case 29: return "路線";
    case 31: return "等線";
    case 35: return "三角";
    case 37: case 38: return "画地";
    case 41: return " 網 ";
    default: return "    ";
  }
}

}  // namespace appkit::picks

using namespace appkit::picks;

extern "C" {

void SET_PRM_LST(void* dbcb, double x, double y, double aperture, bool two_lines, int32_t jk,
                 int32_t mode, int32_t* count, bool* found) {
  g_accumulated = 0;
  *count = build(dbcb, x, y, aperture, two_lines, jk, mode, 0, false, found);
}

void SET_PRM_LST2_STT(void) {
  g_accumulated = 0;
  g_prm.count = 0;
}

void SET_PRM_LST2(void* dbcb, double x, double y, double aperture, bool two_lines, int32_t jk,
                  int32_t mode, int32_t* count, bool* found) {
  const int32_t before = g_accumulated;
  g_accumulated = build(dbcb, x, y, aperture, two_lines, jk, mode, before, true, found);
  *count = g_accumulated - before;
}

int16_t MAX_REC_PRM_LST(void) { return int16_t(g_prm.count); }

void GET_PRM_LST(int32_t index, int32_t* fk, int32_t* fip, int32_t* jk, int32_t* eid) {
  PRM_LST_ENT e{};
  GET2PRM_LST(index, &e);
  *fk = e.fk;
  *fip = e.fip;
  *jk = e.jk;
  *eid = e.eid;
}

void GET2PRM_LST(int32_t index, PRM_LST_ENT* entry) {
  if (index < 1 || index > g_prm.count) {
    std::memset(entry, 0, sizeof *entry);
    return;
  }
  std::memcpy(entry, &g_prm.entry[index - 1], sizeof *entry);
}

void PIC_2LINE(void* dbcb, void* edb, double x, double y, double aperture, int32_t* first,
               int32_t* second) {
  *first = 0;
  *second = 0;
  uint8_t* e = static_cast<uint8_t*>(edb);
  double ex = 0, ey = 0, ea = 0;
  TRAN_ZTO_ENTITY(db(dbcb), e, 0, x, y, aperture, &ex, &ey, &ea);
  const auto set = figure_kinds(5);
  PIC_FIGURE(db(dbcb), e, ex, ey, ea, set.data());
  int32_t fip = 0;
  int8_t fk = 0;
  if (PIC_FIGURE_NEXT(db(dbcb), e, &fip, &fk)) *first = fip;
  if (*first != 0 && PIC_FIGURE_NEXT(db(dbcb), e, &fip, &fk)) *second = fip;
}

void SEK_XYR_FIP(const void*, void* edb, double x, double y, double aperture, int32_t fk,
                 int32_t* fip) {
  *fip = 0;
  uint8_t* e = static_cast<uint8_t*>(edb);
  uint8_t* dbcb = appkit::kept_dbcb();
  double ex = 0, ey = 0, ea = 0;
  TRAN_ZTO_ENTITY(dbcb, e, 0, x, y, aperture, &ex, &ey, &ea);
  const auto set = figure_kinds(fk);
  PIC_FIGURE(dbcb, e, ex, ey, ea, set.data());
  int32_t hit = 0;
  int8_t hit_kind = 0;
  if (PIC_FIGURE_NEXT(dbcb, e, &hit, &hit_kind) && hit_kind == fk) *fip = hit;
}

int16_t CHG_FKBN_FM_JKD(int32_t jk) { return int16_t((jk % 100) % 10); }

void CHK_LNKTBL(const void*, int32_t* value1, int32_t* value2, int32_t* value3, int32_t* value4,
                uint8_t* name40, bool* found) {
  *value1 = *value2 = *value3 = *value4 = 0;
  name40[0] = 0;
  *found = false;
}

void GET_TYTLE_FM_JKIND(int32_t jk, uint8_t* title4) { qor::pstr_set(title4, jkind_title(jk), 4); }

void GET_TYTLE_FM_FKIND(int32_t fk, uint8_t* title4) { qor::pstr_set(title4, fkind_title(fk), 4); }

}  // extern "C"

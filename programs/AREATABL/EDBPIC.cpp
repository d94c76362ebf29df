// Point entry of the area-table program: an element by name or number, by
// pointing (with a choice window when several lie under the cursor) or by
// a range of consecutive names walked by the element-database manager.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "areatabl.h"
#include "framework/framework.h"
#include "qcore/char_find.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4appkit/drawcoord.h"
#include "y4appkit/entities.h"
#include "y4appkit/entity_fields.h"
#include "y4appkit/entity_input.h"
#include "y4appkit/enames.h"
#include "y4appkit/lookups.h"
#include "y4appkit/nmrec.h"
#include "y4appkit/pick_lists.h"
#include "y4edbdll/y4edbdll.h"
#include "y4sklacs/y4sklacs.h"

namespace areatabl {

namespace {

// Upper limit of one pick. EDB_PIC_NAM2 compares against it to warn that the list may have been
// cut.
constexpr size_t kMaxCandidates = 20;

// The range walk of the element-database manager.
struct Walk {
  // Set while a route walk may still fall back to curves; NXT_PIC_EID clears it when it starts the
  // curve walk, so the fallback happens once.
  bool kind10 = false;
  bool by_numbers = false;
  int32_t fig_kind = 0;
  // Length byte followed by up to 16 characters, copied as a block of 17 bytes.
  uint8_t first_name[17] = {}, last_name[17] = {};
  int32_t first_no = 0, last_no = 0;
} walk;

// Sends the range held in walk to the manager, so walk must be filled before the call. The
// arguments begin at offset 1538 of the request; numbers go with call 145 and names with call 146.
void walk_start(int32_t fig_kind, int32_t elem_kind) {
  uint8_t req[2050] = {};
  uint8_t* a = req + 1538;
  qor::st_i16(a, int16_t(fig_kind));
  a[2] = uint8_t(elem_kind);
  if (walk.by_numbers) {
    qor::st_i32(a + 3, walk.first_no);
    qor::st_i32(a + 7, walk.last_no);
    SR_DATA(EDB, 145, req);
  } else {
    std::memcpy(a + 11, walk.first_name, 17);
    // The second name starts at 28, directly after the 17 bytes of the first at 11, and ends
    // before 45, where walk_next reads the answer.
    std::memcpy(a + 28, walk.last_name, 17);
    SR_DATA(EDB, 146, req);
  }
}

// The request carries no position: the place in the range is kept by the manager between calls, so
// starting another walk replaces the running one. A request that comes back without an id reads as
// 0.
int32_t walk_next() {
  uint8_t req[2050] = {};
  SR_DATA(EDB, 147, req);
  return qor::ld_i32(req + 1538 + 45);
}

}  // namespace

// Looks the name up under one figure kind and returns the first match that is its own level-0
// element, or 0. A match that belongs to another element is passed over with EDB_SEEK2.
int32_t EDB_NAM_EID_GET(const uint8_t* enm, int32_t elem_kind, int32_t fig_kind) {
  // A route name that is not found is looked up again as a curve.
  const bool route = elem_kind == 10 && fig_kind == 0;
  for (int round = 0; round < (route ? 2 : 1); ++round) {
    // The first round uses fig_kind, or elem_kind when fig_kind is 0; the second round searches
    // kind 29. For elem_kind 10 and fig_kind 0 the kinds tried are 10 and then 29.
    const int32_t fk = round == 1 ? 29 : (fig_kind != 0 ? fig_kind : elem_kind);
    EDB_NSEEK(EDB, fk, enm);
    // The guard bounds the walk should the matches not come to an end.
    for (int guard = 0; guard < 10000; ++guard) {
      int32_t id = 0;
      if (EDB_RTN(EDB, &id) != 0 || id <= 0) break;
      int32_t lvl0 = 0;
      EDB_CHK_LVL0(EDB, id, &lvl0);
      if (lvl0 == id) return id;
      EDB_SEEK2(EDB);
    }
  }
  return 0;
}

// Returns the distinct elements near a point in the order they are found. The point and radius are
// converted from drawing to entity coordinates first, because the pick works in the latter.
std::vector<int32_t> pick_candidates(double x, double y, double r, int32_t elem_kind) {
  uint8_t kinds[kEntityKindBits / 8];
  // All kind bits are set, so the pick itself leaves nothing out; the choice by kind is made in
  // the loop below.
  std::memset(kinds, 0xFF, sizeof kinds);
  double ex = 0, ey = 0, er = 0;
  TRAN_ZTO_ENTITY(DBCB, EDB, CUR_VFNO(), x, y, r > 0 ? r : 1.0, &ex, &ey, &er);
  PIC_ENTITY(DBCB, EDB, ex, ey, er, kinds);
  std::vector<int32_t> out;
  int32_t eid = 0;
  int16_t jk = 0;
  while (out.size() < kMaxCandidates && PIC_ENTITY_NEXT(DBCB, EDB, &eid, &jk)) {
    int32_t lvl0 = eid;
    EDB_CHK_LVL0(EDB, eid, &lvl0);
    // The hit is replaced by its level-0 element before the kind and duplicate tests, so several
    // picked parts of one element give a single candidate.
    if (lvl0 > 0) eid = lvl0;
    if (elem_kind != 0 && !SELECT_EID_CHECK(elem_kind, eid)) continue;
    if (std::find(out.begin(), out.end(), eid) == out.end()) out.push_back(eid);
  }
  return out;
}

// Shows the candidates five at a time and returns the chosen id, or 0 when key 7 leaves the
// window. The list must hold at least one entry, because key 5 takes index cur, which starts at 0;
// EDB_PIC_NAM2 calls this only for two or more.
int32_t ENTITY_SEL(const std::vector<std::pair<int32_t, std::string>>& cands) {
  CCB con{};
  const qor::PStr title("ピック図形の選択");
  OPN_WND2(&con, 8, 28, title.raw(), 3, 0);
  const int32_t box = GET_HIT_BID(&con);
  SET_HIT_AREA(&con, box, 0, 0, 0, 27, nullptr, -101);
  SET_HIT_AREA(&con, box, 6, 0, 6, 27, nullptr, -102);
  for (int r = 1; r <= 5; ++r) SET_HIT_AREA(&con, box, r, 0, r, 27, nullptr, -r);
  STT_HIT(&con, box);
  const int n = int(cands.size());
  int top = 0, cur = 0, chosen = -1;
  for (;;) {
    CON_LOCATE(&con, 0, 0);
    DSP_STRING(&con, 28, "            ▲              ");
    for (int r = 1; r <= 5; ++r) {
      const int i = top + r - 1;
      const std::string line = fit(i < n ? cands[size_t(i)].second : std::string(), 28);
      CON_LOCATE(&con, r, 0);
      CON_ATTR(&con, i == cur ? 2 : 0);
      DSP_STRING(&con, 28, line.data());
      CON_ATTR(&con, 0);
    }
    CON_LOCATE(&con, 6, 0);
    DSP_STRING(&con, 28, "            ▼              ");
    CON_LOCATE(&con, 7, 0);
    DSP_STRING(&con, 6, "選択：");
    int32_t oprc = 0, key = 0;
    KEY_FUNC(&con, 7, 6, &oprc, &key);
    if (key == 7) break;
    if (key == 5) {
      chosen = cur;
      break;
    }
    if (key <= -1 && key >= -5) {
      // Row r reports -r, so with top 2 a click on row 3 gives 2 + 3 - 1 = 4, the fifth candidate.
      // A click on a blank row past the end is ignored.
      if (top - key - 1 < n) {
        chosen = top - key - 1;
        break;
      }
      continue;
    }
    if (key == 1 && cur > 0) {
      --cur;
      if (cur < top) top = cur;
    } else if (key == 3 && cur + 1 < n) {
      ++cur;
      // Keeps the cursor within the five visible rows: when it reaches index 5 with top 0, top
      // becomes 1.
      if (cur >= top + 5) top = cur - 4;
    } else if (key == -101 && top > 0) {
      --top;
      // Scrolling moves the window and not the cursor, so the cursor is pulled to the nearest
      // visible row.
      cur = std::max(top, std::min(cur, top + 4));
    } else if (key == -102 && top + 5 < n) {
      ++top;
      cur = std::max(top, std::min(cur, top + 4));
    } else if (key == 10) {
      top = std::max(0, top - 5);
      cur = top;
    } else if (key == 11) {
      // The last page stays full when there are enough entries: with 12 candidates and top 5, the
      // next top is 7 and not 10. With fewer than five, n - 5 is negative and the outer max gives
      // 0.
      top = std::max(0, std::min(top + 5, n - 5));
      cur = top;
    }
  }
  KILL_HIT(&con, box);
  CON_CLOSE(&con);
  return chosen < 0 ? 0 : cands[size_t(chosen)].first;
}

// Tells whether two entity names can be the ends of a range. If neither has a name part, both
// numbers must be above 0; otherwise the texts before the trailing digits must be equal, so "A1"
// and "A20" pass while "A1" and "B2" do not.
bool CHK_RNZK(const uint8_t* first, const uint8_t* last) {
  int32_t n1 = 0, n2 = 0;
  GET_NO_FM_ENAME(first, &n1);
  GET_NO_FM_ENAME(last, &n2);
  uint8_t p1[17] = {}, p2[17] = {};
  GET_NM_FM_ENAME(first, p1);
  GET_NM_FM_ENAME(last, p2);
  // Plain numbers form a range; names must share their text before the
  // trailing digits.
  auto head = [](const uint8_t* p, int32_t& v) {
    std::string s(qor::pstr_view(p));
    size_t i = s.size();
    while (i > 0 && s[i - 1] >= '0' && s[i - 1] <= '9') --i;
    // A name without trailing digits returns a marker and not an empty text, because a name made
    // only of digits has an empty head and is valid.
    if (i == s.size()) return std::string("\x01");
    v = std::atoi(s.c_str() + i);
    return s.substr(0, i);
  };
  if (p1[0] == 0 && p2[0] == 0) return n1 > 0 && n2 > 0;
  int32_t v1 = 0, v2 = 0;
  const std::string h1 = head(p1, v1), h2 = head(p2, v2);
  // Testing h1 for the marker is enough, since h2 has to equal it.
  return h1 != "\x01" && h1 == h2;
}

// Reads the two ends of a name range into first and last, which must each hold 41 bytes. key is 0
// when both ends are in and form a range; any other value means that the input was left.
void GET_EXT_ENM(uint8_t* first, uint8_t* last, int32_t& key) {
  CCB con{};
  const qor::PStr title("連続入力");
  OPN_WND2(&con, 2, 24, title.raw(), 3, 0);
  const int32_t box = GET_HIT_BID(&con);
  SET_HIT_AREA(&con, box, 0, 0, 0, 23, nullptr, -101);
  SET_HIT_AREA(&con, box, 1, 0, 1, 23, nullptr, -102);
  STT_HIT(&con, box);
  CON_LOCATE(&con, 1, 0);
  DSP_STRING(&con, 2, "～");
  int row = 0;
  bool have[2] = {false, false};
  uint8_t* ends[2] = {first, last};
  for (;;) {
    NMREC rec{};
    rec.JK = int16_t(g.kind_filter);
    rec.FK = int8_t(g.finf_kind);
    double x = 0, y = 0, r = 0;
    const uint8_t empty[1] = {0};
    key = NO_NAME2INPUT(&con, row, 2, empty, &rec, &x, &y, &r);
    if (key == 0) {
      uint8_t enm[41] = {};
      int32_t rc = 0;
      REF_ENM_FM_NMREC(EDB, &rec, enm, &rc);
      // An end need not exist in the database: when no name is found but a number was typed, the
      // entity name is built from the number and name given.
      if (enm[0] == 0 && rec.number > 0) DEF_ENM_FM_NUMNAM(rec.number, rec.name, enm);
      std::memcpy(ends[row], enm, 41);
      have[row] = true;
    } else if (key == 6) {
      int32_t mode = 0, fip = 0, eid = 0;
      bool found = false;
      uint8_t enm[41] = {};
      SEK_XYR_EID(nullptr, EDB, x, y, r, 0, &mode, &fip, &eid, enm, &found);
      if (!found) {
        BUZZER(&con);
        continue;
      }
      std::memcpy(ends[row], enm, 41);
      have[row] = true;
    } else if (key == -101 || key == -102) {
      // A click on a line goes straight to it, so an end already entered can be replaced: -101
      // gives row 0 and -102 row 1.
      row = -key - 101;
      continue;
    } else {
      break;
    }
    if (have[0] && have[1]) {
      if (CHK_RNZK(first, last)) {
        key = 0;
        break;
      }
      APERROR(1, "連続名称として扱えません");
      // After a refusal both ends stay and the cursor remains on the last one entered; entering it
      // again repeats the test.
      continue;
    }
    // Goes to the end still open, also when the second line was filled first.
    row = have[0] ? 1 : 0;
  }
  KILL_HIT(&con, box);
  CON_CLOSE(&con);
}

// Stores the range, starts the walk and returns its first element in eid, or 0 when there is none.
// Both names must point to at least 17 readable bytes. The range stays in walk because NXT_PIC_EID
// may have to start it a second time.
void NXT_PIC_EID_INIT(int32_t fig_kind, int32_t elem_kind, bool by_numbers, const uint8_t* first_name,
                      const uint8_t* last_name, int32_t first_no, int32_t last_no, int32_t& eid) {
  walk.by_numbers = by_numbers;
  walk.fig_kind = fig_kind;
  std::memcpy(walk.first_name, first_name, 17);
  std::memcpy(walk.last_name, last_name, 17);
  walk.first_no = first_no;
  walk.last_no = last_no;
  walk.kind10 = elem_kind == 10 && fig_kind == 0;
  walk_start(fig_kind, elem_kind);
  eid = walk_next();
  if (eid <= 0) NXT_PIC_EID(eid);
}

// Steps to the next element and gives 0 at the end. When a route walk runs out, the same range is
// walked once more for kind 29, and its first element follows without the caller noticing the
// change.
void NXT_PIC_EID(int32_t& eid) {
  eid = walk_next();
  if (eid <= 0 && walk.kind10) {
    walk.kind10 = false;
    walk_start(0, 29);
    eid = walk_next();
  }
  if (eid < 0) eid = 0;
}

// Loops until an element is found or a key is left for the caller. On return key 0 means a typed
// name, 6 a pick and 18 a started range with its first element in eid; with other keys eid is 0.
void EDB_PIC_NAM2(int32_t elem_kind, int32_t& eid, std::string& name, int32_t& key) {
  eid = 0;
  for (;;) {
    NMREC rec{};
    rec.JK = int16_t(g.kind_filter);
    rec.FK = int8_t(elem_kind);
    double x = 0, y = 0, r = 0;
    const uint8_t empty[1] = {0};
    key = NO_NAME_INPUT(&g.con, 2, 5, empty, &rec, &x, &y, &r);
    if (key == 18) {
      uint8_t first[41] = {}, last[41] = {};
      int32_t k = 0;
      GET_EXT_ENM(first, last, k);
      if (k == 0 || k == 6) {
        int32_t n1 = 0, n2 = 0;
        GET_NO_FM_ENAME(first, &n1);
        GET_NO_FM_ENAME(last, &n2);
        uint8_t p1[17] = {}, p2[17] = {};
        GET_NM_FM_ENAME(first, p1);
        GET_NM_FM_ENAME(last, p2);
        // The range runs by number only when neither end has a name part; otherwise the names
        // decide.
        const bool by_numbers = p1[0] == 0 && p2[0] == 0;
        NXT_PIC_EID_INIT(0, elem_kind, by_numbers, p1, p2, n1, n2, eid);
        key = 18;
        return;
      }
      continue;
    }
    if (key == 6 || key == 951) {
      const std::vector<int32_t> ids = pick_candidates(x, y, r, g.kind_filter);
      if (ids.empty()) {
        BUZZER(&g.con);
        continue;
      }
      // A full list may have been cut at the limit, so the buzzer sounds although the choice goes
      // on.
      if (ids.size() == kMaxCandidates) BUZZER(&g.con);
      std::vector<std::pair<int32_t, std::string>> cands;
      for (int32_t id : ids) {
        uint8_t enm[41] = {};
        EDB_ENAM_GET(id, enm);
        cands.emplace_back(id, list_name(enm));
      }
      eid = cands.size() == 1 ? cands[0].first : ENTITY_SEL(cands);
      // Leaving the choice window returns to the input and does not end it.
      if (eid == 0) continue;
      for (auto& c : cands)
        if (c.first == eid) name = " " + c.second;
      show(2, 5, qor::copy_chars(name.substr(1), 16, 1));
      key = 6;
      return;
    }
    if (key == 0) {
      uint8_t enm[41] = {};
      int32_t rc = 0;
      REF_ENM_FM_NMREC(EDB, &rec, enm, &rc);
      if (enm[0] == 0 && elem_kind == 10) {
        // A route name that is not found is looked up as a curve.
        NMREC curve = rec;
        curve.FK = 29;
        REF_ENM_FM_NMREC(EDB, &curve, enm, &rc);
      }
      if (enm[0] == 0 && rec.number > 0) DEF_ENM_FM_NUMNAM(rec.number, rec.name, enm);
      int32_t id = 0;
      if (elem_kind != 0) {
        // With a fixed element kind the name is sought under that kind; with kind 0 the general
        // lookup takes the element whatever its kind.
        id = EDB_NAM_EID_GET(enm, elem_kind, 0);
      } else {
        int32_t fk = 0, fip = 0;
        RD_INF_FM_ENM(EDB, 0, enm, &id, &fk, &fip);
      }
      if (id <= 0) {
        BUZZER(&g.con);
        continue;
      }
      eid = id;
      name = std::string(qor::pstr_view(enm));
      return;
    }
    return;
  }
}

}  // namespace areatabl

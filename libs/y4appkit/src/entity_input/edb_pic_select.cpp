// Module EDBPICNM, the pick: the entities under a pick in the drawing, and
// the selection list when there are several.
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "entity_input/entity_input_internal.h"
#include "entities/entity_internal.h"
#include "qcore/text.h"
#include "y4appkit/consrv0.h"
#include "y4appkit/entity_input.h"
#include "y4conlib/y4conlib.h"
#include "y4dbcal/files.h"
#include "y4dbcal/pick.h"
#include "y4dbcal/view.h"
#include "y4edbdll/y4edbdll.h"

using namespace appkit;

namespace {

// Turns a pick point in the drawing into one entity, or none. EDB_PIC_SELECT runs the sequence:
// PIC_EID yields the entity ids under the pick, EDB_INF_GET filters them by kind and prepares
// their texts, and ENTITY_SEL asks the user when several remain. The candidates sit in g_list,
// which the list display and the highlighting read directly; it exists only from the first
// accepted candidate to the end of the pick, so ENTITY_SEL depends on its caller having filled it.
constexpr int kMaxCandidates = 20;
constexpr int kVisible = 5;

// The candidates of the pick in progress; allocated at the first one and
// freed when the pick ends.
std::unique_ptr<std::array<ENTITY_INF, kMaxCandidates>> g_list;

std::string_view view(const uint8_t* p) { return qor::pstr_view(p); }

uint8_t* db(void* dbcb) { return static_cast<uint8_t*>(dbcb); }

void show(CCB* ccb, int32_t line, int32_t column, std::string_view text) {
  uint8_t t[256] = {};
  put_pstr(t, text, 255);
  DISP_LONG_STR0(ccb, line, column, t);
}

// A text fitted to `width` columns (whole characters, blank padded).
std::string fitted(std::string_view s, int32_t width) {
  uint8_t t[81] = {};
  put_pstr(t, s, 80);
  STRINGFORMAT0(t, width);
  return std::string(view(t));
}

// The rows of the list: kind name, "(", display name, ")" and the marks of
// the right-hand columns.
void DSP_SEL_LIST(CCB* ccb, int32_t count, int32_t top, int32_t rows, int32_t selected) {
  // Reads the entries top to top + rows - 1 unchecked; the caller keeps top between 0 and count -
  // rows.
  for (int32_t r = 0; r < rows; ++r) {
    const ENTITY_INF& e = (*g_list)[size_t(top + r)];
    std::string row = fitted(view(e.kind_name), 8) + "(" + fitted(view(e.name), 16) + ")";
    // The arrows on the first and last row mark the places where ENTITY_SEL sets its areas for one
    // step up and down.
    std::string mark = r == 0 ? "↑" : r == rows - 1 ? "↓" : "  ";
    show(ccb, r + 1, 0, row + mark);
  }
  show(ccb, 0, 26, top > 0 ? "▲" : "  ");
  show(ccb, rows + 1, 26, top + rows < count ? "▼" : "  ");
  char sel[32];
  std::snprintf(sel, sizeof sel, "%2d", selected);
  show(ccb, rows + 2, 0, std::string("選択：") + sel);
}

// The candidate's elements in the drawing drawn again: highlighted, or as
// they are stored. Elements may show the level-0 entity or its child of the
// entry's kind; both are drawn.
void VO_DISP_EID(void* dbcb, void* edb, const ENTITY_INF& e, bool on) {
  int32_t lvl0 = 0;
  EDB_CHK_LVL0(blk(edb), e.id, &lvl0);
  // The entry may hold a level-0 id or a child's id, so the child is looked up from the level-0
  // entity in both cases.
  const int32_t child = lvl0 != 0 ? GET_JID_FM_EID(edb, e.JK, lvl0) : 0;
  if (on) VO_COLOR_START(db(dbcb));
  EID_REFRESH_STT(db(dbcb));
  EID_REFRESH_MDL(db(dbcb), lvl0);
  // Skipped when there is no child or it is the level-0 entity itself, which has just been drawn.
  if (child != 0 && child != lvl0) EID_REFRESH_MDL(db(dbcb), child);
  EID_REFRESH_END(db(dbcb));
  if (on) VO_COLOR_END(db(dbcb));
}

}  // namespace

extern "C" {

void ENTITY_INF_CLR(ENTITY_INF* entry) { std::memset(entry, 0, sizeof *entry); }

// The caller must restart the kind repetition first, since a candidate that fails the kinds asked
// for is tested against the repeated ones. The entry's kinds are set before that test, so after a
// false return its contents must be dropped.
bool EDB_INF_GET(void* edb, int32_t jk, int32_t fk, int32_t id, ENTITY_INF* entry) {
  if (id == 0) return false;
  int32_t rjk = 0, face = 0, oprc = 0, value = 0, rfk = 0, fip = 0;
  uint8_t flag = 0, enm[41] = {};
  EDB_READ(blk(edb), id, &rjk, &face, &oprc, &value, enm, &rfk, &fip, &flag);
  if (flag & 1) return false;
  entry->JK = int16_t(rjk);
  entry->FK = int8_t(rfk);
  auto suits = [&](int32_t ajk, int32_t afk) {
    // An element kind takes precedence over a figure kind, and with both 0 any entity suits.
    if (ajk != 0) return value == 1 && rjk == ajk;
    // The casts compare the low bytes only, so a kind stored as a signed byte still matches its
    // unsigned value.
    if (afk != 0) return uint8_t(rfk) == uint8_t(afk);
    return true;
  };
  bool ok = suits(jk, fk);
  while (!ok && EDB_NEXT_KIND_REP(edb, &jk, &fk)) ok = suits(jk, fk);
  if (!ok) return false;
  entry->id = id;
  // The display name: without its leading blank, "#" shown as ":".
  std::string_view s = view(enm);
  // A leading double-byte character is dropped whole. "    12#A" becomes "   12:A".
  std::string name(s.empty() ? s : s.substr(qor::is_lead(uint8_t(s[0])) ? 2 : 1));
  size_t hash = qor::find_single(name, '#');
  if (hash != std::string::npos) name[hash] = ':';
  put_pstr(entry->name, fitted(name, 16), 40);
  uint8_t kind[81] = {};
  EDB_KNDNAM_EREP(edb, jk == 0 ? EDB_GET_EKD_LVL0(edb, rjk) : jk, kind);
  put_pstr(entry->kind_name, fitted(view(kind), 8), 16);
  // Without an element kind the entry stands for the level-0 entity, so picks on several of its
  // children share one id and the caller keeps only one.
  if (jk == 0) {
    int32_t lvl0 = 0;
    EDB_CHK_LVL0(blk(edb), id, &lvl0);
    entry->id = lvl0;
  }
  return true;
}

bool PIC_EID(void* dbcb, int32_t* handle, int32_t* eid) {
  while (*handle != -1) {
    int32_t entity = 0;
    LNK_PTOE(db(dbcb), *handle, &entity);
    // The handle moves on before the entity is tested, so the next call continues behind the one
    // returned, and elements without an entity are passed over.
    PIC_NEXT_SP(db(dbcb), handle);
    if (entity > 0) {
      *eid = entity;
      return true;
    }
  }
  return false;
}

// The selection counts from 1 and is written even when key 7 cancels, so the caller has to check
// the result. At least one candidate must be in g_list.
bool ENTITY_SEL(void* dbcb, void* edb, int32_t count, int32_t* selected) {
  const int32_t rows = count < kVisible ? count : kVisible;
  CCB ccb{};
  CON_LOCATE_OPEN0(&ccb, 52, 10 - rows / 2, 28, rows + 3);
  uint8_t title[81] = {};
  put_pstr(title, "ピック図形の選択", 80);
  DSP_TITLE(&ccb, title);
  uint8_t colours[256] = {};
  put_pstr(colours, "1111111115555515555555555144", 255);
  int16_t hits = 0;
  GET_HITBOX_ID(&ccb, &hits);
  for (int32_t r = 0; r < rows; ++r) {
    DEF_CON_COLOR0(&ccb, r + 1, 0, colours);
    SET_HIT_FUNC0(&ccb, hits, r + 1, 0, 26, -(r + 1));
  }
  // These codes lie outside -1 to -rows, so an arrow is never taken for a row.
  SET_HIT_FUNC0(&ccb, hits, 1, 26, 2, -101);
  SET_HIT_FUNC0(&ccb, hits, rows, 26, 2, -102);
  SET_HIT_FUNC0(&ccb, hits, 0, 26, 2, 10);
  SET_HIT_FUNC0(&ccb, hits, rows + 1, 26, 2, 11);
  HIT_BOX_AWAKE(&ccb, hits);
  int32_t sel = 1, top = 0, shown = 0;
  bool chosen = true;
  for (;;) {
    // The keys below change sel freely and it is brought into range here. With 12 candidates, sel
    // 3 and a page down give 8; top then becomes 8 - 5 = 3, which shows candidates 4 to 8.
    if (sel < 1) sel = 1;
    if (sel > count) sel = count;
    if (sel - 1 < top) top = sel - 1;
    if (sel - 1 >= top + rows) top = sel - rows;
    // The selected candidate highlighted in the drawing, the previous one
    // drawn as it is stored.
    if (sel != shown) {
      // The old candidate is redrawn first, so that elements common to both end up highlighted.
      if (shown > 0) VO_DISP_EID(dbcb, edb, (*g_list)[size_t(shown - 1)], false);
      VO_DISP_EID(dbcb, edb, (*g_list)[size_t(sel - 1)], true);
      shown = sel;
    }
    DSP_SEL_LIST(&ccb, count, top, rows, sel);
    CON_LOCATE(&ccb, rows + 2, 6);
    GET_FUNCTION(&ccb);
    const int32_t k = CON_RTN(&ccb);
    if (k == 1 || k == -101) {
      --sel;
    } else if (k == 3 || k == -102) {
      ++sel;
    } else if (k == 10) {
      sel -= kVisible;
    } else if (k == 11) {
      sel += kVisible;
    } else if (k <= -1 && k >= -rows) {
      // With top 3, a hit on the second row sends -2 and gives candidate 5.
      sel = top - k;
      break;
    } else if (k == 0 || k == 5 || k == 8) {
      break;
    } else if (k == 7) {
      chosen = false;
      break;
    }
  }
  // Every way out of the loop passes here, so no highlight stays in the drawing after a choice or
  // a cancel.
  if (shown > 0) VO_DISP_EID(dbcb, edb, (*g_list)[size_t(shown - 1)], false);
  HIT_BOX_KILL(&ccb, hits);
  CON_CLOSE(&ccb);
  *selected = sel;
  return chosen;
}

void EDB_PIC_SELECT(void* dbcb, void* edb, int32_t jk, int32_t fk, double x, double y,
                    double radius, int32_t* jid, uint8_t* enm) {
  int32_t handle = -1;
  PIC_PRM(db(dbcb), x, y, radius, &handle);
  int32_t count = 0, eid = 0;
  // The count is tested first, so a full list ends the search and further entities under the pick
  // are left out.
  while (count < kMaxCandidates && PIC_EID(dbcb, &handle, &eid)) {
    ENTITY_INF e{};
    // Restarted for each candidate, because EDB_INF_GET uses the repetition up; otherwise later
    // candidates would be tested against the remaining kinds only.
    EDB_NEXT_KIND_REP_STT(edb);
    if (!EDB_INF_GET(edb, jk, fk, eid, &e)) continue;
    if (!g_list) g_list = std::make_unique<std::array<ENTITY_INF, kMaxCandidates>>();
    bool held = false;
    // An entity drawn with several elements comes up once per element but is listed once.
    for (int32_t i = 0; i < count; ++i) held = held || (*g_list)[size_t(i)].id == e.id;
    if (!held) (*g_list)[size_t(count++)] = e;
  }
  *jid = 0;
  enm[0] = 0;
  // A single candidate is taken without asking; with none, jid stays 0 and enm empty.
  int32_t pick = count == 1 ? 1 : 0;
  if (count > 1 && !ENTITY_SEL(dbcb, edb, count, &pick)) pick = 0;
  if (pick > 0) {
    const ENTITY_INF& e = (*g_list)[size_t(pick - 1)];
    *jid = e.id;
    std::string name(view(e.name));
    size_t colon = qor::find_single(name, ':');
    if (colon != std::string::npos) name[colon] = '#';
    // The blanks that fitted the name to its columns are not the entity's.
    while (!name.empty() && name.back() == ' ') name.pop_back();
    // Puts back the leading blank dropped for display, so "   12:A" becomes "    12#A" again.
    put_pstr(enm, " " + name, 40);
  }
  g_list.reset();
}

}  // extern "C"

// Hit boxes and popup menus.
#include <cstdint>
#include <string>

#include "internal.h"
#include "qcore/record.h"

namespace qor::con::detail {

// Keeps the popup items of windows and the groups of clickable boxes in the shared state, and
// finds the box under a click. A group starts asleep, gets its boxes from the list calls and is
// matched by hit_at only while awake. The exported calls run under the state's lock and log
// themselves; those that name a group reach it through group(), which refuses one of another
// window.
const HitBox* hit_at(int window, int line, int col) {
  // Groups go in id order and boxes in the order added, so the first match wins where boxes
  // overlap. The returned pointer lasts only until the groups or their boxes change.
  for (auto& [id, g] : st().groups) {
    if (g.window != window || !g.awake) continue;
    for (auto& b : g.boxes)
      if (line >= b.l1 && line <= b.l2 && col >= b.c1 && col <= b.c2) return &b;
  }
  return nullptr;
}

}  // namespace qor::con::detail

// =============================================================== exports

using namespace qor;
using namespace qor::con;
using namespace qor::con::detail;

extern "C" {

// ---------------------------------------------------- popups and hit boxes

void SET_POPUP_MENU(CCB* ccb, const uint8_t* text, int32_t code) {
  Lock l(st().mu);
  std::string t = pstr_of(text);
  st().add_log("SET_POPUP_MENU " + wname(ccb) + ' ' + quote(t) + ' ' + std::to_string(code));
  if (Window* w = win(ccb)) {
    w->popup.push_back({t, code});
    // Adding an item also ends an earlier POPUP_OFF, so the older items can be picked again too.
    w->popup_on = true;
  }
}

void CLR_POPUP_MENU(CCB* ccb) {
  Lock l(st().mu);
  st().add_log("CLR_POPUP_MENU " + wname(ccb));
  if (Window* w = win(ccb)) w->popup.clear();
}

void POPUP_OFF(CCB* ccb) {
  Lock l(st().mu);
  st().add_log("POPUP_OFF " + wname(ccb));
  if (Window* w = win(ccb)) w->popup_on = false;
}

static void new_group(CCB* ccb, const char* name, int16_t* id) {
  Lock l(st().mu);
  State& s = st();
  int w = ccb_window(ccb);
  int g = 0;
  if (w) {
    if (s.next_group <= INT16_MAX) {
      g = s.next_group++;
    } else {  // the ids are 16 bits: take a free one again
      // next_group stays at 32768 once 32767 has been given, so each later call lands here and
      // takes the lowest id that is free.
      for (g = 1; g <= INT16_MAX && s.groups.count(g); ++g) {
      }
      if (g > INT16_MAX) g = 0;  // every id in use
    }
    if (g) s.groups[g].window = w;
  }
  if (id) *id = static_cast<int16_t>(g);
  s.add_log(std::string(name) + ' ' + wname(ccb) + " -> " + std::to_string(g));
}

void GET_HITBOX_ID(CCB* ccb, int16_t* id) { new_group(ccb, "GET_HITBOX_ID", id); }
void CON_GET_HITBOX_ID(CCB* ccb, int16_t* id) { new_group(ccb, "CON_GET_HITBOX_ID", id); }

// The caller must hold the lock. Null covers an unknown id, a block without a window and a group
// of another window.
static HitGroup* group(CCB* ccb, int32_t id) {
  auto it = st().groups.find(id);
  int w = ccb_window(ccb);
  return it != st().groups.end() && w && it->second.window == w ? &it->second : nullptr;
}

void SET_HIT_LIST(CCB* ccb, int32_t id, int32_t line1, int32_t col1, int32_t line2,
                  int32_t col2, const uint8_t* text, int32_t code) {
  Lock l(st().mu);
  std::string t = pstr_of(text);
  st().add_log("SET_HIT_LIST " + wname(ccb) + ' ' + std::to_string(id) + ' ' +
               std::to_string(line1) + ' ' + std::to_string(col1) + ' ' + std::to_string(line2) +
               ' ' + std::to_string(col2) + ' ' + quote(t) + ' ' + std::to_string(code));
  if (HitGroup* g = group(ccb, id)) g->boxes.push_back({line1, col1, line2, col2, t, code});
}

void CON_SET_HITLIST_ARRAY(CCB* ccb, int32_t count, const ConHitEntry* entries) {
  Lock l(st().mu);
  std::string line = "CON_SET_HITLIST_ARRAY " + wname(ccb) + ' ' + std::to_string(count);
  for (int i = 0; i < count && entries; ++i) {
    ConHitEntry e = ld_rec<ConHitEntry>(&entries[i]);
    line += " (" + std::to_string(e.id) + ',' + std::to_string(e.line1) + ',' +
            std::to_string(e.col1) + ',' + std::to_string(e.line2) + ',' +
            std::to_string(e.col2) + ',' + std::to_string(e.code) + ')';
    // Entries whose group is not found add no box but stay in the log line.
    if (HitGroup* g = group(ccb, e.id)) g->boxes.push_back({e.line1, e.col1, e.line2, e.col2, "", e.code});
  }
  st().add_log(line);
}

static void group_op(CCB* ccb, const char* name, int32_t id, int op) {
  Lock l(st().mu);
  st().add_log(std::string(name) + ' ' + wname(ccb) + ' ' + std::to_string(id));
  HitGroup* g = group(ccb, id);
  if (!g) return;
  // Awake, sleep and clear keep the group and its id; only the kill frees the id. Clear leaves the
  // awake flag as it was.
  if (op == 0) g->awake = true;
  else if (op == 1) g->awake = false;
  else if (op == 2) st().groups.erase(id);
  else g->boxes.clear();
}

void HIT_BOX_AWAKE(CCB* ccb, int32_t id) { group_op(ccb, "HIT_BOX_AWAKE", id, 0); }
void HIT_BOX_SLEEP(CCB* ccb, int32_t id) { group_op(ccb, "HIT_BOX_SLEEP", id, 1); }
void HIT_BOX_KILL(CCB* ccb, int32_t id) { group_op(ccb, "HIT_BOX_KILL", id, 2); }
void HIT_BOX_CLEAR(CCB* ccb, int32_t id) { group_op(ccb, "HIT_BOX_CLEAR", id, 3); }

void HIT_BOX_ALLKILL(CCB* ccb) {
  Lock l(st().mu);
  st().add_log("HIT_BOX_ALLKILL " + wname(ccb));
  int w = ccb_window(ccb);
  if (!w) return;
  // erase returns the iterator after the removed group; the removed one itself could not be
  // advanced.
  for (auto it = st().groups.begin(); it != st().groups.end();)
    it = it->second.window == w ? st().groups.erase(it) : std::next(it);
}

}  // extern "C"

// The ten exports over the session's shared state.
#include <cstring>
#include <mutex>
#include <string>

#include "qcore/paths.h"
#include "rubber.h"
#include "y4newosg/device.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace rubber {

namespace {

// Keeps the rubber band in a shared block and turns each export into a change of that state plus
// the drawing it needs. Most changes go through redraw_around, which erases the items with the old
// values, applies the change and draws them with the new ones under the session mutex. show() does
// both jobs, because a second identical pass in not-XOR mode restores the screen. RABERING_START
// must run first: it selects set 1, stores the device context and records whether the mutex
// exists.
constexpr const char* kBlock = "Y4RUBBND";
constexpr const char* kMutex = "SEM32_DLLCHK";
constexpr int32_t kSystemFlag = 0x100;

// Guards the two variables below, which belong to this process; the state they lead to is shared
// by the session.
std::mutex g_m;
std::string g_run;
State* g_state = nullptr;

void set_flag(State* s) {
  // flag_set lives in the shared state, so repeated calls, even from different processes, raise
  // the flag once.
  if (s->flag_set) return;
  SFLGSET(kSystemFlag);
  s->flag_set = 1;
}

void reset_flag(State* s) {
  if (!s->flag_set) return;
  SFLGRST(kSystemFlag);
  s->flag_set = 0;
}

// The exports that change the state hold the session mutex for their whole
// run; without it (no process made it) they run unguarded.
class Locked {
 public:
  // The shared block records only that the mutex exists; the handle is obtained by name at each
  // use.
  explicit Locked(State* s) : m_(s && s->mutex_opened ? nubex::open_session_mutex(kMutex) : nullptr) {
    nubex::session_mutex_lock(m_);
  }
  ~Locked() { nubex::session_mutex_unlock(m_); }

 private:
  void* m_;
};

// Hide, change, show, all under the mutex.
template <class F>
void redraw_around(F change) {
  State* s = state();
  if (!s) return;
  Locked lock(s);
  // Must come before the change: only the old values reproduce the strokes now on the screen.
  // Changing first would leave them there and draw new ones beside them.
  show(s, false);
  change(s);
  show(s, true);
}

void draw_cross(const State& s) {
  line(s, 0, s.cross_y, 2000, s.cross_y);
  line(s, s.cross_x, 0, s.cross_x, 2000);
}

void move_cursor(State* s, int32_t x, int32_t y, int32_t mode) {
  s->cursor_x = x;
  s->cursor_y = y;
  // Snapping reads the grid fields, so they must be up to date before this call. Every mode other
  // than 1 turns ortho off.
  if (mode == 2 && s->grid) {
    s->cursor_x = snap(x, s->grid_x, s->pitch_x);
    s->cursor_y = snap(y, s->grid_y, s->pitch_y);
  }
  s->ortho = mode == 1;
}

}  // namespace

State* state() {
  std::lock_guard lk(g_m);
  std::string run = qor::Workspace::is_open() ? qor::Workspace::run_dir().string() : std::string();
  // The block belongs to the workspace's run directory. When that changes, the old block is
  // released and another is fetched; with no workspace open the result is null, which callers must
  // test.
  if (run != g_run) {
    if (g_state) nubex::release_shared_block(g_state, sizeof(State));
    g_state = run.empty() ? nullptr : static_cast<State*>(nubex::shared_block(kBlock, sizeof(State), true));
    g_run = run;
  }
  return g_state;
}

Set* current(State* s) { return s->current_set >= 1 && s->current_set <= kSets ? &s->sets[s->current_set - 1] : nullptr; }

void show(State* s, bool wanted) {
  Set* set = current(s);
  // Does nothing if the wanted state is already reached, since another pass would undo it. A set
  // without items or enabled groups leaves drawn alone.
  if (!set || set->count <= 0 || !set->groups || bool(s->drawn) == wanted || s->switched_off) return;
  osgdc_set_rop2(s->dc, OSGDC_R2_NOTXORPEN);
  for (int i = 0; i < set->count && i < kItems; ++i) draw_item(*s, *set, set->items[i]);
  osgdc_set_rop2(s->dc, OSGDC_R2_COPYPEN);
  s->drawn = !s->drawn;
}

}  // namespace rubber

using namespace rubber;

extern "C" {

void RABERING_START(int32_t dc) {
  State* s = state();
  if (!s) return;
  s->mutex_opened = nubex::open_session_mutex(kMutex) != nullptr;
  s->flag_set = 0;
  // Only counts and group bits are cleared; old items stay in memory but are out of reach with
  // count 0.
  for (auto& set : s->sets) {
    set.groups = 0;
    set.count = 0;
  }
  s->cursor_x = s->cursor_y = 0;
  s->current_set = 1;
  s->display = 1;
  s->dc = dc;
  s->nd_on = 0;
  s->nd_left = s->nd_top = s->nd_right = s->nd_bottom = 0;
  s->drawn = 0;
  s->switched_off = 0;
}

void RABERING_CHG_WINDOW(int32_t dc) {
  if (State* s = state()) s->dc = dc;
}

void RABERING_CONTROL(const RB_REQUEST* request, int32_t* result) {
  // Set before anything can return, so a null request or a missing state also reports 0.
  if (result) *result = 0;
  if (!request) return;
  // Only the bytes the code uses are read: a short request of another code
  // is never read past its end.
  const auto* raw = reinterpret_cast<const uint8_t*>(request);
  const int16_t code = qor::ld_i16(raw), v = qor::ld_i16(raw + 2);
  redraw_around([&](State* s) {
    Set* set = current(s);  // null for a current set outside 1..3
    // A group number outside 0..7 gives no bit, so codes 122 and 123 then leave the groups as they
    // are.
    uint8_t bit = v >= 0 && v <= 7 ? uint8_t(1u << v) : 0;
    switch (code) {
      case 101:
        if (set && v >= 1 && v <= kItems) std::memcpy(&set->params[v - 1], raw + 4, sizeof(RB_PARAM));
        break;
      case 111:
        // An item beyond kItems is dropped and the result is still 0.
        if (set && set->count < kItems) std::memcpy(&set->items[set->count++], raw + 2, sizeof(RB_ITEM));
        break;
      case 121:
        if (!set) break;
        if (v == 0) {
          set->count = 0;
          break;
        }
        // The last item fills the gap and i stays, because the moved item needs testing too.
        // Groups 2, 5, 2 with v = 2 shrink to the single 5.
        for (int i = 0; i < set->count;) {
          if (set->items[i].group == v)
            set->items[i] = set->items[--set->count];
          else
            ++i;
        }
        break;
      case 122:
        if (!set) break;
        set->groups |= bit;
        set_flag(s);
        break;
      case 123:
        if (!set) break;
        set->groups &= uint8_t(~bit);
        reset_flag(s);
        break;
      case 197:
        if (result) *result = 2;
        // Any value is stored. The switch falls between hide and show, so the old set is erased
        // and the new one drawn.
        s->current_set = v;
        if (Set* now = current(s); now && now->groups)
          set_flag(s);
        else
          reset_flag(s);
        break;
      default:
        if (result) *result = -1;
        break;
    }
  });
}

void RABERING_MAT(const RB_TRANSFORM* transform, int32_t x, int32_t y, int32_t mode) {
  if (!transform) return;
  RB_TRANSFORM t;
  std::memcpy(&t, transform, sizeof t);
  redraw_around([&](State* s) {
    // The matrix goes in first, as to_device below takes the state.
    s->a = t.a, s->b = t.b, s->c = t.c, s->d = t.d, s->e = t.e, s->f = t.f;
    s->grid = t.grid;
    if (s->grid) {
      Pt o = to_device(*s, t.grid_x, t.grid_y);
      s->grid_x = o.x, s->grid_y = o.y;
      s->pitch_x = t.grid_pitch_x * t.a;
      s->pitch_y = t.grid_pitch_y * t.a;
    }
    s->win_left = pin(t.origin_x);
    s->win_top = pin(t.origin_y);
    s->win_right = pin(t.origin_x + t.width);
    s->win_bottom = pin(t.origin_y + t.height);
    move_cursor(s, x, y, mode);
  });
}

void RABERING_XY(int32_t x, int32_t y, int32_t mode) {
  redraw_around([&](State* s) { move_cursor(s, x, y, mode); });
}

void RABERING_DONOF(bool display) {
  // Read by draw_item, where it affects group 3 only.
  redraw_around([&](State* s) { s->display = display; });
}

void RABERING_SWITCHOFF() {
  State* s = state();
  if (!s) return;
  Locked lock(s);
  show(s, false);
  // show() may have returned early with drawn still set; from here on the items count as not on
  // the screen.
  s->drawn = 0;
  s->cross_x = s->cross_y = 0;
}

void RABERING_NDAREA(bool on, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  State* s = state();
  if (!s) return;
  Locked lock(s);
  s->nd_on = on;
  if (on) s->nd_left = left, s->nd_top = top, s->nd_right = right, s->nd_bottom = bottom;
}

void RABERING_STOP(bool stop) {
  State* s = state();
  if (!s) return;
  if (stop) {
    // Hide before switched_off is set, because show() ignores calls while it is. Resuming clears
    // it first for the same reason.
    show(s, false);
    s->switched_off = 1;
    s->cross_x = s->cross_y = 0;  // what is on the screen stays there
    return;
  }
  if (s->cross_x != 0 || s->cross_y != 0) {
    osgdc_set_rop2(s->dc, OSGDC_R2_NOTXORPEN);
    draw_cross(*s);
    osgdc_set_rop2(s->dc, OSGDC_R2_COPYPEN);
  }
  s->switched_off = 0;
  show(s, true);
}

void RABERING_CROSS_SP(int32_t x, int32_t y) {
  State* s = state();
  if (!s) return;
  osgdc_set_rop2(s->dc, OSGDC_R2_NOTXORPEN);
  // (0, 0) stands for no cross. Otherwise the old one is drawn again at its old place, which
  // removes it, before the new position is stored.
  if (s->cross_x != 0 || s->cross_y != 0) draw_cross(*s);
  s->cross_x = x;
  s->cross_y = y;
  draw_cross(*s);
  osgdc_set_rop2(s->dc, OSGDC_R2_COPYPEN);
}

}  // extern "C"

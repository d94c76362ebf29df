// CUTTER's candidate walk at a pick (module PIDSET). Unlike the template's
// walk it skips the elements already selected and, when every acceptable
// candidate at the pick is selected, takes the first of them out again.
// The candidates of the pick utility library come round and round. With
// the set-pick cursor (mode 6) the candidates are the sets holding the
// picked element.
#include "pidbuf.h"
#include "y4cad_de/atrsel.h"
#include "y4cadutl/y4cadutl.h"
#include "y4dbcal/pick.h"

namespace cutter {

namespace {

constexpr int32_t kWithSets = 1;
constexpr int32_t kElementPick = 3;  // pick-cursor modes
constexpr int32_t kSetPick = 6;

int32_t g_obj_pid = -1;    // the candidate now offered
int32_t g_first_pid = -1;  // the first acceptable candidate of the pick
int32_t g_pick_mode_before = 0;
double g_pick_xpos = 0, g_pick_ypos = 0, g_pick_r = 0;

bool accepted(uint8_t* dbcb, int32_t pid) {
  bool ok = false;
  ATRSEL_CHECK(dbcb, pid, &ok);
  return ok;
}

// The first acceptable candidate from `c` on (c itself included); -1 when
// the walk comes back to `stop` or the list ends.
int32_t acceptable_from(uint8_t* dbcb, int32_t c, int32_t stop) {
  int32_t kind = 0;
  while (c != -1 && !accepted(dbcb, c)) {
    CADUTLPICKNEXT(dbcb, c, &c, &kind);
    if (c == stop) return -1;
  }
  return c;
}

}  // namespace

void PICK_PRIMITIVE_INIT() {
  g_obj_pid = -1;
  g_first_pid = -1;
}

void PICK_PRIMITIVE_SET(CMCB* cmcb, double x, double y, double r, int32_t* first_pid, int32_t* pid,
                        bool* removed) {
  uint8_t* dbcb = cmcb->dbcb;
  *removed = false;
  *pid = -1;
  int32_t mode = 0;
  GET_PCUR(&cmcb->ccb, &mode);
  int32_t c = -1, kind = 0;
  CADUTLPICK(dbcb, x, y, r, mode, kWithSets, &c, &kind);
  c = acceptable_from(dbcb, c, c);
  if (c == -1) return;
  g_pick_xpos = x, g_pick_ypos = y, g_pick_r = r;
  g_obj_pid = g_first_pid = c;
  *first_pid = c;
  g_pick_mode_before = mode;

  if (mode == kSetPick) {
    double px = 0, py = 0, pr = 0;
    MOVE_PRIMITIVE_PARENT(cmcb, &c, &px, &py, &pr);
    if (c == g_first_pid) g_pick_mode_before = kElementPick;  // no set holds it
  }

  const int32_t check = c;
  const int32_t first_acceptable = accepted(dbcb, c) ? c : -1;
  *pid = c;
  while (*pid != -1 && (!accepted(dbcb, *pid) || PRMID_BUFF_CHECK(*pid))) {
    double px = 0, py = 0, pr = 0;
    MOVE_PRIMITIVE_NEXT(cmcb, pid, &px, &py, &pr);
    if (*pid == -1) {
      *first_pid = -1;  // nothing new here
    } else if (*pid == check) {
      // Every acceptable candidate is selected: the pick takes the first
      // one out.
      if (first_acceptable != -1) PRMID_BUFF_REMOVE(dbcb, first_acceptable);
      PICK_PRIMITIVE_INIT();
      *pid = -1;
      *first_pid = -1;
      *removed = first_acceptable != -1;
    }
  }
}

void MOVE_PRIMITIVE_PARENT(CMCB* cmcb, int32_t* pid, double* x, double* y, double* r) {
  *pid = -1;
  if (g_obj_pid == -1) return;
  *x = g_pick_xpos, *y = g_pick_ypos, *r = g_pick_r;
  int32_t set = g_obj_pid;
  PIC_SET(cmcb->dbcb, &set);
  g_obj_pid = set != -1 ? set : g_first_pid;
  *pid = g_obj_pid;
}

void MOVE_PRIMITIVE_NEXT(CMCB* cmcb, int32_t* pid, double* x, double* y, double* r) {
  *pid = -1;
  if (g_obj_pid == -1) return;
  *x = g_pick_xpos, *y = g_pick_ypos, *r = g_pick_r;
  uint8_t* dbcb = cmcb->dbcb;
  const bool sets = g_pick_mode_before == kSetPick;
  int32_t c = -1, kind = 0;
  if (sets) {
    c = g_obj_pid;
    PIC_SNEXT(dbcb, &c);
  } else {
    CADUTLPICKNEXT(dbcb, g_obj_pid, &c, &kind);
    c = acceptable_from(dbcb, c, g_obj_pid);
  }
  if (c == -1) {
    // The walk was lost or ran out: start again at the pick.
    int32_t mode = 0;
    GET_PCUR(&cmcb->ccb, &mode);
    CADUTLPICK(dbcb, g_pick_xpos, g_pick_ypos, g_pick_r, mode, kWithSets, &c, &kind);
    if (sets) {
      // The pick's own start: its first acceptable candidate's set.
      c = acceptable_from(dbcb, c, c);
      if (c != -1) PIC_SET(dbcb, &c);
    } else {
      c = c == g_first_pid ? -1 : acceptable_from(dbcb, c, c);
    }
  }
  *pid = c;
  g_obj_pid = c;
}

}  // namespace cutter

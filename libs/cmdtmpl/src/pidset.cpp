// The candidate walk at a pick position and the area pick (module PIDSET).
// The candidates come from the pick utility library, which gives them round
// and round; a walk ends when it comes back to where it began.
#include "cmdtmpl/pick.h"
#include "y4cadutl/y4cadutl.h"
#include "y4dbcal/pick.h"

namespace {

constexpr int32_t kSetKind = 13;
constexpr int32_t kWithSets = 1;

int32_t g_obj_pid = -1;    // the candidate now offered
int32_t g_first_pid = -1;  // the first candidate of the pick
int32_t g_pick_mode_before = 0;
double g_pick_xpos = 0, g_pick_ypos = 0, g_pick_r = 0;

// A candidate the program does not take; a set is always offered.
bool refused(uint8_t* dbcb, int32_t pid, int32_t kind) {
  if (kind == kSetKind) return false;
  const cmdtmpl::PickProgram& p = cmdtmpl::pick_program();
  return p.accepts && !p.accepts(dbcb, pid);
}

}  // namespace

extern "C" {

void PICK_PRIMITIVE_INIT(void) {
  g_obj_pid = -1;
  g_first_pid = -1;
}

int32_t PICK_OBJECT_PRIMITIVE_GET(void) { return g_obj_pid; }

void PICK_PRIMITIVE_SET(CMCB* cmcb, double x, double y, double r, int32_t* pid) {
  uint8_t* dbcb = cmcb->dbcb;
  PICSET_DIM_ON(dbcb);
  *pid = -1;
  int32_t mode = 0;
  GET_PCUR(&cmcb->ccb, &mode);
  int32_t candidate = -1, kind = 0;
  CADUTLPICK(dbcb, x, y, r, mode, kWithSets, &candidate, &kind);
  if (candidate == -1) return;
  g_obj_pid = g_first_pid = candidate;
  g_pick_mode_before = mode;
  g_pick_xpos = x, g_pick_ypos = y, g_pick_r = r;
  while (candidate != -1 && refused(dbcb, candidate, kind)) {
    CADUTLPICKNEXT(dbcb, candidate, &candidate, &kind);
    if (candidate == g_first_pid) candidate = -1;  // once round: nothing taken
  }
  *pid = candidate;
  g_obj_pid = g_first_pid = candidate;
}

void MOVE_PRIMITIVE_NEXT(CMCB* cmcb, int32_t* pid) {
  *pid = -1;
  if (g_obj_pid == -1) return;
  uint8_t* dbcb = cmcb->dbcb;
  int32_t candidate = -1, kind = 0;
  CADUTLPICKNEXT(dbcb, g_obj_pid, &candidate, &kind);
  const int32_t first_next = candidate;
  while (candidate != -1 && candidate != g_first_pid && refused(dbcb, candidate, kind)) {
    CADUTLPICKNEXT(dbcb, candidate, &candidate, &kind);
    if (candidate == first_next) candidate = -1;
  }
  // Back at the first accepted element the walk wraps round to it.
  *pid = candidate;
  g_obj_pid = candidate;
}

void AREA_PRIMITIVE_SET(CMCB* cmcb, double x0, double y0, double x1, double y1, int32_t* pid) {
  PICK_PRIMITIVE_INIT();
  DBCAL_PICK_AREA area{};
  area.kind = 0;
  area.x0 = x0 < x1 ? x0 : x1;
  area.y0 = y0 < y1 ? y0 : y1;
  area.w = x0 < x1 ? x1 - x0 : x0 - x1;
  area.h = y0 < y1 ? y1 - y0 : y0 - y1;
  area.angle = 0;
  FA_PIC_PRM(cmcb->dbcb, &area, pid);
}

}  // extern "C"

// SELCLRWD: the colour and line-width choice windows of the dialogs. The
// open flags mark the span between a list's start and its end.
#include "selclrwd.h"

#include "y4cad_de/listsel.h"

namespace {

// Each flag goes up once its list's start has returned and down after its end, so it stays true
// while the open call runs. The handle is of use only while its flag is up.
bool g_colour_open = false;
int32_t g_colour_handle = 0;
bool g_width_open = false;
int32_t g_width_handle = 0;

}  // namespace

extern "C" {

void COLOR_WIDTH_DIALOG_INIT(void) {
  g_colour_open = g_width_open = false;
  g_colour_handle = g_width_handle = 0;
}

void COLOR_WIDTH_DIALOG_FINI(void) {
  // Ends a list only if the command finishes while its open call is still running. After a normal
  // return the flag is already down, so a handle is not ended twice.
  if (g_colour_open) {
    LISTSEL_COLOR_END(&g_colour_handle);
    g_colour_open = false;
  }
  if (g_width_open) {
    LISTSEL_LW_END(&g_width_handle);
    g_width_open = false;
  }
}

bool WAKE_COLOR_SELECT_DIALOG(uint8_t* dbcb, int32_t* colour) {
  bool chosen = false;
  int32_t value = *colour, work[3] = {};
  uint8_t area[84] = {};
  g_colour_handle = 0;
  LISTSEL_COLOR_START(dbcb, &g_colour_handle);
  g_colour_open = true;
  LISTSEL_COLOR_OPEN(dbcb, &g_colour_handle, &value, &work[0], &work[1], &work[2], area, &chosen);
  LISTSEL_COLOR_END(&g_colour_handle);
  g_colour_open = false;
  // The list edits a local copy, so the caller's number changes only when something was chosen.
  if (chosen) *colour = value;
  return chosen;
}

bool WAKE_WIDTH_SELECT_DIALOG(uint8_t* dbcb, int32_t* width) {
  bool chosen = false;
  int32_t value = *width, work[2] = {};
  g_width_handle = 0;
  LISTSEL_LW_START(dbcb, &g_width_handle);
  g_width_open = true;
  LISTSEL_LW_OPEN(dbcb, &g_width_handle, &value, &work[0], &work[1], &chosen);
  LISTSEL_LW_END(&g_width_handle);
  g_width_open = false;
  if (chosen) *width = value;
  return chosen;
}

// Answers false and leaves the number alone, which a caller sees as nothing chosen.
bool WAKE_PCOLOR_SELECT_DIALOG(uint8_t*, int32_t*) { return false; }

}  // extern "C"

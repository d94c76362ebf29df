// Module APVO_SRV: the view-output state of the process and the bracket
// every temporary figure is drawn in.
#include "clients/appkit_clients.h"
#include "y4appkit/view_output.h"
#include "y4appkit/view_range.h"
#include "y4dbcal/y4dbcal.h"
#include "y4vobuff/y4vobuff.h"

namespace {

// All zero (False) at load, until VO_LNK.
struct State {
  int32_t line_id = 0;
  bool default_colour = false;
  int32_t colour = 0;
  uint8_t mode = 0;
  int32_t line_kind = 0;
  double values[3] = {};
};
// Shared by all routines here. Colour, kind and values describe the current line, and line_id is
// what the buffer returned for them. The mode and the default-colour flag decide which bracket is
// opened around a figure.
State g;

uint8_t* dbcb() { return appkit::kept_dbcb(); }

// Registers the whole current line, so changing the colour keeps the kind and values, and the
// other way round.
void register_line() {
  g.line_id = ATT_LINE(dbcb(), int16_t(g.colour), int16_t(g.line_kind), g.values[0], g.values[1], g.values[2]);
}

}  // namespace

namespace appkit {

int32_t vo_line_id() { return g.line_id; }
void set_vo_line_id(int32_t id) { g.line_id = id; }

}  // namespace appkit

extern "C" {

void VO_LNK(void) {
  AVO_STT(dbcb());
  // The literals match the colour and kind stored below; change them together.
  g.line_id = ATT_LINE(dbcb(), 1, 0, 0.0, 0.0, 0.0);
  g.default_colour = true;
  g.mode = 0;
  g.colour = 1;
  g.line_kind = 0;
  g.values[0] = g.values[1] = g.values[2] = 0.0;
  INIT_VO_AUTO_DISP();
  CLR_VO_AUTO_DISP();
  SET_VO_AREA_BY_CON(0, 0);
}

void VO_UNLNK(void) { AVO_END(dbcb()); }

void STT_VO_CLR(void) {
  if (g.mode != 0) AVO_ERASE_START(dbcb());
  else if (g.default_colour) AVO_COLOR_START(dbcb());
}

// Tests the state afresh instead of remembering what STT_VO_CLR opened, so the mode and the colour
// must not change between the two calls.
void END_VO_CLR(void) {
  if (g.mode != 0) AVO_ERASE_END(dbcb());
  else if (g.default_colour) AVO_COLOR_END(dbcb());
}

void SET_VO_MODE(uint8_t mode) { g.mode = mode; }

uint8_t CUR_VO_MODE(void) { return g.mode; }

void SET_VO_CLR(int32_t colour) {
  // Colour 0 only turns the default bracket on; the last colour and its line id stay as they were.
  if (colour == 0) {
    g.default_colour = true;
    return;
  }
  g.default_colour = false;
  g.colour = colour;
  register_line();
}

void SET_VO_LK(int32_t kind, double a, double b, double c) {
  g.line_kind = kind;
  g.values[0] = a;
  g.values[1] = b;
  g.values[2] = c;
  register_line();
}

// Keeps the low 16 bits as a signed number: 65537 gives 1 and 40000 gives -25536. vo_line_id
// returns the full id.
int16_t CUR_VOL_ID(void) { return int16_t(uint16_t(uint32_t(g.line_id) & 0xFFFF)); }

void AP_VO_CLEAR(void) { AVO_CLR(dbcb()); }

}  // extern "C"

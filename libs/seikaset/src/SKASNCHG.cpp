// The display sense of the editing commands: the drawing's current view
// frame (mode item 2) and mode item 128 are kept when a command starts,
// set to the command's own values while it works and put back at its end.
#include <cstdint>

#include "qcore/record.h"
#include "seikaset/seikaset.h"
#include "y4dbcal/y4dbcal.h"

namespace {

int16_t kept_view = 0;
int16_t kept_128 = 0;

int16_t get_word(uint8_t* dbcb, int16_t item) {
  uint8_t b[2] = {};
  GET_MODE_INF(dbcb, item, b, 2);
  return qor::ld_i16(b);
}

void put_word(uint8_t* dbcb, int16_t item, int16_t value) {
  uint8_t b[2];
  qor::st_i16(b, value);
  PUT_MODE_INF(dbcb, item, b, 2);
}

}  // namespace

extern "C" void SKA_GET_CUR_SENCE(uint8_t* dbcb) {
  kept_view = get_word(dbcb, 2);
  kept_128 = get_word(dbcb, 128);
}

extern "C" void SKA_SET_SENCE(uint8_t* dbcb, int16_t view, int16_t item128) {
  put_word(dbcb, 2, view);
  put_word(dbcb, 128, item128);
}

extern "C" void SKA_RTN_CUR_SENCE(uint8_t* dbcb) { SKA_SET_SENCE(dbcb, kept_view, kept_128); }

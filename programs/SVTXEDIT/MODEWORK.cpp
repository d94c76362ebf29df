// The drawing mode items the editor reads and writes, and its own mode
// switches.
#include "framework/framework.h"
#include "qcore/record.h"
#include "svtxedit.h"
#include "y4dbcal/y4dbcal.h"

namespace {

int32_t trino_mode = 1, svy_mode = 1, ten_mode = 0, rolling_mode = 0;

uint8_t get_byte(int16_t item) {
  uint8_t b = 0;
  GET_MODE_INF(DBCB, item, &b, 1);
  return b;
}

int16_t get_word(int16_t item) {
  uint8_t b[2] = {};
  GET_MODE_INF(DBCB, item, b, 2);
  return qor::ld_i16(b);
}

}  // namespace

extern "C" {

void PUT_TRINO_MODE(int32_t v) { trino_mode = v; }
void GET_TRINO_MODE(int32_t* v) { *v = trino_mode; }
void PUT_SVY_MODE(int32_t v) { svy_mode = v; }
void GET_SVY_MODE(int32_t* v) { *v = svy_mode; }
void PUT_TEN_MODE(int32_t v) { ten_mode = v; }
void GET_TEN_MODE(int32_t* v) { *v = ten_mode; }
void PUT_ROLLING_MODE(int32_t v) { rolling_mode = v; }
void GET_ROLLING_MODE(int32_t* v) { *v = rolling_mode; }

void GET_DRAGOUT_MODE(int32_t* kind) { *kind = get_byte(928); }

void SET_DRAGOUT_MODE(int32_t kind) {
  const uint8_t b = static_cast<uint8_t>(kind);
  PUT_MODE_INF(DBCB, 928, &b, 1);
}

void GET_DRAGOUTLINE_MODE(int32_t* kind) {
  const uint8_t b = get_byte(770);
  *kind = b == 5 ? 1 : b;
}

void SET_DRAGOUTLINE_MODE(int32_t kind) {
  const uint8_t b = static_cast<uint8_t>(kind);
  PUT_MODE_INF(DBCB, 770, &b, 1);
}

void GET_SYMB_FONT(int32_t* font) { *font = get_word(640); }
void GET_SYMB_SIZE(double* height) { *height = get_word(648) * 0.1; }

}  // extern "C"

// The drawing mode items the editor reads and writes, and its own mode
// switches.
#include "framework/framework.h"
#include "qcore/record.h"
#include "svtxedit.h"
#include "y4dbcal/y4dbcal.h"

namespace {

// These four switches are kept in this module, not among the mode items of DBCB, and change only
// through the PUT calls below.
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
  // A stored 5 is reported as 1, while GET_ARROW_TYPE returns the 5 itself; saving and restoring
  // the item needs the raw byte, as SVY_INIT reads it.
  const uint8_t b = get_byte(770);
  *kind = b == 5 ? 1 : b;
}

void SET_DRAGOUTLINE_MODE(int32_t kind) {
  // Only the low byte is kept, so -1 would be stored as 255; SVY_INIT skips this call for a
  // negative kind.
  const uint8_t b = static_cast<uint8_t>(kind);
  PUT_MODE_INF(DBCB, 770, &b, 1);
}

void GET_SYMB_FONT(int32_t* font) { *font = get_word(640); }
void GET_SYMB_SIZE(double* height) { *height = get_word(648) * 0.1; }

}  // extern "C"

// The layers, pens, arrow and offset of new elements (leaders and frames
// take the leader items, texts the text items).
extern "C" {

void GET_NOW_LAYNO(int32_t* layer) {
  // Item 4 equal to 1 forces layer 0 whatever the others hold. Otherwise a negative item 1028
  // defers to item 512: -1 with 3 in item 512 gives 3, while 0 stays layer 0.
  const int16_t l = get_word(1028);
  *layer = get_word(4) == 1 ? 0 : (l <= -1 ? get_word(512) : l);
}

void GET_NOW_LAYNO2(int32_t* layer) {
  const int16_t l = get_word(1040);
  *layer = get_word(4) == 1 ? 0 : (l <= -1 ? get_word(512) : l);
}

void GET_NOW_PENNO(int32_t* pen) {
  const int16_t p = get_word(1092);
  *pen = p <= -1 ? get_word(544) : p;
}

void GET_NOW_PENNO2(int32_t* pen) {
  const int16_t p = get_word(1104);
  if (p > 0) {
    *pen = p;
  } else if (p == 0) {
    // A zero is used up by this read: the caller gets pen 1 and -1 is stored, so the next call
    // takes its pen from item 544.
    uint8_t b[2];
    qor::st_i16(b, -1);
    PUT_MODE_INF(DBCB, 1104, b, 2);
    *pen = 1;
  } else {
    *pen = get_word(544);
  }
}

void GET_ARROW_TYPE(int32_t* kind) { *kind = get_byte(770); }
void GET_ARROW_SIZE(double* size) { *size = get_word(774) * 0.1; }
void GET_HANARE(double* offset) { *offset = get_word(884) * 0.1; }

}  // extern "C"

// Records of the symbol sheets: the caller's cursor, the index entry, the
// symbol header and the primitive record of the data file. Index files
// (".IDX") are 4-byte records, data files (".DAT") 27-byte records, both
// numbered from 0 and little-endian.
#pragma once

#include <cstdint>

#include "qcore/record.h"

// The sheet cursor, owned by the caller; usable while its sheet is open.
struct QOR_PACKED SEAT_CURSOR {
  char seat_name[8];  // the sheet's name, blank padded
  int16_t idx_pos;    // current index record
  int16_t cur_no;     // number of the current symbol, -1 when none
  int32_t dat_pos;    // next data record to read
};
QOR_RECORD(SEAT_CURSOR, 16);
QOR_OFFSET(SEAT_CURSOR, dat_pos, 12);

// Index entry: a live symbol has a number above 0; a free entry holds 0, a
// deleted one its negated number. The index is kept in ascending order of
// the signed number, so free and deleted entries come first.
struct QOR_PACKED SEAT_IDX_REC {
  int16_t number;
  int16_t head;  // data record of the symbol's header
};
QOR_RECORD(SEAT_IDX_REC, 4);

// Symbol header: the name (up to 16 characters, unused bytes undefined),
// two reals (symbol sheet: base point; line-symbol sheet: width and
// height) and the number of primitive records that follow it.
struct QOR_PACKED SEAT_HEAD_REC {
  uint8_t name_len;
  uint8_t name[16];
  float r1;
  float r2;
  int16_t count;
};
QOR_RECORD(SEAT_HEAD_REC, 27);
QOR_OFFSET(SEAT_HEAD_REC, r1, 17);
QOR_OFFSET(SEAT_HEAD_REC, count, 25);

// Primitive record: 1 point (px, py), 2 line (start, end), 3 arc (start, a
// point on the arc, end), 4 circle (centre, radius); the reals beyond a
// kind's own are undefined; the last byte is 0.
struct QOR_PACKED PRM_REC {
  int16_t prm_kind;
  float v[6];
  uint8_t pad;
};
QOR_RECORD(PRM_REC, 27);

inline constexpr int kSeatIdxSize = 4;
inline constexpr int kSeatDatSize = 27;
inline constexpr int kSeatNameMax = 16;

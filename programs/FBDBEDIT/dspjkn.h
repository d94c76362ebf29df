// The editor's own conditions, kept from one run to the next in the
// condition file "FBDBEDIT.@JK" of the work folder: which input-line fields
// take input, whether the input line has its third row, the input mode, and
// how the record list is grouped, filtered and ordered. Two console windows
// change them: the input method "入力方法" and the list conditions
// "表示方法".
#pragma once

#include <array>
#include <cstdint>

#include "qcore/record.h"

namespace fbdbedit {

// Entry k (1..12, index k - 1) tells whether field code -(4000 + k) takes
// input.
using InputTable = std::array<bool, 12>;

// The condition file: one record, little-endian, no header.
struct QOR_PACKED JknFileRecord {
  uint8_t detail;              // 0 or 1
  int32_t target_from;
  int32_t target_to;
  uint8_t target_pattern[81];  // length byte, then 80 bytes
  int32_t instrument_from;
  int32_t instrument_to;
  uint8_t instrument_pattern[81];
  uint8_t flat;                // 0 or 1
  uint8_t order;               // 1 to 3
  int16_t input_mode;          // -1001 to -1005
  uint8_t input_table[12];     // 0 or 1 each
};
QOR_RECORD(JknFileRecord, 195);
QOR_OFFSET(JknFileRecord, target_from, 1);
QOR_OFFSET(JknFileRecord, target_pattern, 9);
QOR_OFFSET(JknFileRecord, instrument_from, 90);
QOR_OFFSET(JknFileRecord, instrument_pattern, 98);
QOR_OFFSET(JknFileRecord, flat, 179);
QOR_OFFSET(JknFileRecord, order, 180);
QOR_OFFSET(JknFileRecord, input_mode, 181);
QOR_OFFSET(JknFileRecord, input_table, 183);

// The defaults, then the condition file when it exists with exactly 195
// bytes and sound values (a pattern's length byte is bounded by its 80
// bytes); any other file leaves the defaults.
void JKN_DSP_INT();
// Writes the conditions to the condition file (one 195-byte record),
// whole. A file that cannot be written is said in the error window and
// left as it was; false then.
bool JKN_DSP_FIN();
// The name (length-prefixed, 81-byte buffer) with the work folder in front.
void GET_WORKFNM(uint8_t* name80);

void INPTBL_REP(InputTable* table);
void INPTBL_DEF(const InputTable& table);
bool DSPMODE_REP();
void DSPMODE_CHG();
bool LISTMODE_REP();
void LISTMODE_CHG();
void INPMODE_REP(int32_t* mode);
void INPMODE_DEF(int32_t mode);
// Patterns: length-prefixed texts (81-byte buffers).
void DSP_JOUHOU_REP(bool* flat, int32_t* target_from, int32_t* target_to,
                    uint8_t* target_pattern80, int32_t* instrument_from,
                    int32_t* instrument_to, uint8_t* instrument_pattern80, int32_t* order);

// The input-method window on the caller's table: keys 5 and 8 store the
// table and the detail flag, key 7 gives the caller the stored table back.
void INPTBL_EDI(InputTable* table);
// The list-condition window: true when left with a storing key (5 or 8).
bool DSP_JOUHOU_SET();
// The printout's condition window on the caller's variables (the same
// layout, "リスト"): false when left with key 7.
bool PRINT_JKN_SET(bool* flat, int32_t* target_from, int32_t* target_to,
                   uint8_t* target_pattern80, int32_t* instrument_from, int32_t* instrument_to,
                   uint8_t* instrument_pattern80, int32_t* order);

}  // namespace fbdbedit

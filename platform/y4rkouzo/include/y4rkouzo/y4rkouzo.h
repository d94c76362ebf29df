// Y4RKOUZO, the road system's cross-section symbol table (stand-in): the
// records of "KIGOCODE.FIL" in the pattern folder of the road system,
// handed out one at a time by index or by code.
//
// The file (our layout): the 8 bytes "KIGOCODE", a 32-bit record count,
// then that many 54-byte code records. A file that is missing, shorter
// than its count says or without the mark gives no table (the start
// answers false).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qcore/record.h"

// One symbol (texts length-prefixed: a length byte, then the characters).
struct QOR_PACKED KIGO_CODE_REC {
  int16_t no;            // symbol number
  uint8_t code[5];       // up to 4 characters; four blanks: no such symbol
  uint8_t name[17];      // up to 16 characters
  int16_t group;         // group of the drawing part
  int16_t part;          // part within the group
  uint8_t value1[4];     // carried along unread
  uint8_t value2[4];     // carried along unread
  uint8_t form;          // parameter form 0..8
  float defaults[4];     // defaults of parameters 1..4
  uint8_t usage;         // 1 or 2: the symbol is offered in the tables
};
QOR_RECORD(KIGO_CODE_REC, 54);

extern "C" {

// Loads the table for the lookups that follow; false when there is none.
bool OUDAN_KIGO_START();
// The record of index `index` (from 1); outside the table a record whose
// code is four blanks.
void OUDAN_KIGO_MENORY_GET(int32_t index, KIGO_CODE_REC* rec);
// The record whose code equals `code` (length-prefixed, blank-padded to
// four); a record whose code is four blanks when there is none.
void OUDAN_KIGO_MENORY_GET2(const uint8_t* code, KIGO_CODE_REC* rec);
// The number of records of the loaded table (0 before a start).
int32_t OUDAN_KIGO_MAX_GET();
// Ends the use begun by the start.
void OUDAN_KIGO_END();

}  // extern "C"

namespace y4rkouzo {

inline constexpr const char* kFileName = "KIGOCODE.FIL";

// A record with the given fields (texts cut to their room).
KIGO_CODE_REC record(int16_t no, std::string_view code, std::string_view name, int16_t group, int16_t part,
                     uint8_t form, std::array<float, 4> defaults = {}, uint8_t usage = 1);
// The file's bytes for the records, in the order given.
std::string file_bytes(const std::vector<KIGO_CODE_REC>& records);
// The table the embedded workspace ships (share/workspace, the road
// pattern folder): the symbols the road programs' texts name.
std::vector<KIGO_CODE_REC> default_table();
// Writes the table to "KIGOCODE.FIL" of the pattern folder, whole.
bool write_table(const std::vector<KIGO_CODE_REC>& records);

}  // namespace y4rkouzo

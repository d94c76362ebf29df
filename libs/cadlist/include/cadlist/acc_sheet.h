// The input sheet "08664_00" of the accuracy-control lists: the head
// record (date, writer, checker) of item 1 and the selection entries of
// item 7, read as sheet-data records.
#pragma once

#include <cstdint>
#include <string>

#include "cadlist/selection.h"
#include "qcore/record.h"
#include "shtdbmgr/records.h"

namespace cadlist {

inline constexpr const char* kAccInputSheet = "08664_00";
inline constexpr int16_t kAccProgram = 8664;

struct QOR_PACKED HEAD_REC {
  uint8_t unused[8];
  int16_t year;        // 9999: not given
  uint8_t month;       // 99: not given
  uint8_t day;         // 99: not given
  uint8_t writer[17];  // 記入者
  uint8_t checker[17]; // 点検者
};
QOR_RECORD(HEAD_REC, 46);
QOR_OFFSET(HEAD_REC, year, 8);
QOR_OFFSET(HEAD_REC, writer, 12);
QOR_OFFSET(HEAD_REC, checker, 29);

struct AccSheet {
  HEAD_REC head{};
  Selection selection = empty_selection();
};

// The head record cleared (year 9999, month and day 99, empty texts) and
// every selection entry empty (INIT_ALL_DATA).
AccSheet INIT_ALL_DATA();

// CAL_AP1: the sheet read into `out`; `name` gets the name of the first
// selected 大字 found in the district code table (opened by the caller).
void CAL_AP1(const SHEET_REC* sheet, AccSheet* out, std::string* name);

}  // namespace cadlist

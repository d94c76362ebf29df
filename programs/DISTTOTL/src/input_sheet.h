// DISTTOTL: the input sheet "M8662FOM" of one selected item: the selection
// mode, the accuracy class, the seven head texts and the district list.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "district_list.h"
#include "shtdbmgr/records.h"

namespace disttotl {

inline constexpr const char* kInputSheet = "M8662FOM";

struct InputSheet {
  uint8_t mode = 0;                  // 0: the districts of the list only; else every district
  int32_t class_code = 0;            // accuracy class 1 to 6
  std::array<std::string, 7> heads;  // head texts of items 3 to 9
  DistrictList districts;
};

// Reads one item of one record; false when the sheet refused the read.
bool GET_WK_SHEET_DATA(const SHEET_REC* sheet, int16_t item, int16_t record, void* buffer,
                       int16_t length);

// Reads the sheet into `in`; status 0 when every read was answered. A
// district list record beyond the limit is refused with its message, the
// list goes on with the entries stored.
void SEIKA_WORK_SHEET_READ(const SHEET_REC* sheet, InputSheet* in, int32_t* status);

}  // namespace disttotl

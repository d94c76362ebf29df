// Module KSN_SRV: the calculation conditions of the coordinate-area
// calculation (condition page "JJSTYS03" as Y4ZAMENC's 21-byte record), one
// calculation run per parcel through Y4ZAMENC and its results.
#pragma once

#include <array>
#include <cstdint>

#include "coordarea/name_pos.h"
#include "y4appkit/records.h"

namespace cashfig1 {

using ConditionRecord = coordarea::ZamenConditions;

// The record from the page's items 1 to 26 (items[k], items[0] unused).
ConditionRecord condition_record(const std::array<uint8_t, 27>& items);

// Loads page "JJSTYS03" and keeps its record for the runs.
void ZAMEN_JKN_INIT();
const ConditionRecord& kept_conditions();
void set_kept_conditions(const ConditionRecord& record);

// Starts a run and computes the parcel (`name`: length byte and up to 40
// characters); status 0 computed.
void ZAMEN_CALC_STT(void* edb, const uint8_t* name, int32_t* status);
void ZAMEN_CALC_END();
void ZAMEN_ALL_MEN(double* double_area, double* area);
// Point i (from 1): its entity name (41 bytes), coordinate record,
// direction and distance to the next point; status 0 when both read.
void ZAMEN_CALC_PNT_GET(void* edb, int32_t i, uint8_t* name, COD_REC* coord, double* direction,
                        double* distance, int32_t* status);

// Digit counts and rounding methods of the record: what ZHY_MAR_GET,
// MEN_MAR_GET and MEN_MAR_GET_NEW give, read at once by rounding().
struct Rounding {
  int32_t coord_digits = 0, angle_digits = 0, dist_digits = 0, double_digits = 0,
          area_digits = 0;
  uint8_t coord_method = 0, angle_method = 0, dist_method = 0, double_method = 0,
          area_method = 0;
};
Rounding rounding();

}  // namespace cashfig1

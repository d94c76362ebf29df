// The outside tasks of the earthwork volume table: the computation EVOLCALC
// (AUTO_CAL) and the quantity-table drawing EVOLSUB1 (GRSHYOSB), and the
// presence test of EVOLAUX1.
#pragma once

#include <cstdint>
#include <string>

#include "items.h"
#include "qcore/record.h"
#include "roadcmn/quantity.h"

namespace earthvol {

inline constexpr int kConditionArea = 1610;
inline constexpr int16_t kProgramNumber = 2140;

// Whether "EXE16\EVOLAUX1.EXE" exists under folder 0.
bool GRAV_STS_OK();

// The centroid options of the drawing conditions of kind 7 (bytes 230 and
// 231; with both set the first is cleared); both 0 without EVOLAUX1.
void GET_GRV_JKN_DATA(uint8_t& option1, uint8_t& option2);

// Confirmation and computation of a station's quantities; true when they
// were computed.
bool AUTO_CALC_OK(int32_t station, float plus, double added);
// The EVOLCALC exchange; `ok` false on an error answer (shown) or when the
// task could not be run (shown too).
void CALL_DORYO_AUTO_CAL(double added, uint8_t option1, uint8_t option2, bool& ok);
// The message of an EVOLCALC answer other than 0 (empty for an unknown
// one).
std::string calc_error(int16_t answer);

// The kind-2 condition area (1610 bytes; forms 4, 5, 6 folded to 1, 2, 2,
// form 6 also setting the six flag).
struct TableArea {
  uint8_t bytes[kConditionArea] = {};
  bool six = false;
};
TableArea table_area();

// The table frame's width and height for the area's form.
void table_frame(const TableArea& area, const ITEM_NAME_TABLE& names, double line_distance, double& width,
                 double& height);
// The table frame dragged from the cursor (drag form of TEMP_WRITE).
void TEMP_WRITE(double x, double y, bool drag, const ITEM_NAME_TABLE& names);

// Closes the quantity records, runs EVOLSUB1 with the fields of its
// exchange, reopens them. False (with a message) when the task could not be
// run or did not answer.
bool HYO_PERFECT_SAKUGA(double x, double y, const std::string& name, const std::string& title,
                        road::DORYO_RECORD& record, ITEM_NAME_TABLE& names, const uint8_t* kind1, bool left_align,
                        TableArea& area, float value0, float value2);

}  // namespace earthvol

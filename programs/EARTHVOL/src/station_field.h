// Station fields (ST_UTL): console fields that show and read a station as
// station number and plus (測点) or as added distance (追加距離) by the road
// drawing conditions' display mode, and the station pick (READREL2).
#pragma once

#include <cstdint>
#include <string>

#include "qcore/record.h"

namespace earthvol {

struct QOR_PACKED SOK_TUI_FIELD {
  uint8_t label1;  // station form: 0 "測    点", 1 "測点", other none
  uint8_t label2;  // added-distance form: 0 "追加距離", 1 "追距", other none
  uint8_t form;    // 0 to 7
  int16_t row;
  int16_t column;
  int16_t bracket;  // offset of the bracket in the shown text
  double value;     // added distance
  uint8_t shown;
  uint8_t station_form;
};
QOR_RECORD(SOK_TUI_FIELD, 19);

inline constexpr int kMaxFields = 20;

void SOK_TUI_INIT();
void SOK_TUI_IDGET(int32_t& id);  // 1, 2, ..., 20 and 20 again
void SOK_TUI_SET(int32_t id, uint8_t form, uint8_t label1, uint8_t label2, int16_t row, int16_t column);
void SOK_TUI_DSP(int32_t id, double added);
// Reads the field: key 0 with the added distance; a pick of a cross
// section's set answers 0 with its distance; other keys leave `added`.
void SOK_TUI_INP(int32_t id, double& added, int32_t& key);
// The field's descriptor (tests).
const SOK_TUI_FIELD& field(int32_t id);

// The field's text before the value: the label and the brackets.
std::string field_text(const SOK_TUI_FIELD& f, bool station_mode);

// The station display mode of the road drawing conditions (kind 0, byte
// 11): true shows station number and plus.
bool station_mode();

// The pick route: the name of the set holding the element at the picked
// point, and the added distance in it.
bool GET_SYUGO_NAM(double x, double y, std::string& name16, int32_t& element);
void READ_TUIKAL(const std::string& name16, double& added, bool& ok);

}  // namespace earthvol

// Internal routines behind the library's input fields: the hit-function
// list of its own windows, the prompts of its name and angle windows, and
// the direction of a picked line. None of them is exported.
#pragma once

#include <cstdint>
#include <functional>

#include "y4appkit/records.h"
#include "y4conlib/y4conlib.h"

namespace appkit {

// ------------------------------------------------ one read of one field

// What a field does around the console's field.
struct FieldWay {
  bool cursor = false;  // the angle cursor (CHG_CURSOL 2)
  bool colour = false;  // display kind 4
  bool cut_in = true;   // run the helper task of a cut-in code
};

// Where the direction of a line picked on status 6 goes and how it is
// shown (CDSP_ANG in display kind 4, or UDSP_ANG).
struct PickedLine {
  double* angle;
  int32_t width, decimals;
  bool coloured;
};

// Positions, lets the console read (`field`), takes the status and the
// point read with it: a read point (6, 951) becomes the last read
// coordinate; on 6 with `line`, a straight line at the point gives the
// angle and the status 0. Then the cut-in task. Returns the status.
int32_t read_field(CCB* ccb, int32_t line, int32_t column, FieldWay way,
                   const std::function<void()>& field, const PickedLine* picked = nullptr);
// A text field: `max_length` offered, the typed length taken on 0 and 18
// (at most 80 characters, trailing blanks removed).
int32_t read_text(CCB* ccb, int32_t line, int32_t column, int32_t shown, int32_t max_length,
                  uint8_t* text, FieldWay way, bool scrolling);
// The coordinate pair of KEY_XY and UIF_XY.
int32_t read_xy(CCB* ccb, int32_t line, int32_t col_x, int32_t col_y, int32_t mode,
                int32_t* oprc_id, COD_REC* point, bool colour);

// ---------------------------------------------------- hit-function list

// The list holds 20 entries; further entries before END_HIT_FUNC are
// dropped.
inline constexpr int kHitFuncMax = 20;
void STT_HIT_FUNC(CCB* ccb, int16_t* id);
void SET_HIT_FUNC2(CCB* ccb, int32_t id, int32_t line, int32_t column, int32_t width, int32_t code);
void SET_HIT_FUNC3(CCB* ccb, int32_t id, int32_t line, int32_t column, int32_t width, int32_t code);
void SET_HIT_LIST2(CCB* ccb, int32_t id, int32_t line1, int32_t col1, int32_t line2, int32_t col2,
                   const uint8_t* text80, int32_t code);
void END_HIT_FUNC(CCB* ccb);

// -------------------------------------------------------------- prompts

// Rotation angle as D.MMSS (degrees-minutes-seconds / 10000): S1 brought
// into one turn, S2 keeping its sign.
void GET_ANG_S1(CCB* ccb, int32_t line, int32_t column, double* angle, int32_t* status);
void GET_ANG_S2(CCB* ccb, int32_t line, int32_t column, double* angle, int32_t* status);
void GET_LNG_SP(CCB* ccb, int32_t line, int32_t column, double* length, int32_t* status);
// The entity-name prompts: entities/enames_internal.h.

// ------------------------------------------------- picked line direction

// The straight line within `radius` of the pick (drawing coordinates) on
// the kept entity block; its direction from the end nearer the pick to the
// other, under the rounding conditions. False (direction untouched) when
// there is none.
bool PIC_LIN_HOKO(const void* selector, double x, double y, double radius, double* direction);
// The two end points of a line ordered by nearness to the pick (equal
// distances: the end point is the near one); false when either is missing.
// `near_number` and `far_number`, when given, get the figure-database
// numbers in the same order (start then end when either point is missing).
bool TRANS_FID(uint8_t* edb, int32_t start, int32_t end, double x, double y, double radius,
               COD_REC* near_point, COD_REC* far_point, int32_t* near_number = nullptr,
               int32_t* far_number = nullptr);
// Distance and direction between two points under the calculation
// conditions of page 0.
void CALC_LARECSUB(double x1, double y1, double x2, double y2, double* distance,
                   double* direction);

}  // namespace appkit

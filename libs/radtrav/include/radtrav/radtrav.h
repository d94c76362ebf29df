// The radial-traverse programs RADTRAV2, RADTRAVS and RADTRAVF: the radial
// calculation of one sheet in its three builds, the check column from the
// cadastral check-point table, the sheet run over the selected routes with
// the outside tasks RADCALC1 and RADENTWR, the copies of the input sheet
// and the free-print book of RADTRAVF. The programs add the MPE_AP
// template and call these routines.
//
// Sheets: the route's input sheet "08646_00" (header label 1 of 531 bytes,
// rows label 26 of 289 bytes) and the calculation sheet of the form the
// host names (551 and 301 bytes). Both hold the same fields; display texts
// are 16 characters in the input layout and 20 in the calculation layout.
// Names are entity names (length-prefixed, up to 40 characters), angles on
// the sheets packed D.MMSS, coordinates X north and Y east.
#pragma once

#include <cstdint>
#include <string>

#include "shtdbmgr/records.h"

namespace radtrav {

// RADTRAV2 computes on the calculation layout, RADTRAVS on the input
// layout copied into its calculation sheet, RADTRAVF on the input sheet
// itself (no check column, display texts set before the calculation).
enum class Build { Sheet, Input, Free };

inline constexpr int32_t kProgram = 8646;     // program number of the radial traverse
inline constexpr int16_t kHeadLabel = 1;
inline constexpr int16_t kRowLabel = 26;
inline constexpr int kMaxPoints = 1002;       // radiated points of one sheet
inline constexpr const char* kInputSheet = "08646_00";

// Field offsets of one sheet layout.
struct Layout {
  int head_size, row_size, text;  // record lengths; capacity of a display text
  // header
  int h_route_disp, h_route_name, h_inst_disp, h_inst_name, h_back_disp, h_back_name;
  int h_direction, h_mode;
  // rows
  int r_flag, r_inst_disp, r_inst_name, r_sight_disp, r_sight_name, r_angle, r_direction;
  int r_sin, r_cos, r_dist, r_dx, r_dy, r_x, r_y, r_surv_disp, r_surv_name, r_check;
};
extern const Layout kCalcLayout;   // 551 / 301
extern const Layout kInputLayout;  // 531 / 289
const Layout& layout_of(Build build);

// Results of CAL_AP.
enum Result : int32_t { kDone = 0, kTooMany = 1, kNoStation = 3, kNoObservation = 4 };

// Calculation conditions of page 2.
struct Conditions {
  uint8_t coord_flag = 0;
  int32_t coord_digits = 0;
  uint8_t coord_method = 1;
  int32_t angle_digits = 0;
  uint8_t angle_method = 1;
  int32_t vertical_kind = 0;  // 2: the field book holds zenith angles
  int32_t dist_digits = 0;
  uint8_t dist_method = 1;
  uint8_t cs_flag = 0;        // rounding of cosines and sines
  int32_t cs_digits = 0;
  uint8_t cs_method = 1;
  int32_t item10 = 0;
};
Conditions read_conditions();

// The radial calculation of one open sheet (module RADCALC1).
void CAL_AP(Build build, const SHEET_REC* sheet, int32_t* result);

// The check attribute of a point observed from (instrument, backsight):
// "  0mm" .. "999mm" when the point is a check point of that set-up (kind 1:
// the distance of (row_x, row_y) from the point; kind 3: the recorded
// distance against the instrument-backsight distance), else empty.
// `book`: RADTRAVF's form (coordinates and the row's X, Y rounded half up).
// attribute: a length-prefixed text of capacity 6 (7 bytes).
void GET_TEN_ZOKU2(const uint8_t* point, const uint8_t* instrument, const uint8_t* backsight,
                   double row_x, double row_y, const Conditions& c, bool book,
                   uint8_t* attribute);

// Radians to packed D.MMSS, whole seconds half up with the carry into the
// minutes and degrees; `extra` adds the hundred-thousandth of a second of
// DEG_DMS2 before the rounding (RADTRAV2, RADTRAVS and the traverse
// calculation; RADTRAVF without).
double RAD_DMS_CHG(double angle, bool extra);
// Packed D.MMSS to radians (whole seconds half up).
double DMS_RAD(double packed);

// ---------------------------------------------------------------- sheet run

// The operation's sheet number; true when the operation record belongs to
// the program numbered `program` (kind 0 with that number, kind 2 with its
// digits in the record's text).
bool operation_of_program(int32_t operation_id, int32_t program, int32_t* sheet);
// The same for the radial traverse (program 8646).
bool GET_OPRC_ID_PGM(int32_t operation_id, int32_t* sheet);
// One wake-up of an outside task (a path such as "A:RADCALC1.EXE") with the
// input sheet: the answer byte, -1 when the task could not be reached.
int32_t awake_task(const char* program, const SHEET_REC* input);
// The route's calculation task, then its entry writer when the calculation
// answered 0; true when it answered 0.
bool wake_route_tasks(const char* calc_task, const char* write_task, const SHEET_REC* input,
                      int32_t* answer);
// Wakes RADCALC1 / RADENTWR with the input sheet: the answer byte, -1 when
// the task could not be reached.
int32_t AWAKE_CAL_TSK(const SHEET_REC* input);
void AWAKE_EWRT_TSK(const SHEET_REC* input);
// RADCALC1, then RADENTWR when it answered 0; true when it answered 0.
bool NET_REMOVE(const SHEET_REC* input, int32_t* answer);
// The route's display text (16 characters) and the failure message of a route.
std::string route_display(const SHEET_REC* input);
void report_failed_route(const std::string& display);

// RADTRAV2 and RADTRAVS: one calculation sheet per selected route.
void MPE_AP1(Build build, int32_t kind, int32_t form_id);
// Number formats of the calculation form's items.
void FORM_SET(const SHEET_REC* calc);
// Copies of the input sheet into the calculation sheet: RADTRAV2's with the
// fields moved to the calculation layout, RADTRAVS's record for record.
// False when an input record could not be read (the copy stops there).
bool DATA_COPY(const SHEET_REC* input, const SHEET_REC* calc);
bool DATA_COPY_SAME(const SHEET_REC* input, const SHEET_REC* calc);

// RADTRAVF: the book of the selected routes in one list sheet.
void MPE_AP_BOOK(int32_t kind, int32_t form_id);
// Prints one computed route; `first` is the first-route flag of the run.
void KEISAN_OUT(const SHEET_REC* input, const SHEET_REC* list, bool* first);

// Records of the sheet labels go through survcalc/sheet_records.h.

// The figure number of a point entity (kind 101) after reading its
// coordinates: 0 when there is no such point, negative when its figure has
// no coordinates (the figure database's answer), else the number and X, Y.
int32_t point_figure(const uint8_t* name, double* x, double* y);

// Names and texts inside records: a name field as a 41-byte entity name,
// and a length-prefixed text put into a field of the given capacity.
void name_at(const uint8_t* record, int offset, uint8_t* name41);
void put_text(uint8_t* record, int offset, int capacity, const uint8_t* text);

}  // namespace radtrav

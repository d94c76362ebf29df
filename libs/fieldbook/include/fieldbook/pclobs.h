// The parcel survey observation book (PCLOBSB1, PCLOBSB2): the work sheet
// "08651_00" of one parcel, the radial computation of its sightings with
// their checks against the drawing, the registration of the observations
// and the new points, and the print of the observation field book and
// computation book into one free-format list for all selected parcels.
//
// Both programs are one source; they differ in the instrument height
// (PCLOBSB2 takes none) and in the header block and one column heading of
// the print.
#pragma once

#include <cstdint>

#include "qcore/record.h"
#include "shtdbmgr/records.h"

namespace pclobs {

enum class Build { Pclobsb1, Pclobsb2 };

inline constexpr int16_t kProgram = 8651;
inline constexpr const char* kInputSheet = "08651_00";
inline constexpr int32_t kRows = 500;  // the row buffer
inline constexpr int16_t kNameItem = 33;
inline constexpr int32_t kAccuracyKind0 = 61, kAccuracyKind1 = 53;
inline constexpr int32_t kCheckPointKind = 2;

// ------------------------------------------------------------ work sheet

// Record 1 of the work sheet, items 1 to 31.
struct QOR_PACKED Head {
  double spare1;               // item 1
  uint8_t instrument[41];      // item 2, entity name
  uint8_t backsight[41];       // item 3
  int8_t spare4;
  int8_t accuracy_class;       // item 5, 1 to 6
  double elevation;            // item 6, mean elevation, m
  double instrument_height;    // item 7
  double scale;                // item 8, 0 none
  uint8_t spare9[11];
  uint8_t instrument_no[17];   // item 10
  uint8_t spare11[17];
  uint8_t observer[17];        // item 12
  uint8_t date[3];             // items 13 to 15: year, month, day
  uint8_t start[3];            // items 16 to 18: hour (99 none), minute, second
  uint8_t end[3];              // items 19 to 21
  uint8_t weather[11];         // item 22
  double temperature;          // item 23
  int16_t pressure;            // item 24, mmHg
  int16_t spare25[7];          // items 25 to 31
};
QOR_RECORD(Head, 222);
QOR_OFFSET(Head, instrument, 8);
QOR_OFFSET(Head, elevation, 92);
QOR_OFFSET(Head, instrument_no, 127);
QOR_OFFSET(Head, date, 178);
QOR_OFFSET(Head, weather, 187);
QOR_OFFSET(Head, pressure, 206);

// Record r of items 33 to 40: one sighting.
struct QOR_PACKED Row {
  uint8_t name[41];      // item 33, sighted point
  double horizontal;     // item 34, reading, radians
  double vertical;       // item 35, radians (> 0 zenith angle, else altitude)
  double slope;          // item 36, m (0 none)
  double spare37;
  uint8_t spare39;
  uint8_t kind;          // item 40, 0 to 3
};
QOR_RECORD(Row, 75);
QOR_OFFSET(Row, horizontal, 41);
QOR_OFFSET(Row, kind, 74);

// The rows are kept between WORK_BUF_START and WORK_BUF_END.
void WORK_BUF_START();
void WORK_BUF_END();
void IPPITU_WORK_SHEET_CALC_INIT(int32_t number, SHEET_REC* sheet, int32_t* result);
// Reads the head and the rows; names follow renamings in the drawing.
// Result 1 (nothing kept) when the sheet has more rows than the buffer.
void IPPITU_WORK_SHEET_READ(SHEET_REC* sheet, int32_t* result);
void IPPITU_WORK_SHEET_CALC_FINISH(SHEET_REC* sheet, int32_t* result);
void HEAD_DATA_GET(Head* head);
void MEIS_SU_GET(int32_t* count);
// Row k (1-based); the caller's row is left alone for any other k.
void MEIS_ONE_GET(int32_t k, Row* row);

// ------------------------------------------------------------ computation

// Page 1: angle digits (item 1), distance digits (item 3), elevation
// digits (item 5, 4 taken as 3); all rounded half up.
struct Conditions {
  int32_t angle_digits = 0;
  int32_t distance_digits = 3;
  int32_t elevation_digits = 3;
};

// The parcel's values and the back-sight state.
struct Parcel {
  Head head{};
  int32_t status = 0;          // 0 both points found, 1 no instrument, 2 no back-sight
  double x0 = 0, y0 = 0;       // instrument point, rounded
  double xb = 0, yb = 0;       // back-sight point, rounded
  double known = 0;            // K, the known back-sight distance
  double elevation = 0;        // H, rounded to the elevation digits
  double instrument_height = 0;
};

// The results of the row computed last.
struct RowResult {
  Row row{};
  double horizontal_distance = 0;  // HD
  double x = 0, y = 0;
  int32_t check_mode = 0;          // 0 none, 1 mm, 2 seconds
  int32_t check_value = 0;
  bool backsight = false;          // the name equals the back-sight's
};

// The module state of the computation.
struct State {
  Build build = Build::Pclobsb1;
  Conditions cond;
  Parcel parcel;
  double hb = 0;   // back-sight reading
  double t0 = 0;   // back-sight direction
  bool back_done = false;
  RowResult last;
};
State& state();

// The angle, distance, check-point and point-attribute tables of a parcel.
void open_parcel_tables();
void close_parcel_tables();
void SYU_JYOKEN_READ();
// The parcel's values from the head record; the head status.
int32_t HEAD_GET();
// The horizontal distance of slope S at vertical angle V, rounded.
double CNVTRV1(double v, double s);
// The sea-level and plane distance of slope S with horizontal HD:
// `sea_level` gets the distance the table stores.
double HOSEIKYOR(double s, double hd, double* sea_level = nullptr);
// Rounds a radian angle by the angle digits.
void ANGMAR(double* angle);
// The point of a name: status 0 with its coordinates, 9 when the drawing
// has none.
void ZAHYO_GET(const uint8_t* name, double* x, double* y, int32_t* status);
bool READ_DATA(const uint8_t* name, double* x, double* y);
// The distance from the point of the name to (x, y) in mm (999 when the
// point is missing; status that of ZAHYO_GET).
int32_t DEAI_SA(double x, double y, const uint8_t* name, int32_t* status);
// Writes the coordinates of a point under its name: the point of the
// element of that name changed, or a new point and entity.
void EDB_ZHY_PUT(uint8_t* edb, const uint8_t* name, double x, double y);
// Computes, stores and registers row k of the parcel (nothing when k is
// out of range). The back-sight row is computed first of all (see
// KEISAN_OUT), so every row uses this parcel's back-sight state.
void KEISANSYOR(int32_t k);
// Computes the back-sight row of the parcel ahead of the others: the
// back-sight reading and direction of this parcel. False when the parcel
// has no back-sight row.
bool BACKSIGHT_SET();

// ------------------------------------------------------------ print and run

// Computes and prints one parcel; opens the list when `first` is set and
// clears it.
void KEISAN_OUT(SHEET_REC* output, bool* first, int32_t* result);
// The work procedure of either program on the list template; the answer
// stays 0.
void MPE_AP(Build build, int32_t kind, int32_t form_id, int32_t* result);

}  // namespace pclobs

// The offset-point field book (OFFSTBK1): the records of its input sheet,
// its calculation conditions and the reductions of one target: the mean
// horizontal angle from the backsight, the mean vertical angle, the mean
// slope distance and the slope, projection and scale corrections down to
// the plane distance.
//
// Names that several field-book programs give to routines of their own
// live in namespace offstbk; the height rounding KETAOCHI_PREVENT, the name
// comparison ENTITY_NAME_SAME and the message ERROR_MESSEGE are those of
// the angle-observation books (fieldbook/angobs.h).
#pragma once

#include <cstdint>
#include <vector>

#include "qcore/record.h"
#include "shtdbmgr/records.h"

namespace offstbk {

// ------------------------------------------------------------ records

// Head record: record 1 of label 1 of the input sheet "08642_00".
struct QOR_PACKED OffsetHeader {
  uint8_t instrument[41];   // entity name
  uint8_t backsight[41];    // entity name
  uint8_t unused[2];        // set to 1 and 1 before reading
  double elevation;         // average elevation of the instrument point, m
  double instrument_height; // m
  double scale;             // scale factor
  uint8_t conditions[11];   // observation conditions (text of up to 10)
  uint8_t instrument_no[17];
  uint8_t monument_no[17];
  uint8_t observer[17];
  uint8_t date[3];          // year, month, day
  uint8_t start[3];         // hour, minute, second
  uint8_t end[3];
  uint8_t weather[11];
  double temperature;       // degrees Celsius
  uint16_t pressure;        // mmHg
  uint16_t first[6];        // first record index of each column (0 absent)
  uint16_t count;           // record count
};
QOR_RECORD(OffsetHeader, 214);
QOR_OFFSET(OffsetHeader, elevation, 84);
QOR_OFFSET(OffsetHeader, conditions, 108);
QOR_OFFSET(OffsetHeader, date, 170);
QOR_OFFSET(OffsetHeader, weather, 179);
QOR_OFFSET(OffsetHeader, pressure, 198);
QOR_OFFSET(OffsetHeader, first, 200);
QOR_OFFSET(OffsetHeader, count, 212);

// Observation input record: records of label 31.
struct QOR_PACKED OffsetRecord {
  uint8_t column;           // 0 to 5
  uint8_t target[41];       // entity name
  double horizontal;        // horizontal circle reading, radians
  double vertical;          // vertical circle reading, radians (0 not observed)
  double distance1;         // slope distance, m (0 none)
  double distance2;         // m (0 none)
  double target_height;     // m
  uint8_t unused;           // 0
  uint8_t kind;             // 0, 1 accuracy code; 2, 3 check point; 9 none
};
QOR_RECORD(OffsetRecord, 84);
QOR_OFFSET(OffsetRecord, horizontal, 42);
QOR_OFFSET(OffsetRecord, target_height, 74);
QOR_OFFSET(OffsetRecord, kind, 83);

inline constexpr int16_t kProgram = 8642;
inline constexpr const char* kInputSheet = "08642_00";
inline constexpr int16_t kHeadLabel = 1;
inline constexpr int16_t kRecordLabel = 31;
inline constexpr int32_t kBlock = 500;          // observation records
inline constexpr int kDistanceList = 6;         // readings of one distance list
inline constexpr double kEarthRadius = 6370000.0;
// Cadastral check-point kinds and point accuracy codes written.
inline constexpr int32_t kCheckRegistered = 1, kCheckBacksightDistance = 3;
inline constexpr int32_t kAccuracyKind0 = 61, kAccuracyKind1 = 53;

// ------------------------------------------------------------ conditions

// Page 1 of the calculation conditions as the book reads it.
struct Conditions {
  int8_t h_digits = 0;      // item 1
  uint8_t h_method = 1;
  int8_t v_digits = 0;      // item 2
  uint8_t v_method = 1;
  uint8_t v_kind = 2;       // 2 zenith angles, else elevation angles
  int8_t d_digits = 3;      // item 3
  uint8_t d_method = 1;
  uint8_t cos_flag = 0;     // item 6: 1 the cosine is rounded
  int8_t cos_digits = 6;
  uint8_t cos_method = 1;   // always 1, whatever the page holds
  bool zenith() const { return v_kind == 2; }
};
// Reads items 1, 2, 3 and 6 of page 1 of the condition server.
Conditions read_conditions();

// ------------------------------------------------------------ reduction

// The mean horizontal angle of a target found in k further columns:
// back[1..k+1] the rounded backsight readings, sight[0..k] the target's
// rounded readings. Directions near zero are averaged in their signed form.
double AVE_SUIHEI(const Conditions& c, int32_t k, const double* back, const double* sight);
// The mean vertical angle of a face-right reading r and, when the face-left
// flag is set and l is not 0, the face-left reading l.
double AVE_ENTYOKU(const Conditions& c, bool face_left, double r, double l);
// The mean of the readings of the list that were entered (not 0.0); 0.0
// when none was.
double AVE_SHAKYORI(const Conditions& c, int32_t n, const double* list);

// One row of the distance computation book.
struct DistanceRow {
  double slope = 0;                  // S
  double vertical = 0;               // V, radians
  double slope_correction = 0;
  double projection_correction = 0;
  double scale_correction = 0;
  double plane = 0;
  double spherical = 0;              // the distance stored in the table (Dh)
};
// Reduces a mean slope distance at mean vertical angle V to the plane, at
// average elevation H and scale factor `scale` (0.0 or below: none).
DistanceRow reduce_distance(const Conditions& c, double slope, double vertical, double elevation,
                            double scale);
// The horizontal distance |S cos| of a target as the tables take it.
double horizontal_distance(const Conditions& c, double slope, double vertical);

// ------------------------------------------------------------ book state

// The results of one target, entry j of the record of its face-right
// sighting (entry 1 the backsight).
struct SightResult {
  uint8_t name[41] = {};     // entity name
  double horizontal = 0.0;   // mean horizontal angle from the backsight, radians
  double vertical = 0.0;     // mean vertical angle, radians
  double distance = 0.0;     // mean slope distance, m
};

// A row of the distance computation book as the program keeps it.
struct QOR_PACKED DistanceRecord {
  uint8_t name[41];
  double slope;
  double vertical;
  double slope_correction;
  double projection_correction;
  double scale_correction;
  double plane;
};
QOR_RECORD(DistanceRecord, 89);

// The observation area of one instrument point, rewritten for every
// selected input sheet.
struct Book {
  OffsetHeader header{};
  bool header_read = false;
  bool overflow = false;               // more records than the block holds
  std::vector<OffsetRecord> obs;       // records 1..n at obs[0..n-1]
  int32_t n = 0;
  int32_t first[6] = {};               // first index of each column (0 absent)
  Conditions cond;
  double back_reading[kDistanceList + 1] = {};  // 1-based, rounded readings
  int32_t back_index[kDistanceList + 1] = {};
  int32_t back_columns = 0;            // nb: the backsight's records
  SightResult results[kBlock + 1];     // 1-based
  DistanceRecord distances[kBlock] = {};
  int32_t distance_count = 0;
  const OffsetRecord& rec(int32_t i) const { return obs[size_t(i - 1)]; }
  OffsetRecord& rec(int32_t i) { return obs[size_t(i - 1)]; }
  bool column_present(int c) const { return c >= 0 && c < 6 && first[c] != 0; }
  int32_t back_count() const { return back_columns > 0 ? back_columns - 1 : 0; }
};
Book& book();

// Reads the head record and the observation records of an input sheet;
// names follow renamings in the drawing. A sheet of more records than the
// block holds is marked `overflow` and nothing of it is kept.
void WORK_SHEET_GET(const SHEET_REC* input);
// Sorts the observations into field-book order; 0 or the code of the
// failure shown.
int32_t SIJUN_DATA_SORT();
// Reduces the backsight under the book's conditions (MAKE reads them
// first); error 1 when its readings are inconsistent.
void SYOKI_SET(int32_t* error);
// Reduces the target of face-right record j; error 1 when the target was
// sighted in more columns than the backsight or in an even number of
// further columns.
void KEISAN(int32_t j, int32_t* error);
// Opens and closes the tables TOUROKU writes: 距離ＤＢ and 角度ＤＢ, 点属性,
// 地籍点検 (made when missing).
void open_tables();
void close_tables();
// Registers the results in the observation, point-attribute and
// check-point tables and fills the distance computation book.
void TOUROKU();
// The whole computation of the sheet read last: 0 when its results were
// registered; the sort's code, or 1 for an input error (its message shown).
int32_t MAKE();

// ------------------------------------------------------------ print checks

inline constexpr int32_t kDifferenceTable = 250;  // observation differences kept
inline constexpr int32_t kNoDifference = -999;

// The distance checks of one record, in units of the last distance decimal.
struct PairCheck {
  uint8_t status = 0;        // 0 no reading, 1 one, 2 both
  int16_t pair_diff = 0;     // |first - second|, at most 999
  bool between = false;      // both faces have both readings
  int16_t between_diff = 0;  // |mean of face right - mean of face left|, at most 999
};

// What the printed book shows beside the readings.
struct PrintChecks {
  int32_t rows = 0;                                  // rows per column
  int32_t observation_diff[kDifferenceTable + 1] = {};  // 1-based, seconds
  PairCheck pairs[kBlock + 1];                       // 1-based
  bool index_pair = false;                           // a vertical pair exists
  int32_t index_range = 0;                           // 定数差, seconds
};

// The column-1 start less 1, or the record count without column 1.
int32_t rows_per_column(const Book& b);
// The first record of column 1 on sighting the name; 0 when there is none
// (or no column 1).
int32_t GET_1L_DATA(const Book& b, const uint8_t* name);
// The observation differences (観測差) of the face-right records 2 to the
// rows per column that have a face-left sighting; records past the table's
// 250 entries show none.
void KEISAN_KAKUSA(const Book& b, PrintChecks& p);
// The distance pair table of the records of both faces of set 1.
void SETSA_KEISAN(const Book& b, PrintChecks& p);
// The index range (定数差) over the targets with a face-left vertical reading.
void KEISAN_JYOSUSA(const Book& b, PrintChecks& p);
// All three and the rows per column.
PrintChecks print_checks(const Book& b);

// ------------------------------------------------------------ print

// Prints the book of the sheet computed last into list item 2 of the
// output sheet; the list stays empty when result is not 0 on entry.
void MEISAI_DATA_MAKE(const SHEET_REC* output, int32_t* result);

// ------------------------------------------------------------ run

// Resets the observation area.
void ALL_DATA_INIT();
// Reads and computes one input sheet; MAKE's answer.
int32_t CAL_AP1(const SHEET_REC* input);
// The program's work procedure on the list template: selection kind 7,
// the items of program 8642; result 0, or the code of the last failed
// sheet call.
void MPE_AP(int32_t kind, int32_t form_id, int32_t* result);

}  // namespace offstbk

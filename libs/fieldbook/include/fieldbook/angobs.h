// The angle-observation field books (ANGOBSB1, ANGOBSB2, ANGOBSB3): the
// work sheet of one instrument point, the direction-set reduction, the
// distance reduction and registration in the observation tables, the
// printed book and the program run on the list template.
//
// The three programs share everything here; `Program` says where they
// differ. Names that several field-book programs use for their own
// routines (MAKE, KEISAN, SYOKI_SET, SIJUN_DATA_SORT) live in namespace
// angobs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qcore/record.h"
#include "shtdbmgr/records.h"

namespace angobs {

// ------------------------------------------------------------ records

// Observation header: record 1 of label 1 of the input sheet.
struct QOR_PACKED ObsHeader {
  uint8_t instrument[41];   // entity name
  uint8_t backsight[41];    // entity name
  uint8_t unused;
  double elevation;         // provisional elevation of the instrument point, m
  double instrument_height; // m
  double scale;             // scale factor
  uint8_t conditions[11];   // observation conditions (text of up to 10)
  uint8_t instrument_no[17];
  uint8_t monument_no[17];
  uint8_t observer[17];
  uint8_t date[3];          // year, month, day
  uint8_t start[3];         // hour, minute, second
  uint8_t end[3];
  uint8_t weather[11];      // weather "/" wind force
  double temperature;       // degrees Celsius
  uint16_t pressure;        // mmHg
  uint16_t first[6];        // first record index of each column (0 absent)
  uint16_t count;           // record count
};
QOR_RECORD(ObsHeader, 213);
QOR_OFFSET(ObsHeader, elevation, 83);
QOR_OFFSET(ObsHeader, conditions, 107);
QOR_OFFSET(ObsHeader, date, 169);
QOR_OFFSET(ObsHeader, weather, 178);
QOR_OFFSET(ObsHeader, pressure, 197);
QOR_OFFSET(ObsHeader, first, 199);
QOR_OFFSET(ObsHeader, count, 211);

// Observation input record: records of label 30.
struct QOR_PACKED ObsRecord {
  uint8_t column;           // 0 to 5: "1r", "1l", "2l", "2r", "3r", "3l"
  uint8_t target[41];       // entity name
  double horizontal;        // horizontal circle reading, radians
  double vertical;          // vertical circle reading, radians (0 none)
  double distance1;         // m (0 none)
  double distance2;         // m (0 none)
  double target_height;     // m
  uint8_t kind;             // 2 re-observation
};
QOR_RECORD(ObsRecord, 83);
QOR_OFFSET(ObsRecord, horizontal, 42);
QOR_OFFSET(ObsRecord, target_height, 74);
QOR_OFFSET(ObsRecord, kind, 82);

inline constexpr int16_t kHeaderLabel = 1;
inline constexpr int16_t kRecordLabel = 30;
inline constexpr int32_t kBlock = 500;         // records of each block
inline constexpr int kDistanceList = 6;        // entries of a distance list
inline constexpr int16_t kUnset = 9999;
inline constexpr int32_t kHalfCircle = 648000;
inline constexpr double kEarthRadius = 6370000.0;

// ------------------------------------------------------------ programs

struct Program {
  const char* name;           // "ANGOBSB1"
  int16_t number;             // 6202 or 6203
  const char* input_sheet;    // "06202_IN"
  const char* label_prefix;   // 8 bytes
  const char* title;          // the book's title
  bool face_pair_6203;        // set 1's distance pair from both faces' first distances
  bool difference_columns;    // pair differences and set ranges in the body
  int32_t shift;              // columns the body, titles and averages move left
  bool distance_book;         // the distance computation book
  bool registers;             // the angle and distance tables
  bool remake;                // the book rebuilt by ANGCALC1 first
};
extern const Program kAngobsb1, kAngobsb2, kAngobsb3;

// ------------------------------------------------------------ state

struct Conditions {
  int8_t digits[6] = {};   // items 1 to 5
  uint8_t method[6] = {};
  bool zenith = false;     // item 2's third byte is 2
};

struct SightResult {
  std::string name;          // entity name (empty unset)
  double horizontal = 0.0;   // mean horizontal angle from the backsight, radians
  double vertical = 0.0;     // mean vertical angle, radians
  double distance = 0.0;     // mean distance, m
  double target_height = 0.0;
  int16_t observation_diff = kUnset;  // seconds
  int16_t double_angle_diff = kUnset; // seconds
  int16_t pair_diff = kUnset;         // mm
  int16_t set_range = kUnset;         // mm
};

// The module state of one computation; rewritten for every input sheet.
struct Book {
  const Program* program = &kAngobsb1;
  ObsHeader header{};
  bool header_read = false;
  std::vector<ObsRecord> obs;     // records 1..n at obs[0..n-1]
  std::vector<ObsRecord> reobs;   // re-observations 1..m
  int32_t n = 0;
  int32_t first[6] = {};          // first index of each column (0 absent)
  int32_t rows = 0;               // rows per column
  SightResult results[kBlock + 1];  // 1-based
  double back_reading[7] = {};      // 1-based, the rounded backsight readings
  int32_t back_index[7] = {};
  int32_t back_count = 0;           // readings minus one
  int32_t index_max = -999999999, index_min = 999999999;
  int32_t index_variation = 0;
  bool vertical_pair_seen = false;
  Conditions cond;
  bool overflow = false;            // the sheet exceeds a block: input error
  const ObsRecord& rec(int32_t i) const { return obs[size_t(i - 1)]; }
  ObsRecord& rec(int32_t i) { return obs[size_t(i - 1)]; }
  bool column_present(int c) const { return c >= 0 && c < 6 && first[c] != 0; }
};
Book& book();

std::string name_text(const uint8_t* name41);

// ------------------------------------------------------------ work sheet

void KETAOCHI_PREVENT(double* value);
void read_conditions();
// Reads the header and both blocks of the input sheet. Result 1 when the
// sheet holds more records than a block (nothing is computed then).
void WORK_SHEET_GET(const SHEET_REC* input);
// The first index of each column from the records' columns.
void column_starts();

// ------------------------------------------------------------ reduction

int32_t SIJUN_DATA_SORT();
void SYOKI_SET(int32_t* result);
void KEISAN(int32_t i, int16_t program, int32_t* result);
void POINT_SEARCH(const uint8_t* name, int32_t* found, int16_t* records, bool* pair,
                  int32_t* distance_count);
void AVE_SUIHEI(int32_t k, int32_t last, const double* back, const double* sight, double* mean);
void AVE_ENTYOKU(bool pair, double zr, double zl, double* mean);
void KYORI_AVE(int32_t offset, const double* list, int16_t* difference, double* mean);
void AVE_SHAKYORI(int32_t k, int32_t count, const double* list, double* mean);

// ------------------------------------------------------------ distances

struct DistanceReduction {
  double elevation_angle = 0;  // alpha
  double slope = 0;            // S
  double horizontal = 0;       // D
  double slope_correction = 0;
  double projection_correction = 0;
  double spherical = 0;        // Dp
  double scale_correction = 0;
  double plane = 0;
};
DistanceReduction reduce_distance(int32_t i);
// Names compared by their point numbers; a name of point number 0.
bool ENTITY_NAME_SAME(const uint8_t* a, const uint8_t* b);
bool SIJUN_NO_ZERO(const uint8_t* name);
void TOUROKU();

// ------------------------------------------------------------ print

void SYUBO_PRN(const SHEET_REC* output);

// ------------------------------------------------------------ run

void ERROR_MESSEGE();
void MAKE(int16_t program, const SHEET_REC* output, int32_t* result);
void CAL_AP(const SHEET_REC* input, const SHEET_REC* output, int16_t program, std::string* title,
            int32_t* result);
// ANGOBSB3: ANGCALC1 rebuilds the input sheet's book. False (with its
// message shown) when the task could not be started or did not answer 0
// within the time limit.
bool REMAKE_YACHO(SHEET_REC* input, int32_t operation_id);
// The program's work procedure on the list template.
void MPE_AP(const Program& program, int32_t kind, int32_t form_id, int32_t* result);

// The time ANGCALC1 is given to answer.
inline constexpr int kCalcTaskTimeoutMs = 60000;

}  // namespace angobs

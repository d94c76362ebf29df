// Cross-section field-book calculation: every row of a section's levelling
// field book turned into a horizontal distance from the centre stake
// (negative to the left) and a ground height, from the running instrument
// state the rows before it left (docs/xsfbook.md). Shared by the converter
// XSLEVCNV and the observation-sheet program XSOBSSHT.
#pragma once

#include <cstdint>
#include <vector>

#include "qcore/record.h"
#include "roadcmn/rdb_tables.h"

namespace xsfbook {

// Field-book row kinds (byte 0 of the 62-byte row).
enum RowKind : uint8_t {
  kLevelSetup = 2,
  kSetup = 3,
  kBacksight1 = 4,
  kBacksight2 = 5,
  kTacheometer = 6,
  kPole = 7,
  kLevel = 8,
  kLevelAfterSetup = 9,
  kTacheometerAux = 10,
  kRem = 11,
  kKnownPoint = 12,
  kRemote = 13,
  kHeightDiff = 14,
  kEmpty = 15,
};

// Observation elevation meaning "unset".
inline constexpr float kObsUnset = -999.999f;
bool obs_elevation_set(float e);

// A rounding pair: method (0..6) and decimals, for MAR0RTN.
struct Rounding {
  uint8_t method = 0;
  uint8_t decimals = 3;
};

struct Pairs {
  Rounding d;  // slope, horizontal and reference distances
  Rounding g;  // resulting ground heights, inserted points
  Rounding e;  // instrument and reference heights before use
  Rounding k;  // stake heights
  Rounding r;  // readings, target heights, height differences, vertical parts
  uint8_t vertical_kind = 0;  // 2: zenith angles
};

// The pairs from road drawing condition kind 1 (common area, bytes 31-32,
// 33-34, 37-38, vertical kind at 0) and condition file kind 2 (bytes 4-5,
// 6-7).
Pairs load_pairs();

double round_with(Rounding p, double v);   // MAR0RTN
double lround_with(Rounding p, double v);  // MARLRTN
// An angle in radians rounded to whole seconds.
double round_angle(double a);

// One entry of the computed-point table (23 bytes).
struct QOR_PACKED Computed {
  uint8_t name[11];  // string[10]
  float distance;
  float ground;
  float stake;
};
QOR_RECORD(Computed, 23);

inline constexpr int kMaxComputed = 300;

struct Reference {
  uint8_t kind = 0;
  double distance = 0;
  double instrument = 0;
  double ground = 0;
  double stake = 0;
};

struct Vec {
  double x = 0, y = 0;
};

// The calculation state of a run. The set-up flag and height live for the
// whole run (they are not reset between sections); the rest for a section.
struct FieldBook {
  Pairs pairs;
  Reference ref;
  Vec a, b;
  double last_distance = 0;
  double last_height = 0;
  bool setup_flag = false;
  double setup_height = 0;
  std::vector<Computed> table;
  int rows_done = 0;  // the row counter; 0 before the section's first row

  // Side values of the last computed row for a sheet: the horizontal
  // distance before its sign (kind 6/10), the vertical component.
  double last_hd = 0;
  double last_v = 0;

  // Starts a section from its header.
  void begin_section(const road::ODAN_HEAD& header);
  // Reference point of a row of kinds 2, 3, 4, 5 and 13 (NAME_SERCH);
  // `next` is the following row for kind 5.
  void choose_reference(const uint8_t* row, const uint8_t* next);
  // Computes one row (results written into it; the header's ground height
  // for a first set-up row), then records its kind and counts it.
  void LINE_PRN_OUT(uint8_t* row, road::ODAN_HEAD& header);
  // The ground height at the centre stake from the computed-point table.
  double centre_ground() const;

 private:
  void add(const uint8_t* name, double distance, double ground, double stake);
};

// Row field offsets of the results (distance, ground height) by kind; -1
// for kinds without results.
int result_offset(uint8_t kind);

// The run's calculation state of the module.
FieldBook& field_book();

// The one-row message window of the calculation: as wide as the text
// (rounded up to even), attribute 1, colour 4; MSG_CLS closes it.
void MSG_OPN(const char* text);
void MSG_CLS();

// Computes all rows of the open FX section and writes them back.
void OKYORI_JIBANH_SANSYUTU(road::ODAN_HEAD& header);
// The header's centre ground height from the table, written back.
void HEAD_DATA_PUT(road::ODAN_HEAD& header, const std::vector<Computed>& table);
// Computes every selected section; answers the number of sections in the
// range and the status of the last header access.
void OUDAN_DATA_CALC(int32_t mode, bool all_sections, double from, double to, int32_t& count,
                     int32_t& status);

}  // namespace xsfbook

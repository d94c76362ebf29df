// HGTCHECK, the height check of one levelling route by trigonometric
// heighting: the modules of the program and what they hand each other.
#pragma once

#include <cstdint>
#include <string>

#include "qcore/record.h"
#include "shtdbmgr/records.h"
#include "survcalc/height.h"
#include "y4rdbhea/y4rdbhea.h"

namespace hgtcheck {

// ------------------------------------------------------------ print records

enum : uint8_t { kHeadRecord = 0, kBodyRecord = 1, kEndRecord = 2 };

struct QOR_PACKED PRN_HEAD {
  uint8_t kind;
  uint8_t route[41];
  uint8_t start[41];
  double start_elevation;
  uint8_t end[41];
  double end_elevation;
  int16_t route_kind;  // 1 joined, 2 closed, 3 open
  uint8_t spare[110];
};
QOR_RECORD(PRN_HEAD, 252);

// The leg values in this order: forward vertical angle, slope distance,
// height difference, two-way correction, instrument height, target height,
// elevation; the same seven of the reverse direction (the correction as
// stored, negated); the mean elevation. Then the used heights and the
// corrected angles: forward instrument, reverse instrument, forward target,
// reverse target, forward angle, reverse angle.
struct QOR_PACKED PRN_BODY {
  uint8_t kind;
  uint8_t from[41];
  uint8_t to[41];
  double values[15];
  uint8_t over;
  double used[6];
};
QOR_RECORD(PRN_BODY, 252);

// ΣS, computed end elevation, known end elevation, closure, tolerance.
struct QOR_PACKED PRN_END {
  uint8_t kind;
  double values[5];
  uint8_t over;
  uint8_t spare[210];
};
QOR_RECORD(PRN_END, 252);

// ------------------------------------------------------------ list (FREE_PRN)

// Reads the list's conditions and opens the list on item 2 of the sheet.
void FREE_INIT(const SHEET_REC& sheet);
// One print record (252 bytes): head, body or end.
void KOTEI_PRINT(const uint8_t* record);
// The rounding (digits, method) of an item of the loaded condition page.
HIG_ROUNDING rounding_item(int32_t item);

// Known points and the route number the list asks about its points.
bool YOTEN_CHECKG(const std::string& name);

// ------------------------------------------------------------ distance table

// The record of the exact key (instrument number, sighted number): status
// 0 and the values, else not 0 with the outputs untouched.
struct KyoriValues {
  double vertical = 0, slope = 0, instrument = 0, target = 0, provisional = 0, spherical = 0,
         corrected = 0, scale = 0;
};
void RDB_KYORI_GET(RDB_TABLE_BLOCK* table, const std::string& instrument,
                   const std::string& sighted, KyoriValues* values, int32_t* status);
// Puts the elevation into field 7 (仮標高) of the exact key's record; a
// missing record is not written (status not 0).
void RDB_HYOKO_SET(RDB_TABLE_BLOCK* table, const std::string& instrument,
                   const std::string& sighted, double elevation, int32_t* status);

// A stored vertical angle (DDD.MMSS) in radians, to whole seconds; a zenith
// distance (condition item 5, third byte 2) becomes the elevation angle.
double KAKU_HEN(double stored, bool zenith);

// ------------------------------------------------------------ the run

// The work procedure: result 0, or 1 when the eccentric table overflowed
// or the route could not be computed (a message was shown).
void work(const uint8_t* first, const uint8_t* second, int32_t* result);

}  // namespace hgtcheck

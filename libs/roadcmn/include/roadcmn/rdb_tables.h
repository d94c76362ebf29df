// The road field-book tables on the relational-database server: the eight
// tables and twelve indexes of the SO and FX sets, the start and end of work
// on them, and the cross-section units of both sets (docs/roadcmn.md). All
// requests go over the link of JOS_LINK (roadcmn/rdb.h).
#pragma once

#include <cstdint>

#include "qcore/record.h"
#include "roadcmn/cancel.h"  // JOS_END
#include "roadcmn/rdb.h"

namespace road {

// ------------------------------------------------------------- the tables

// name := file (string[80]) with its characters 7 and 8 replaced by the two
// digits of the work number, made a full name in the system folder.
void GET_RDB_FNAME(uint8_t* name, const uint8_t* file, int32_t work);
// Recalls the survey conditions of kind 4 (a wrong CAD system ends the
// program) and gives work number 0.
void GET_RDB_SAGYO_NO(int32_t& work);
// When not started: status 0, started, the SO and FX open flags cleared,
// the work number taken, the tables checked. Otherwise status 1.
void JOS_START(int32_t& status);
// Creates every missing table and index and takes the structures of the
// tables (a structure that cannot be read keeps the declared one).
void CHK_RDB_FILE();
// Re-creates every index of the eight tables.
void MAKE_RDB_INDEX();
void MAKE_RDB_INDEX_SP();

// ------------------------------------------------- cross-section records

// The cross-section header of the callers (the section number is the open
// section's, not part of the record).
struct QOR_PACKED ODAN_HEAD {
  uint16_t points;
  double ref_x, ref_y;
  float dl, dx, dy;
  int16_t drawing;
  double distance;
  uint8_t station[17];  // string[16]
  float elevation, stake_height, ground_height, obs_distance, obs_elevation;
};
QOR_RECORD(ODAN_HEAD, 77);

// A cross-section point of the SO set.
struct QOR_PACKED ODAN_POINT {
  int16_t input;
  double offset;
  float ground_height;
  uint8_t left;  // boolean
  uint8_t kind;
  float slope_l;
  double angle_b;
  float staff;
  float instrument_height;
  float slope_l2, slope_l3;
  double angle_b2;
  float staff2;
  int16_t remark;
  int16_t backsight;
};
QOR_RECORD(ODAN_POINT, 60);

// A field-book row of the FX point table, as the programs compose it.
inline constexpr int kFxRow = 62;

// Statuses: 0 done; 1 the set is not open (a section outside 1..500 for the
// opens; the open section for JOF_OTKL_DEL); 2 not found or no further row.

// ------------------------------------------------------------- FX set

// mode 0 by section number, 1 by distance, 2 the first in distance order.
bool JOF_OTKL_SEEK(int32_t mode, int32_t& section, double& distance);
// A set open for another section is closed first.
void JOF_OTKL_OPEN(int32_t section, int32_t& status);
void JOF_OTKL_CLOSE(int32_t& status);
void JOF_OTKL_GET(ODAN_HEAD& header, int32_t& status);
void JOF_OTKL_PUT(const ODAN_HEAD& header, int32_t& status);
void JOF_OTKL_DEL(int32_t section, int32_t& status);
void JOF_O_MAX(int32_t& count);
void JOF_OOKL_TOP(uint8_t* row, int32_t& status);
void JOF_OOKL_GET2(uint8_t* row, int32_t& status);
void JOF_OOKL_GET(uint8_t* row, int32_t& status);
void JOF_OOKL_PUT2(const uint8_t* row, int32_t& status);
void JOF_OOKL_PUT(const uint8_t* row, int32_t& status);
void JOF_OOKL_DEL(int32_t& status);
// key := the section in 4 characters and the input number in 4.
void FX_DATA_SEEK_SET(int32_t section, int32_t input, uint8_t* key);

// ------------------------------------------------------------- SO set

bool JOS_OTKL_SEEK(int32_t mode, int32_t& section, double& distance);
void JOS_OTKL_OPEN(int32_t section, int32_t& status);
// Only sets the SO section number; opens nothing.
void JOS_OTKL_OPEN_SPECIAL(int32_t section);
void JOS_OTKL_CLOSE(int32_t& status);
void JOS_OTKL_GET(ODAN_HEAD& header, int32_t& status);
void JOS_OTKL_PUT(const ODAN_HEAD& header, int32_t& status);
// key := the section in 3 characters, "1" (left) or "2", the input in 3.
void JOS_OOKL_SEEK_SET(int32_t section, int32_t input, bool left, uint8_t* key);
void JOS_OOKL_TOP(ODAN_POINT& point, int32_t& status);
void JOS_OOKL_GET2(ODAN_POINT& point, int32_t& status);
void JOS_OOKL_GET(ODAN_POINT& point, int32_t& status);

}  // namespace road

// XSLEVCNV's ground data conversion: the computed points of a section as an
// ordered point table, split into two ground lines, written to the road
// database (run mode 0) or to the work files "GR_OUDAN.WF1"/".WF2" (run
// mode 1).
#pragma once

#include <cstdint>

#include "qcore/record.h"
#include "roadcmn/rdb_tables.h"

namespace xslevcnv {

// A cross-section point: the record of the point table and the work files.
struct QOR_PACKED OUDAN_PNT {
  int32_t figure;
  float distance;
  float height;
  int16_t group;
  int16_t part;  // negative: the left-hand form
  float value1, value2;
  uint8_t character[3];  // string[2]
  int32_t reserved[2];
};
QOR_RECORD(OUDAN_PNT, 35);

inline constexpr int kMaxPoints = 300;

// Run state shared by the task's units.
struct Run {
  int32_t mode = 0;
  bool symbols = false;     // the symbol files are in use (mode 0, parts found)
  char marker[3] = {' ', ' ', ' '};  // station-name marker of condition kind 1
};
Run& run();

// False when a section could not be written.
bool FX_ODATA_CVT_MAIN(int32_t mode, bool all_sections, double from, double to, int32_t count);
// Builds the point table of the open section; result 1 when it has no
// point (or more than the table holds), else 0.
void ODATA_CVT(int32_t mode, road::ODAN_HEAD& header, int32_t& result);
// Reads the rows into the point table; false when the section holds more
// points than the table.
bool ALLODAN_GET(int32_t mode);
void ALLODAN_DATA_IDXMAKE();
void INSERT_OUDAN_DATA(double distance, double height);

// Point access through the current line (0 the whole table, 1 or 2 a line).
void SELECT_LINE(int32_t line);
int32_t CNT_OUDAN_PNT();
void GET_OUDAN_PNT(int32_t i, OUDAN_PNT& p);
void PUT_OUDAN_PNT(int32_t i, const OUDAN_PNT& p);

// Longitudinal work data at the section's added distance.
void JUDAN_DATA_GET(bool& found, double& value);
// Writes the kind-0 record (station name, ground height) at the section's
// added distance rounded to millimetres, and the kind-4 record (the
// elevation when the observation distance is 0, else the ground height
// when there was none).
void JUDAN_DATA_PUT(const uint8_t* station17, double elevation, double ground, double obs_distance);
// With the mirroring switch on: the left points' symbol parts negated.
void LEFT_KIGOU_CHG();

// Road-database figures: the line number (1 or 2) of the next face, and
// the current line stored under the station of the added distance, its
// figure ids written back into the point table.
void OLINE_KIND_CHG_AP(int32_t line);
void ROAD_OUDAN_EDB_MAKE(char* path, double added);

// The work files of the current line: "GR_OUDAN.WF<line>" in folder 100.
bool WRITE_WORK_FILE(int32_t line);
// Removes the work file of a line without points.
void REMOVE_WORK_FILE(int32_t line);

}  // namespace xslevcnv

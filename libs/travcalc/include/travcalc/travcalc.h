// The traverse programs TRAVTSK2 and TRAVBOOK: the calculation of one
// connecting traverse on its input sheet "08833_IN" (module CAL_AP with
// CSDBPUT), the result books (TRAVTSK2's sheet form, TRAVBOOK's list in the
// normal and the A4 layout) and the run over the selected routes with the
// outside tasks TRVCALC1 and TRVENTWR. The programs add the MPE_AP
// template and call these routines.
//
// Input sheet: header label 1 (534-byte records; record 1, and one per
// printed page of 25 rows when the route needs more), station table label
// 29 (282-byte rows: row 1 the start point, then the stations, the last row
// the end point). Names are entity names (length-prefixed, up to 40
// characters), display texts 16 characters, angles packed D.MMSS,
// coordinates X north and Y east.
#pragma once

#include <cstdint>

#include "radtrav/radtrav.h"
#include "shtdbmgr/records.h"

namespace travcalc {

inline constexpr int32_t kProgram = 8833;  // program number of the traverse system
inline constexpr const char* kInputSheet = "08833_IN";
inline constexpr int16_t kHeadLabel = 1;
inline constexpr int16_t kRowLabel = 29;
inline constexpr int kHeadSize = 534;
inline constexpr int kRowSize = 282;
inline constexpr int kMaxStations = 201;
inline constexpr int kRowsPerPage = 25;  // station rows of one printed page

// Header fields (offsets in the 534-byte record).
namespace head {
inline constexpr int kRouteDisp = 0, kRouteName = 17;
inline constexpr int kStartDisp = 58, kStartName = 75, kStartX = 116, kStartY = 124;
inline constexpr int kEndDisp = 132, kEndName = 149, kEndX = 190, kEndY = 198;
inline constexpr int kStartOriDisp = 206, kStartOriName = 223, kStartOriX = 264, kStartOriY = 272;
inline constexpr int kStartDir = 280;
inline constexpr int kEndOriDisp = 288, kEndOriName = 305, kEndOriX = 346, kEndOriY = 354;
inline constexpr int kEndDir = 362;
inline constexpr int kByte21 = 370, kByte22 = 371, kField23 = 372, kPages = 379;
inline constexpr int kByte25 = 381, kByte26 = 382, kByte27 = 383;
inline constexpr int kLastDir = 384, kEndDirUsed = 392, kMisclosure = 400, kSumS = 408;
inline constexpr int kLinear = 416, kAngles = 424, kSumDx = 426, kSumDy = 434;
inline constexpr int kClosureX = 442, kClosureY = 450, kPrecision = 458;
inline constexpr int kStartXUsed = 462, kStartYUsed = 470, kEndXUsed = 478, kEndYUsed = 486;
inline constexpr int kSumAngles = 494, kShortest = 502, kStartMode = 532, kEndMode = 533;
}  // namespace head

// Station-row fields (offsets in the 282-byte record).
namespace row {
inline constexpr int kStationDisp = 1, kStationName = 18, kForwardDisp = 59, kForwardName = 76;
inline constexpr int kAngle = 117, kCorrection = 125, kDirection = 126, kSin = 134, kCos = 142;
inline constexpr int kDistance = 158, kDx = 166, kDy = 174, kCorrX = 182, kCorrY = 183;
inline constexpr int kX = 184, kY = 192, kThirdDisp = 208, kThirdName = 225;
}  // namespace row

// Calculation conditions of page 2: those of the radial calculation, and
// the zone (item 8) and the distribution of the closure (item 11).
struct Conditions : radtrav::Conditions {
  int32_t zone = 0;
  uint8_t distribution = 1;  // 1: closure in proportion to distance, else equally per line
};
Conditions read_conditions();

// Results of CAL_AP.
enum Result : int32_t {
  kDone = 0,
  kTooManyRows = 1,      // more than 201 stations (rows 2 to n)
  kNoLength = 2,         // the total length is not positive
  kNoEndPoint = 3,       // start or end point (or its figure) missing
  kNoObservation = 4,    // a station's observation is missing
  kCorrectionTooLarge = 5,  // a correction does not fit its signed byte
};

// The traverse calculation of the route held in the open input sheet; the
// results are written into the sheet.
void CAL_AP(const SHEET_REC* sheet, int32_t* result);
void CAL_AP2(SHEET_REC sheet, int32_t* result);

// Radians to packed D.MMSS with whole seconds (half up, carried into the
// minutes and degrees).
inline double RAD_DMS_CHG(double angle) { return radtrav::RAD_DMS_CHG(angle, true); }

// ------------------------------------------------------------ the books

// TRAVTSK2's stake result table of one route into the output sheet. The
// book rows and header records of a run follow one another: `next_row` and
// `next_head` are the first free row record and header record (1 for the
// first route); each route starts on a new page. Result 0 printed; not 0
// when the form's rows per page of item 13 is 0 (nothing written).
struct SheetPlace {
  int32_t next_row = 1;
  int32_t next_head = 1;
};
void KEISAN_OUT_SHEET(const SHEET_REC* input, const SHEET_REC* output, SheetPlace* place,
                      int32_t* result);

// TRAVBOOK's list of one route, normal (35 lines a page) or A4 layout (25).
// `first`: the first-route flag of the run; the book that finds it set
// opens the list on `list` and clears it.
void KEISAN_OUT(const SHEET_REC* input, const SHEET_REC* list, bool* first, int32_t* result);
void KEISAN_OUT_A4(const SHEET_REC* input, const SHEET_REC* list, bool* first, int32_t* result);

// ------------------------------------------------------------- the runs

enum class Program { Tsk2, Book };

// True when the operation record belongs to the traverse system (kind 0
// with program 8833, kind 2 with "8833" in its text); the record's value
// is the route's input sheet number.
bool GET_OPRC_ID_PGM(int32_t operation_id, int32_t* sheet);
// TRVCALC1's answer byte for the input sheet (-1 when the task could not be
// reached); TRVENTWR woken when it answered 0. True when it answered 0.
bool NET_REMOVE(const SHEET_REC* input, int32_t* answer);
// The work procedure of TRAVTSK2 and TRAVBOOK over the selected routes.
void MPE_AP(Program program, int32_t kind, int32_t form_id);

}  // namespace travcalc

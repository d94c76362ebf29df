// TRNETAD2: the traverse network adjustment of TRNETADJ that writes its
// route results as records of two sheet-data tables of a report sheet (a
// header per page of the detail table, a detail record per route point)
// instead of printing the calculation book.
#pragma once

#include <cstdint>

#include "trnetadj/adjust.h"
#include "qcore/record.h"
#include "shtdbmgr/records.h"
#include "trnetadj/state.h"

namespace trnet2 {

// Labels of the two tables of the report sheet.
constexpr int16_t kHeaderLabel = 1;
constexpr int16_t kDetailLabel = 13;
// Sheet item whose records per page give the rows of a detail page.
constexpr int16_t kRowsItem = 13;
// The closure ratio stored for a misclosure below 0.00001 m, and its cap.
constexpr int32_t kRatioCap = 9999999;

// One header record per page of the detail table. Texts are length-prefixed
// code page 932; angles are in the packed D.MMSS form of survcalc::ANG_CHG.
struct QOR_PACKED TK_HEADER {
  uint8_t route[17];
  int16_t condition;     // the condition value c
  uint8_t cls[5];        // accuracy class name, 4 bytes
  int32_t ratio;         // route length / position misclosure
  int16_t order;         // sheet item 43
  uint8_t start[17];
  uint8_t end[17];
  double dir_limit;      // direction closure limit
  double dir_closure;    // direction misclosure, sign reversed
  double pos_limit;      // horizontal closure limit, metres
  double pos_closure;    // position misclosure, metres, 3 decimals
  double length_sum;     // sum of the detail distances
};
QOR_RECORD(TK_HEADER, 104);
QOR_OFFSET(TK_HEADER, ratio, 24);
QOR_OFFSET(TK_HEADER, start, 30);
QOR_OFFSET(TK_HEADER, dir_limit, 64);
QOR_OFFSET(TK_HEADER, length_sum, 96);

// One detail record per route point; distance and direction are left as
// the blank record has them for the end point.
struct QOR_PACKED TK_DETAIL {
  uint8_t name[17];
  double x;
  double y;
  double dist;
  double dir;
};
QOR_RECORD(TK_DETAIL, 49);
QOR_OFFSET(TK_DETAIL, dist, 33);

// The output state of a run: the report sheet, the condition value, the
// rows of a detail page, the record counts (running on over the routes)
// and the handles of the two tables.
struct Output {
  SHEET_REC report{};
  int16_t condition = 0;
  int32_t rows = 0;
  int32_t details = 0;
  int32_t headers = 0;
  uint8_t header_table[6]{};
  uint8_t detail_table[6]{};
};
extern Output out;

// The work procedure: record 1 the input sheet, the first 24 bytes of
// record 2 the report sheet. Result 1 when an error was shown, else 0.
void run(const uint8_t* first, const uint8_t* second, int32_t* result);

// The output step: display formats of the report sheet's fields, the
// output state, then every route.
void TYOHYO_TK1(const SHEET_REC* report, int32_t print_flag);
// Keeps the output state and gets the handles of the two tables.
void SET_GYOSU(const SHEET_REC* report, int16_t condition, int32_t rows);
// Every route in table order, its stations computed again.
void PRNTKESNTK(int32_t print_flag);
// The detail records of route r (stations 2..m-1), the blank records to the
// end of the page and a header record for every page it began.
void PRNROOTTK(int32_t r, const trnet::ROUTE_STATION* stations,
               const trnet::STATION_RESULT* results);

// The closure ratio of the header: length / misclosure truncated, the cap
// for a misclosure below 0.00001 m or a ratio above the cap.
int32_t closure_ratio(double length, double misclosure);

}  // namespace trnet2

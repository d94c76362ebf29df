// The route-accuracy table of the work folder (module LOSSRV): one record
// per traverse route, "路線精度.DBZ" with the index "路線精度.IDX" on 路線名
// (the route number as decimal text in 5 characters). A missing table is
// made on opening. All operations work on the module's one table; status 0
// is done, anything else the table library's status.
#pragma once

#include <cstdint>

#include "qcore/record.h"

// The record as LOS_GET and LOS_PUT exchange it, fields in table order.
struct QOR_PACKED LOS_REC {
  int32_t route;             // 路線名
  int32_t accuracy_class;    // 精度区分
  double direction_closure;  // 方向閉合, seconds
  double direction_limit;    // 方向制限, seconds
  double position_closure;   // 水平閉合, metres
  double position_limit;     // 水平制限, metres
  double route_length;       // 路線延長
  int32_t closure;           // 閉合差
  double height_closure;     // 標高閉合
  double height_limit;       // 標高制限
  int32_t order;             // 次数
  double shortest_side;      // 最短距離
  int32_t stations;          // 測点数
  int32_t start_point;       // 出発点
  int32_t backsight_point;   // 後視点
  double start_direction;    // 出発方向
  int32_t arrival_point;     // 到着点
  int32_t connection_point;  // 取付点
  double arrival_direction;  // 到着方向
};
QOR_RECORD(LOS_REC, 116);
QOR_OFFSET(LOS_REC, closure, 48);
QOR_OFFSET(LOS_REC, arrival_direction, 108);

// What a program says when the table cannot be made or written.
inline constexpr const char* kAccuracyNotWritten = "路線精度テーブルが書き込めません。";

extern "C" {

// Opens the table and its index (the table is made when there is no file;
// a file that is not a readable table is left as it is and not opened).
void LOS_STT(void);
// True while the table is open: LOS_STT found or made it (a work folder
// that is missing or cannot be written leaves it closed).
bool LOS_IS_OPEN(void);
// True when the table opens (it is made when missing): a table that is
// not open is opened and closed again, so that a writer knows before it
// stores anything whether the records will find their table.
bool LOS_CAN_WRITE(void);
void LOS_SEK(int32_t route, int32_t* status);
// Seeks the route and reads its record; a missing route leaves the record
// as it was and answers not 0.
void LOS_GET(int32_t route, LOS_REC* record, int32_t* status);
// Changes the record of the route, or adds it when there is none. The key
// is `route`, whatever record->route holds.
void LOS_PUT(int32_t route, const LOS_REC* record, int32_t* status);
void LOS_DEL(int32_t route, int32_t* status);
void LOS_MAX(int32_t* count);
void LOS_TOP(int32_t* status);
void LOS_SKP(int32_t* status);
// Reads the current record.
void LOS_READ(LOS_REC* record, int32_t* status);
void LOS_END(void);

}  // extern "C"

// Quantity records of the road-database server: one record of earthwork
// quantities per station, reached over the program's road-database link
// (the link record, the block and the flags of APURDCMN). The calls below
// are the work of the modules DRYO_OPN, DRYO_FCK, DRYO_SEK, DRYO_GET,
// DRYO_PUT and DRYO_CLS.
#pragma once

#include <cstdint>

#include "hwydat/quantity.h"
#include "qcore/record.h"

namespace road {

// The quantities of one station: the section distance, then 15 items of
// each kind, then four groups of 15 values kept with the record.
struct QOR_PACKED DORYO_RECORD {
  float distance;     // 区間距離, metres
  float cut[15];      // 切土 areas
  float fill[15];     // 盛土 areas
  float slope[15];    // 法面 lengths
  float pavement[15]; // 舗装 lengths
  float more[4][15];  // stored and sent as they are
};
QOR_RECORD(DORYO_RECORD, 484);

// All 121 values 0.
void DORYO_DATA_INIT(DORYO_RECORD& record);

// Links to the server (starting "HWYDAT.EXE" when it is not running) and
// opens the quantity records of the current route; status 0 opened, 1 no
// route, -1 the server could not be reached (the program stays unlinked).
// The started flag is set only when the link to the started server holds.
void DORYO_OPEN(int32_t& status);
// Closes and unlinks; nothing is sent unless an open succeeded. A server
// this program started is closed.
void DORYO_CLOSE();
// Whether a record of the station may be stored: 0 yes, 1 the route holds
// 500 stations, 2 no disk space, -1 the server could not be reached.
int16_t DORYO_FCHECK(int16_t station, float plus);
bool DORYO_ARI(int16_t station, float plus);
// status 0 found (record filled), 1 none, -1 the server could not be
// reached; otherwise the record is left as the block returned it.
void DORYO_READ(int16_t station, float plus, DORYO_RECORD& record, int32_t& status);
// The answers of the stores: 0 stored, else the check's answer, 2 when the
// server's write failed, -1 when it could not be reached.
int16_t DORYO_WRITE(int16_t station, float plus, const DORYO_RECORD& record);
int16_t DORYO_SORTWRITE(int16_t station, float plus, const DORYO_RECORD& record);

}  // namespace road

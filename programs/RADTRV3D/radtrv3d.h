// RADTRV3D, the three-dimensional radial traverse command: the modules'
// shared declarations. The program's entity-database block is the
// framework's EDB; the field-book table handles are the program's.
#pragma once

#include <cstdint>

#include "framework/framework.h"
#include "rad3_sheet.h"
#include "shtdbmgr/records.h"
#include "y4rdbhea/y4rdbhea.h"

namespace rad3 {

// The field-book tables the command opened for its run.
extern RDB_TABLE_BLOCK g_dist, g_angle;

// Condition page 7 (items 1 to 10).
struct Conditions {
  uint8_t i1[3], i2[2], i3[3], i4[2], i5[2], i6[2], i7[3], i8[3], i9[6], i10[2];
};
Conditions read_conditions();

// A row count of label 28 of an open sheet (its sheet-data records).
int32_t sheet_rows(const SHEET_REC* sheet);

// Element-database request of the program (module FORDBS); positioning on
// an element id is the framework's E_POS.
// Up to 100 element ids after `last` matching the 54-byte key.
void E_KIND_LIST(uint8_t* edb, const uint8_t* key54, int32_t last, int16_t* count,
                 int32_t* ids100);

// Net-point list (module NETSRV).
void NET_SRV_STT();
bool NET_SRV_SEK(int32_t number);
// True when the list filled its 8000 numbers and further ones were left out.
bool NET_SRV_FULL();
void NET_SRV_END();
int32_t STRINT(const uint8_t* text);

// Stop request (module STOP_RTN).
void STOP_INIT();
bool STOP_END();
bool EXE_GAMEN_STOP();

}  // namespace rad3

extern "C" {

// CAL_AP (framework/framework.h) calculates one sheet, given its 28-byte
// record: 0 done; 1 more than 1002 sighted points; 3 instrument point
// missing; 4 an observation incomplete; 5 instrument point without height.
// The points, sight lines, arrow and group figure of a calculated sheet
// (the 28-byte record); result 0.
void WRITE_ENTITY(const uint8_t* sheet_rec, int32_t* result);
// The command's main procedure (the argument is not read).
void TOOL_AP(int32_t operation_id);

}  // extern "C"

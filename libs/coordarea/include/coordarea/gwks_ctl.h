// Module GWKS_CTL: the general work sheet of a selected item, a sheet on
// the form "M8861FOM" that the user filled before starting the program:
// the parcel list (into the memo table, RDB_MEM) and the output settings.
// Generation A (`gen_a`) and generation B (`gen_b`, with the coordinate
// system, the head values and the run bracket) differ in the default of
// item 16; the sheet-output editions of generation A (`sheet_output`) read
// the head items and the parcels only.
#pragma once

#include <cstdint>

#include "qcore/record.h"
#include "shtdbmgr/records.h"

namespace coordarea {

// The output settings: items 4 to 7, 13 (label text height), 15 (mark
// size), 14 (mark kind), 16, 17 and 18 (crossing marks, address and owner
// output on or off).
struct QOR_PACKED GWKS_SETTINGS {
  int32_t item4, item5, item6, item7;
  double item13, item15;
  int16_t item14, item16, item17, item18;
};
QOR_RECORD(GWKS_SETTINGS, 40);

namespace gen_a {
// Opens the work sheet of that number.
void GEN_WORK_SHEET_CALC_INIT(int32_t number, SHEET_REC* sheet, int32_t* status);
// Reads the items, normalises the listed parcel names and loads the memo
// table (open with RDB_MEMO_INIT); `status` is left as it is.
void GEN_WORK_SHEET_READ(SHEET_REC* sheet, int32_t* status);
void GEN_WORK_SHEET_CALC_FINISH(SHEET_REC* sheet, int32_t* status);
void JYO_KEN_GET(GWKS_SETTINGS* settings, int32_t* item8, int32_t* item2);
void GET_WK_SHEET_DATA(int16_t item, int32_t record, void* buffer, int32_t length,
                       int32_t* status);
}  // namespace gen_a

namespace gen_b {
void GEN_WORK_SHEET_CALC_INIT(int32_t number, SHEET_REC* sheet, int32_t* status);
void GEN_WORK_SHEET_READ(SHEET_REC* sheet, int32_t* status);
void GEN_WORK_SHEET_CALC_FINISH(SHEET_REC* sheet, int32_t* status);
void JYO_KEN_GET(GWKS_SETTINGS* settings, int32_t* item8, int32_t* item2);
void GET_WK_SHEET_DATA(int16_t item, int32_t record, void* buffer, int32_t length,
                       int32_t* status);
// The coordinate system of item 4: 0 for 1, else the value - 100.
void ZKEI_GET(int32_t* system);
void KAKU_HEAD_GET(int32_t* count, int32_t* item1, int32_t* item2, int32_t* item3);
void KAKU_STT();
void KAKU_END();
}  // namespace gen_b

// The reduced reader of the generation-A sheet-output editions: items 1 to
// 3 and the parcels of item 9 only (no settings); every read leaves its
// status in the status argument of GEN_WORK_SHEET_READ (0 when all went).
namespace sheet_output {
void GEN_WORK_SHEET_CALC_INIT(int32_t number, SHEET_REC* sheet, int32_t* status);
void GEN_WORK_SHEET_READ(SHEET_REC* sheet, int32_t* status);
void GEN_WORK_SHEET_CALC_FINISH(SHEET_REC* sheet, int32_t* status);
void GET_WK_SHEET_DATA(int16_t item, int32_t record, void* buffer, int32_t length,
                       int32_t* status);
void KAKU_HEAD_GET(int32_t* count, int32_t* item1, int32_t* item2, int32_t* item3);
}  // namespace sheet_output

}  // namespace coordarea

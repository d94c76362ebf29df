// The stake-kind table (module KUISRV): "杭種別.DBC", opened by its name in
// the current folder (never made here), with the index "杭種別.IDX" in the
// work folder on 杭種CD (the code as decimal text in 2 characters). Fields
// in order: 杭種CD (a number or the code as text), 杭種名. One table for
// the program, held by the module; statuses are the table library's (0
// done). When the table does not open, its index stays closed and every
// later operation answers a status.
#pragma once

#include <cstdint>

#include "qcore/record.h"

struct QOR_PACKED KUI_REC {
  int32_t code;      // 杭種CD
  uint8_t name[81];  // 杭種名, length-prefixed, up to 80 (read as the field holds it)
};
QOR_RECORD(KUI_REC, 85);

extern "C" {

void KUI_STT(void);
void KUI_END(void);
void KUI_SEK(int32_t code, int32_t* status);
// Seeks and reads; a missing code leaves the record unchanged (status not 0).
void KUI_GET(int32_t code, KUI_REC* record, int32_t* status);
// Changes the record of `code` or adds it.
void KUI_PUT(int32_t code, const KUI_REC* record, int32_t* status);
void KUI_DEL(int32_t code, int32_t* status);
// The choice list "杭種別リスト" (columns 杭種CD, 杭種名) starting at `code`
// (code 0: no starting entry); on status 0 `code` becomes the chosen one.
void KUI_LST(int32_t* code, int32_t* status);
void KUI_MAX(int32_t* count);
void KUI_TOP(int32_t* status);
void KUI_SKP(int32_t* status);
// Reads the current record (left unchanged when the read fails).
void KUI_READ(KUI_REC* record);

}  // extern "C"

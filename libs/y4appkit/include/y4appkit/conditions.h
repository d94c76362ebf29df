// Calculation conditions: the page of the condition server "JKN_SRV " that
// a process has loaded, its items and value bytes, stores back to the
// server, the save slots and the condition description file (JYOKEN); the
// kept page-3 rounding conditions of the side-length and triangle
// calculations (JKN_MAIN).
//
// A page is 51 bytes (JKN_PAGE): its name, then value bytes 1 to 40. An
// item is a run of value bytes whose first value offset the page kind's
// item table gives. Every fetch asks the server; a fetch or store that
// does not reach the server, or that the server refuses, changes nothing
// of the loaded page nor of the caller's buffers. Page numbers outside 0
// to 8 are refused without a request.
#pragma once

#include <cstdint>

#include "jkn_srv/records.h"
#include "qcore/record.h"

extern "C" {

// The record RCL_JKN fills: a selector, then three condition bytes.
struct QOR_PACKED RCL_JKN_REC {
  int16_t selector;
  uint8_t cond[3];
};
QOR_RECORD(RCL_JKN_REC, 5);

// The bracket: load a page (sub-page 0, the server's current one), copy
// items, end (END_JKN_WND and END2_JKN_WND do nothing).
void STT_JKN_WND(int32_t page);
void RCL_JKN_DATA(int32_t item, void* buffer, int32_t length);
void END_JKN_WND(void);
void END2_JKN_WND(void);

// Value bytes of the loaded page by value offset (0 to 40).
void GET_JYOUKEN(int32_t offset, int32_t* value);
void SET_JYOUKEN(int32_t offset, int8_t value);
// Save slots 1 to 100: REP_JKN_DATA(n) keeps value byte n, CHG_JKN_DATA(n)
// puts it back into the loaded page (value bytes exist for n up to 40).
void REP_JKN_DATA(int32_t n);
void CHG_JKN_DATA(int32_t n);

// The value bytes of a page from offset 1: 26 bytes for page 3, else the
// page kind's value length (the ..2 forms: always the full length).
void GET_PART_JYOUKEN(int32_t page, void* buffer);
void GET_PART_JYOUKEN2(int32_t page, void* buffer);
// The loaded page with those bytes replaced, stored under `page` and the
// current sub-page.
void PUT_PART_JYOUKEN(int32_t page, const void* buffer);
void PUT_PART_JYOUKEN2(int32_t page, const void* buffer);

// Page from the eighth character of a name of up to 8 characters
// (length-prefixed), e.g. "JJSTYS03".
void JKN_SCB_GET(const uint8_t* name8, void* unused);
// The current page and sub-page fetched again.
void JKN_SCB_CRNT_GET(void);
// Fetches the page's current sub-page and answers its number (-1 when the
// fetch failed).
int32_t JKN_CNRT_PAGE_GET(int32_t page);
void JKN_CNRT_PAGE_CHG(int32_t page, int32_t sub_page);
// Makes a sub-page the server's current one; nothing is fetched.
void JKN_CNRT_PAGE_SET(int32_t page, int32_t sub_page);
// The loaded page's name (length-prefixed, up to 10 characters).
void JKN_CNRT_NAME_GET(int32_t page, uint8_t* name10);
void JKN_CNRT_NAME_SET(int32_t page, const uint8_t* name10);

// Reads a condition description file (suite path, length-prefixed, up to
// 80 characters): every description line clears its save slot.
void FST_JKN_MODE(const uint8_t* file80);
void SET_JKN_WND(int32_t unused);
void POP_JKN_WND(void);

// The kept page-3 conditions: JKN_LNK2 (and JKN_LNK) loads them, RCL_JKN
// answers by selector 1 to 7; JKN_UNLNK and JKN_UNLNK2 do nothing.
void JKN_LNK2(void);
void JKN_LNK(void);
void JKN_UNLNK(void);
void JKN_UNLNK2(void);
void RCL_JKN(RCL_JKN_REC* rec);

}  // extern "C"

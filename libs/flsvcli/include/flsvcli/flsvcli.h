// Client of the file-and-folder service FLSVC: the request block, the
// process's link, one stub per request and the folder, form and sheet
// operations built on them. One static library that the task-program
// framework and Y4APPKIT both link, so every process runs the same code and
// keeps one link.
//
// Conventions:
//   - integer arguments are the caller's 32-bit values; their low 16 bits
//     are sent. 16-bit replies come back widened without sign unless noted;
//   - texts are length-prefixed: a buffer of capacity N holds N + 1 bytes;
//     a longer text is cut to N bytes without splitting a double-byte
//     character;
//   - every call answers a status: 0 done, otherwise the base system's
//     status of the link, lock, send or receive that failed (or -1). On a
//     failure the caller's out-parameters are left as they were.
#pragma once

#include <cstdint>

#include "qcore/record.h"
#include "y4nubexd/y4nubexd.h"

// Request and reply block of the file-and-folder service.
struct QOR_PACKED FLSVC_REQUEST {
  int16_t code;
  uint8_t data[1024];  // the fields from block offset 2 on
};
QOR_RECORD(FLSVC_REQUEST, 1026);

// A form as ZGETFORM reads it.
struct QOR_PACKED FORM_INF {
  int16_t ftap;           // form type; also the folder kind of its sheets' files
  uint8_t app_name[9];    // text of capacity 8
  uint8_t form_name[21];  // text of capacity 20
  int32_t fpsa1;
  int32_t fpsa2;
};
QOR_RECORD(FORM_INF, 40);
QOR_OFFSET(FORM_INF, app_name, 2);
QOR_OFFSET(FORM_INF, form_name, 11);
QOR_OFFSET(FORM_INF, fpsa1, 32);
QOR_OFFSET(FORM_INF, fpsa2, 36);

// A sheet as ZNEWSHET makes it and ZGETSHET reads it.
struct QOR_PACKED S_INF {
  int16_t kind;           // sheet kind (type value modulo 10)
  int32_t form;
  uint8_t user_name[21];  // text of capacity 20
  uint8_t note[61];       // text of capacity 60
};
QOR_RECORD(S_INF, 88);
QOR_OFFSET(S_INF, form, 2);
QOR_OFFSET(S_INF, user_name, 6);
QOR_OFFSET(S_INF, note, 27);

extern "C" {

// ------------------------------------------------------------ the link

extern TCB FLSVC_LINK;
int32_t FLSVCSTT();
int32_t FLSVCEND();
// One block each way under the server lock; the block gets the reply only
// when the whole exchange succeeded.
int32_t LCSNDRCV(TCB* link, FLSVC_REQUEST* block);

// ------------------------------------------------------ folders and files

int32_t SUB_DIR(int32_t selector, int32_t kind, const uint8_t* path80);
int32_t SUB_DIR_91(int32_t selector, int32_t kind, uint8_t* path80);
int32_t ZGET_DIR(int32_t selector, int32_t kind, uint8_t* path80);
int32_t ZGETDIR(int32_t selector, int32_t kind, uint8_t* path80);  // the same request
// Sheet data (10), work (16) and environment (12) folders, one "\" appended.
int32_t ZGETSDIR(uint8_t* path80);
int32_t ZGETWDIR(uint8_t* path80);
int32_t ZGETENVD(uint8_t* path80);
int32_t DIR_TYPE(uint8_t* text41);
int32_t SET_DIR_TYPE(const uint8_t* text);
int32_t GET_UNAM(int32_t index, uint8_t* text80);

int32_t FILEUTIL();
int32_t FILEUTIL_3001();
int32_t FILEUTIL_DELETE(const uint8_t* path80);  // the service's status, or the link's
int32_t FILEUTIL_3003();
int32_t FILEUTIL_3004();
int32_t FILEUTIL_3005(int32_t* value);
int32_t FILEUTIL_3006(int32_t index, uint8_t* path80);
int32_t FILEUTIL_4000(const uint8_t* text);
int32_t FILEUTIL_4001(uint8_t* value);

// ---------------------------------------------------------- form fields

int32_t GET_FTAP(int32_t form, int32_t* value);
int32_t GET_FANA(int32_t form, uint8_t* name8);
int32_t GET_FNAP(int32_t form, uint8_t* name20);
int32_t GET_FPSA(int32_t form, int32_t* first, int32_t* second);
int32_t GET_FDNA(int32_t form, uint8_t* name12);
int32_t GET_FPGA(int32_t form, int32_t part, uint8_t* name15);
int32_t GET_FPCA(int32_t form, int32_t* count);
int32_t SRC_FANM(const uint8_t* name, int32_t* form);
int32_t NXT_FANM(const uint8_t* name, int32_t* form);
int32_t SRC_FANM2(const uint8_t* name, int32_t* form);
int32_t NXT_FANM2(const uint8_t* name, int32_t* form);

// --------------------------------------------------------- sheet fields

int32_t MAKECTOL(int32_t selector, int32_t kind_code, int32_t* sheet);
int32_t GET_SCHN(int32_t selector, int32_t sheet, int32_t* first, int32_t* second, int32_t* third);
int32_t GET_SCHN2(int32_t selector, int32_t sheet, int32_t* first, int32_t* second,
                  int32_t* third);
int32_t REM_TOOL(int32_t selector, int32_t first, int32_t second, int32_t third);
int32_t GET_SFCA(int32_t sheet, int32_t* form);
int32_t SET_SFCA(int32_t sheet, int32_t form);
int32_t GET_SUNA(int32_t sheet, uint8_t* name20);
int32_t SET_SUNA(int32_t sheet, const uint8_t* name);
int32_t GET_SNA(int32_t sheet, uint8_t* note60);
int32_t SET_SNA(int32_t sheet, const uint8_t* note);
int32_t SET_SPDA(int32_t sheet, int32_t year, int32_t month, int32_t day, int32_t hour,
                 int32_t minute, int32_t second, int32_t hundredths);
int32_t GET_SDNA(int32_t sheet, uint8_t* name12);
int32_t SET_SDNA(int32_t sheet, const uint8_t* name);
int32_t GET_SDFA(int32_t sheet, int32_t index, uint8_t* name15);
int32_t SET_SDFA(int32_t sheet, const uint8_t* name);
int32_t DEL_SDFA(int32_t sheet, int32_t index);
int32_t GET_SDCA(int32_t sheet, int32_t* count);
int32_t GET_SDTA(int32_t sheet, int32_t* value);
int32_t GET_SDTA_615(int32_t sheet, int32_t* value);
int32_t SET_SDTA_616(int32_t sheet, int32_t value);

// ------------------------------------------------- cabinet position

int32_t GET_TCP(int32_t first, int32_t* value);
int32_t GET_ICP(int32_t first, int32_t second, int32_t* value);
int32_t GET_LCNT(int32_t a, int32_t b, int32_t c, int32_t* count);
int32_t GET_TPN(int32_t a, int32_t b, int32_t c, int32_t index, int32_t* sheet);

// ------------------------------------------------------------ operations

// Form searches by application name (first 8 characters, kept for the
// continuations): the form number, -1 when the service knows none.
int32_t ZSRHFAPN(const uint8_t* name, int32_t* form);
int32_t ZSRHFNXT(int32_t* form);
int32_t ZSRHFAP2(const uint8_t* name, int32_t* form);
int32_t ZSRHFNX2(int32_t* form);
int32_t ZGETFORM(int32_t form, FORM_INF* record);
int32_t ZNEWSHET(const S_INF* record, int32_t* sheet);
int32_t ZGETSHET(int32_t sheet, S_INF* record);
// Deletes the sheet's data files (bare file names in its form's folder
// only) and removes it from the cabinet; sheet -1 (no sheet) is refused.
int32_t ZDELSHET(int32_t sheet);
int32_t ZGETSDCN(int32_t sheet, int32_t* count);
int32_t ZGETSDAT(int32_t sheet, int32_t index, uint8_t* path80);
// A unique path without extension for work number n: the folder of the
// number's mode and kind (below 50: mode 1, kind n; 50 to 97: mode 3, kind
// 0; 98: mode 1, kind 12; 99 on: mode 1, kind 16), "\" and a fresh name of
// the service under the same mode.
int32_t ZGETUNIQ(int32_t n, uint8_t* path80);

// Drawing-cabinet routines of the programs.
void ZGETFDRF(int32_t form, uint8_t* path80);
void ZGETFHND(int32_t form, uint8_t* path80);
void ZPUTSDRF(int32_t sheet, const uint8_t* path80);
void ZPUTSHND(int32_t sheet, const uint8_t* path80);
void ZPUTSDUP(int32_t sheet, const uint8_t* path80);
void ZDELSDT2(int32_t sheet, const uint8_t* prefix80);
void ZGETSDRF(int32_t sheet, uint8_t* path80);
void ZGETCBCN(int32_t* count);
void ZGETCBSN(int32_t index, int32_t* sheet);

}  // extern "C"

// The land-register code tables of the cadastral programs: owners and their
// names, districts, land categories, parcel information, addresses and land
// types, one table service each (modules MANSRV, CKUSRV, CMKSRV, FUDSRV,
// ADRSRV, TKBSRV). A service is used between its STT and its END; it opens
// the table by its bare name (the table library resolves it) and the index
// in the work folder, and never makes a table.
//
// Statuses are those of the table library (y4rdbhea/y4rdbhea.h): 0 done
// (a seek: found). A code or key that does not fit the table's key, or a
// table that is missing or damaged, gives a non-zero status and writes
// nothing. Texts are length-prefixed code page 932 strings with room for 80
// characters (81 bytes).
#pragma once

#include <cstdint>

#include "qcore/record.h"

struct QOR_PACKED MAN_REC {
  uint8_t code[81];     // 所有者CD
  uint8_t name[81];     // 氏名
  uint8_t reading[81];  // 読み方
};
QOR_RECORD(MAN_REC, 243);

struct QOR_PACKED CKU_REC {
  int32_t code;       // 地区CD
  uint8_t name[81];   // 地区名称
};
QOR_RECORD(CKU_REC, 85);

struct QOR_PACKED CMK_REC {
  int32_t code;       // 地目CD
  uint8_t name[81];   // 地目名称
  int32_t rounding;   // 丸め
};
QOR_RECORD(CMK_REC, 89);
QOR_OFFSET(CMK_REC, name, 4);

struct QOR_PACKED FUD_REC {
  int32_t number;        // Ｎｏ
  int32_t kind;          // 土地種別
  int32_t district;      // 地区
  int32_t present;       // 現況地目
  int32_t registered;    // 公簿地目
  uint8_t owner[81];     // 所有者
  uint8_t address[81];   // 住所No as decimal text
  uint8_t taxpayer[81];  // 納税者
  double area;           // 公簿面積
};
QOR_RECORD(FUD_REC, 271);
QOR_OFFSET(FUD_REC, owner, 20);

struct QOR_PACKED ADR_REC {
  uint8_t key[81];       // 所有者CD followed by the address number
  uint8_t postcode[81];  // 郵便番号
  uint8_t line1[81];     // 住所１
  uint8_t line2[81];     // 住所２
  uint8_t line3[81];     // 住所３
};
QOR_RECORD(ADR_REC, 405);

struct QOR_PACKED TKD_REC {
  int32_t code;      // CODE
  uint8_t name[81];  // 土地種別
};
QOR_RECORD(TKD_REC, 85);

extern "C" {

// ------------------------------------------------ owners 所有者 and 氏名
void MAN_STT(void);
void MAN_SEK(const uint8_t* key, int32_t* status);
void MAN_GET(const uint8_t* key, MAN_REC* record, int32_t* status);
// Writes the owner and its name record number 0.
void MAN_PUT(const uint8_t* key, const MAN_REC* record, int32_t* status);
// Deletes the owner; its name record stays (the next MAN_PUT reuses it).
void MAN_DEL(const uint8_t* key, int32_t* status);
void MAN_LST(uint8_t* key, int32_t* status);
void MAN_MAX(int32_t* count);
void MAN_TOP(int32_t* status);
void MAN_SKP(int32_t* status);
void MAN_READ(MAN_REC* record);
void MAN_END(void);

// ------------------------------------------------ districts 地区
// main: the code up to 999, else the code rounded down to 1000s; sub: the
// code when above 999 and not a main district, else 0.
void CKU_CODE_GET(int32_t code, int32_t* main, int32_t* sub);
void CKU_STT(void);
void CKU_SEK(int32_t code, int32_t* status);
void CKU_GET(int32_t code, CKU_REC* record, int32_t* status);
// The main district's name followed by the sub-district's, half-width
// blanks removed; -1 when the main district is missing.
void CKU_GET2(int32_t code, CKU_REC* record, int32_t* status);
void CKU_PUT(int32_t code, const CKU_REC* record, int32_t* status);
void CKU_DEL(int32_t code, int32_t* status);
void CKU_LST(int32_t* code, int32_t* status);
void CKU_MAX(int32_t* count);
void CKU_TOP(int32_t* status);
void CKU_SKP(int32_t* status);
void CKU_READ(CKU_REC* record);
void CKU_END(void);

// ------------------------------------------------ land categories 地目
void CMK_STT(void);
void CMK_SEK(int32_t code, int32_t* status);
void CMK_GET(int32_t code, CMK_REC* record, int32_t* status);
void CMK_PUT(int32_t code, const CMK_REC* record, int32_t* status);
void CMK_DEL(int32_t code, int32_t* status);
void CMK_LST(int32_t* code, int32_t* status);
void CMK_MAX(int32_t* count);
void CMK_TOP(int32_t* status);
void CMK_SKP(int32_t* status);
void CMK_READ(CMK_REC* record);
void CMK_END(void);

// ------------------------------------------------ parcel information 画地情報
void FUD_STT(void);
void FUD_SEK(int32_t number, int32_t* status);
void FUD_GET(int32_t number, FUD_REC* record, int32_t* status);
void FUD_PUT(int32_t number, const FUD_REC* record, int32_t* status);
void FUD_DEL(int32_t number, int32_t* status);
void FUD_LST(int32_t* number, int32_t* status);
void FUD_MAX(int32_t* count);
void FUD_TOP(int32_t* status);
void FUD_SKP(int32_t* status);
void FUD_READ(FUD_REC* record);
void FUD_END(void);

// ------------------------------------------------ addresses 住所
// Keys are 11 characters: the 10-character owner code and the address
// number's one digit. Another length: status 1 (PUT: refused, nothing
// written).
void ADR_STT(void);
void ADR_SEK(const uint8_t* key, int32_t* status);
void ADR_GET(const uint8_t* key, ADR_REC* record, int32_t* status);
void ADR_PUT(const uint8_t* key, const ADR_REC* record, int32_t* status);
void ADR_DEL(const uint8_t* key, int32_t* status);
void ADR_LST(uint8_t* key, int32_t* status);
void ADR_MAX(int32_t* count);
void ADR_TOP(int32_t* status);
void ADR_SKP(int32_t* status);
void ADR_READ(ADR_REC* record);
void ADR_END(void);

// ------------------------------------------------ land types 土地種別
void TKD_STT(void);
void TKD_SEK(int32_t code, int32_t* status);
void TKD_GET(int32_t code, TKD_REC* record, int32_t* status);
void TKD_PUT(int32_t code, const TKD_REC* record, int32_t* status);
void TKD_DEL(int32_t code, int32_t* status);
void TKD_LST(int32_t* code, int32_t* status);
void TKD_MAX(int32_t* count);
void TKD_TOP(int32_t* status);
void TKD_SKP(int32_t* status);
void TKD_READ(TKD_REC* record);
void TKD_END(void);

}  // extern "C"

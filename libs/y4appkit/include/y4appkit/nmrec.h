// Entity names from number and name input: the number/name record NMREC,
// the name of an existing or a new entity, the choice among entities that
// share a name, stepping names for repeated and range input, and the
// reservation of a range of names.
//
// Result codes: 0 found (or chosen), 1 not found, 255 the choice was
// cancelled, -1 the record's sense is not 0 to 3 (a message was shown and
// the name is empty).
#pragma once

#include <cstdint>

#include "qcore/record.h"

extern "C" {

struct QOR_PACKED NMREC {
  int16_t mode;     // application mode; 0 none
  int16_t JK;       // entity kind code
  int8_t FK;        // figure kind
  int16_t sense;    // number/name sense 0 to 3
  int32_t number;   // 0: not given
  uint8_t name[81]; // length byte and up to 80; 16 used
};
QOR_RECORD(NMREC, 92);
QOR_OFFSET(NMREC, sense, 5);
QOR_OFFSET(NMREC, number, 7);
QOR_OFFSET(NMREC, name, 11);

void GET_ENM_FM_NO(void* edb, int32_t fk, int32_t number, uint8_t* enm, int32_t* rc);
void GET_ENM_FM_NM(void* edb, int32_t fk, const uint8_t* part, uint8_t* enm, int32_t* rc);
void NXT_ENM_FM_NM(void* edb, uint8_t* enm, int32_t* rc);
// The name for an entity that does not exist yet.
void RCVR_ENM_FM_DAT(const NMREC* rec, uint8_t* enm);
void GET_ENM_FM_NMREC(void* edb, int32_t unused, const NMREC* rec, uint8_t* enm, int32_t* rc);
void REF_ENM_FM_NMREC(void* edb, const NMREC* rec, uint8_t* enm, int32_t* rc);
void SELECT_SAME_ENM(void* edb, bool new_name, int32_t fk, const uint8_t* part, uint8_t* enm,
                     int32_t* rc);
void NXT_ENM(int32_t sense, int32_t fk, uint8_t* enm);
bool CNT_ENM(int32_t sense, int32_t fk, uint8_t* enm, const uint8_t* target);
void RSV_EPNM(void* edb, NMREC* from, NMREC* to, bool* done);

}  // extern "C"

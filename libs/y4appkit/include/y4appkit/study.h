// Study files (module APSTUDY): one 128-byte record per study of a
// calculation program, kept in the current folder in "APSTUDYS.IDX" (blocks
// of 1024 signed 16-bit study ids, 0 = a free slot, filled in order) and
// "APSTUDYS.BIN" (the records in index order: the study in slot s of block b
// owns record (b - 1) * 1024 + s).
//
// Every store and read holds the session's study lock (run/apstudys.lock)
// from its index lookup to its last write, so two programs storing studies
// at once never take the same slot or record.
#pragma once

#include <cstdint>

#include "qcore/record.h"

// The caller's entry of one study.
struct QOR_PACKED STUDY_ENTRY {
  int16_t block;   // number of the last index block read (from 1)
  int16_t free;    // first free slot of that block (0 = none found)
  uint16_t recno;  // record of the study in "APSTUDYS.BIN" (0 = not stored yet)
  int16_t id;      // the study id (0 is not a valid id)
};
QOR_RECORD(STUDY_ENTRY, 8);

inline constexpr int32_t kStudyRecordSize = 128;

extern "C" {

// entry := 0, 0, 0, id.
void OPN_STUDY(STUDY_ENTRY* entry, int16_t id);
// Does nothing.
void CLS_STUDY(STUDY_ENTRY* entry);
// Stores the record of the entry's study: overwrites its record when the
// index knows the study, else appends the record and gives the study the
// next slot of the index (a new block when the last one is full). Answers
// 0 when stored; 1 when "APSTUDYS.BIN" could not be written (or the id is
// 0); 2 when the index could not be written (the new record is then taken
// back off the record file; 1 when even that failed).
int32_t PUT_STUDY(STUDY_ENTRY* entry, const uint8_t* record128);
// result 0 and the study's record when the index knows it; 1 (record
// unchanged) when it does not or its record cannot be read whole.
void GET_STUDY(STUDY_ENTRY* entry, uint8_t* record128, int32_t* result);

}  // extern "C"

namespace appkit {

// Stores the record of study `id` (OPN_STUDY, PUT_STUDY, CLS_STUDY); a
// store that failed is said in the error window, naming the file. False
// then.
bool keep_study(int16_t id, const uint8_t* record128);

}  // namespace appkit

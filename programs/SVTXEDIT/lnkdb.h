// The link database of the survey text editor: 64-byte link records in
// numbered tables (1 to 128) that tie the editor's texts and leaders to the
// drawing elements they belong to. The file beside the drawing is a row of
// 66-byte store records (table number, then the link record); it is loaded
// whole at the start and written back whole at the end.
#pragma once

#include <cstdint>
#include <string>

#include "qcore/record.h"

struct QOR_PACKED LNK_REC {
  int16_t key_kind;      // the editor uses 1
  int32_t key_id;        // an element id; the index takes its absolute value
  uint8_t content[26];   // the editor's own bytes
  int32_t pid[8];        // the drawing elements the record links
};
QOR_RECORD(LNK_REC, 64);
QOR_OFFSET(LNK_REC, content, 6);
QOR_OFFSET(LNK_REC, pid, 32);

struct QOR_PACKED LNK_STORE {
  int16_t table;  // 1..128 in use; -1 or 0 belongs to no table
  LNK_REC rec;
};
QOR_RECORD(LNK_STORE, 66);

namespace svtx {

inline constexpr int32_t kLnkTables = 128;

// The link-database file of a drawing file: its last two characters, both
// digits d, become the letters "A" + d. Empty when the name does not end in
// two digits (such a drawing has no link database).
std::string lnkdb_file_name(const std::string& drawing);

}  // namespace svtx

extern "C" {

// Opens the link database of a drawing: a name beginning with "*" means the
// drawing the host has open. The tables are emptied and the file loaded;
// only whole store records are taken.
void STT_LNKDB_NM(uint8_t* dbcb, const uint8_t* name80);
// Writes the records back when any was changed or added (the file replaced
// whole; 0 done or nothing to write, 1 the write failed) and empties the
// tables.
int32_t END_LNKDB(uint8_t* dbcb);
void GET_LNKDB(uint8_t* dbcb, int32_t table, int32_t record, LNK_REC* rec);
// Replaces a record; a changed key is found under its new key at once.
void PUT_LNKDB(uint8_t* dbcb, int32_t table, int32_t record, const LNK_REC* rec);
// Appends a record to a table (a new store record at the end of the file);
// its number in the table, -1 when the table is not valid or the database
// has no file.
void ADD_LNKDB(uint8_t* dbcb, int32_t table, const LNK_REC* rec, int32_t* record);
void SEK_LNKDB(uint8_t* dbcb, int32_t table, int16_t key_kind, int32_t key_id, int32_t* record);
// 1 when the last get or change failed, else 0.
int16_t RTN_LNKDB(uint8_t* dbcb);
// The first record (tables from 1, records from 1) whose primitive ids hold
// `pid`; record -1 when none. PID_NXT_LNKDB goes on after the last match.
void PID_SEK_LNKDB(uint8_t* dbcb, int32_t pid, int32_t* table, int16_t* key_kind, int32_t* key_id,
                   int32_t* record);
void PID_NXT_LNKDB(uint8_t* dbcb, int32_t pid, int32_t* table, int16_t* key_kind, int32_t* key_id,
                   int32_t* record);

}  // extern "C"

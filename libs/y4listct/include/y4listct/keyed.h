// Keyed table access: the records of a list in a table of the relational
// table library in the sheet data folder, one record per key (the value of
// item 1), each with its SEQ_NO given when it was first stored.
//
// Field list of the table: "SEQ_NO" N 9, then one field per item named by
// the item number ("1", "2", ...) with the type, width and decimals of
// FORM_GET_FOR_DB. The key text is the key's digits right-aligned in the
// width of item 1's field (5 unless the item is wider).
//
// Results are 0 when done, else a status of the relational table library
// (RdbStatus) or a LISTCT_ value.
#pragma once

#include <cstdint>

#include "y4listct/records.h"

extern "C" {

inline constexpr int32_t LISTCT_OTHER_FIELDS = -3;  // the table has another field list
inline constexpr int32_t LISTCT_NO_KEY = -1;        // RDB_ACS_GET: no record has the key

// Opens the table of the form (made when its file does not exist) and
// finds the highest SEQ_NO. A table that cannot be opened, or whose field
// list is not the form's, is left as it is and the block stays closed.
int32_t RDB_ACS_STT(RDB_ACS_BLOCK* block, const FORM_TABLE* form);
int32_t RDB_ACS_MAX(const RDB_ACS_BLOCK* block);
void RDB_ACS_END(RDB_ACS_BLOCK* block);

// Writes the record of the key: changes it when the key is there, else
// appends it with SEQ_NO one above the highest (added true). A record found
// but not readable is reported and nothing is written.
int32_t RDB_ACS_DEF(RDB_ACS_BLOCK* block, const FORM_TABLE* form, int32_t key,
                    const ITEM_VALUES* values, bool* added);
// The record of the key (rc LISTCT_NO_KEY when none; values unchanged).
void RDB_ACS_GET(RDB_ACS_BLOCK* block, const FORM_TABLE* form, int32_t key, ITEM_VALUES* values,
                 int32_t* rc);
void RDB_ACS_DEL(RDB_ACS_BLOCK* block, int32_t key, int32_t* rc);

// Reading in SEQ_NO order: RDB_ACS_TOP, then while rc is 0 RDB_ACS_READ and
// RDB_ACS_SKP.
void RDB_ACS_TOP(RDB_ACS_BLOCK* block, int32_t* rc);
void RDB_ACS_SKP(RDB_ACS_BLOCK* block, int32_t* rc);
void RDB_ACS_READ(RDB_ACS_BLOCK* block, const FORM_TABLE* form, ITEM_VALUES* values,
                  int32_t* rc);

}  // extern "C"

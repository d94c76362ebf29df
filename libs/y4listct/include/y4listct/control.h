// The list input control: the list screen of a form's records, 13 at a
// time with the key at the left. The user pages and scrolls sideways,
// edits a record in the input row and stores it, selects rows to delete,
// sorts the list and leaves with key 5, 7 or 8 or the buttons "自動"
// (result 1) and "検査" (result 2).
//
// The caller fills the form table, opens the keyed table and puts the keys
// to show into the position table; the control appends stored keys to the
// positions, removes deleted ones and reorders them when sorting. The
// entity block is the caller's 1536-byte entity-database block (may be
// null when the form has no P or F items).
#pragma once

#include <cstdint>

#include "y4listct/records.h"

extern "C" {

// Button sets: 0 every button, 1 without "自動", 2 the component parcels
// of an undetermined-boundary parcel, 3 without "一括", "項目", "自動" and
// "検査". The sheet selector chooses the check list's sheet.
void INP_CTL(const uint8_t* title80, uint8_t* edb, TBL_POS_TABLE* positions,
             RDB_ACS_BLOCK* access, FORM_TABLE* form, LIST_SCREEN* screen, int16_t button_set,
             int16_t sheet_selector, int32_t* result);
void INP_CTL_NORMAL(const uint8_t* title80, uint8_t* edb, TBL_POS_TABLE* positions,
                    RDB_ACS_BLOCK* access, FORM_TABLE* form, LIST_SCREEN* screen,
                    int32_t* result);
void INP_CTL_TAI(const uint8_t* title80, uint8_t* edb, TBL_POS_TABLE* positions,
                 RDB_ACS_BLOCK* access, FORM_TABLE* form, LIST_SCREEN* screen, int32_t* result);

}  // extern "C"

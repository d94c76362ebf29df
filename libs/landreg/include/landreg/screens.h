// The list screens of the code tables that are not the library's general
// code list: the district list (module CKULST2) and the address list of one
// owner (module ADRLST). Both work on a table the caller has open with its
// index and leave it open.
#pragma once

#include <cstdint>

#include "y4rdbhea/y4rdbhea.h"

extern "C" {

// The district list. `code_text`: in, the current code as 5-character
// text or empty; out, the code chosen. `result` 0 when a district was
// chosen, -1 otherwise. The captions are accepted and not shown.
void ZOK_CKU_LST(RDB_TABLE_BLOCK* table, const uint8_t* title, const uint8_t* key_caption,
                 const uint8_t* name_caption, uint8_t* code_text, int32_t* result);

// The addresses of the owner named by the first 10 characters of `key`.
// `status` 0: `key` holds the address picked (11 characters); -1: nothing
// picked. A key of 10 characters or fewer returns at once, status
// unchanged.
void ZOK_ADR_LST(RDB_TABLE_BLOCK* table, const uint8_t* title, const uint8_t* key_fields,
                 const uint8_t* data_fields, uint8_t* key, int32_t* status);

}  // extern "C"

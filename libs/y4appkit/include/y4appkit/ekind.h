// The relational attribute table of an entity kind (exports of Y4APPKIT).
//
// The entity-database server names the kind's table definition; its
// definition file (in the sheet data folder, else under the file service's
// alternative root) names the table file and its key field after a line
// "SELECT->1". The table is opened by its bare file name, its index
// (the table name up to its first "." followed by "IDX") in the work folder.
#pragma once

#include <cstdint>

#include "y4rdbhea/y4rdbhea.h"

extern "C" {

// Opens the kind's table and index on the caller's block. Result 1 when the
// kind has no table or its definition is not found or not usable (nothing
// is opened then), else the table library's result of the open (0 done).
void RDB_EKIND_OPN(RDB_TABLE_BLOCK* table, int16_t kind, int32_t* result);
// Closes the index and the table and ends the table access; the result is
// the first failure of the two closes, 0 when both are done.
void RDB_EKIND_CLS(RDB_TABLE_BLOCK* table, int32_t* result);

}  // extern "C"

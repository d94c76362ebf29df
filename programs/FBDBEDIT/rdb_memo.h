// The filtered record list of the editor: the (instrument, backsight,
// target) numbers of the field-book lines the sheet shows, in blocks of
// 5000 entries allocated as the list grows (at most 75000). It is filled
// from the angle table under the list conditions or by a search by number.
#pragma once

#include <cstdint>
#include <string>

#include "y4rdbhea/y4rdbhea.h"

namespace fbdbedit {

inline constexpr int32_t EMEM2_BLOCK_ENTRIES = 5000;
inline constexpr int32_t EMEM2_BLOCKS = 15;
inline constexpr int32_t EMEM2_MAX = EMEM2_BLOCK_ENTRIES * EMEM2_BLOCKS;

void EMEM2INIT();
void EMEM2FINI();
// Block (1..15) and slot (1..5000) of entry `index` (1-based).
void EMEM2POSCAL(int32_t index, int32_t* block, int32_t* slot);
// Reads entry `index`; false (all three 0) when it is outside 1..75000 or
// its block was never allocated.
bool EMEM2REP(int32_t index, int32_t* instrument, int32_t* backsight, int32_t* target);
// Writes entry `index`, allocating its block when the entry is the block's
// first slot; false (nothing written) outside 1..75000 or when the block
// does not exist and the entry is not its first slot.
bool EMEM2DEF(int32_t index, int32_t instrument, int32_t backsight, int32_t target);
bool NUM3CHK(int32_t a1, int32_t a2, int32_t a3, int32_t b1, int32_t b2, int32_t b3);
// Index of the first entry 1..count equal to the triple, count + 1 if none.
int32_t EMEM2SEK(int32_t count, int32_t instrument, int32_t backsight, int32_t target);
// Appends the triple when the list is not full and does not hold it yet.
void EMEM2ADD(int32_t instrument, int32_t backsight, int32_t target, int32_t* count);
void EMEM2CHG(int32_t i, int32_t j);
// Sorts entries 1..count by target number.
void EMEM_NO_SORT(int32_t count);
// Whether block b (1-based) is allocated.
bool EMEM2_BLOCK_USED(int32_t b);

// The three point numbers of the angle table's current record; `result`
// is the read's status.
void NUM3GET(RDB_TABLE_BLOCK* table, int32_t* instrument, int32_t* backsight, int32_t* target,
             int32_t* result);
// The text after the first "#" of an entity name (41-byte length-prefixed
// buffers), empty without "#".
void ENM_NAME(const uint8_t* name41, uint8_t* part41);
// The angle table's key of a line: the three numbers, each right-aligned
// with blanks in 5 characters.
std::string angle_key(int32_t instrument, int32_t backsight, int32_t target);

// Fills the list from the angle table (its handle block; the walk runs on a
// copy) under the list conditions. Patterns are length-prefixed texts (81
// bytes). `edb` is the program's entity-database block, through which the
// name part of a point is looked up when a pattern is in force.
void EMEM2READING(const RDB_TABLE_BLOCK* table, uint8_t* edb, bool flat, int32_t target_from,
                  int32_t target_to, const uint8_t* target_pattern80, int32_t instrument_from,
                  int32_t instrument_to, const uint8_t* instrument_pattern80, int32_t order,
                  int32_t* count);
// Appends the lines of a number range (the table in index order), without
// duplicates: targets of one instrument and backsight, backsights of one
// instrument, or instruments.
void EMEM2SNOFROM(const RDB_TABLE_BLOCK* table, int32_t instrument, int32_t backsight,
                  int32_t from, int32_t to, int32_t* count);
void EMEM2BNOFROM(const RDB_TABLE_BLOCK* table, int32_t instrument, int32_t from, int32_t to,
                  int32_t* count);
void EMEM2KNOFROM(const RDB_TABLE_BLOCK* table, int32_t from, int32_t to, int32_t* count);

// The print list: a second list of the same kind, filled and read the
// same way, that leaves the sheet's list alone.
void PRIN2INIT();
void PRIN2FINI();
void PRIN2READING(const RDB_TABLE_BLOCK* table, uint8_t* edb, bool flat, int32_t target_from,
                  int32_t target_to, const uint8_t* target_pattern80, int32_t instrument_from,
                  int32_t instrument_to, const uint8_t* instrument_pattern80, int32_t order,
                  int32_t* count);
bool PRIN2REP(int32_t index, int32_t* instrument, int32_t* backsight, int32_t* target);

}  // namespace fbdbedit

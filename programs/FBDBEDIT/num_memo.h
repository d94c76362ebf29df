// The editor's two small memories: the number memo that a delete by names
// fills before deleting, and the names of the previous line.
#pragma once

#include <cstdint>

namespace fbdbedit {

// Number memo: entries of (backsight, instrument, target) numbers, in
// blocks of 5000 allocated as they are first written.
inline constexpr int32_t EMEM_BLOCK_ENTRIES = 5000;
inline constexpr int32_t EMEM_BLOCKS = 5;
inline constexpr int32_t EMEM_MAX = EMEM_BLOCK_ENTRIES * EMEM_BLOCKS;

void EMEM_INIT();
void EMEM_FINI();
void EMEM_POSCAL(int32_t n, int32_t* block, int32_t* place);
// Writes entry n (1..EMEM_MAX); false (nothing written) for an entry out of
// range or one whose block was never started.
bool EMEM_DEF(int32_t n, int32_t backsight, int32_t instrument, int32_t target);
// Reads entry n; false (all three 0) when it is out of range or absent.
bool EMEM_REP(int32_t n, int32_t* backsight, int32_t* instrument, int32_t* target);
// Whether block b (1-based) is allocated.
bool EMEM_BLOCK_USED(int32_t b);

// Previous-line memo: three entity names of up to 40 characters.
void BFOR_MEMO_INT();
void BFOR_MEMO_PUT(const char* backsight, const char* instrument, const char* target);
void BFOR_MEMO_GET(char* backsight, char* instrument, char* target);  // each 41 bytes, NUL-ended

}  // namespace fbdbedit

// Processed-number flags of the load (module SYORIFLG: one flag per point
// number 1..163840, walked in ascending order afterwards) and the write
// blocks of the element-database server (module BLOCKSUB: a long run of
// writes is cut into blocks of 51 middle calls).
#pragma once

#include <cstdint>

namespace sima {

constexpr int32_t kFlagNumbers = 163840;

void SYORI_SUMI_STT();
void SYORI_SUMI_END();
// Numbers outside 1..163840 are never flagged (and never read as flagged).
void SYORI_SUMI_DEF(int32_t n);
void SYORI_SUMI_CLR(int32_t n);
bool SYORI_SUMI_CHK(int32_t n);
void SYORI_SUMI_READ_START();
// The next flagged number up to the highest ever flagged; false (n = 0)
// when none is left.
bool SYORI_SUMI_READING(int32_t& n);

// Block start (request 141) with the counter at 0.
void EDB_DBLOCK_SUBS(uint8_t* edb);
// Before each element write: the 51st call since the block start ends the
// block (request 143) and starts a new one.
void EDB_DBLOCK_SUBM(uint8_t* edb);
// Block end (request 143).
void EDB_DBLOCK_SUBE(uint8_t* edb);

}  // namespace sima

// The print system's shared stop state, "SHAREMEM_TQDSTATE": 4096 bytes,
// 24 slots of 128 bytes from byte 1024; in each slot the device id (signed
// 32-bit) at 0 and the stop byte at 104. The print system writes it; the
// rasteriser only asks, one byte per question, whether its device is to
// stop.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// Maps the block once: 1 when mapped, else a console line and 0.
int32_t TqdState_StopGetInit(void);
// Creates or opens the block and maps it whole (a new block is zeros);
// null and a console line on failure.
uint8_t* TqdState_Alloc(void);
// 1 when the first slot holding `device_id` has a non-zero stop byte.
// Without the block a console line and 0.
int32_t TqdState_StopGet(int32_t device_id);
// Unmaps the block.
void TqdState_Release(void);

}  // extern "C"

namespace prnstate {
constexpr size_t kBlockSize = 4096;
constexpr size_t kFirstSlot = 1024;
constexpr size_t kSlotSize = 128;
constexpr int kSlots = 24;
constexpr size_t kStopByte = 104;
}  // namespace prnstate

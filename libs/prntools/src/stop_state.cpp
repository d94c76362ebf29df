// The shared stop state of the print system's devices.
#include "prntools/stop_state.h"

#include <cstdio>
#include <cstring>

#include "y4nubexd/nubex.h"

namespace {
uint8_t* g_block = nullptr;
}  // namespace

extern "C" {

uint8_t* TqdState_Alloc(void) {
  // The print system's state, for every process of the workspace whatever
  // its host session.
  void* p = nubex::shared_block("SHAREMEM_TQDSTATE", prnstate::kBlockSize, true, nubex::BlockScope::kWorkspace);
  if (p == nullptr) std::fputs("TqdState_Alloc  !MapViewOfFile\n", stdout);
  return static_cast<uint8_t*>(p);
}

int32_t TqdState_StopGetInit(void) {
  if (g_block == nullptr) g_block = TqdState_Alloc();
  if (g_block == nullptr) {
    std::fputs("TqdState_StopGetInit  !PSM_TqdState\n", stdout);
    return 0;
  }
  return 1;
}

int32_t TqdState_StopGet(int32_t device_id) {
  if (g_block == nullptr) {
    std::fputs("TqdState_StopGet  !PSM_TqdState\n", stdout);
    return 0;
  }
  for (int i = 0; i < prnstate::kSlots; ++i) {
    const volatile uint8_t* slot = g_block + prnstate::kFirstSlot + prnstate::kSlotSize * static_cast<size_t>(i);
    int32_t id = 0;
    uint8_t b[4] = {slot[0], slot[1], slot[2], slot[3]};
    std::memcpy(&id, b, 4);
    if (id == device_id) return slot[prnstate::kStopByte] != 0 ? 1 : 0;
  }
  return 0;
}

void TqdState_Release(void) {
  if (g_block != nullptr) nubex::release_shared_block(g_block, prnstate::kBlockSize);
  g_block = nullptr;
}

}  // extern "C"

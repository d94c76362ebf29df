// The two exports of the library; everything else stays hidden.
#include "internal.h"
#include "y4prmbrk/y4prmbrk.h"

#define PRMBRK_EXPORT extern "C" __attribute__((visibility("default")))

PRMBRK_EXPORT void DB_PRM_BREAKDOWN(uint8_t* dbcb, int32_t mode) { y4prmbrk::breakdown(dbcb, mode, 15); }

PRMBRK_EXPORT void DB_PRM_BREAKDOWN_MASK(uint8_t* dbcb, int32_t mode, int32_t mask) {
  y4prmbrk::breakdown(dbcb, mode, mask);
}

// Write blocks of the element-database server (module BLOCKSUB).
#include "framework/framework.h"
#include "sima/flags.h"

namespace sima {

namespace {
int32_t g_middle = 0;
}

void EDB_DBLOCK_SUBS(uint8_t* edb) {
  g_middle = 0;
  DBLOCK(edb);
}

void EDB_DBLOCK_SUBM(uint8_t* edb) {
  if (g_middle == 50) {
    DBLOCK_3(edb);
    g_middle = 0;
    DBLOCK(edb);
  } else {
    ++g_middle;
  }
}

void EDB_DBLOCK_SUBE(uint8_t* edb) {
  DBLOCK_3(edb);
  g_middle = 0;
}

}  // namespace sima

// Module CHK_ZATR: the entity kinds that keep attribute records in
// relational tables.
#include "y4appkit/lookups.h"

extern "C" bool CHK_RDB_JKD(int32_t jk) {
  switch (jk) {
    case 101: case 103: case 105: case 203: case 204: case 344: case 351:
    case 353: case 361: case 369: case 381: case 383: case 401:
      return true;
    default:
      return false;
  }
}

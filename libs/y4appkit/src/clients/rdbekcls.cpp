// Module RDBEKCLS: closes the relational table of an entity kind.
#include "y4appkit/ekind.h"

extern "C" void RDB_EKIND_CLS(RDB_TABLE_BLOCK* table, int32_t* result) {
  int32_t index = 0, own = 0;
  RDB_CLS_INDEX(table, &index);
  RDB_CLS(table, &own);
  RDB_ACCESS_END(table);
  *result = index != 0 ? index : own;
}

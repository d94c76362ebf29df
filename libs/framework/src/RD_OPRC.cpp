// The 32-bit value of an operation record, read with the program's block.
#include "framework/framework.h"

extern "C" void READ_OPEREC(int32_t id, int32_t* value, int32_t* rc) {
  *rc = 0;
  if (id == -1) {
    *rc = 1;
    return;
  }
  OPEREC record{};
  GET_OPRC_ID(&PROGRAM_OCB, id, &record);
  *value = record.value;
}

// Arrow size input: greater than 0, or the size of a picked arrow.
#include "inp_srv.h"
#include "values.h"

extern "C" void INP_ARSZ(CMCB* cmcb, int32_t row, int32_t column, double* size, int32_t* code) {
  attrchng::size_input(
      cmcb, row, column, 2, 2, attrchng::kinds_of({10, 11, 12}),
      [](uint8_t* dbcb, int32_t pid, double* out) {
        int32_t kind = 0, position = 0;
        ARROW_ATTR_GET(dbcb, pid, &kind, &position, out);
      },
      size, code);
}

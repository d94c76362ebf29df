// Mark size input: greater than 0, or the size of a picked mark.
#include "inp_srv.h"
#include "values.h"
#include "y4dbcal/y4dbcal.h"

extern "C" void INP_MKSZ(CMCB* cmcb, int32_t row, int32_t column, double* size, int32_t* code) {
  attrchng::size_input(
      cmcb, row, column, 2, 2, attrchng::kinds_of({9}),
      [](uint8_t* dbcb, int32_t pid, double* out) {
        int16_t pen = 0, kind = 0;
        GET_ATT_MARK(dbcb, attrchng::attribute_number(dbcb, pid), &pen, &kind, out);
      },
      size, code);
}

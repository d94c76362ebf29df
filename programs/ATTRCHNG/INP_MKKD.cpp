// Mark kind input: 1 to 15, or the kind of a picked mark.
#include "inp_srv.h"
#include "values.h"
#include "y4dbcal/y4dbcal.h"

extern "C" void INP_MKKD(CMCB* cmcb, int32_t row, int32_t column, int32_t* mark, int32_t* code) {
  attrchng::integer_input(
      cmcb, row, column, 2, attrchng::kinds_of({9}), 1, 15,
      [](uint8_t* dbcb, int32_t pid, int32_t* out) {
        int16_t pen = 0, kind = 0;
        double size = 0;
        GET_ATT_MARK(dbcb, attrchng::attribute_number(dbcb, pid), &pen, &kind, &size);
        *out = kind;
        return true;
      },
      mark, code);
}

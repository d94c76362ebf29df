// Arrow kind input: 0 to 17, or the kind of a picked arrow-bearing element.
#include "inp_srv.h"
#include "values.h"

extern "C" void INP_AKD2(CMCB* cmcb, int32_t row, int32_t column, int32_t* kind, int32_t* code) {
  attrchng::integer_input(
      cmcb, row, column, 2, attrchng::kinds_of({10, 11, 12}), 0, 17,
      [](uint8_t* dbcb, int32_t pid, int32_t* out) {
        int32_t position = 0;
        double size = 0;
        ARROW_ATTR_GET(dbcb, pid, out, &position, &size);
        return true;
      },
      kind, code);
}

// Arrow size input: greater than 0, or the size of a picked arrow.
#include "inp_srv.h"
#include "values.h"

extern "C" void INP_ARSZ(CMCB* cmcb, int32_t row, int32_t column, double* size, int32_t* code) {
  attrchng::ValueField f;
  f.width = 2;
  f.decimals = 2;
  f.pick = attrchng::kinds_of({10, 11, 12});
  attrchng::value_input(
      cmcb, row, column, f, size, [](double s) { return s > 0.0; },
      [](uint8_t* dbcb, int32_t pid, double* out) {
        int32_t k = 0, position = 0;
        ARROW_ATTR_GET(dbcb, pid, &k, &position, out);
        return true;
      },
      code);
}

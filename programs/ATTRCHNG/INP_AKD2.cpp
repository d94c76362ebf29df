// Arrow kind input: 0 to 17, or the kind of a picked arrow-bearing element.
#include "inp_srv.h"
#include "values.h"

extern "C" void INP_AKD2(CMCB* cmcb, int32_t row, int32_t column, int32_t* kind, int32_t* code) {
  attrchng::ValueField f;
  f.integer = true;
  f.width = 2;
  f.pick = attrchng::kinds_of({10, 11, 12});
  double v = *kind;
  attrchng::value_input(
      cmcb, row, column, f, &v, [](double k) { return k >= 0 && k <= 17; },
      [](uint8_t* dbcb, int32_t pid, double* out) {
        int32_t k = 0, position = 0;
        double size = 0;
        ARROW_ATTR_GET(dbcb, pid, &k, &position, &size);
        *out = k;
        return true;
      },
      code);
  *kind = static_cast<int32_t>(v);
}

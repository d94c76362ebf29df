// Mark kind input: 1 to 15, or the kind of a picked mark.
#include "inp_srv.h"
#include "values.h"
#include "y4dbcal/y4dbcal.h"

extern "C" void INP_MKKD(CMCB* cmcb, int32_t row, int32_t column, int32_t* mark, int32_t* code) {
  attrchng::ValueField f;
  f.integer = true;
  f.width = 2;
  f.pick = attrchng::kinds_of({9});
  double v = *mark;
  attrchng::value_input(
      cmcb, row, column, f, &v, [](double k) { return k >= 1 && k <= 15; },
      [](uint8_t* dbcb, int32_t pid, double* out) {
        int16_t pen = 0, kind = 0;
        double size = 0;
        GET_ATT_MARK(dbcb, attrchng::attribute_number(dbcb, pid), &pen, &kind, &size);
        *out = kind;
        return true;
      },
      code);
  *mark = static_cast<int32_t>(v);
}

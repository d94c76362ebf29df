// String size input: greater than 0, or the size of a picked string.
#include "inp_srv.h"
#include "values.h"
#include "y4dbcal/y4dbcal.h"

extern "C" void INP_STSZ(CMCB* cmcb, int32_t row, int32_t column, double* size, int32_t* code) {
  attrchng::ValueField f;
  f.width = 3;
  f.decimals = 2;
  f.pick = attrchng::kinds_of({7, 8});
  attrchng::value_input(
      cmcb, row, column, f, size, [](double s) { return s > 0.0; },
      [](uint8_t* dbcb, int32_t pid, double* out) {
        int16_t pen = 0, font = 0;
        GET_ATT_SYMB(dbcb, attrchng::attribute_number(dbcb, pid), &pen, &font, out);
        return true;
      },
      code);
}

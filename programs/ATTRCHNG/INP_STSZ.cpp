// String size input: greater than 0, or the size of a picked string.
#include "inp_srv.h"
#include "values.h"

extern "C" void INP_STSZ(CMCB* cmcb, int32_t row, int32_t column, double* size, int32_t* code) {
  attrchng::size_input(cmcb, row, column, 3, 2, attrchng::kinds_of({7, 8}), attrchng::symbol_attribute_size,
                       size, code);
}

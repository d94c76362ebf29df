// Symbol size input: greater than 0, or the size of a picked user symbol.
#include "inp_srv.h"
#include "values.h"

extern "C" void INP_SYSZ(CMCB* cmcb, int32_t row, int32_t column, double* size, int32_t* code) {
  attrchng::size_input(cmcb, row, column, 2, 4, attrchng::kinds_of({19}), attrchng::symbol_attribute_size,
                       size, code);
}

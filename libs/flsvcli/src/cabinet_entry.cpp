// A sheet's entry in the cabinet: make one (46), where it stands (47),
// remove it (20). The three position values pass through unchanged.
#include "flsvc_block.h"

extern "C" {

int32_t MAKECTOL(int32_t selector, int32_t kind_code, int32_t* sheet) {
  flsvcli::Block b(46);
  b.i16(2, selector);
  b.i16(4, kind_code);
  return flsvcli::ask_u16(b, 6, sheet);
}

int32_t GET_SCHN(int32_t selector, int32_t sheet, int32_t* first, int32_t* second,
                 int32_t* third) {
  flsvcli::Block b(47);
  b.i16(2, selector);
  b.i16(4, sheet);
  int32_t rc = b.exchange();
  if (rc == 0) {
    *first = b.u16(6);
    *second = b.u16(8);
    *third = b.u16(10);
  }
  return rc;
}

int32_t GET_SCHN2(int32_t selector, int32_t sheet, int32_t* first, int32_t* second,
                  int32_t* third) {
  return GET_SCHN(selector, sheet, first, second, third);
}

int32_t REM_TOOL(int32_t selector, int32_t first, int32_t second, int32_t third) {
  flsvcli::Block b(20);
  b.i16(2, selector);
  b.i16(4, first);
  b.i16(6, second);
  b.i16(8, third);
  return b.exchange();
}

}  // extern "C"

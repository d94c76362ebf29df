// Module CVT_JTOF: the figure kind of an entity kind code.
#include "y4appkit/lookups.h"

extern "C" uint8_t GET_FK_FM_JK(int32_t jk) {
  // By the last decimal digit; a negative code has a negative remainder.
  switch (jk % 10) {
    case 1: return 1;    // point
    case 2: return 5;    // line
    case 3: return 10;   // D-line
    case 4: return 37;   // face
    case 5: return 41;   // set
    case 6: return 35;   // triangle
    case 7: return 38;   // surface of kind 38
    case 8: return 31;   // surface of kind 31
    case 9: return 29;   // curve
    default: return 127;
  }
}

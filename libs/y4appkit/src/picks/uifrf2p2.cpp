// A reference point or the two ends of a straight line by number, name or
// pick; a typed point that does not exist yet is made by the point service.
#include "picks/point_pick_internal.h"
#include "y4appkit/console.h"
#include "y4appkit/point_pick.h"

extern "C" {

int16_t UIF_REF_2CD2(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t* kind,
                     int32_t* figure, int32_t* fip1, uint8_t* name1, int32_t* fip2,
                     uint8_t* name2) {
  return appkit::two_ends_input(ccb, edb, line, column,
                                {kind, figure, fip1, name1, fip2, name2}, true);
}

void KEY_REF_2CD2(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t* kind,
                  int32_t* figure, int32_t* fip1, uint8_t* name1, int32_t* fip2,
                  uint8_t* name2, int32_t* key) {
  SET_CDSP_COLOR(ccb, 4);
  *key = UIF_REF_2CD2(ccb, edb, line, column, kind, figure, fip1, name1, fip2, name2);
}

}  // extern "C"

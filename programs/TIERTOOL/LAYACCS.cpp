// LAYACCS: the layer query the catalogue rests on: definition, note and
// display switch of one layer.
#include <cstring>

#include "laybuff.h"
#include "qcore/text.h"
#include "y4dbcal/layerdata.h"
#include "y4dbcal/y4dbcal.h"

extern "C" {

void LAYERACCESSGET(uint8_t* dbcb, int32_t layno, uint8_t* laynam, int16_t* clrNo, int16_t* grpno,
                    int16_t* kei, LAYTRNS* trns, uint8_t* note, int16_t* disp, int32_t* rtn) {
  if (layno >= 1000) {
    *rtn = -1;
    return;
  }
  char name[258] = {}, text[258] = {};
  uint8_t flag = 0;
  int16_t status = 0;
  REP_LAYER_EX(dbcb, int16_t(layno), name, clrNo, grpno, kei, trns, &flag, &status);
  *rtn = status;
  qor::from_cstr(laynam, name);
  REP_LAYER_NOTE(dbcb, int16_t(layno), text);
  qor::from_cstr(note, text);
  GET_LAY_DISP(dbcb, int16_t(layno), disp);
}

}  // extern "C"

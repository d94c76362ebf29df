// Drawing services of the layer editor: the undo block of one operation,
// the layer-group names and the copy of a layer definition.
#include "laydb.h"

#include <cstring>

#include "cmdtmpl/db_srv.h"
#include "y4cad_mo/y4cad_mo.h"
#include "y4dbcal/y4dbcal.h"

extern "C" {

// The drawing's edit block is the template's: DATA_BASE_FINISH ends one
// left open when the command ends.
void UNDO_BLOCK_START(CMCB* cmcb) {
  DATA_BASE_BLOCK_END(cmcb->dbcb);
  DATA_BASE_BREAK_POINT(cmcb->dbcb);
}

void UNDO_BLOCK_END(CMCB* cmcb) { DATA_BASE_BLOCK_END(cmcb->dbcb); }

void GET_GRPNO_FROM_LAYNO(uint8_t* dbcb, int32_t layno, int32_t* grpno, int32_t* rtn) {
  *grpno = 0;
  char name[258] = {};
  int16_t colour = 0, group = 0, coord = 0, status = 1;
  uint8_t flag = 0;
  LAYTRNS tr{};
  REP_LAYER_EX(dbcb, int16_t(layno), name, &colour, &group, &coord, &tr, &flag, &status);
  if (status == 0) *grpno = group;
  *rtn = status;
}

void GET_GRPNM_FROM_GRPNO(uint8_t* dbcb, int32_t grpno, char* grpnm, int32_t* rtn) {
  *rtn = 0;
  char buf[258] = {};
  if (!GET_GNAME_EX(dbcb, int16_t(grpno), buf)) {
    grpnm[0] = 0;
    *rtn = -1;
    return;
  }
  std::memcpy(grpnm, buf, 255);
  grpnm[255] = 0;
}

void PUT_GRPNM(uint8_t* dbcb, int32_t grpno, const char* grpnm) { SET_GNAME_EX(dbcb, int16_t(grpno), grpnm); }

void CPY_LAYER(uint8_t* dbcb, int32_t slayno, int32_t dlayno, int32_t dgrpno) {
  if (dlayno <= 0) return;
  char name[258] = {};
  int16_t colour = 0, width = 0, group = 0, coord = 0, status = 1;
  uint8_t flag = 0;
  LAYTRNS tr{};
  REP_LAYER_EX2(dbcb, int16_t(dlayno), name, &colour, &width, &group, &coord, &tr, &flag, &status);
  if (status == 0) return;  // an existing destination keeps its definition
  if (slayno > 0) {
    REP_LAYER_EX2(dbcb, int16_t(slayno), name, &colour, &width, &group, &coord, &tr, &flag, &status);
    if (status != 0) return;
    DEF_LAYER_EX2(dbcb, int16_t(dlayno), name, 1, int16_t(dgrpno), coord, &tr, colour, width);
    return;
  }
  int32_t kind = 0;
  GET_MODE_COORD(dbcb, &kind);
  const LAYTRNS def = tiertool::kDefaultTrans;
  DEF_LAYER_EX2(dbcb, int16_t(dlayno), "", 1, int16_t(dgrpno), int16_t(kind), &def, int16_t(dlayno), 1);
}

}  // extern "C"

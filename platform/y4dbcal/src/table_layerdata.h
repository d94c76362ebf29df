// Calls of the family attribute data by number, layer notes and the second extended layer form, colour rotation, TRNEP2, image records, layer display.
#pragma once

// The layer note is the name the layer's extended record names: read with
// 1472, written with 1472 then 1473. The colour rotation is made of
// GET_MODE_INF and PUT_MODE_INF.
#define Y4DBCAL_CALLS_LAYERDATA(X)                                                              \
  X(DB_GET_ATT_MAX, 1515) X(DB_GET_ATT_DAT, 1516) X(DB_PUT_ATT_DAT, 1517)                       \
  X(REP_LAYER_NOTE, 1472) X(DEF_LAYER_NOTE, 1473) X(REP_LAYER_EX2, 1472) X(DEF_LAYER_EX2, 1473) \
  X(GET_MODE_COLOR_ROTATE, 0) X(PUT_MODE_COLOR_ROTATE, 0) X(TRNEP2, 137)                        \
  X(DB_IMAGEINF_GET4, -71) X(DB_IMAGEINF_PUT4, -70) X(DB_IMAGECONVREC_GET, -80)                 \
  X(DB_IMAGECONVREC_PUT, -79) X(GET_LAY_DISP, 913) X(LAY_DISP, 911) X(IMAGE_DSPSET, 919) X(DB_BACKIMG_GET, -51)      \
  X(DB_BACKIMG_PUT, -50) X(DB_PASTIMG_COUNT_GET, -54) X(DB_PASTIMG_COUNT_PUT, -53)

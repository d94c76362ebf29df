// The call table: every call of the interface and the engine command code
// it is sent as. One list per family of calls; Y4DBCAL_CALLS joins them
// into the one table the calls are numbered by.
//
// Code 0: the call is answered by the interface itself. Not in the table:
// DB_OPEN_LONG (the slot's ZUMEN_OPEN_LONG, then 9), DB_CLOSE of a file (10, then ZUMEN_CLOSE), the
// string items DB_STR_READ and DB_STR_WRITE (DB_GET, DB_PUT), and the
// element records DB_READ_EX2, DB_WRITE_EX2, DB_READ_EX, DB_WRITE_EX,
// DB_READ, DB_WRITE (records.cpp), made of the calls below.
#pragma once

#include "table_derived.h"
#include "table_elements.h"
#include "table_files.h"
#include "table_fonts.h"
#include "table_layerdata.h"
#include "table_pick.h"
#include "table_view.h"

#define Y4DBCAL_CALLS_BASE(X)                                                                 \
  /* open, save, close */                                                                \
  X(DB_OPEN, 9) X(DB_OPEN_SKL, 46) X(DB_CLOSE, 10) X(DB_SAVE, 6) X(DB_SAVE_LONG, -106)    \
  X(GET_ZUMEN_UPDATE_FLG, 110) X(SET_ZUMEN_UPDATE_FLG, 111) X(GET_DB_PAGE_COUNT, 112)     \
  /* element cursor */                                                                   \
  X(DB_SEEK, 11) X(DB_HEAD, 12) X(DB_EOF, 13) X(DB_SKP, 14) X(CUT_SKP, 15) X(DB_GET, 17)  \
  X(DB_PUT, 18) X(DB_IDDEL, 21) X(DB_RTN, 22) X(REP_PRM_STATUS, 25) X(DB_REST_RECORD, 28) \
  /* attributes */                                                                       \
  X(ATT_PNT, 31) X(GET_ATT_PNT, 32) X(ATT_LINE, 33) X(GET_ATT_LINE, 34) X(ATT_FACE, 35)   \
  X(GET_ATT_FACE, 36) X(ATT_SYMB, 37) X(GET_ATT_SYMB, 38) X(ATT_MARK, 39)                 \
  X(GET_ATT_MARK, 40) X(ATT_ARROW, 41) X(GET_ATT_ARROW, 42) X(ATT_LINE_EX, 1404)          \
  X(GET_ATT_LINE_EX, 1405) X(ATT_SYMB_EX, 1406) X(GET_ATT_SYMB_EX, 1407)                  \
  X(ATT_ARROW_EX, 1511) X(GET_ATT_ARROW_EX, 1512) X(ATT_LINE_DETAIL, 1450)                \
  X(GET_ATT_LINE_DETAIL, 1451) X(ATT_SYMB_DETAIL, 1452) X(GET_ATT_SYMB_DETAIL, 1453)      \
  /* layers */                                                                           \
  X(NXT_LAYER, 60) X(DEF_LAYER, 62) X(DEL_LAYER, 63) X(REP_LAYER, 64) X(MAX_LAYER, 65)    \
  X(TRNPW, 66) X(TRNWP, 67) X(DEF_LAYER_EX, 1409) X(REP_LAYER_EX, 1410) X(SET_GNAME, 93)  \
  X(GET_GNAME, 94) X(SET_GNAME_EX, 1454) X(GET_GNAME_EX, 1455)                            \
  /* mode information */                                                                 \
  X(GET_MODE_INF, 121) X(PUT_MODE_INF, 122)                                               \
  /* view fields */                                                                      \
  X(DEF_VFIELD, 52) X(REP_VFIELD, 56) X(MAX_VFNO, 57) X(REP_VFIELD2, 131) X(TRNPE, 132)   \
  X(TRNEP, 133) X(DB_ZUBAN_GET, 23) X(GET_VFNO, 51) X(SCH_VFIELD, 53) X(DEF_CFIELD, 54)    \
  X(DEL_VFIELD, 55) X(TRNAV, 58) X(TRNVA, 59) X(DEF_VFIELD2, 130) X(GET_LYNO, 61)         \
  /* drawing header and paper */                                                         \
  X(SET_VERSION, 81) X(GET_VERSION, 82) X(SET_SYSNAM, 83) X(GET_SYSNAM, 84)               \
  X(SET_PNAME, 85) X(GET_PNAME, 86) X(SET_PFRAME, 87) X(GET_PFRAME, 88) X(SET_PSIZE, 89)  \
  X(GET_PSIZE, 90) X(SET_PMSG, 91) X(GET_PMSG, 92) X(SET_SELNAM, 103) X(GET_SELNAM, 104)  \
  /* pens, colours, line widths */                                                       \
  X(DB_GET_PENINFO, 1430) X(DB_PUT_PENINFO, 1431) X(DB_GET_COLORINFO, 1432)               \
  X(DB_PUT_COLORINFO, 1433) X(DB_SEARCH_COLORINFO, 1434) X(DB_GET_LWIDTHINFO, 1437)       \
  X(DB_PUT_LWIDTHINFO, 1438) X(DB_REP_LWIDTHMAX, 1478) X(DB_ADD_LWIDTHINFO, 1479)         \
  X(DB_DEL_LWIDTHINFO, 1480) X(DB_REP_PENNUMBER, 1481) X(DB_GET_FILLCLRINFO, 1482)        \
  X(DB_PUT_FILLCLRINFO, 1483) X(DB_EXTABLE_SAVE, 1477)                                    \
  /* extended data of elements */                                                        \
  X(DB_GET_PRIM_EXDATA, 1501) X(DB_PUT_PRIM_EXDATA, 1502) X(DB_REP_PRIM_EXDATA, 1503)     \
  X(DB_DEL_PRIM_EXDATA, 1504)                                                             \
  /* extended-data tables and names */                                                   \
  X(DB_GET_EX, 1400) X(DB_PUT_EX, 1401) X(DB_PUT_NAME_EX, 1420) X(DB_GET_NAME_EX, 1462)   \
  /* undo blocks */                                                                      \
  X(DB_BLOCK_START, 301) X(DB_BLOCK_END, 302) X(DB_STEP_RECOVER, 304)                     \
  X(DEF_BREAK_POINT, 305) X(UNDO_LIST_POP_START, 308) X(UNDO_LIST_POP, 309)               \
  /* the current view field: answered here */                                          \
  X(DB_ZUBAN_SET, 0)


#define Y4DBCAL_CALLS(X)                                                                   \
  Y4DBCAL_CALLS_BASE(X) Y4DBCAL_CALLS_FILES(X) Y4DBCAL_CALLS_ELEMENTS(X)                   \
      Y4DBCAL_CALLS_LAYERDATA(X) Y4DBCAL_CALLS_FONTS(X) Y4DBCAL_CALLS_PICK(X) \
      Y4DBCAL_CALLS_VIEW(X) Y4DBCAL_CALLS_DERIVED(X)

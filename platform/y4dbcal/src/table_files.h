// Calls of the family drawing and file: original file name, size class, the current drawing link, setting updates; links between elements and entities.
//
// GET_DB_SIZE_FNM reads the file itself (code 0). CURRENT_DB_LINK opens
// the block as DB_OPEN of "********" does (9), then asks the drawing's
// name (113); CURRENT_DB_UNLINK closes it as DB_CLOSE does (10).
// LNK_ETOP_NXT asks the element's link key (48), then the next element
// holding it (954).
#pragma once

#define Y4DBCAL_CALLS_FILES(X)                                                                \
  X(DB_ORGFNM_DEF, -35) X(DB_ORGFNM_REP, -36) X(GET_DB_SIZE_ID, 113) X(GET_DB_SIZE_FNM, 0)   \
  X(CURRENT_DB_LINK, 113) X(CURRENT_DB_UNLINK, 10) X(UPDATE_SETDATA, 1477)                  \
  X(LNK_ETOP, 954) X(LNK_ETOP_NXT, 954) X(LNK_PTOF, 49) X(LNK_PTOE, 48)

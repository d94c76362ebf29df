// Calls of the family view output: redraw, one element drawn, the colour
// and erase brackets, lines, polylines, arcs, circles, clothoids and symbol
// texts given by the caller, the view rectangle and the window matrix,
// each an engine display command; the
// redraw of an entity's elements and the selection and skeleton modes of
// the view (code 0: answered by the interface, calls_view_entity.cpp).
#pragma once

#define Y4DBCAL_CALLS_VIEW(X)                                                             \
  X(VO_REFRESH, 1001) X(ID_DIRECT_DISP, 1011) X(VO_COLOR_START, 903) X(VO_COLOR_END, 904)  \
  X(VO_ERASE_START, 905) X(VO_ERASE_END, 906) X(VO_LINE, 1112) X(VO_POLYS, 1201)          \
  X(VO_POLYM, 1202) X(VO_POLYE, 1203) X(GETDISP, 701) X(SET_VO_WMATRIX, 706)                         \
  X(EID_REFRESH_STT, 852) X(EID_REFRESH_MDL, 0) X(EID_REFRESH_END, 853) X(SLCT_REFMOD_REP, 0) \
  X(SLCT_REFMOD_DEF, 0) X(LAY_DISP_SKLTN_MARK, 0) \
  X(VO_ARC, 1113) X(VO_CIRCLE, 1114) X(VO_SYMB, 1117) X(VO_CSYMB, 1118) X(VO_CLOTHOID, 1216)

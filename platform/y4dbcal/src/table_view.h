// Calls of the family view output: redraw, one element drawn, the colour
// and erase brackets, lines and polylines given by the caller, the view
// rectangle and the window matrix, each an engine display command.
#pragma once

#define Y4DBCAL_CALLS_VIEW(X)                                                             \
  X(VO_REFRESH, 1001) X(ID_DIRECT_DISP, 1011) X(VO_COLOR_START, 903) X(VO_COLOR_END, 904)  \
  X(VO_ERASE_START, 905) X(VO_ERASE_END, 906) X(VO_LINE, 1112) X(VO_POLYS, 1201)          \
  X(VO_POLYM, 1202) X(VO_POLYE, 1203) X(GETDISP, 701) X(SET_VO_WMATRIX, 706)

// Calls of the family made of other calls: the pen mode, paint colours,
// pixel widths and the pasted-image counter as their drawing-file twins
// answer them.
#pragma once

// All answered here through the calls they are made of (the pen mode of
// GET_MODE_COLOR_ROTATE and PUT_MODE_COLOR_ROTATE, the paint colours of
// DB_GET_FILLCLRINFO and DB_PUT_FILLCLRINFO, the pixel widths of
// DB_GET_LWIDTHINFO and DB_PUT_LWIDTHINFO, the counter of
// DB_PASTIMG_COUNT_GET and DB_PASTIMG_COUNT_PUT).
#define Y4DBCAL_CALLS_DERIVED(X)                                                             \
  X(DB_SET_PENMODE, 0) X(DB_GET_PENMODE, 0) X(DB_GET_PAINT_COLOR, 0) X(DB_PUT_PAINT_COLOR, 0) \
  X(DB_COPY_COLOR_PEN_TO_PAINT, 0) X(DB_GET_PIXEL_LWIDTH, 0) X(DB_PUT_PIXEL_LWIDTH, 0)        \
  X(DB_GET_LWIDTHINFO_EX, 0) X(DB_PASTIMG_COUNT_UP, 0) X(DB_PASTIMG_COUNT_DOWN, 0)

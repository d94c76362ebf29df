// Records shared by the exports of Y4APPKIT.
//
// All of them are packed, little-endian and without pointers; callers own
// them and pass them by address.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qcore/record.h"

extern "C" {

// Coordinate record of a point: the point record of the figure database and
// the point argument of the drawing and geometry exports.
struct QOR_PACKED COD_REC {
  double x;
  double y;
  double height;
  int16_t flag;  // flag word; the library's writers set 0
};
QOR_RECORD(COD_REC, 26);
QOR_OFFSET(COD_REC, y, 8);
QOR_OFFSET(COD_REC, height, 16);
QOR_OFFSET(COD_REC, flag, 24);

// Transform record of the plane geometry: maps points, vectors and angles
// from the frame of `src_mode` to the frame of `dst_mode`.
struct QOR_PACKED MTRX_REC {
  uint8_t src_mode;  // frame mode of the coordinates given
  uint8_t dst_mode;  // frame mode of the coordinates produced
  double org_x;      // origin of the target frame (a distance for a polar source)
  double org_y;      // (an angle for a polar source)
  double ang;        // rotation angle of the target frame
  uint8_t kind;      // 0 none, 1 linear, 2 rect->polar, 3 polar->rect, 4 polar->polar
  double m11;
  double m12;
  double m21;
  double m22;
};
QOR_RECORD(MTRX_REC, 59);
QOR_OFFSET(MTRX_REC, org_x, 2);
QOR_OFFSET(MTRX_REC, ang, 18);
QOR_OFFSET(MTRX_REC, kind, 26);
QOR_OFFSET(MTRX_REC, m11, 27);
QOR_OFFSET(MTRX_REC, m22, 51);

}  // extern "C"

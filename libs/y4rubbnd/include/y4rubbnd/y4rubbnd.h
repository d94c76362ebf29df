// Y4RUBBND: the rubber band of interactive placement. Items (lines, arcs,
// circles, rectangles, dimension previews) whose points may follow the
// cursor are drawn over a device context of the window side
// (y4newosg/device.h) in the not-XOR mode, erased and drawn again at every
// cursor move. The state is one named shared block of the session, so every
// process of the session sees and changes one rubber band; the exports that
// change it hold the session mutex "SEM32_DLLCHK" (made by the host).
#pragma once

#include <cstdint>

#include "qcore/record.h"

extern "C" {

// A point of an item: parameter record index (0 none), world x, y.
struct QOR_PACKED RB_POINT {
  int16_t param;
  float x;
  float y;
};
QOR_RECORD(RB_POINT, 10);

// A parameter record: the origin, scales, angle spec, factors and offset
// specs a point with its index is moved by.
struct QOR_PACKED RB_PARAM {
  float ox, oy;
  float sx, sy;
  float angle;
  float kx, ky;
  float dx, dy;
  float mx, my;
};
QOR_RECORD(RB_PARAM, 44);

// An item: group (0..7), kind, then the kind's fields at fixed places
// (point specs at bytes 4, 14, 24, 34, 44 of the item).
struct QOR_PACKED RB_ITEM {
  int16_t group;
  int16_t kind;
  uint8_t fields[96];
};
QOR_RECORD(RB_ITEM, 100);

// The request of RABERING_CONTROL: code, value, then a parameter record at
// byte 4 (code 101); code 111 takes the item from byte 2. Only the bytes a
// code uses are read (4, 48 for 101, 102 for 111).
struct QOR_PACKED RB_REQUEST {
  int16_t code;
  int16_t value;
  uint8_t body[98];
};
QOR_RECORD(RB_REQUEST, 102);

// The transform record of RABERING_MAT.
struct QOR_PACKED RB_TRANSFORM {
  uint8_t spare0[4];
  double origin_x, origin_y, width, height;
  uint8_t spare36[8];
  bool grid;
  double grid_x, grid_y;          // world
  double grid_pitch_x, grid_pitch_y;  // world
  double a, b, c, d, e, f;        // x' = a x + b y + c, y' = d x + e y + f
};
QOR_RECORD(RB_TRANSFORM, 125);
QOR_OFFSET(RB_TRANSFORM, grid, 44);
QOR_OFFSET(RB_TRANSFORM, a, 77);

// Special spec values (bit patterns of the float specs).
inline constexpr uint32_t RB_SPEC_CURSOR_DX = 0xFFFFFFFFu;   // offset: cursor x - origin x
inline constexpr uint32_t RB_SPEC_CURSOR_DY = 0xFFFFFFFEu;   // offset: cursor y - origin y
inline constexpr uint32_t RB_SPEC_CURSOR_DIR = 0xFFFFFFFDu;  // angle: origin to cursor

// Device contexts are the numbers of y4newosg's osgdc_create.
void RABERING_START(int32_t dc);
void RABERING_CHG_WINDOW(int32_t dc);
// Result 0; 2 for code 197; -1 for a code this library does not handle.
void RABERING_CONTROL(const RB_REQUEST* request, int32_t* result);
void RABERING_MAT(const RB_TRANSFORM* transform, int32_t x, int32_t y, int32_t mode);
// Mode 1: ortho; mode 2: snap to the grid when it is on.
void RABERING_XY(int32_t x, int32_t y, int32_t mode);
void RABERING_DONOF(bool display);
void RABERING_SWITCHOFF();
void RABERING_NDAREA(bool on, int32_t left, int32_t top, int32_t right, int32_t bottom);
void RABERING_STOP(bool stop);
void RABERING_CROSS_SP(int32_t x, int32_t y);

}  // extern "C"

// State of the view of one engine: the window it draws on through the
// graphics library, the window matrix and the world rectangle it shows,
// batches of off-screen drawing and the runs of multi-part primitives.
#pragma once

#include <cstdint>
#include <vector>

#include "qcore/record.h"
#include "y4newosg/y4newosg.h"

namespace dbeng {

// The world rectangle the window shows.
struct QOR_PACKED VoViewRect {
  int16_t kind;
  double x, y, width, height;
  uint8_t zero[8];
};
QOR_RECORD(VoViewRect, 42);

// The window-matrix record handed over by the host.
struct QOR_PACKED VoWMatrix {
  uint8_t unread0[2];
  int16_t tag;          // taken only when 61
  double part[5];       // window x origin, y origin, width, height, a fifth value
  uint8_t unread1[33];
  double m[9];          // row major; the third row is not read
};
QOR_RECORD(VoWMatrix, 149);
QOR_OFFSET(VoWMatrix, part, 4);
QOR_OFFSET(VoWMatrix, m, 77);

inline constexpr int16_t kWMatrixTag = 61;
inline constexpr int32_t kFlushNormal = 1000;
inline constexpr int32_t kFlushAfterErase = 2500;
inline constexpr int32_t kFlushLong = 20000;

// A multi-part primitive being collected (polyline, polyline with arrows,
// fill, contour).
struct VoRun {
  int16_t layer = 0, attr = 0, arrow_attr = -1;
  bool have_prev = false, prev_added = false, first_run = true;
  double px = 0, py = 0;
  std::vector<double> conta;  // five reals per contour vertex
};

// What a string is drawn with: pen, font, character size, width ratio and
// the italic flag (by default those of an unknown text attribute).
struct TextStyle {
  int16_t pen = 1, font = 100;
  double size = 5.3, ratio = 1.0;
  bool italic = false;
};

struct ViewState {
  int32_t window = 0;
  int32_t first = 0, second = 0;  // the window's surfaces
  OsgRecord rec{};
  bool drawn = false;
  bool batch = false;
  int32_t counter = 0;
  int32_t threshold = kFlushNormal;
  bool erased = false;
  int32_t detail_digit = 0;
  bool detail_tens = false;
  double m[9] = {};
  double part[5] = {};
  VoViewRect rect{};
  bool open = false;
  bool paint_dsp = false;
  int32_t hilite = 0;
  VoRun run;
};

}  // namespace dbeng

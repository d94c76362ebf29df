// The reference device every metafile of the suite is made on, in place of
// the screen: its size in pixels and millimetres and its logical
// resolution. The values come from the workspace's registry (key
// SOFTWARE\Qor\QorSCREEN, dword values HORZRES, VERTRES, HORZSIZE,
// VERTSIZE, LOGPIXELSX, LOGPIXELSY, current user before local machine);
// a missing or non-positive value takes its default, a screen of
// 1920 x 1080 pixels on 508 x 286 mm at 96 dots per inch. Every coordinate
// a metafile gets is therefore the same on every machine.
#pragma once

#include <cstdint>

namespace metafile {

struct RefDevice {
  int32_t horzres = 1920, vertres = 1080;  // pixels
  int32_t horzsize = 508, vertsize = 286;  // millimetres
  int32_t logpixelsx = 96, logpixelsy = 96;

  double px_per_mm_x() const { return double(horzres) / horzsize; }
  double px_per_mm_y() const { return double(vertres) / vertsize; }
  // Device factors of drawing units: the logical resolution of the y axis
  // over the pixels per millimetre of each axis.
  double kx() const { return (logpixelsy / 25.4) / px_per_mm_x(); }
  double ky() const { return (logpixelsy / 25.4) / px_per_mm_y(); }

  // The device of the open workspace's settings (the defaults without one).
  static RefDevice current();
};

// Rounding of the metafile code: half away from zero, saturated to the
// 32-bit range (a non-finite value gives 0).
int32_t round_half(double v);

}  // namespace metafile

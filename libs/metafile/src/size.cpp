// Sizes of metafiles on a device.
#include <cmath>

#include "metafile/device.h"
#include "metafile/size.h"

namespace metafile {

// Rescales a size from a reference device's pixels per millimetre to those of the given dpi. When
// the reference pixels are neither nearly square nor from a listed screen size, it leaves the size
// alone and still returns true.
bool is_standard_screen(int32_t w_px, int32_t h_px) {
  static const int32_t kSizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1152, 864}, {1280, 1024}, {1600, 1200}};
  for (auto& s : kSizes)
    if (s[0] == w_px && s[1] == h_px) return true;
  return false;
}

bool size_on_device(int32_t dpi, int32_t ref_w_px, int32_t ref_h_px, int32_t ref_w_mm, int32_t ref_h_mm,
                    int32_t& w, int32_t& h) {
  if (dpi <= 0 || ref_w_px <= 0 || ref_h_px <= 0 || ref_w_mm <= 0 || ref_h_mm <= 0) return false;
  const double across = double(ref_w_px) / ref_w_mm, down = double(ref_h_px) / ref_h_mm;
  if (std::abs(across / down - 1.0) <= 0.01 || is_standard_screen(ref_w_px, ref_h_px)) {
    const double target = dpi / 25.4;
    // At 5 reference pixels per millimetre and 254 dpi, 500 becomes 250.
    w = round_half(w * across / target);
    h = round_half(h * down / target);
  }
  return true;
}

}  // namespace metafile

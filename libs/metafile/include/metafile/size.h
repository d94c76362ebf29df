// Sizes of metafiles on a device.
#pragma once

#include <cstdint>

namespace metafile {

// The size a metafile frame of w x h (hundredths of a millimetre) takes on
// a device of logical resolution `dpi`, given the reference device the
// metafile was made on (pixels and millimetres). When the reference
// device's pixels are square within 0.01, or its size in pixels is a
// standard screen (640 x 480, 800 x 600, 1024 x 768, 1152 x 864,
// 1280 x 1024, 1600 x 1200): w := w x (reference pixels per mm across) /
// (dpi / 25.4), h likewise with the pixels per mm down, rounded half away
// from zero; else both unchanged. False (nothing changed) for a device
// size that is not positive.
bool size_on_device(int32_t dpi, int32_t ref_w_px, int32_t ref_h_px, int32_t ref_w_mm, int32_t ref_h_mm,
                    int32_t& w, int32_t& h);

// The standard screen sizes in pixels.
bool is_standard_screen(int32_t w_px, int32_t h_px);

}  // namespace metafile

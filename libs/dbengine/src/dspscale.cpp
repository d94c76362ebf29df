// Display scale factors: a workstation-wide setting that enlarges or
// shrinks some drawn sizes for display only. Three codes, one per use
// (1, 2, 3), read from the session's system memory at every full redraw.
#include "engine.h"
#include "y4nubexd/y4nubexd.h"

namespace dbeng {

namespace {

constexpr int32_t kScaleSlot = 0xF942;

// Code 2 is display scaling off; a code outside 1..5 counts as off too.
bool factor_of(uint8_t code, double& f) {
  static constexpr double kFactor[6] = {1.0, 0.625, 1.0, 1.6, 2.56, 3.84};
  if (code < 1 || code > 5 || code == 2) {
    f = 1.0;
    return false;
  }
  f = kFactor[code];
  return true;
}

}  // namespace

void Engine::dsp_scale_load() {
  dsp_scale_ = DisplayScale{};
  if (cfg_.reduced) return;  // builds without display scaling
  uint8_t r[5] = {2, 2, 2, 0, 0};
  if (SYS_MEM_GET(kScaleSlot, r, 5) != 0) return;
  for (int i = 0; i < 3; ++i) dsp_scale_.code[i] = r[i];
  dsp_scale_.value[0] = r[3];
  dsp_scale_.value[1] = r[4];
}

bool Engine::dsp_scale_factor(int use, double& factor) const {
  factor = 1.0;
  if (use < 1 || use > 3) return false;
  return factor_of(dsp_scale_.code[use - 1], factor);
}

bool Engine::dsp_scale_length(double& length) const {
  double f;
  if (!dsp_scale_factor(3, f)) return false;
  length *= f;
  return true;
}

bool Engine::dsp_scale_apply(double& coordinate, double base) const {
  double f;
  if (cfg_.reduced || !dsp_scale_factor(2, f)) return false;
  coordinate = (coordinate - base) * f + base;
  return true;
}

}  // namespace dbeng

// The rubber-band bar of the bench-mark command over Y4RABDRG's drag
// channels.
#include "rubber_bar.h"

#include <limits>

#include "framework/framework.h"
#include "roadcmn/console.h"
#include "y4conlib/y4conlib.h"
#include "y4rabdrg/y4rabdrg.h"

namespace bmelvnot {
namespace {

// Sets up three drag channels, puts the bar on channel 1 as a line and starts them; ending stops
// and clears the same three. Setup, line and start run in that order, and BAR_END has to follow
// BAR_START, because Shift key reporting stays on until then.
constexpr int32_t kChannels = 3;
constexpr double kUnbounded = std::numeric_limits<double>::infinity();

}  // namespace

void RAB_DRG_INIT(double x, double y, int mode) {
  // Mode 1 holds x with a limit of 0 and leaves y unbounded, mode 2 does the reverse.
  const double lx = mode == 1 ? 0.0 : kUnbounded;
  const double ly = mode == 2 ? 0.0 : kUnbounded;
  for (int32_t ch = 1; ch <= kChannels; ++ch) {
    VO_RABDRG_PARAM(DBCB, ch, x, y, 1.0, 1.0, 0.0, 1.0, 1.0, 0.0, 0.0, 1.0, 1.0);
    VO_RABDRG_PARAM(DBCB, ch, x, y, 1.0, 1.0, 0.0, 1.0, 1.0, lx, ly, 1.0, 1.0);
  }
}

void RAB_DRG_LINE(double x1, double y1, double x2, double y2) { VO_RABDRG_LINE(DBCB, 1, x1, y1, x2, y2); }

void RAB_DRG_START() {
  for (int32_t ch = 1; ch <= kChannels; ++ch) VO_RABDRG_START(DBCB, ch);
  CON_SHIFT_READ_OP(&road::program_ccb(), 1);
}

void RAB_DRG_END() {
  for (int32_t ch = 1; ch <= kChannels; ++ch) {
    VO_RABDRG_END(DBCB, ch);
    VO_RABDRG_CLEAR(DBCB, ch);
  }
  CON_SHIFT_READ_OP(&road::program_ccb(), 0);
}

void BAR_START(double x, double y, const Settings& s) {
  RAB_DRG_INIT(x, y, 1);
  // Centred on x: 60100 with width 2 runs from 60099 to 60101.
  RAB_DRG_LINE(x - s.sym_width / 2, y, x + s.sym_width / 2, y);
  RAB_DRG_START();
}

void BAR_END() { RAB_DRG_END(); }

}  // namespace bmelvnot

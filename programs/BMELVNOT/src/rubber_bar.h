// The rubber-band bar of the bench-mark command: while the elevation or the
// drawing position is read, a bar as wide as the symbol follows the cursor
// along the station's vertical, on the drag channels of Y4RABDRG.
#pragma once

#include "annotation.h"

namespace bmelvnot {

// Drag channels 1 to 3 set up from the base point (x, y): each with the
// base point and no movement, then the movement of `mode` (1 along the
// vertical, 2 along the horizontal, any other freely).
void RAB_DRG_INIT(double x, double y, int mode);
// The line (x1, y1)-(x2, y2) on drag channel 1.
void RAB_DRG_LINE(double x1, double y1, double x2, double y2);
// Channels 1 to 3 started, with the Shift key reported while they run;
// ended and cleared, the Shift key no longer reported.
void RAB_DRG_START();
void RAB_DRG_END();

// The bar: the symbol's top bar at the base point (x, y), dragged along the
// vertical until BAR_END.
void BAR_START(double x, double y, const Settings& s);
void BAR_END();

}  // namespace bmelvnot

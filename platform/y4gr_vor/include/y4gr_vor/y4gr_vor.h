// Y4GR_VOR, the road drawing-transform library (stand-in).
//
// One transform per process between a drawing point (x, y in drawing
// units) and a cross-section point (offset from the centre line, elevation
// in metres), set from six values:
//   base        offset at the centre line
//   datum       elevation at the centre's drawing height
//   horizontal  drawing units per metre across
//   vertical    drawing units per metre up
//   centre x, centre y   the drawing point of the centre line at the datum
// offset = base + (x - centre x) / horizontal,
// elevation = datum + (y - centre y) / vertical; GR_TRNEP_ZHY is the
// inverse. Until it is set (or with a zero scale) the transform is the
// identity.
#pragma once

#include <cstdint>

extern "C" {

void GR_TRANS_INFSET(double base, double datum, double horizontal, double vertical, double centre_x,
                     double centre_y);
// Drawing point to cross-section point, in place.
void GR_TRNPE_ZHY(double* x, double* y);
// Cross-section point to drawing point, in place.
void GR_TRNEP_ZHY(double* x, double* y);

}

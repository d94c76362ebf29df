// Trigonometric height of one leg (module HIG_COMP): the far point's
// elevation from the near point's and the forward and reverse vertical
// angle, slope distance, instrument and target heights, each direction
// reduced by the curvature and refraction correction (k = 0.133,
// 2R = 12 740 000 m) and the two directions averaged. A direction whose
// vertical angle, slope distance and target height are all 0 is absent;
// a direction without its distance borrows the other one's, with the
// vertical angle corrected when the height sums differ.
//
// Every input is first rounded by its pair (digit count and method of
// MAR_RTN): angles, distances, elevations, heights.
#pragma once

#include <cstdint>

#include "qcore/record.h"

struct QOR_PACKED HIG_ROUNDING {
  int8_t digits;
  uint8_t method;
};
QOR_RECORD(HIG_ROUNDING, 2);

// The leg record of the height check. "used" and "corrected" fields are 0
// unless that direction borrowed the other's distance.
struct QOR_PACKED HIG_REC {
  double h0;
  double f_instrument;
  double f_instrument_used;
  double f_target;
  double f_target_used;
  double f_angle;
  double f_angle_corrected;
  double f_slope;
  double f_height_diff;
  double f_correction;
  double f_elevation;
  double mean_elevation;
  double r_instrument;
  double r_instrument_used;
  double r_target;
  double r_target_used;
  double r_angle;
  double r_angle_corrected;
  double r_slope;
  double r_height_diff;
  double r_correction;  // stored negated
  double r_elevation;
  double height_diff;
  double mean_distance;
  HIG_ROUNDING angles, distances, elevations, heights;
};
QOR_RECORD(HIG_REC, 200);
QOR_OFFSET(HIG_REC, r_instrument, 96);
QOR_OFFSET(HIG_REC, angles, 192);

// The leg record of the levelling network programs: the same fields
// without the three "used" or "corrected" fields of each direction.
struct QOR_PACKED HIG_NET_REC {
  double h0;
  double f_instrument;
  double f_target;
  double f_angle;
  double f_slope;
  double f_height_diff;
  double f_correction;
  double f_elevation;
  double mean_elevation;
  double r_instrument;
  double r_target;
  double r_angle;
  double r_slope;
  double r_height_diff;
  double r_correction;  // stored negated
  double r_elevation;
  double height_diff;
  double mean_distance;
  HIG_ROUNDING angles, distances, elevations, heights;
};
QOR_RECORD(HIG_NET_REC, 152);
QOR_OFFSET(HIG_NET_REC, angles, 144);

extern "C" {

void HIG_COMP(HIG_REC* leg);
// The same computation over the network record; results identical.
void HIG_COMP_NET(HIG_NET_REC* leg);

}  // extern "C"

// Angle procedures of the route computations.
#include "trnetadj/henkan.h"

#include "survcalc/constants.h"
#include "y4appkit/survey.h"

namespace trnet {

// Small helpers for angles in radians, taken and returned by value: plain arithmetic around pi
// folds or reverses a direction, and library calls normalise or round one.
double SEIKIKA(double angle) {
  RAD_NORM(&angle);
  return angle;
}

double SEIKIKA2(double angle) {
  return angle > survcalc::kPi ? angle - survcalc::kTwoPi : angle;
}

// Expects 0 to 2 pi and stays there: pi itself becomes 2 pi, 1.5 pi becomes 0.5 pi.
double HANTEN(double direction) {
  return direction <= survcalc::kPi ? direction + survcalc::kPi : direction - survcalc::kPi;
}

double HENKAN_OMAKE(double angle) {
  ANG_MAR(0, 1, &angle);
  return angle;
}

}  // namespace trnet

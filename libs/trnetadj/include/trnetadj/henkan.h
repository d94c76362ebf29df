// Angle procedures of the route computations (module HENKAN).
#pragma once

namespace trnet {

double SEIKIKA(double angle);       // into [0, 2π)
double SEIKIKA2(double angle);      // above π: minus 2π, so into (−π, π]
double HANTEN(double direction);    // the reverse direction (± π)
double HENKAN_OMAKE(double angle);  // rounded to whole seconds, half up

}  // namespace trnet

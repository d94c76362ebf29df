// Module SUBPRCW: the scale of the parcel figure.
#pragma once

#include <cstdint>

namespace cashfig1 {

// The scale after `scale` in the series 250, 500, 1000, 2500, 5000, 7500,
// 10000, 12500, 15000, 17500, 20000, 30000, 50000; any other value is
// followed by 100000.
int32_t SCALE_NEXT(int32_t scale);
// SCALE_GET's search: the first scale from 250 at which the extent
// (metres: dy across, dx up) needs less than w by h millimetres; the search
// stops at 100000. The bounding records come from MEN_MEMO_MAXMIN.
int32_t scale_for(double dx, double dy, double w, double h);

}  // namespace cashfig1

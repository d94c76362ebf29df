// What the field books share when they register observations: the point
// number of an entity name, the tables' packed angle form and the point
// accuracy code of a sighted point.
#pragma once

#include <cstdint>

namespace fieldbook {

// The point number of an entity name (0 when it has none).
int32_t number_of(const uint8_t* name);
// Radians to the tables' packed form DDD.MMSS, the seconds to 0.1 ms.
double packed(double radians);
// Point kinds 0 and 1 give point `number` the accuracy code 61 or 53 in
// the point-attribute table (open), keeping its other fields; other kinds
// write nothing.
void PUT_TEN_SEIDO(int32_t kind, int32_t number);

}  // namespace fieldbook

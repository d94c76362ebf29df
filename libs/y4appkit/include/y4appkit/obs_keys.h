// Point keys and packed angles of the observation tables, for the tables
// of the same form that the survey programs keep (y4appkit/obs_tables.h).
#pragma once

#include <cstdint>
#include <string>

namespace appkit::obs {

// Characters 2-6 of an entity name (blank-padded when the name is
// shorter); an empty name gives point 0, "    0".
std::string point_key(const uint8_t* name);

// Packed DDD.MMSS (four decimals) to radians and back (whole seconds).
double packed_to_rad(double packed);
double rad_to_packed(double rad);

}  // namespace appkit::obs

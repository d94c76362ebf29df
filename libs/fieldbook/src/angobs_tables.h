// The angle and distance observation tables of the current computation,
// opened by MAKE around the reduction and the registration.
#pragma once

#include "y4rdbhea/y4rdbhea.h"

namespace angobs {

RDB_TABLE_BLOCK& distance_table();
RDB_TABLE_BLOCK& angle_table();

}  // namespace angobs

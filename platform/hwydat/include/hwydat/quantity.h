// Quantity records of the road-database server: one 484-byte record of
// earthwork quantities per station of a route (file DORYO.DAT of the route
// folder: int16 station, real32 plus, the record; in station order).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "hwydat/records.h"

namespace hwydat {

inline constexpr size_t kQuantityRecord = 484;
inline constexpr size_t kQuantityStations = 500;  // stations a route holds

// Request codes.
inline constexpr int16_t kQtyOpen = 62, kQtyClose = 63, kQtyCheck = 64, kQtyExists = 65;
inline constexpr int16_t kQtyRead = 66, kQtyWrite = 67, kQtySortWrite = 72;

// Field offsets: station at 2 (int16; the open's status comes back there),
// plus at 4 (real32), record at 8, status at 492 (int16).
inline constexpr size_t kQtyRec = 8;
inline constexpr size_t kQtyStatus = 492;

// Status of the check (64): the route holds 500 stations already, or the
// disk has no room for a new record.
inline constexpr int16_t kQtyFull = 1, kQtyNoSpace = 2;

// Fixture loader and dump (the host, the tests). False when the route path
// is refused or the write fails.
bool put_quantity(std::string_view route_path, int16_t station, float plus, const uint8_t* record484);
// One line per station: "<station> <plus> <value 1> ... <value 61>" of the
// first 61 values (section distance, cut, fill, slope, pavement), reals
// with 3 decimals. Empty when the path is refused.
std::string dump_quantities(std::string_view route_path);

}  // namespace hwydat

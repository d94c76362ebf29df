// Lot, triangle and route figures of the SIMA load: when a lot (D00..D99),
// its triangles (E00..E99) or a route (F00..F99) has been collected in the
// work tables, MAKE_EDB creates or updates its element and builds its
// figure; side observations go to the side-length table, triangle heights
// and bases to the triangle table, addition distances to the addition
// table.
#pragma once

#include <cstdint>
#include <string>

namespace sima {

constexpr int32_t kMaxLotPoints = 2000;

// Creates (position 0) or updates the element and its figure; the figure id.
int32_t MAKE_EDB(uint8_t* edb, int32_t position, const std::string& number,
                 const std::string& name, int32_t group_code, int32_t figure_kind,
                 int16_t attribute);
// Lot boundary from the point table (attribute 0 closed; cut to 2000
// points, then open).
void SFACE_MAKE(uint8_t* edb, int32_t& figure_id, int16_t& attribute, bool& made, bool& cut);
// Triangle surface from the triangle table (always a new surface).
void SFAC3_MAKE(uint8_t* edb, const std::string& lot_entity_name, int32_t& figure_id, bool& made);
// Line route (kind 10) and curve route (kind 29) from the point table.
void DLINE_MAKE(uint8_t* edb, int32_t& figure_id, bool& made);
void CURVE_MAKE(uint8_t* edb, int32_t& figure_id, bool& made);
// Deletes the lot's triangle element with its table rows.
void SANSYA_DEL(uint8_t* edb, const std::string& number, const std::string& name);
// Side-length row of a pair with its stored direction kept.
void PUT_LRDB_SP(int32_t a, int32_t b, double length);
// A direction DDD.MMSS in radians; the unset value is passed on as it is.
double DMS_RAD_CNV(double packed);

}  // namespace sima

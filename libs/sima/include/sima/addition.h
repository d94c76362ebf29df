// The addition-distance table of the route points (keyed by entity name)
// and the removal of a lot's triangle and side-length rows.
#pragma once

#include <cstdint>
#include <string>

namespace sima {

void STT_ADD_RDB();
void END_ADD_RDB();
// Writes the whole row: offset, ground and plan heights become 0.0.
void PUT_ADD_RDB(const std::string& entity_name, double distance);
bool GET_ADD_RDB(const std::string& entity_name, double& distance);
void CLR_ADD_RDB(const std::string& entity_name);

// Removes the triangle rows (1, 2, ...) of the lot and the side-length rows
// of their sides, walking the triangle surface on a copy of the figure
// block. result 0 done, 1 nothing to do (no readable triangle surface).
void SRDB_DEL(int32_t& result, const std::string& lot_entity_name, int32_t surface,
              const uint8_t* fdb);
// Corners A, B (the longest side) and C of a triangle of three segments;
// false when a segment or a point cannot be read.
bool MAKE_TRG_TBL(uint8_t* fdb, const int32_t segments[3], int32_t& a, int32_t& b, int32_t& c);

}  // namespace sima

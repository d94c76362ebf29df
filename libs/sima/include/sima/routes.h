// Route kinds, the route table of one load and the route group elements
// built from it at the end of the load: up to 10 groups of up to five
// routes of kinds 1 to 5, each group an element of group code 365 whose
// figure is a set of its routes' figures.
#pragma once

#include <cstdint>

namespace sima {

constexpr int32_t kRouteGroups = 10;

struct RouteMember {
  uint8_t kind = 0;     // 10 line route, 29 curve route
  int32_t figure = 0;
};

// Group code and figure kind of a route kind (group code 0: not read).
void RSN_KND_CNV(int32_t route_kind, int32_t& group_code, int32_t& figure_kind);
// Figure kind of a group code by its last digit.
int32_t GET_FINF_KIND(int32_t group_code);

void RSN_TBL_STT();
bool TBL_SRCH(int32_t group_number, int32_t& index);
// Records a route (kinds 1 to 5, group number x figure id > 0) in its
// group; a route that needs an 11th group is counted in the load report.
void RSN_TBL_MDL(int32_t group_number, int32_t route_kind, int32_t figure_id);
void RSN_TBL_CNT(int32_t& count);
// Index 1..count: the group number and its routes in slot order.
void RSN_TBL_GET(int32_t index, int32_t& group_number, RouteMember list[5]);
void RSN_TBL_END();
// Builds the route group elements.
void SENKRSN_MAKE(uint8_t* edb);

}  // namespace sima

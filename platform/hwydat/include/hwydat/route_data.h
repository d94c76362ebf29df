// A route's design as a whole, for the host's road-data commands: every
// planned section (KEIKAKU.DAT) and every road record (ROADREC.DAT) of a
// route given by its work path, read in file order and replaced as a set.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "hwydat/records.h"
#include "hwydat/sections.h"

namespace hwydat {

// A road record with its added distance (the kind in rec[0]).
struct RoadRecord {
  double distance = 0;
  std::array<uint8_t, kRoadRecord> rec{};
};

// What a route holds (none when the path is refused or nothing is filed).
std::vector<PLAN_SECTION> planned_sections(std::string_view route_path);
std::vector<RoadRecord> road_records(std::string_view route_path);

// The route's planned sections, or its road records, become `v` (sorted by
// the caller), each file written whole; the other files stay. False when
// the path is refused or the write fails (the file then stays as it was).
bool replace_planned_sections(std::string_view route_path, const std::vector<PLAN_SECTION>& v);
bool replace_road_records(std::string_view route_path, const std::vector<RoadRecord>& v);

}  // namespace hwydat

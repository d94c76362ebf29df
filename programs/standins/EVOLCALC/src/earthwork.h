// The earthwork of one cross section: where the planned section's side
// slopes meet the existing ground (the daylight points) and the areas of
// cut (ground above the plan) and fill (plan above the ground) between
// them.
#pragma once

#include <cstdint>
#include <vector>

#include "hwydat/sections.h"

namespace evolcalc {

// The answers of the computation task; kNotStored when the areas could not
// be written into the station's record (its starter shows that the
// computation failed).
inline constexpr int16_t kDone = 0, kNoGround = 1, kNoPlan = 2, kNoDaylight = 101, kNotStored = -1;

struct SectionAreas {
  double cut = 0, fill = 0;               // m²
  std::vector<hwydat::GroundPoint> plan;  // left daylight .. right daylight
};

// The planned line across the section from daylight to daylight; false
// when a side slope does not meet the ground line (the ground ends before
// the formation's edge or before the slope reaches it). `ground` is in
// offset order.
bool planned_line(const hwydat::PLAN_SECTION& plan, const std::vector<hwydat::GroundPoint>& ground,
                  std::vector<hwydat::GroundPoint>& line);

// Cut and fill between the ground and the planned line: kDone, kNoGround
// for a ground line of fewer than two points, kNoDaylight as above.
int16_t section_areas(const hwydat::PLAN_SECTION& plan, const std::vector<hwydat::GroundPoint>& ground,
                      SectionAreas& out);

}  // namespace evolcalc

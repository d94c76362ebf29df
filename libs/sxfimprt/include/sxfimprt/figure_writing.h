// The members of a composite figure written for one placement: plainly,
// or, for a partial drawing placed with different X and Y scales under
// the setting MODE 2, with the members a stretch would distort (circles,
// arcs, ellipses, angular dimensions, balloons, hatchings, drawing parts)
// written unscaled into a temporary part that an insert stretches.
#pragma once

#include <sxfimprt/assemblies.h>
#include <sxfimprt/feature.h>

#include <dfaccess/dfaccess.h>

#include <string>

namespace sxfimprt {

// The name of the temporary part.
inline constexpr const char* kWrapPartName = "異縮尺部分図上仮部品";

// Whether a member is wrapped into a temporary part.
bool wrapped_member(const SxfConverter& conv, const SxfFeature& member);

// Each member written in order with the arguments given; with `wrap`, the
// wrapped members each as an insert of a part of their own.
void write_members(SxfConverter& conv, const SxfAssembly& figure, dfa_dbcb& drawing,
                   const PlacementTransform& placement, const PlacementTransform& length_transform,
                   const PlacementTransform& readback_placement, const PlacementTransform& readback_length_transform,
                   int32_t layer_override, ElementIdList& elements, const std::string& group_name, int destination,
                   bool wrap);

}  // namespace sxfimprt

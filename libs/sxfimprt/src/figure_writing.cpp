/*
 * Writes the members of a figure into the drawing, either directly or wrapped in a temporary part.
 * When the caller asks for wrapping, write_members lets wrapped_member decide for each member; a
 * chosen one is written unplaced into a part, and the part is then inserted with the real
 * placement. Members that write nothing or hold non-finite values are passed over, and the rest
 * still go through.
 */
#include <sxfimprt/converter.h>
#include <sxfimprt/figure_writing.h>

#include <common_lib/sxf_records.h>
#include <qcore/text.h>

#include <cstring>

namespace sxfimprt {

namespace {

// Hatching, colour fill and tile fill share the default. A kind added to wrapped_member needs its
// own case here, or it is logged as hatching.
DiffScaleKind scale_kind(int code) {
  switch (code) {
    case kCircle: return DiffScaleKind::kCircle;
    case kArc: return DiffScaleKind::kArc;
    case kEllipse: return DiffScaleKind::kEllipse;
    case kEllipseArc: return DiffScaleKind::kEllipseArc;
    case kAngularDimension: return DiffScaleKind::kAngularDimension;
    case kBalloon: return DiffScaleKind::kBalloon;
    case kFigurePlacement: return DiffScaleKind::kDrawingPart;
    default: return DiffScaleKind::kHatching;
  }
}

}  // namespace

bool wrapped_member(const SxfConverter& conv, const SxfFeature& member) {
  switch (member.code) {
    case kCircle: case kArc: case kEllipse: case kEllipseArc: case kAngularDimension: case kBalloon:
    case kHatching: case kColourFill: case kTileFill:
      return true;
    // A placed figure is wrapped only if it can be found and is of kind 4. An unknown name gives
    // false, so the member is written directly.
    case kFigurePlacement: {
      const auto& p = member.as<sxf::FigurePlacementFeature>();
      const LayeredAssembly* placed = conv.FindFigure(std::string(p.name, strnlen(p.name, sizeof p.name)));
      return placed && placed->kind == 4;
    }
    default: return false;
  }
}

void write_members(SxfConverter& conv, const SxfAssembly& figure, dfa_dbcb& drawing,
                   const PlacementTransform& placement, const PlacementTransform& length_transform,
                   const PlacementTransform& readback_placement, const PlacementTransform& readback_length_transform,
                   int32_t layer_override, ElementIdList& elements, const std::string& group_name, int destination,
                   bool wrap) {
  // Inside the part a member is written with the identity, so its values are read back through the
  // plain sheet transform and not through the caller's placement.
  PlacementTransform unscaled, unscaled_length;
  kSheetTransform.readback_pair(unscaled, unscaled_length);
  const PlacementTransform identity;
  for (const auto& member : figure.features()) {
    if (!member->writes()) continue;
    if (!member->finite()) {
      conv.messages.not_finite(element_name(member->code));
      continue;
    }
    if (!wrap || !wrapped_member(conv, *member)) {
      member->write(drawing, placement, length_transform, readback_placement, readback_length_transform,
                    layer_override, elements, group_name, destination);
      continue;
    }
    // Logged twice, first for the user and then for the developer; each audience has its own
    // wording.
    conv.messages.different_scale(scale_kind(member->code), false);
    conv.messages.different_scale(scale_kind(member->code), true);
    const qor::PStr part_name(kWrapPartName);  // the part's name is length-prefixed
    // The member's write must stand between start and end, and the end call yields the part number
    // that the insert needs.
    db_put_parts_prm_start(&drawing, part_name.raw());
    // The ids of elements inside the part are dropped; the caller's list receives those of the
    // insert.
    ElementIdList discarded;
    member->write(drawing, identity, identity, unscaled, unscaled_length, layer_override, discarded, group_name,
                  kPartsParameters);
    const int32_t part = db_put_parts_prm_end(&drawing);
    member->write_insert(drawing, part, placement, length_transform, layer_override, elements, group_name,
                         destination);
  }
}

}  // namespace sxfimprt

// The text of a composite feature (label, balloon, dimension) written as a
// text feature of its own from the composite's text fields.
#pragma once

#include <sxfimprt/feature.h>

#include <common_lib/sxf_records.h>

#include <cstring>
#include <string>

namespace sxfimprt {

// `layer`, `colour` the composite's codes; `source` holds `font`, `text`
// and `t`.
template <class Source>
void write_member_text(SxfConverter* context, const SxfAssembly* owner, int32_t layer, int32_t colour,
                       const Source& source, dfa_dbcb& drawing, const PlacementTransform& placement,
                       const PlacementTransform& length_transform, const PlacementTransform& readback_placement,
                       const PlacementTransform& readback_length, int32_t layer_override, ElementIdList& list,
                       const std::string& group_name, int destination) {
  sxf::TextFeature text{};
  text.layer = layer;
  text.colour = colour;
  text.font = source.font;
  std::memcpy(text.text, source.text, sizeof text.text);
  text.text[sizeof text.text - 1] = '\0';
  text.t = source.t;
  TextFeature member(kText, context);
  member.owner = owner;
  member.take_structure(&text);
  member.write(drawing, placement, length_transform, readback_placement, readback_length, layer_override, list,
               group_name, destination);
}

}  // namespace sxfimprt

// The label and the balloon: groups of a leader line with their text (and
// the balloon's circle), written by the text and circle features.
#include <sxfimprt/converter.h>
#include <sxfimprt/element_group.h>
#include <sxfimprt/feature.h>
#include <sxfimprt/member_text.h>

#include <common_lib/sxf_records.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace sxfimprt {

namespace {

// The leader groups' name and kinds.
constexpr const char* kLeaderGroup = "引き出し線";

}  // namespace

// Maps the points and writes them as one leader element with its arrow. The label and the balloon
// both use it, and the list they pass decides whether the line lands in a group.
int32_t SxfFeature::write_leader_line(dfa_dbcb& drawing, const PlacementTransform& placement, const double* x,
                                      const double* y, int count, int32_t arrow_code, double arrow_scale,
                                      int32_t layer_override, ElementIdList& elements, const std::string& group_name,
                                      int destination) {
  // Points after the first 999 are dropped with a message. At 16 bytes a point, 999 points make
  // 15984 bytes, which fits the int16_t length given to put_element_data.
  if (count > 999) {
    context->messages.leader_cut();
    count = 999;
  }
  // The lower bound of 0 keeps a negative count from turning into a huge size_t.
  std::vector<double> points(static_cast<size_t>(std::max(count, 0)) * 2);
  for (int i = 0; i < count; ++i) placement.map(x[i], y[i], points[2 * i], points[2 * i + 1]);
  db_element_ex rec{};
  rec.kind = 10;
  int16_t kind = 0;
  double size = 0.0;
  convert_arrow(arrow_code, arrow_scale, kind, size);
  put_field<int16_t>(rec, 307, kind);
  put_field<int16_t>(rec, 309, 1);
  put_field<double>(rec, 311, size);
  // With no points the element is still written, only without a data block.
  return write_element(drawing, rec, layer_override, elements, group_name, destination, [&](int32_t) {
    if (!points.empty())
      put_element_data(drawing, destination, points.data(), static_cast<int16_t>(points.size() * sizeof(double)));
  });
}

// Opens a group with an empty header, writes the line and the optional text into a list of their
// own, then closes the group with its name and those ids. The caller's list receives only the
// header.
int LeaderFeature::write(dfa_dbcb& drawing, const PlacementTransform& placement,
                         const PlacementTransform& length_transform, const PlacementTransform& readback_placement,
                         const PlacementTransform& readback_length_transform, int32_t layer_override,
                         ElementIdList& elements, const std::string& group_name, int destination) {
  const auto& label = as<sxf::LabelFeature>();
  context->set_current(code, data());
  const int32_t header = begin_group(drawing, destination, GroupHeader{});
  elements.add(header);
  ElementIdList members;
  // Only whole pairs count: 5 x values and 4 y values give 4 points, and a missing array gives 0.
  const int count = std::max(0, std::min(label.x.data ? label.x.size : 0, label.y.data ? label.y.size : 0));
  write_leader_line(drawing, placement, label.x.data, label.y.data, count, label.arrow, label.arrow_scale,
                    layer_override, members, group_name, destination);
  if (label.text_flag != 0)
    write_member_text(context, owner, label.d.layer, label.d.colour, label, drawing, placement, length_transform, readback_placement,
                      readback_length_transform, layer_override, members, group_name, destination);
  end_group(drawing, destination, header, GroupHeader{kLeaderGroup, "DIMDRAGLINE", 0}, members);
  return 0;
}

// Writes the text, the circle and the leader line in that order, as a group when the placement
// scales both axes alike.
int BalloonFeature::write(dfa_dbcb& drawing, const PlacementTransform& placement,
                          const PlacementTransform& length_transform, const PlacementTransform& readback_placement,
                          const PlacementTransform& readback_length_transform, int32_t layer_override,
                          ElementIdList& elements, const std::string& group_name, int destination) {
  const auto& balloon = as<sxf::BalloonFeature>();
  context->set_current(code, data());
  // Under unequal scales the balloon is reported and not grouped.
  const bool grouped = !placement.different_scales();
  if (!grouped) context->messages.different_scale(DiffScaleKind::kBalloon, false);
  int32_t header = -1;
  if (grouped) {
    header = begin_group(drawing, destination, GroupHeader{});
    elements.add(header);
  }
  ElementIdList members;
  // Without a group the parts go straight into the caller's list, since no header would carry
  // them.
  ElementIdList& list = grouped ? members : elements;
  // The text gets the placement as its length transform too, and the read-back placement twice.
  // The circle below keeps the separate length transforms.
  if (balloon.text_flag != 0)
    write_member_text(context, owner, balloon.d.layer, balloon.d.colour, balloon, drawing, placement, placement, readback_placement, readback_placement,
                      layer_override, list, group_name, destination);
  // The circle takes over the balloon's drawing attributes and is declared before the feature that
  // reads it, so it outlives that feature.
  sxf::CircleFeature circle{balloon.d, balloon.cx, balloon.cy, balloon.radius};
  CircleFeature ring(kCircle, context);
  ring.owner = owner;
  ring.take_structure(&circle);
  ring.write(drawing, placement, length_transform, readback_placement, readback_length_transform, layer_override, list,
             group_name, destination);
  // The text and the circle are written by other code in between, so the balloon is made current
  // again before its line, whose cut at 999 points may raise a message.
  context->set_current(code, data());
  const int count = std::max(0, std::min(balloon.x.data ? balloon.x.size : 0, balloon.y.data ? balloon.y.size : 0));
  write_leader_line(drawing, placement, balloon.x.data, balloon.y.data, count, balloon.arrow, balloon.arrow_size,
                    layer_override, list, group_name, destination);
  // The header is still -1 when no group was opened, so it must not be used outside this
  // condition.
  if (grouped) end_group(drawing, destination, header, GroupHeader{kLeaderGroup, "DIMBalloon", 0}, members);
  return 0;
}

}  // namespace sxfimprt

// The circle, the arc, the ellipse and the ellipse arc.
#include <sxfimprt/arc_geometry.h>
#include <sxfimprt/converter.h>
#include <sxfimprt/element_group.h>
#include <sxfimprt/feature.h>

#include <common_lib/sxf_records.h>

#include <cmath>

namespace sxfimprt {

// The radius is scaled by the X scale alone, so unequal scales still give a circle, not an
// ellipse, and only a message reports the difference.
int CircleFeature::write(dfa_dbcb& drawing, const PlacementTransform& placement,
                         const PlacementTransform& length_transform, const PlacementTransform&,
                         const PlacementTransform&, int32_t layer_override, ElementIdList& elements,
                         const std::string& group_name, int destination) {
  const auto& circle = as<sxf::CircleFeature>();
  if (placement.different_scales()) context->messages.different_scale(DiffScaleKind::kCircle, false);
  db_element_ex rec{};
  rec.kind = 4;
  double x = 0, y = 0;
  placement.map(circle.cx, circle.cy, x, y);
  put_field<double>(rec, 307, x);
  put_field<double>(rec, 315, y);
  put_field<double>(rec, 323, circle.radius * length_transform.sx);
  write_element(drawing, rec, layer_override, elements, group_name, destination);
  return 0;
}

// Stores the arc by three points where they define a circle, then compares what such a record
// gives back with the SXF values and keeps both sets if they differ.
int ArcFeature::write(dfa_dbcb& drawing, const PlacementTransform& placement, const PlacementTransform& length_transform,
                      const PlacementTransform& readback_placement,
                      const PlacementTransform& readback_length_transform, int32_t layer_override,
                      ElementIdList& elements, const std::string& group_name, int destination) {
  const auto& arc = as<sxf::ArcFeature>();
  if (placement.different_scales()) context->messages.different_scale(DiffScaleKind::kArc, false);
  Point2 c;
  placement.map(arc.cx, arc.cy, c.x, c.y);
  const double r = arc.radius * length_transform.sx;
  const double rho = length_transform.angle;
  const double s = arc.start_angle * kDegToRad, e = arc.end_angle * kDegToRad;
  // The middle point tells a reader which way round the arc runs, so it must lie inside the sweep.
  // The mean of the angles is on the wrong side when the sweep crosses 0: from 350 to 10 with
  // direction 0 the mean is 180, and adding 180 gives 360, which lies between them. From 10 to 350
  // with another direction the same correction applies.
  double m = (arc.start_angle + arc.end_angle) / 2.0;
  const bool ascending = arc.start_angle < arc.end_angle;
  if ((!ascending && arc.direction == 0) || (ascending && arc.direction != 0)) m += 180.0;
  m *= kDegToRad;
  const Point2 p1{c.x + r * std::cos(s + rho), c.y + r * std::sin(s + rho)};
  const Point2 p2{c.x + r * std::cos(m + rho), c.y + r * std::sin(m + rho)};
  const Point2 p3{c.x + r * std::cos(e + rho), c.y + r * std::sin(e + rho)};

  db_element_ex rec{};
  // Outside boundaries, points on one line switch to the centre form, for example when start and
  // end coincide. Paint and hole boundaries keep the three-point form even then.
  if (orientation(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y) != 0 || destination == kPaintBoundary ||
      destination == kHoleBoundary) {
    rec.kind = 3;
    const double v[6] = {p1.x, p1.y, p2.x, p2.y, p3.x, p3.y};
    for (int i = 0; i < 6; ++i) put_field<double>(rec, 307 + 8 * i, v[i]);
  } else {
    rec.kind = 30;
    const double v[5] = {c.x, c.y, r, s + rho, e + rho};
    for (int i = 0; i < 5; ++i) put_field<double>(rec, 307 + 8 * i, v[i]);
    // The stored flag is the reverse of the SXF direction: 0 becomes 1 and anything else becomes
    // 0. It follows the five doubles that start at 307.
    put_field<uint8_t>(rec, 347, arc.direction == 0 ? 1 : 0);
  }
  // The callback captures the record and locals by reference, which works because write_element
  // runs it before returning. It needs the position, which exists only after the record is stored.
  write_element(drawing, rec, layer_override, elements, group_name, destination, [&](int32_t position) {
    // Three points on one line (a boundary's arc of radius 0) give back
    // the zeroed values.
    ArcValues back;
    if (!read_back_arc(rec, readback_placement, readback_length_transform, back)) back = ArcValues{};
    const bool same = equal_values(back.centre.x, arc.cx) && equal_values(back.centre.y, arc.cy) &&
                      equal_values(back.radius, arc.radius) && equal_angles_deg(back.start, arc.start_angle) &&
                      equal_angles_deg(back.end, arc.end_angle);
    // When the record alone restores the arc, no extra data is attached.
    if (same) return;
    // The five SXF values come first, then the five read-back values in the same order.
    const double note[10] = {arc.cx,        arc.cy,        arc.radius, arc.start_angle, arc.end_angle,
                             back.centre.x, back.centre.y, back.radius, back.start,     back.end};
    db_put_prim_exdata(&drawing, position, -5, note, sizeof note);
  });
  return 0;
}

// Serves both the full ellipse and the ellipse arc with one record kind; the code decides whether
// the angles and direction come from the structure or are those of a full turn.
int EllipseFeature::write(dfa_dbcb& drawing, const PlacementTransform& placement,
                          const PlacementTransform& length_transform, const PlacementTransform&,
                          const PlacementTransform&, int32_t layer_override, ElementIdList& elements,
                          const std::string& group_name, int destination) {
  // The two structures share their leading fields up to the Y radius.
  const auto& ellipse = as<sxf::EllipseFeature>();
  const bool is_arc = code == kEllipseArc;
  // Each radius has its own scale here, but unequal scales are still reported, under the name of
  // the kind at hand.
  if (placement.different_scales())
    context->messages.different_scale(is_arc ? DiffScaleKind::kEllipseArc : DiffScaleKind::kEllipse, false);
  db_element_ex rec{};
  rec.kind = 26;
  double x = 0, y = 0;
  placement.map(ellipse.cx, ellipse.cy, x, y);
  double rotation = 0, start = 0, end = kTwoPi;
  uint8_t direction = 1;
  if (is_arc) {
    const auto& a = as<sxf::EllipseArcFeature>();
    // The placement's rotation goes into the axis angle alone. Start and end are stored without
    // it, so adding it to them as well would turn the arc twice.
    rotation = radians_0_2pi(a.rotation * kDegToRad + length_transform.angle);
    start = a.start_angle * kDegToRad;
    end = a.end_angle * kDegToRad;
    // Only a direction of exactly 1 gives 0; any other value gives 1.
    direction = a.direction == 1 ? 0 : 1;
  } else {
    rotation = ellipse.rotation * kDegToRad + length_transform.angle;
  }
  const double v[7] = {x, y, ellipse.radius_x * length_transform.sx, ellipse.radius_y * length_transform.sy,
                       rotation, start, end};
  // Seven doubles fill bytes 307 to 362, which puts the direction at 363.
  for (int i = 0; i < 7; ++i) put_field<double>(rec, 307 + 8 * i, v[i]);
  put_field<uint8_t>(rec, 363, direction);
  std::function<void(int32_t)> note;
  // Unlike the circular arc, nothing is compared: the setting alone decides whether the SXF values
  // are kept. For a full ellipse the function stays empty and write_element attaches nothing.
  if (is_arc && context->settings.save_note)
    note = [&](int32_t position) {
      const auto& a = as<sxf::EllipseArcFeature>();
      const double values[6] = {a.start_angle, a.end_angle, a.cx, a.cy, a.radius_x, a.radius_y};
      db_put_prim_exdata(&drawing, position, -5, values, sizeof values);
    };
  write_element(drawing, rec, layer_override, elements, group_name, destination, note);
  return 0;
}

}  // namespace sxfimprt

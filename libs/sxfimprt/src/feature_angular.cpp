// The angular dimension: arc pieces of the dimension circle, cut at the
// arrow tips along the sweep, with the projection lines and text, and the
// SXF values kept with the group when its pieces would give back others.
#include <sxfimprt/arc_geometry.h>
#include <sxfimprt/converter.h>
#include <sxfimprt/dimension_composition.h>
#include <sxfimprt/element_group.h>
#include <sxfimprt/feature.h>
#include <sxfimprt/member_text.h>

#include <common_lib/sxf_records.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace sxfimprt {

namespace {

// Measured around the feature's own centre in SXF coordinates, before any placement, so it can be
// compared with the start and end angles directly.
double tip_degrees(const sxf::AngularDimensionFeature& f, const sxf::Arrow& a) {
  return direction_of(a.x - f.cx, a.y - f.cy) * kRadToDeg;
}

// The roles of the two arrows along the sweep from the start angle.
DimensionRoles angular_roles(const sxf::AngularDimensionFeature& f, const sxf::Arrow* arrows) {
  // With no arrow present the other roles keep their defaults, and write guards its lookups
  // against a side of 0.
  DimensionRoles r;
  const bool present[2] = {arrows[0].direction != 0, arrows[1].direction != 0};
  r.arrows = int(present[0]) + int(present[1]);
  if (r.arrows == 0) return r;
  const double t1 = tip_degrees(f, arrows[0]), t2 = tip_degrees(f, arrows[1]);
  if (r.arrows == 2) {
    // Both tips and the end are measured from the start angle, which removes the jump at 360. With
    // start 350 and end 20 the sweep is 30, and a tip at 5 degrees lies 15 into it.
    double r1 = degrees_0_360(t1 - f.start_angle), r2 = degrees_0_360(t2 - f.start_angle);
    const double s = degrees_0_360(f.end_angle - f.start_angle);
    // A tip outside the sweep is moved to the nearer end for ordering. With start 10, end 100 and
    // a tip at 5, the offset 355 exceeds the sweep of 90 and becomes 0, since the start is 5
    // degrees away and the end 95. This also catches a tip that rounding puts just before the
    // start. On a tie the first arrow goes to the start and the second to the end.
    if (r1 >= s)
      r1 = std::fabs(degrees_pm_180(t1 - f.start_angle)) <= std::fabs(degrees_pm_180(t1 - f.end_angle)) ? 0.0 : s;
    if (r2 >= s)
      r2 = std::fabs(degrees_pm_180(t2 - f.end_angle)) <= std::fabs(degrees_pm_180(t2 - f.start_angle)) ? s : 0.0;
    // When both tips fall on the same offset, the first arrow gets the start side. Sides are arrow
    // numbers 1 and 2, so 3 minus one gives the other.
    r.start_side = r2 >= r1 ? 1 : 2;
    r.end_side = 3 - r.start_side;
  } else {
    // A single arrow serves as both the start and the end side.
    r.start_side = r.end_side = present[0] ? 1 : 2;
  }
  const double ts = r.start_side == 1 ? t1 : t2, te = r.end_side == 1 ? t1 : t2;
  // Set when the tip stands away from its end of the sweep. The signed difference keeps 359.999999
  // and 0 close together.
  r.p = std::fabs(degrees_pm_180(ts - f.start_angle)) > 0.00001;
  r.q = std::fabs(degrees_pm_180(te - f.end_angle)) > 0.00001;
  side_codes(r, arrows);
  return r;
}

// A written piece: its three points, whether they lie on one line.
struct ArcPiece {
  // The outer points are at 0 and 2. All are in drawing coordinates.
  Point2 p[3];
  // Points on one line define no circle, so such a piece is stored and read back through its
  // centre and radius.
  bool straight = false;
  // A value of 1 or 2 names the arrow whose tip lies at that outer point; the read-back ignores
  // other values.
  uint8_t tail1 = 0, tail2 = 0;
};

}  // namespace

// Composes the pieces from the arrow roles, writes them with projection lines and text as one
// group, then works out which SXF values the pieces would give back. If these differ from the
// feature's values, both sets are attached to the group header.
int AngularDimensionFeature::write(dfa_dbcb& drawing, const PlacementTransform& placement,
                                   const PlacementTransform& length_transform,
                                   const PlacementTransform& readback_placement,
                                   const PlacementTransform& readback_length_transform, int32_t layer_override,
                                   ElementIdList& elements, const std::string& group_name, int destination) {
  context->set_current(code, data());
  const auto& f = as<sxf::AngularDimensionFeature>();
  if (placement.different_scales()) context->messages.different_scale(DiffScaleKind::kAngularDimension, false);
  const sxf::Arrow arrows[2] = {f.arrow1, f.arrow2};
  const DimensionRoles roles = angular_roles(f, arrows);
  const std::vector<DimensionPiece> pieces = compose_pieces(roles);

  Point2 c;
  placement.map(f.cx, f.cy, c.x, c.y);
  // The radius is scaled by the X scale alone, so the dimension stays circular even when the two
  // scales differ, a case reported above.
  const double r = f.radius * length_transform.sx, rho = length_transform.angle;
  // The rotation is added before wrapping: a start of 350 degrees turned by 30 becomes 20.
  const double a0 = radians_0_2pi(f.start_angle * kDegToRad + rho), a1 = radians_0_2pi(f.end_angle * kDegToRad + rho);
  double tau[2];
  // Only the direction of a tip is used. The piece therefore ends on the dimension circle even if
  // the tip given is slightly off it.
  for (int i = 0; i < 2; ++i) tau[i] = radians_0_2pi(direction_of(arrows[i].x - f.cx, arrows[i].y - f.cy) + rho);
  auto angle_of = [&](PieceEnd where) {
    switch (where) {
      case PieceEnd::kLineStart: return a0;
      case PieceEnd::kLineEnd: return a1;
      // Side 0 means that no arrow was assigned; index 0 then keeps the lookup inside the array.
      case PieceEnd::kStartTip: return tau[roles.start_side > 0 ? roles.start_side - 1 : 0];
      default: return tau[roles.end_side > 0 ? roles.end_side - 1 : 0];
    }
  };

  std::vector<Member> parts;
  std::vector<ArcPiece> arcs;
  for (const DimensionPiece& piece : pieces) {
    Member m;
    ArcPiece arc;
    arc_points(c, r, angle_of(piece.from), angle_of(piece.to), arc.p);
    arc.straight = orientation(arc.p[0].x, arc.p[0].y, arc.p[1].x, arc.p[1].y, arc.p[2].x, arc.p[2].y) == 0;
    arc.tail1 = piece.tail[1];
    arc.tail2 = piece.tail[2];
    put_dimension_arrow(m.rec, 307, arrows, piece.arrow_first, piece.flag_first);
    put_dimension_arrow(m.rec, 319, arrows, piece.arrow_second, piece.flag_second);
    // The usual record holds three points as pairs at 331, 347 and 363. The other form holds
    // centre, radius and two angles at 331 to 370, with a flag byte at 371.
    if (!arc.straight) {
      m.rec.kind = 12;
      for (int i = 0; i < 3; ++i) {
        put_field<double>(m.rec, 331 + 16 * i, arc.p[i].x);
        put_field<double>(m.rec, 339 + 16 * i, arc.p[i].y);
      }
    } else {
      m.rec.kind = 31;
      const double values[5] = {c.x, c.y, r, std::atan2(arc.p[0].y - c.y, arc.p[0].x - c.x),
                                std::atan2(arc.p[2].y - c.y, arc.p[2].x - c.x)};
      for (int i = 0; i < 5; ++i) put_field<double>(m.rec, 331 + 8 * i, values[i]);
      put_field<uint8_t>(m.rec, 371, 1);
    }
    std::memcpy(m.tail, piece.tail, sizeof m.tail);
    parts.push_back(m);
    arcs.push_back(arc);
  }
  const sxf::Projection* projections[2] = {&f.proj1, &f.proj2};
  for (int i = 0; i < 2; ++i) {
    // A projection line that is switched off gets no member, but the other keeps its own number, 1
    // or 2.
    if (projections[i]->flag == 0) continue;
    Member m;
    projection_line(placement, *projections[i], i + 1, m.rec, m.tail);
    parts.push_back(m);
  }
  auto text = [&](ElementIdList& members) {
    if (f.text_flag != 0)
      write_member_text(context, owner, f.d.layer, f.d.colour, f, drawing, placement, placement, readback_placement,
                        readback_placement, layer_override, members, group_name, destination);
  };
  ElementIdList members;
  const int32_t header =
      write_group(drawing, parts, "DIMARC", text, layer_override, elements, members, group_name, destination);
  // Everything below looks at the first, last or longest piece, so it needs at least one. The
  // group itself is already written.
  if (arcs.empty()) return 0;

  // Read-back: the circle of the longest piece, the angles of the first
  // and last piece's outer points, the tips their tails name.
  size_t longest = 0;
  // Starts below zero so that a first piece whose points coincide is still chosen.
  double best = -1.0;
  for (size_t i = 0; i < arcs.size(); ++i) {
    const Point2* p = arcs[i].p;
    // The two chords stand in for the arc length. A longer piece gives a circle less disturbed by
    // rounding.
    const double chords = std::hypot(p[1].x - p[0].x, p[1].y - p[0].y) + std::hypot(p[2].x - p[1].x, p[2].y - p[1].y);
    if (chords > best) {
      best = chords;
      longest = i;
    }
  }
  auto back = [&](Point2 p) {
    Point2 out;
    readback_placement.map(p.x, p.y, out.x, out.y);
    return out;
  };
  Point2 centre;
  double radius = 0.0;
  Point2 drawn_centre;
  if (!arcs[longest].straight && circle_through(arcs[longest].p[0], arcs[longest].p[1], arcs[longest].p[2], drawn_centre)) {
    centre = back(drawn_centre);
    const Point2 first = back(arcs[longest].p[0]);
    radius = std::hypot(first.x - centre.x, first.y - centre.y);
  } else {
    // Without a usable circle the drawn centre and radius themselves are taken back through the
    // read-back transforms.
    centre = back(c);
    radius = r * readback_length_transform.sx;
  }
  auto angle_at = [&](const ArcPiece& arc, const Point2& p) {
    // A straight piece is measured around the drawn centre and then turned by the read-back angle;
    // otherwise the point is mapped back first and measured around the recovered centre.
    if (arc.straight)
      return degrees_0_360((std::atan2(p.y - c.y, p.x - c.x) + readback_length_transform.angle) * kRadToDeg);
    const Point2 q = back(p);
    return degrees_0_360(std::atan2(q.y - centre.y, q.x - centre.x) * kRadToDeg);
  };
  const double start = angle_at(arcs.front(), arcs.front().p[0]);
  const double end = angle_at(arcs.back(), arcs.back().p[2]);
  Point2 tips[2];
  // Only the outermost ends of the first and last piece are used for tips, and each goes into the
  // slot of the arrow its tail names.
  if (arcs.front().tail1 == 1 || arcs.front().tail1 == 2) tips[arcs.front().tail1 - 1] = back(arcs.front().p[0]);
  if (arcs.back().tail2 == 1 || arcs.back().tail2 == 2) tips[arcs.back().tail2 - 1] = back(arcs.back().p[2]);
  // Lengths may differ by 1e-7, but the angle limit of 1e-15 degrees is so tight that ordinary
  // rounding in an angle is enough to have the note saved.
  bool same = std::fabs(centre.x - f.cx) <= 1e-7 && std::fabs(centre.y - f.cy) <= 1e-7 &&
              std::fabs(radius - f.radius) <= 1e-7 &&
              std::fabs(degrees_pm_180(start - f.start_angle)) <= 1e-15 &&
              std::fabs(degrees_pm_180(end - f.end_angle)) <= 1e-15;
  for (int i = 0; i < 2; ++i)
    if (arrows[i].direction != 0)
      same = same && std::fabs(tips[i].x - arrows[i].x) <= 1e-7 && std::fabs(tips[i].y - arrows[i].y) <= 1e-7;
  if (same) return 0;
  // Nine given values followed by the nine read-back values in the same order: centre, radius,
  // both tips, start and end. A reader depends on this layout.
  const double note[18] = {f.cx,     f.cy,     f.radius, f.arrow1.x, f.arrow1.y, f.arrow2.x, f.arrow2.y, f.start_angle,
                           f.end_angle, centre.x, centre.y, radius,   tips[0].x, tips[0].y, tips[1].x,  tips[1].y,
                           start,    end};
  db_put_prim_exdata(&drawing, header, -5, note, sizeof note);
  return 0;
}

}  // namespace sxfimprt

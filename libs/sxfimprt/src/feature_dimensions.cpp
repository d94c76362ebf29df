// The linear, diameter and radius dimensions: groups "寸法線" of their
// dimension-line pieces, projection lines and value text.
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

constexpr const char* kDimensionGroup = "寸法線";

struct Point {
  double x = 0, y = 0;
};

Point placed(const PlacementTransform& placement, double x, double y) {
  Point p;
  placement.map(x, y, p.x, p.y);
  return p;
}

// Each axis is compared by itself, in drawing coordinates after placement.
bool same_point(const Point& a, const Point& b) {
  return std::fabs(a.x - b.x) <= 1e-7 && std::fabs(a.y - b.y) <= 1e-7;
}

// The root is left out because the result is only used to see which of two distances is larger.
double squared(const Point& a, const Point& b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

// The roles of the two arrows of a straight dimension line.
DimensionRoles straight_roles(const Point& start, const Point& end, const sxf::Arrow* arrows, const Point* tips) {
  // The arrows are ordered by distance from the line's start, using placed points throughout.
  DimensionRoles r;
  const bool present[2] = {arrows[0].direction != 0, arrows[1].direction != 0};
  r.arrows = int(present[0]) + int(present[1]);
  if (r.arrows == 0) return r;
  if (r.arrows == 2) {
    const double d1 = squared(start, tips[0]), d2 = squared(start, tips[1]);
    // The second arrow takes the start side only when it is clearly nearer; a tie goes to the
    // first. With the start at (0,0), tip 1 at (10,0) and tip 2 at (0,0), the difference is 100
    // and the start side is 2.
    r.start_side = d1 - d2 > 1e-16 ? 2 : 1;
    r.end_side = 3 - r.start_side;
  } else {
    r.start_side = r.end_side = present[0] ? 1 : 2;
  }
  // Records whether each tip stands apart from its end of the line.
  r.p = !same_point(tips[r.start_side - 1], start);
  r.q = !same_point(tips[r.end_side - 1], end);
  side_codes(r, arrows);
  return r;
}

// What a dimension of a straight line holds, in the terms of its kind.
struct Straight {
  Point start, end;
  // These keep the SXF coordinates; the placed positions are in tips.
  sxf::Arrow arrows[2]{};
  Point tips[2];
  // Point into the feature's own structure and stay null for diameter and radius dimensions, which
  // have no projection lines here.
  const sxf::Projection* projections[2] = {nullptr, nullptr};
  bool radius = false;
  const char* kind = "DIMLINE";
};

}  // namespace

// Shared with the angular dimension. The caller's element list receives only the group header,
// while the pieces and the text are collected in members. The header's position is returned so
// that data can be attached to it later.
int32_t DimensionFeature::write_group(dfa_dbcb& drawing, const std::vector<Member>& parts, const char* kind,
                                      const std::function<void(ElementIdList&)>& text, int32_t layer_override,
                                      ElementIdList& elements, ElementIdList& members, const std::string& group_name,
                                      int destination) {
  // The header is written empty to fix its position ahead of the members; end_group completes it
  // once they are known.
  const int32_t header = begin_group(drawing, destination, GroupHeader{});
  elements.add(header);
  for (const Member& m : parts) {
    // write_element changes the record it is given, so each member is written from a copy.
    db_element_ex rec = m.rec;
    write_element(drawing, rec, layer_override, members, group_name, destination,
                  [&](int32_t position) { db_put_dim_exdata(&drawing, position, m.tail); });
  }
  text(members);
  // The text callback has run in between, so this dimension is made the current feature again
  // before the group is closed.
  context->set_current(code, data());
  end_group(drawing, destination, header, GroupHeader{kDimensionGroup, kind, 0}, members);
  return header;
}

// Brings the three kinds into one common form, composes the line pieces and passes them with
// projections and text to write_group. Code that is neither linear nor diameter is treated as a
// radius dimension.
int DimensionFeature::write(dfa_dbcb& drawing, const PlacementTransform& placement, const PlacementTransform&,
                            const PlacementTransform& readback_placement, const PlacementTransform&,
                            int32_t layer_override, ElementIdList& elements, const std::string& group_name,
                            int destination) {
  context->set_current(code, data());
  Straight d;
  // Generic because the three structures are separate types that share these field names.
  auto take_line = [&](const auto& f) {
    d.start = placed(placement, f.start_x, f.start_y);
    d.end = placed(placement, f.end_x, f.end_y);
  };
  if (code == kLinearDimension) {
    const auto& f = as<sxf::LinearDimensionFeature>();
    take_line(f);
    d.arrows[0] = f.arrow1;
    d.arrows[1] = f.arrow2;
    d.projections[0] = &f.proj1;
    d.projections[1] = &f.proj2;
  } else if (code == kDiameterDimension) {
    const auto& f = as<sxf::DiameterDimensionFeature>();
    take_line(f);
    d.arrows[0] = f.arrow1;
    d.arrows[1] = f.arrow2;
    d.kind = "DIMDIAMETAR";
  } else {
    const auto& f = as<sxf::RadiusDimensionFeature>();
    take_line(f);
    // A radius has one arrow. The second stays zeroed, so its direction of 0 means absent.
    d.arrows[0] = f.arrow;
    d.radius = true;
    d.kind = "DIMRADIUS";
  }
  for (int i = 0; i < 2; ++i) d.tips[i] = placed(placement, d.arrows[i].x, d.arrows[i].y);

  // A radius needs no ordering of arrows. Its roles are fixed, and compose_radius_pieces is told
  // instead whether the tip coincides with the start or the end of the line.
  const DimensionRoles roles = d.radius ? DimensionRoles{1, 1, 1} : straight_roles(d.start, d.end, d.arrows, d.tips);
  const std::vector<DimensionPiece> pieces =
      d.radius ? compose_radius_pieces(d.arrows[0].direction != 0, d.arrows[0].direction, d.arrows[0].shape,
                                       same_point(d.tips[0], d.start), same_point(d.tips[0], d.end))
               : compose_pieces(roles);
  auto point_of = [&](PieceEnd where) {
    switch (where) {
      case PieceEnd::kLineStart: return d.start;
      case PieceEnd::kLineEnd: return d.end;
      // Side 0 means no arrow was assigned, and index 0 keeps the access valid.
      case PieceEnd::kStartTip: return d.tips[roles.start_side > 0 ? roles.start_side - 1 : 0];
      default: return d.tips[roles.end_side > 0 ? roles.end_side - 1 : 0];
    }
  };

  std::vector<Member> parts;
  for (const DimensionPiece& piece : pieces) {
    Member m;
    m.rec.kind = 11;
    // The two arrows go at 307 and 319, ahead of the end points, which take the four doubles from
    // 331 to 362.
    put_dimension_arrow(m.rec, 307, d.arrows, piece.arrow_first, piece.flag_first);
    put_dimension_arrow(m.rec, 319, d.arrows, piece.arrow_second, piece.flag_second);
    const Point a = point_of(piece.from), b = point_of(piece.to);
    put_field<double>(m.rec, 331, a.x);
    put_field<double>(m.rec, 339, a.y);
    put_field<double>(m.rec, 347, b.x);
    put_field<double>(m.rec, 355, b.y);
    std::memcpy(m.tail, piece.tail, sizeof m.tail);
    parts.push_back(m);
  }
  for (int i = 0; i < 2; ++i) {
    // The null test covers the kinds without projections, the flag those that are switched off.
    // The number passed on is the projection's own, 1 or 2, even if the first is skipped.
    if (!d.projections[i] || d.projections[i]->flag == 0) continue;
    Member m;
    projection_line(placement, *d.projections[i], i + 1, m.rec, m.tail);
    parts.push_back(m);
  }
  // Only prepared here. write_group calls it after the line pieces, so the text comes last among
  // the members, and a text flag of 0 adds none.
  auto text = [&](ElementIdList& members) {
    auto write_text = [&](const auto& f) {
      if (f.text_flag != 0)
        write_member_text(context, owner, f.d.layer, f.d.colour, f, drawing, placement, placement, readback_placement,
                          readback_placement, layer_override, members, group_name, destination);
    };
    if (code == kLinearDimension) write_text(as<sxf::LinearDimensionFeature>());
    else if (code == kDiameterDimension) write_text(as<sxf::DiameterDimensionFeature>());
    else write_text(as<sxf::RadiusDimensionFeature>());
  };
  ElementIdList members;
  // The header position is not needed here, since no read-back values are attached to a straight
  // dimension.
  write_group(drawing, parts, d.kind, text, layer_override, elements, members, group_name, destination);
  return 0;
}

}  // namespace sxfimprt

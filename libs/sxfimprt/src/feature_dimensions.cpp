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

bool same_point(const Point& a, const Point& b) {
  return std::fabs(a.x - b.x) <= 1e-7 && std::fabs(a.y - b.y) <= 1e-7;
}

double squared(const Point& a, const Point& b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

// Arrow 1's direction as it is, arrow 2's exchanged.
int direction_of_arrow(int number, int32_t code) {
  if (code != 1 && code != 2) return 0;
  return number == 1 ? code : 3 - code;
}

bool shape_1_3(int32_t s) { return s >= 1 && s <= 3; }
bool shape_2_3(int32_t s) { return s == 2 || s == 3; }

// The roles of the two arrows of a straight dimension line.
DimensionRoles straight_roles(const Point& start, const Point& end, const sxf::Arrow* arrows, const Point* tips) {
  DimensionRoles r;
  const bool present[2] = {arrows[0].direction != 0, arrows[1].direction != 0};
  r.arrows = int(present[0]) + int(present[1]);
  if (r.arrows == 0) return r;
  if (r.arrows == 2) {
    const double d1 = squared(start, tips[0]), d2 = squared(start, tips[1]);
    r.start_side = d1 - d2 > 1e-16 ? 2 : 1;
    r.end_side = 3 - r.start_side;
  } else {
    r.start_side = r.end_side = present[0] ? 1 : 2;
  }
  const sxf::Arrow& s = arrows[r.start_side - 1];
  const sxf::Arrow& e = arrows[r.end_side - 1];
  r.a = direction_of_arrow(r.start_side, s.direction);
  r.b = direction_of_arrow(r.end_side, e.direction);
  r.p = !same_point(tips[r.start_side - 1], start);
  r.q = !same_point(tips[r.end_side - 1], end);
  r.s1 = shape_1_3(s.shape);
  r.s2 = shape_2_3(s.shape);
  r.e1 = r.arrows == 2 && shape_1_3(e.shape);
  r.e2 = r.arrows == 2 && shape_2_3(e.shape);
  return r;
}

// The arrow fields of one end of a dimension element: kind 0, flag 1 and
// size 1 without an arrow.
void put_arrow(db_element_ex& rec, size_t at, const sxf::Arrow* arrows, int number, int16_t flag) {
  int16_t kind = 0;
  double size = 1.0;
  if (number != 0)
    convert_arrow(arrows[number - 1].shape, arrows[number - 1].size, kind, size);
  else
    flag = 1;
  put_field<int16_t>(rec, at, kind);
  put_field<int16_t>(rec, at + 2, flag);
  put_field<double>(rec, at + 4, size);
}

// What a dimension of a straight line holds, in the terms of its kind.
struct Straight {
  Point start, end;
  sxf::Arrow arrows[2]{};
  Point tips[2];
  const sxf::Projection* projections[2] = {nullptr, nullptr};
  bool radius = false;
  const char* kind = "DIMLINE";
};

}  // namespace

int DimensionFeature::write(dfa_dbcb& drawing, const PlacementTransform& placement, const PlacementTransform&,
                            const PlacementTransform& readback_placement, const PlacementTransform&,
                            int32_t layer_override, ElementIdList& elements, const std::string& group_name,
                            int destination) {
  context->set_current(code, data());
  Straight d;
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
    d.arrows[0] = f.arrow;
    d.radius = true;
    d.kind = "DIMRADIUS";
  }
  for (int i = 0; i < 2; ++i) d.tips[i] = placed(placement, d.arrows[i].x, d.arrows[i].y);

  const DimensionRoles roles = d.radius ? DimensionRoles{1, 1, 1} : straight_roles(d.start, d.end, d.arrows, d.tips);
  const std::vector<DimensionPiece> pieces =
      d.radius ? compose_radius_pieces(d.arrows[0].direction != 0, d.arrows[0].direction, d.arrows[0].shape,
                                       same_point(d.tips[0], d.start), same_point(d.tips[0], d.end))
               : compose_pieces(roles);
  auto point_of = [&](PieceEnd where) {
    switch (where) {
      case PieceEnd::kLineStart: return d.start;
      case PieceEnd::kLineEnd: return d.end;
      case PieceEnd::kStartTip: return d.tips[roles.start_side > 0 ? roles.start_side - 1 : 0];
      default: return d.tips[roles.end_side > 0 ? roles.end_side - 1 : 0];
    }
  };

  const int32_t header = begin_group(drawing, destination, GroupHeader{});
  elements.add(header);
  ElementIdList members;
  for (const DimensionPiece& piece : pieces) {
    db_element_ex rec{};
    rec.kind = 11;
    put_arrow(rec, 307, d.arrows, piece.arrow_first, piece.flag_first);
    put_arrow(rec, 319, d.arrows, piece.arrow_second, piece.flag_second);
    const Point a = point_of(piece.from), b = point_of(piece.to);
    put_field<double>(rec, 331, a.x);
    put_field<double>(rec, 339, a.y);
    put_field<double>(rec, 347, b.x);
    put_field<double>(rec, 355, b.y);
    write_element(drawing, rec, layer_override, members, group_name, destination,
                  [&](int32_t position) { db_put_dim_exdata(&drawing, position, piece.tail); });
  }
  for (int i = 0; i < 2; ++i) {
    const sxf::Projection* line = d.projections[i];
    if (!line || line->flag == 0) continue;
    db_element_ex rec{};
    rec.kind = 2;
    const Point a = placed(placement, line->start_x, line->start_y), b = placed(placement, line->end_x, line->end_y);
    put_field<double>(rec, 307, a.x);
    put_field<double>(rec, 315, a.y);
    put_field<double>(rec, 323, b.x);
    put_field<double>(rec, 331, b.y);
    uint8_t tail[17] = {static_cast<uint8_t>(i + 1)};
    const Point ref = placed(placement, line->ref_x, line->ref_y);
    std::memcpy(tail + 1, &ref.x, 8);
    std::memcpy(tail + 9, &ref.y, 8);
    write_element(drawing, rec, layer_override, members, group_name, destination,
                  [&](int32_t position) { db_put_dim_exdata(&drawing, position, tail); });
  }
  auto text = [&](const auto& f) {
    if (f.text_flag != 0)
      write_member_text(context, owner, f.d.layer, f.d.colour, f, drawing, placement, placement, readback_placement,
                        readback_placement, layer_override, members, group_name, destination);
  };
  if (code == kLinearDimension) text(as<sxf::LinearDimensionFeature>());
  else if (code == kDiameterDimension) text(as<sxf::DiameterDimensionFeature>());
  else text(as<sxf::RadiusDimensionFeature>());
  context->set_current(code, data());
  end_group(drawing, destination, header, GroupHeader{kDimensionGroup, d.kind, 0}, members);
  return 0;
}

}  // namespace sxfimprt

// Part 21 files: the dimensions and leader-directed callouts, fill areas
// (colour, hatching, tiles) and text occurrences.
#include "p21_mapper.h"

#include <cmath>
#include <cstring>
#include <algorithm>

namespace sxf::lib::part21 {

// Turns dimensions, leaders, fill areas and text occurrences into feature records. callout() sorts
// the elements of a callout into slots of pointers, from which dimension_feature() and
// leader_feature() read style, geometry, arrows and text, so the parsed instances must not be
// trimmed in between. fill_feature() settles on one style for an area, with tiles built by
// tiles_feature(), while text_of() returns its record instead of emitting it. Input that cannot be
// mapped throws Bad with the reason, and emit() comes last in each method, so a rejected feature
// is not handed on half built.
Mapper::Callout Mapper::callout(const Instance& c) {
  Callout o;
  // A slot takes one element; a second one rejects the whole callout rather than replacing the
  // first.
  auto once = [](const Instance*& slot, const Instance& e) {
    if (slot) throw Bad{e.name + " が二つあります"};
    slot = &e;
  };
  for (const Value& v : list(param(c, 1))) {
    const Instance& e = get(v);
    // Marked before its kind is checked, so that a figure listing this element later does not draw
    // it again on its own, even when the callout itself is rejected.
    if (b_) placed_.insert(e.id);
    if (e.name == "DIMENSION_CURVE" || e.name == "LEADER_CURVE") once(o.curve, e);
    else if (e.name == "PROJECTION_CURVE" && o.projections.size() < 2) o.projections.push_back(&e);
    else if (e.name == "DIMENSION_CURVE_TERMINATOR") {
      const Value& role = param(e, 4);
      // Only the role DIMENSION_VALUE_TARGET selects the target slot; any other role, or none,
      // counts as the origin. Two terminators without that role therefore clash in `once`.
      once(role.kind == Value::Enum && role.text == "DIMENSION_VALUE_TARGET" ? o.target : o.origin, e);
    } else if (e.name == "LEADER_TERMINATOR") once(o.origin, e);
    else if (e.name == "ANNOTATION_TEXT_OCCURRENCE") once(o.text, e);
    else if (e.name == "ANNOTATION_CURVE_OCCURRENCE") once(o.circle, e);
    else throw Bad{e.name + " は寸法・引出し線の要素にできません"};
  }
  if (!o.curve) throw Bad{"寸法線・引出し線がありません"};
  return o;
}

// Reads the shape code, position, direction and size of an arrow. The code is the position in
// `shapes` plus one, so "filled arrow" gives 2 and 0 is left to mean that no name matched. The
// order of the table is thus part of the result.
Mapper::Tip Mapper::terminator(const Instance& t) const {
  static const char* shapes[] = {"open arrow", "filled arrow", "unfilled arrow", "filled dot", "unfilled dot",
                                 "slash", "filled box", "unfilled box", "dimension origin",
                                 "filled triangle", "integral symbol"};
  const Instance& sym = get(param(t, 2), "DEFINED_SYMBOL");
  const Instance& what = get(param(sym, 1), "PRE_DEFINED_TERMINATOR_SYMBOL");
  const std::string name = text(param(what, 0));
  Tip r;
  for (int k = 0; k < 11; ++k)
    if (name == shapes[k]) r.shape = k + 1;
  if (!r.shape) throw Bad{"矢印 '" + name.substr(0, 40) + "' は扱いません"};
  const Instance& target = get(param(sym, 2), "SYMBOL_TARGET");
  double angle;
  placement(param(target, 1), r.x, r.y, angle);
  // placement() gives degrees; the direction is kept as a unit vector, so 90 degrees becomes (0,
  // 1).
  r.ax = std::cos(angle * kPi / 180.0);
  r.ay = std::sin(angle * kPi / 180.0);
  r.size = real(param(target, 2));
  return r;
}

// The reference point comes from the untrimmed line and the two ends from the trimming points, so
// the reference need not coincide with either end. The direction of the line is not read.
Projection Mapper::projection(const Instance& occ) const {
  const Instance& item = get(param(occ, 2), "TRIMMED_CURVE");
  const Instance& basis = get(param(item, 1), "LINE");
  Projection p{};
  // Marks the projection as present; a dimension without one passes on a value-initialised
  // Projection instead.
  p.flag = 1;
  double rx, ry, sx, sy, ex, ey;
  point(param(basis, 1), rx, ry);
  trim_point(param(item, 2), sx, sy);
  trim_point(param(item, 3), ex, ey);
  p.ref_x = rx; p.ref_y = ry; p.start_x = sx; p.start_y = sy; p.end_x = ex; p.end_y = ey;
  return p;
}

// One routine serves all dimension kinds: the angular one is measured on an arc and leaves early,
// the others share a straight line and differ in the arrows and projections they allow.
// Projections are numbered in the order the callout lists them.
void Mapper::dimension_feature(const Instance& c) {
  Callout o = callout(c);
  if (o.curve->name != "DIMENSION_CURVE" || o.circle) throw Bad{"寸法の要素が不正です"};
  Drawn d = curve_style(*o.curve);
  // The layer is that of the callout, not of its curve occurrence, and must be set before `d` is
  // copied into the records.
  d.layer = layer_of(c.id);
  Feature curve = curve_feature(get(param(*o.curve, 2)), d, c.id);
  const bool angular = c.name == "ANGULAR_DIMENSION";
  if (curve.name != (angular ? "ARC" : "LINE")) throw Bad{curve.name + " は寸法線にできません"};
  Arrow a1{}, a2{};
  Projection p1{}, p2{};
  if (!o.projections.empty()) p1 = projection(*o.projections[0]);
  if (o.projections.size() > 1) p2 = projection(*o.projections[1]);
  if (angular) {
    const ArcFeature& arc = curve.as<ArcFeature>();
    // The arc's direction at the tip is the radius turned by 90 degrees counter-clockwise: with
    // the centre at (0, 0) and the tip at (10, 0) it is (0, 10).
    auto tangent = [&](const Tip& t, bool at_start) {
      return arrow_of(t, -(t.y - arc.cy), t.x - arc.cx, at_start);
    };
    if (o.origin) a1 = tangent(terminator(*o.origin), true);
    if (o.target) a2 = tangent(terminator(*o.target), false);
    AngularDimensionFeature r{};
    r.d = d;
    r.cx = arc.cx; r.cy = arc.cy; r.radius = arc.radius;
    r.start_angle = arc.start_angle; r.end_angle = arc.end_angle;
    r.proj1 = p1; r.proj2 = p2; r.arrow1 = a1; r.arrow2 = a2;
    callout_text(r, o.text);
    return emit(make_feature("ANGULAR_DIMENSION", r, c.id));
  }
  const LineFeature& l = curve.as<LineFeature>();
  // The line's direction from start to end, not normalised: (10, 5) to (60, 5) gives (50, 0).
  const double tx = l.end_x - l.start_x, ty = l.end_y - l.start_y;
  // The radius dimension's one arrow belongs to the line's end.
  const bool radius = c.name == "RADIUS_DIMENSION";
  if (o.origin) a1 = arrow_of(terminator(*o.origin), tx, ty, !radius);
  if (o.target) a2 = arrow_of(terminator(*o.target), tx, ty, false);
  if (c.name == "LINEAR_DIMENSION") {
    LinearDimensionFeature r{};
    r.d = d;
    r.start_x = l.start_x; r.start_y = l.start_y; r.end_x = l.end_x; r.end_y = l.end_y;
    r.proj1 = p1; r.proj2 = p2; r.arrow1 = a1; r.arrow2 = a2;
    callout_text(r, o.text);
    return emit(make_feature("LINEAR_DIMENSION", r, c.id));
  }
  // Checked only after the linear case has returned, since that is the one straight dimension that
  // carries projections.
  if (!o.projections.empty()) throw Bad{c.name + " に補助線は描けません"};
  if (radius) {
    // The single arrow has to come from the origin slot, so a terminator with the target role is
    // refused even when it is the only one.
    if (o.target) throw Bad{"半径寸法の矢印は一つです"};
    RadiusDimensionFeature r{};
    r.d = d;
    r.start_x = l.start_x; r.start_y = l.start_y; r.end_x = l.end_x; r.end_y = l.end_y;
    r.arrow = a1;
    callout_text(r, o.text);
    return emit(make_feature("RADIUS_DIMENSION", r, c.id));
  }
  // Reached by every name not handled above, so a new kind of straight dimension needs its own
  // branch before this point.
  DiameterDimensionFeature r{};
  r.d = d;
  r.start_x = l.start_x; r.start_y = l.start_y; r.end_x = l.end_x; r.end_y = l.end_y;
  r.arrow1 = a1; r.arrow2 = a2;
  callout_text(r, o.text);
  emit(make_feature("DIAMETER_DIMENSION", r, c.id));
}

// A leader with a circle becomes a balloon, one without becomes a label. Both need a polyline as
// their curve and may have one arrow; with no terminator, `tip` keeps its defaults.
void Mapper::leader_feature(const Instance& c) {
  Callout o = callout(c);
  if (o.curve->name != "LEADER_CURVE" || !o.projections.empty() || o.target)
    throw Bad{"引出し線の要素が不正です"};
  Drawn d = curve_style(*o.curve);
  d.layer = layer_of(c.id);
  Feature line = curve_feature(get(param(*o.curve, 2)), d, c.id);
  if (line.name != "POLYLINE") throw Bad{line.name + " は引出し線にできません"};
  Tip tip;
  if (o.origin) tip = terminator(*o.origin);
  Feature f;
  if (o.circle) {
    // Only the geometry of the circle is used: it is read with the leader's style, and the style
    // of its own occurrence is ignored.
    Feature circle = curve_feature(get(param(*o.circle, 2)), d, c.id);
    if (circle.name != "CIRCLE") throw Bad{circle.name + " はバルーンの円にできません"};
    BalloonFeature r{};
    r.d = d;
    r.cx = circle.as<CircleFeature>().cx;
    r.cy = circle.as<CircleFeature>().cy;
    r.radius = circle.as<CircleFeature>().radius;
    r.arrow = tip.shape;
    r.arrow_size = tip.size;
    callout_text(r, o.text);
    // The count has to be taken before line.a is moved into the feature at the end.
    r.points = static_cast<int32_t>(line.a.size());
    f = make_feature("BALLOON", r, c.id);
    f.off_a = offsetof(BalloonFeature, x);
    f.off_b = offsetof(BalloonFeature, y);
  } else {
    LabelFeature r{};
    r.d = d;
    r.arrow = tip.shape;
    r.arrow_scale = tip.size;
    callout_text(r, o.text);
    r.points = static_cast<int32_t>(line.a.size());
    f = make_feature("LABEL", r, c.id);
    f.off_a = offsetof(LabelFeature, x);
    f.off_b = offsetof(LabelFeature, y);
  }
  f.a = std::move(line.a);
  f.b = std::move(line.b);
  emit(std::move(f));
}

// The angle is in degrees, from -180 to 180, and depends only on the ratio of the first two
// components: (1, 1) and (5, 5) both give 45. The length is the vector's own magnitude, not that
// of the direction.
void Mapper::vector_of(const Value& v, double& length, double& angle) const {
  const Instance& vec = get(v, "VECTOR");
  const Instance& dir = get(param(vec, 1), "DIRECTION");
  const auto& c = list(param(dir, 1));
  if (c.size() < 2) throw Bad{"方向が足りません"};
  angle = std::atan2(real(c[1]), real(c[0])) * 180.0 / kPi;
  length = real(param(vec, 2));
}

// Builds the tile record without its colour, which the file holds as a separate style;
// fill_feature() adds it.
Feature Mapper::tiles_feature(const Instance& occ, const Instance& fs) const {
  TileFillFeature r{};
  r.layer = layer_of(occ.id);
  const Instance& rep = get(param(fs, 1), "TWO_DIRECTION_REPEAT_FACTOR");
  double v1, a1, v2, a2;
  vector_of(param(rep, 1), v1, a1);
  vector_of(param(rep, 2), v2, a2);
  r.vector1 = v1; r.angle1 = a1; r.vector2 = v2; r.angle2 = a2;
  const auto& tiles = list(param(fs, 2));
  if (tiles.size() != 1) throw Bad{"タイルは一つです"};
  const Instance& tile = get(tiles[0]);
  if (tile.name != "EXTERNALLY_DEFINED_TILE" && tile.name != "EXTERNALLY_DEFINED_TILE_STYLE")
    throw Bad{tile.name + " は扱わないタイルです"};
  put_text(r.name, text(param(tile, 0)));
  r.scale_x = r.scale_y = real(param(fs, 3));
  // The origin is optional; without a reference here the record keeps its initial origin.
  if (occ.params.size() > 3 && occ.params[3].kind == Value::Ref) {
    double ox, oy;
    point(occ.params[3], ox, oy);
    r.origin_x = ox;
    r.origin_y = oy;
  }
  Feature f = make_feature("FILL_AREA_STYLE_TILES", r, occ.id);
  f.off_outline = offsetof(TileFillFeature, outline);
  f.off_holes = offsetof(TileFillFeature, hole);
  return f;
}

// `f` doubles as the state of the search: its name is empty until a style is chosen and then tells
// which record its bytes hold. Hatch lines are gathered in `h` and become a feature only after the
// whole style list is read.
void Mapper::fill_feature(const Instance& occ) {
  const Instance& area = get(param(occ, 2), "ANNOTATION_FILL_AREA");
  const auto& bounds = list(param(area, 1));
  if (bounds.empty()) throw Bad{"塗りつぶし領域に境界がありません"};
  Feature f;
  for (const Value& psa_ref : list(param(occ, 1))) {
    const Instance& psa = get(psa_ref, "PRESENTATION_STYLE_ASSIGNMENT");
    for (const Value& s : list(param(psa, 0))) {
      const Instance& fas = get(s, "FILL_AREA_STYLE");
      HatchingFeature h{};
      h.layer = layer_of(occ.id);
      for (const Value& fs_ref : list(param(fas, 1))) {
        const Instance& fs = get(fs_ref);
        // Colour and tiles may come in either order. Here the tiles came first and the colour is
        // written into their record; in the next branch an earlier colour is carried over into the
        // new tile record.
        if (fs.name == "FILL_AREA_STYLE_COLOUR" && f.name == "FILL_AREA_STYLE_TILES") {
          f.as<TileFillFeature>().colour = code_of(colours_, param(fs, 1));
        } else if (fs.name == "FILL_AREA_STYLE_TILES") {
          int32_t colour = 0;
          if (f.name == "FILL_AREA_STYLE_COLOUR") colour = f.as<ColourFillFeature>().colour;
          else if (!f.name.empty()) throw Bad{"塗りの様式が一つの領域に二つあります"};
          f = tiles_feature(occ, fs);
          f.as<TileFillFeature>().colour = colour;
        } else if (fs.name == "FILL_AREA_STYLE_COLOUR") {
          ColourFillFeature r{};
          r.layer = layer_of(occ.id);
          r.colour = code_of(colours_, param(fs, 1));
          f = make_feature("FILL_AREA_STYLE_COLOUR", r, occ.id);
          f.off_outline = offsetof(ColourFillFeature, outline);
          f.off_holes = offsetof(ColourFillFeature, hole);
        } else if (fs.name == "EXTERNALLY_DEFINED_HATCH_STYLE") {
          if (!f.name.empty()) throw Bad{"塗りの様式が一つの領域に二つあります"};
          ExternalHatchFeature r{};
          r.layer = layer_of(occ.id);
          put_text(r.name, text(param(fs, 0)));
          f = make_feature("EXTERNALLY_DEFINED_HATCH", r, occ.id);
          f.off_outline = offsetof(ExternalHatchFeature, outline);
          f.off_holes = offsetof(ExternalHatchFeature, hole);
        } else if (fs.name == "FILL_AREA_STYLE_HATCHING") {
          // The limit is tested before the line is counted, because k indexes the fixed arrays of
          // the record.
          if (h.lines >= kMaxHatchLines) throw Bad{"ハッチ線が4本を超えます"};
          int k = h.lines++;
          const Instance& cs = get(param(fs, 1), "CURVE_STYLE");
          h.line_kind[k] = code_of(line_kinds_, param(cs, 1));
          // The width is looked up by its exact value; one that is not in the table gives code 0.
          auto w = widths_.find(real(param(cs, 2)));
          h.line_width[k] = w == widths_.end() ? 0 : w->second;
          h.colour[k] = code_of(colours_, param(cs, 3));
          const Instance& rep = get(param(fs, 2), "ONE_DIRECTION_REPEAT_FACTOR");
          const Instance& vec = get(param(rep, 1), "VECTOR");
          h.spacing[k] = real(param(vec, 2));
          double ox, oy;
          point(param(fs, 4), ox, oy);
          h.origin_x[k] = ox;
          h.origin_y[k] = oy;
          h.angle[k] = real(param(fs, 5));
        } else {
          throw Bad{fs.name + " は扱わない塗りつぶしです"};
        }
      }
      // `h` starts afresh for each FILL_AREA_STYLE, so hatch lines spread over two of them count
      // as two styles and are refused.
      if (h.lines > 0) {
        if (!f.name.empty()) throw Bad{"塗りとハッチが一つの領域にあります"};
        f = make_feature("FILL_AREA_STYLE_HATCHING", h, occ.id);
        f.off_outline = offsetof(HatchingFeature, outline);
        f.off_holes = offsetof(HatchingFeature, hole);
      }
    }
  }
  if (f.name.empty()) throw Bad{"塗りつぶしの様式がありません"};
  // The first boundary is the outline and the rest are holes: (#10,#11,#12) gives outline 10 and
  // holes 11 and 12. They are kept as instance numbers.
  for (size_t k = 0; k < bounds.size(); ++k) {
    if (bounds[k].kind != Value::Ref) throw Bad{"境界が参照ではありません"};
    uint32_t ref = static_cast<uint32_t>(bounds[k].integer);
    if (k == 0) f.outline_ref = ref;
    else f.hole_refs.push_back(ref);
  }
  // One zero entry for each hole reference, so both lists have the same length.
  f.holes.assign(f.hole_refs.size(), 0);
  int32_t holes = static_cast<int32_t>(f.hole_refs.size());
  // The record is already raw bytes, and the hole count sits at a different offset in each type.
  // The name selects the offset; the last case is hatching, the only other name `f` can have here.
  const size_t holes_at = f.name == "FILL_AREA_STYLE_COLOUR"     ? offsetof(ColourFillFeature, holes)
                          : f.name == "EXTERNALLY_DEFINED_HATCH" ? offsetof(ExternalHatchFeature, holes)
                          : f.name == "FILL_AREA_STYLE_TILES"    ? offsetof(TileFillFeature, holes)
                                                                 : offsetof(HatchingFeature, holes);
  std::memcpy(f.bytes.data() + holes_at, &holes, 4);
  emit(std::move(f));
}

TextFeature Mapper::text_of(const Instance& occ) const {
  const Instance& lit = get(param(occ, 2), "TEXT_LITERAL_WITH_EXTENT");
  TextFeature r{};
  r.layer = layer_of(occ.id);
  text_style(occ, r);
  put_text(r.text, text(param(lit, 1)));
  double x, y, angle;
  placement(param(lit, 2), x, y, angle);
  r.t.x = x;
  r.t.y = y;
  r.t.angle = angle;
  r.t.base_point = alignment(text(param(lit, 3)));
  const Value& path = param(lit, 4);
  // Only DOWN gives 2; any other path, or an omitted one, gives 1.
  r.t.direction = path.kind == Value::Enum && path.text == "DOWN" ? 2 : 1;
  r.font = code_of(fonts_, param(lit, 5));
  const Instance& ext = get(param(lit, 6), "PLANAR_EXTENT");
  r.t.width = real(param(ext, 1));
  r.t.height = real(param(ext, 2));
  return r;
}

// Codes run from 1 to 9, row by row from the bottom left, so "centre centre" is 5. The spelling
// must match exactly.
int32_t Mapper::alignment(const std::string& a) {
  static const char* names[9] = {"bottom left", "bottom centre", "bottom right",
                                 "centre left", "centre centre", "centre right",
                                 "top left",    "top centre",    "top right"};
  for (int k = 0; k < 9; ++k)
    if (a == names[k]) return k + 1;
  throw Bad{"文字の配置 '" + a.substr(0, 40) + "' は扱いません"};
}

}  // namespace sxf::lib::part21

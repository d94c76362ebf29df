// Part 21 files (".P21"): the pass of the mapper over the file when it is
// opened and each feature read again, the geometry of points and
// placements, and the features of single curves (p21_mapper.h says what
// is mapped).
#include "p21_mapper.h"

#include <cmath>
#include <cstring>
#include <algorithm>
#include <memory>

namespace sxf::lib::part21 {

// Maps an indexed Part 21 file to a drawing, first as a whole and later one feature at a time. On
// opening, read_part21 indexes the bytes, logs the problems found and calls run, which fills the
// tables, gathers the assemblies and logs what it could not use. The mapper then stays with the
// drawing as its source, and the public feature call maps one member again from the kept bytes.
// Both ways share the same geometry code, and emit sends the result to the builder or to the
// waiting caller. Unusable input is thrown as Bad. The set here holds the names run passes over in
// its log.
const std::set<std::string>& helpers() {
  static const std::set<std::string> s = {
      "CARTESIAN_POINT", "DIRECTION", "VECTOR", "AXIS2_PLACEMENT_2D", "LINE", "CIRCLE", "ELLIPSE",
      "POLYLINE", "B_SPLINE_CURVE", "B_SPLINE_CURVE_WITH_KNOTS", "TRIMMED_CURVE", "PRESENTATION_STYLE_ASSIGNMENT", "CURVE_STYLE",
      "CURVE_STYLE_FONT_PATTERN", "TEXT_STYLE", "TEXT_STYLE_FOR_DEFINED_FONT", "PLANAR_EXTENT",
      "PLANAR_BOX", "PRESENTATION_SIZE", "TEXT_LITERAL_WITH_EXTENT", "INVISIBILITY",
      "COMPOSITE_CURVE", "COMPOSITE_CURVE_SEGMENT", "ANNOTATION_FILL_AREA", "FILL_AREA_STYLE",
      "FILL_AREA_STYLE_COLOUR", "FILL_AREA_STYLE_HATCHING", "ONE_DIRECTION_REPEAT_FACTOR",
      "ANNOTATION_FILL_AREA_OCCURRENCE", "DRAUGHTING_SUBFIGURE_REPRESENTATION",
      "DRAUGHTING_SYMBOL_REPRESENTATION", "ANNOTATION_SUBFIGURE_OCCURRENCE", "ANNOTATION_SYMBOL_OCCURRENCE",
      "MAPPED_ITEM", "REPRESENTATION_MAP", "CARTESIAN_TRANSFORMATION_OPERATOR_2D",
      "DEFINED_SYMBOL", "SYMBOL_TARGET", "SYMBOL_STYLE", "SYMBOL_COLOUR", "PRE_DEFINED_POINT_MARKER_SYMBOL",
      "EXTERNALLY_DEFINED_SYMBOL", "EXTERNALLY_DEFINED_HATCH_STYLE", "EXTERNAL_SOURCE",
      "LINEAR_DIMENSION", "ANGULAR_DIMENSION", "RADIUS_DIMENSION", "DIAMETER_DIMENSION",
      "LEADER_DIRECTED_CALLOUT", "DIMENSION_CURVE", "PROJECTION_CURVE", "LEADER_CURVE",
      "DIMENSION_CURVE_TERMINATOR", "LEADER_TERMINATOR", "PRE_DEFINED_TERMINATOR_SYMBOL",
      "TEXT_STYLE_WITH_SPACING", "TEXT_STYLE_WITH_BOX_CHARACTERISTICS", "FILL_AREA_STYLE_TILES",
      "TWO_DIRECTION_REPEAT_FACTOR", "EXTERNALLY_DEFINED_TILE", "EXTERNALLY_DEFINED_TILE_STYLE",
      "GEOMETRIC_REPRESENTATION_CONTEXT", "APPLICATION_CONTEXT", "DRAWING_REVISION",
      "DRAWING_DEFINITION", "PRESENTATION_VIEW", "PRESENTATION_SET",
      // the tables and the sheet themselves
      "PRESENTATION_LAYER_ASSIGNMENT", "DRAUGHTING_PRE_DEFINED_COLOUR", "COLOUR_RGB",
      "DRAUGHTING_PRE_DEFINED_CURVE_FONT", "CURVE_STYLE_FONT", "DRAUGHTING_PRE_DEFINED_TEXT_FONT",
      "EXTERNALLY_DEFINED_TEXT_FONT", "DRAWING_SHEET_REVISION", "ANNOTATION_CURVE_OCCURRENCE",
      "ANNOTATION_TEXT_OCCURRENCE", "STYLED_ITEM"};
  return s;
}

// The tables must come first, because the styles of curves and texts are looked up as codes that
// tables() assigns. The two logging loops come last, since they need the complete contents of
// placed_.
void Mapper::run(Builder& b) {
  b_ = &b;
  b.map_on_read();
  tables();
  curves(hidden_);
  figures();
  sheets();
  // One flag per name code, so the string set is searched once for each distinct name instead of
  // once for each instance in the file.
  std::vector<char> helper(names_count(), 0);
  for (uint32_t c = 1; c < helper.size(); ++c) helper[c] = helpers().count(name_of(c)) ? 1 : 0;
  for (const auto& e : x_.data) {
    // Name code 0 marks a complex instance, which has no single entity name. Without the continue
    // it would be logged a second time below, as slot 0 of the table is never set.
    if (e.name == 0) { b.skip(e.id, "(complex)", "複合インスタンスは扱いません"); continue; }
    if (!helper[e.name]) b.skip(e.id, x_.name(e), "このライブラリでは扱わないエンティティです");
  }
  static const char* const occurrences[] = {
      "ANNOTATION_CURVE_OCCURRENCE", "ANNOTATION_TEXT_OCCURRENCE", "ANNOTATION_FILL_AREA_OCCURRENCE",
      "ANNOTATION_SUBFIGURE_OCCURRENCE", "ANNOTATION_SYMBOL_OCCURRENCE", "STYLED_ITEM", "LINEAR_DIMENSION",
      "ANGULAR_DIMENSION", "RADIUS_DIMENSION", "DIAMETER_DIMENSION", "LEADER_DIRECTED_CALLOUT"};
  std::vector<char> occurrence(names_count(), 0);
  // A name the file does not use has no code; kNoName must not reach the vector as an index.
  for (const char* n : occurrences)
    if (uint32_t c = x_.code_of(n); c != p21::Index::kNoName) occurrence[c] = 1;
  // These names are all helpers, so the loop above stayed silent about them. An occurrence that no
  // assembly took up is reported here instead.
  for (const auto& e : x_.data)
    if (occurrence[e.name] && !placed_.count(e.id)) b.skip(e.id, x_.name(e), "用紙に属さない要素です");
  // Swapping with an empty temporary releases the set's nodes now; the mapper lives on as the
  // drawing's source and has no more use for them.
  std::set<uint32_t>().swap(placed_);
  cache_.clear();
  // The builder is a local of read_part21 and is gone once that returns, while the mapper remains.
  // From here on emit must find out_ set.
  b_ = nullptr;
}

// Maps member k of the assembly again and returns false, with `out` untouched, when the instance
// turns out unusable. The caller must keep k below the number of members. The cache is trimmed on
// entry, before any reference into it is taken.
bool Mapper::feature(const Assembly& a, size_t k, Feature& out) {
  trim();
  Feature made;
  out_ = &made;
  try {
    if (a.kind == kCompositeCurve) {
      // The segments of a composite curve carry no style of their own: the style comes from the
      // owning curve occurrence, the geometry from the segment's parent curve (parameter 2), and
      // the source id is the segment's.
      const Instance& occ = by_id(a.owner);
      const Instance& seg = by_id(a.members[k]);
      made = curve_feature(get(param(seg, 2)), curve_style(occ), seg.id);
    } else {
      feature(by_id(a.members[k]));
    }
  } catch (const Bad&) {
    // out_ points at a local, so it has to be cleared on this path as well as on success.
    out_ = nullptr;
    return false;
  }
  out_ = nullptr;
  out = std::move(made);
  return true;
}

// For ids already taken from the file, such as an assembly's owner and members. The reference
// lives in the cache and must not be held across trim().
const Instance& Mapper::by_id(uint32_t id) const {
  const Instance* i = find(id);
  if (!i) throw Bad{"#" + std::to_string(id) + " がありません"};
  return *i;
}

// Follows a reference to its instance. With `name` given, the entity must match exactly, so
// callers can rely on the parameter positions they read next; without it the caller checks the
// name itself.
const Instance& Mapper::get(const Value& v, const char* name) const {
  if (v.kind != Value::Ref) throw Bad{"参照ではありません"};
  const Instance* i = find(static_cast<uint32_t>(v.integer));
  if (!i) throw Bad{"#" + std::to_string(v.integer) + " がありません"};
  if (name && i->name != name) throw Bad{"#" + std::to_string(v.integer) + " は " + name + " ではありません"};
  return *i;
}

// Accepts integers, reals and a number wrapped in one type name: 3, 3.0 and LENGTH_MEASURE(3.0)
// all give 3.0. Infinite and NaN values are refused, so callers can compare and round the result
// without testing for them.
double Mapper::real(const Value& v) {
  const Value* p = &v;
  if (p->kind == Value::Typed && p->items.size() == 1) p = &p->items[0];  // a measure
  if (!p->is_number()) throw Bad{"数値ではありません"};
  double d = p->kind == Value::Integer ? static_cast<double>(p->integer) : p->real;
  if (!std::isfinite(d)) throw Bad{"数値ではありません"};
  return d;
}

std::string Mapper::text(const Value& v) {
  if (v.kind != Value::String) throw Bad{"文字列ではありません"};
  if (!v.text_ok) throw Bad{"シフトJISでない文字があります"};
  return v.text;
}

// Parameter 0 is the entity's label, so the coordinates are parameter 1. Coordinates after the
// second are ignored.
void Mapper::point(const Value& v, double& px, double& py) const {
  const Instance& p = get(v, "CARTESIAN_POINT");
  const auto& c = list(param(p, 1));
  if (c.size() < 2) throw Bad{"座標が足りません"};
  px = real(c[0]);
  py = real(c[1]);
}

void Mapper::placement(const Value& v, double& px, double& py, double& angle) const {
  const Instance& a = get(v, "AXIS2_PLACEMENT_2D");
  point(param(a, 1), px, py);
  angle = 0;
  // The x axis is optional, and without a reference here the angle stays 0. The direction need not
  // have unit length: (0, 1) and (0, 5) both give 90 degrees, and (0, -1) gives -90.
  if (a.params.size() > 2 && a.params[2].kind == Value::Ref) {
    const Instance& d = get(a.params[2], "DIRECTION");
    const auto& r = list(param(d, 1));
    if (r.size() < 2) throw Bad{"方向が足りません"};
    angle = std::atan2(real(r[1]), real(r[0])) * 180.0 / kPi;
  }
}

// A trim may be given as a point, a parameter or both. For (#12, PARAMETER_VALUE(90.)) this
// returns 90, while trim_point follows #12; each takes the first entry of its kind and throws when
// there is none.
double Mapper::trim_parameter(const Value& trims) {
  for (const Value& t : list(trims))
    if (t.kind == Value::Typed && t.text == "PARAMETER_VALUE" && t.items.size() == 1) return real(t.items[0]);
  throw Bad{"トリムのパラメータがありません"};
}

void Mapper::trim_point(const Value& trims, double& px, double& py) const {
  for (const Value& t : list(trims))
    if (t.kind == Value::Ref) { point(t, px, py); return; }
  throw Bad{"トリムの点がありません"};
}

// Chooses the mapping by entity name, both when an assembly is gathered and when a feature is read
// again. Bad passes through to the caller.
void Mapper::feature(const Instance& occ) {
  if (occ.name == "ANNOTATION_TEXT_OCCURRENCE") return text_feature(occ);
  if (occ.name == "ANNOTATION_FILL_AREA_OCCURRENCE") return fill_feature(occ);
  if (occ.name == "ANNOTATION_SUBFIGURE_OCCURRENCE" || occ.name == "ANNOTATION_SYMBOL_OCCURRENCE")
    return placement_feature(occ);
  if (occ.name == "LINEAR_DIMENSION" || occ.name == "ANGULAR_DIMENSION" || occ.name == "RADIUS_DIMENSION" ||
      occ.name == "DIAMETER_DIMENSION")
    return dimension_feature(occ);
  if (occ.name == "LEADER_DIRECTED_CALLOUT") return leader_feature(occ);
  if (occ.name != "ANNOTATION_CURVE_OCCURRENCE" && occ.name != "STYLED_ITEM")
    throw Bad{"用紙の要素として扱えません"};
  emit(curve_feature(get(param(occ, 2)), curve_style(occ), occ.id));
}

// Items are read by parameter position, with the label at 0. Any curve that is not handled here or
// by trimmed() ends in Bad, so the feature is dropped rather than drawn as something else.
Feature Mapper::curve_feature(const Instance& item, const Drawn& d, uint32_t src) const {
  if (item.name == "POLYLINE") {
    PolylineFeature r{};
    r.d = d;
    Feature f = make_feature("POLYLINE", r, src);
    for (const Value& p : list(param(item, 1))) {
      double px, py;
      point(p, px, py);
      f.a.push_back(px);
      f.b.push_back(py);
    }
    if (f.a.size() < 2) throw Bad{"折線の点が足りません"};
    // The coordinates are kept in f.a and f.b beside the record; the offsets name the record's x
    // and y fields they belong to. The count is set last because it is known only after the points
    // are read.
    f.off_a = offsetof(PolylineFeature, x);
    f.off_b = offsetof(PolylineFeature, y);
    f.as<PolylineFeature>().points = static_cast<int32_t>(f.a.size());
    return f;
  }
  if (item.name == "B_SPLINE_CURVE" || item.name == "B_SPLINE_CURVE_WITH_KNOTS") {
    SplineFeature r{};
    r.d = d;
    const Value& closed = param(item, 4);
    // Only the enumeration .T. closes the curve; .F. and .U. both leave it open.
    r.closed = closed.kind == Value::Enum && closed.text == "T" ? 1 : 0;
    Feature f = make_feature("SPLINE", r, src);
    for (const Value& p : list(param(item, 2))) {
      double px, py;
      point(p, px, py);
      f.a.push_back(px);
      f.b.push_back(py);
    }
    if (f.a.size() < 2) throw Bad{"スプラインの点が足りません"};
    f.off_a = offsetof(SplineFeature, x);
    f.off_b = offsetof(SplineFeature, y);
    f.as<SplineFeature>().points = static_cast<int32_t>(f.a.size());
    return f;
  }
  if (item.name == "CIRCLE") {
    double cx, cy, rot;
    placement(param(item, 1), cx, cy, rot);
    // The placement's rotation is dropped, since a full circle looks the same at any angle. The
    // ellipse below has to keep it.
    return make_feature("CIRCLE", CircleFeature{d, cx, cy, real(param(item, 2))}, src);
  }
  if (item.name == "ELLIPSE") {
    double cx, cy, rot;
    placement(param(item, 1), cx, cy, rot);
    EllipseFeature r{d, cx, cy, real(param(item, 2)), real(param(item, 3)), rot};
    return make_feature("ELLIPSE", r, src);
  }
  if (item.name == "TRIMMED_CURVE") return trimmed(item, d, src);
  throw Bad{item.name + " は扱わない曲線です"};
}

Feature Mapper::trimmed(const Instance& item, const Drawn& d, uint32_t src) const {
  const Instance& basis = get(param(item, 1));
  const Value& sense = param(item, 4);
  // Direction is 1 when the curve runs against its basis (.F.) and 0 otherwise. A trimmed line has
  // no use for it, as the order of its end points already gives the direction.
  int32_t direction = sense.kind == Value::Enum && sense.text == "F" ? 1 : 0;
  if (basis.name == "LINE") {
    double sx, sy, ex, ey;
    // The ends come from the trimming points alone; the location and vector of the basis line are
    // not read, so a line trimmed only by parameters is refused.
    trim_point(param(item, 2), sx, sy);
    trim_point(param(item, 3), ex, ey);
    return make_feature("LINE", LineFeature{d, sx, sy, ex, ey}, src);
  }
  if (basis.name == "CIRCLE") {
    ArcFeature r{};
    r.d = d;
    double cx, cy, rot;
    placement(param(basis, 1), cx, cy, rot);
    r.cx = cx;
    r.cy = cy;
    r.radius = real(param(basis, 2));
    r.direction = direction;
    r.start_angle = trim_parameter(param(item, 2));
    r.end_angle = trim_parameter(param(item, 3));
    return make_feature("ARC", r, src);
  }
  if (basis.name == "ELLIPSE") {
    EllipseArcFeature r{};
    r.d = d;
    double cx, cy, rot;
    placement(param(basis, 1), cx, cy, rot);
    r.cx = cx;
    r.cy = cy;
    r.rotation = rot;
    r.radius_x = real(param(basis, 2));
    r.radius_y = real(param(basis, 3));
    r.direction = direction;
    r.start_angle = trim_parameter(param(item, 2));
    r.end_angle = trim_parameter(param(item, 3));
    return make_feature("ELLIPSE_ARC", r, src);
  }
  throw Bad{basis.name + " のトリムは扱いません"};
}

}  // namespace sxf::lib::part21

namespace sxf::lib {

void header_texts(const std::vector<p21::Instance>& header, Drawing& d);

// Returns -10002 when the file cannot be indexed, before anything is mapped, and otherwise the
// builder's result. The bytes move into the mapper, which has to outlive this call: features are
// parsed from them again on demand, so the drawing takes ownership of it.
int read_part21(std::string bytes, Drawing& d) {
  Builder b(d);
  auto mapper = std::make_unique<part21::Mapper>(std::move(bytes));
  std::vector<p21::Problem> problems;
  if (p21::index_exchange(mapper->bytes(), mapper->index(), problems) != p21::ParseResult::Ok) return -10002;
  header_texts(mapper->index().header, d);
  for (const auto& p : problems) b.skip(p.id, "", p.what);
  mapper->run(b);
  d.source = std::move(mapper);
  return b.finish();
}

}  // namespace sxf::lib

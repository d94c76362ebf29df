// Part 21 files (".P21"): the drafting entities of the exchange structure
// mapped to the SXF tables, the sheet and its features.
//
// Mapped here: layers (presentation_layer_assignment, hidden through
// invisibility), predefined and user colours (draughting_pre_defined_colour,
// colour_rgb), predefined and user line kinds
// (draughting_pre_defined_curve_font, curve_style_font with its patterns),
// line widths (the widths of curve_style, in order of first appearance),
// text fonts (draughting_pre_defined_text_font,
// externally_defined_text_font), the sheet (drawing_sheet_revision with its
// presentation_size), and the curve and text occurrences of the sheet:
// trimmed lines (LINE), polylines (POLYLINE), circles (CIRCLE), trimmed
// circles (ARC), ellipses (ELLIPSE), trimmed ellipses (ELLIPSE_ARC), text
// literals with extent (TEXT), B-spline curves by their control points
// (SPLINE, closed by the closed-curve flag) and fill areas bounded by composite curves
// (FILL_AREA_STYLE_COLOUR, FILL_AREA_STYLE_HATCHING, and
// EXTERNALLY_DEFINED_HATCH by the name of an externally defined hatch
// style); composite curves
// drawn by a curve occurrence become composite-curve assemblies. Every
// other entity that is not one of the helpers these consume is logged, one
// line each. Subfigure and symbol representations are composite figures
// of kind 1 and 4, placed by subfigure and symbol occurrences of a mapped
// item (SFIG_LOCATE; a second scale of the transformation operator scales
// the y axis apart); the context type of a subfigure representation tells
// the surveying partial drawings (kind 2) and the drawing groups (kind 3).
// Symbol occurrences of a defined symbol are point markers (predefined
// marker symbols) and externally defined symbols. The four dimensions and
// the leader-directed callouts (LABEL, and BALLOON with a circle) are read
// from their dimension, projection and leader curves, their terminators
// and their text occurrence; tiles from fill_area_style_tiles with an
// externally defined tile.
#include "exchange.h"
#include "instance_cache.h"
#include "readers.h"

#include <cmath>
#include <cstring>
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

namespace sxf::lib {

void header_texts(const std::vector<p21::Instance>& header, Drawing& d);

namespace {

using p21::Instance;
using p21::Value;

struct Bad {
  std::string why;
};

constexpr double kPi = 3.14159265358979323846;

// Entities consumed by the mapped ones: never logged by themselves.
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

// Maps the file's tables and assemblies when it is opened, and each
// feature again when it is read: the file stays, its instances are parsed
// when they are needed and forgotten soon after.
class Mapper : public FeatureSource {
 public:
  explicit Mapper(std::string bytes) : bytes_(std::move(bytes)) {}

  std::string_view bytes() const { return bytes_; }
  p21::Index& index() { return x_; }

  // The tables and the assemblies, their features checked and logged;
  // only where each feature comes from is kept.
  void run(Builder& b) {
    b_ = &b;
    b.map_on_read();
    tables();
    curves(hidden_);
    figures();
    sheets();
    std::vector<char> helper(names_count(), 0);
    for (uint32_t c = 1; c < helper.size(); ++c) helper[c] = helpers().count(name_of(c)) ? 1 : 0;
    for (const auto& e : x_.data) {
      if (e.name == 0) { b.skip(e.id, "(complex)", "複合インスタンスは扱いません"); continue; }
      if (!helper[e.name]) b.skip(e.id, x_.name(e), "このライブラリでは扱わないエンティティです");
    }
    static const char* const occurrences[] = {
        "ANNOTATION_CURVE_OCCURRENCE", "ANNOTATION_TEXT_OCCURRENCE", "ANNOTATION_FILL_AREA_OCCURRENCE",
        "ANNOTATION_SUBFIGURE_OCCURRENCE", "ANNOTATION_SYMBOL_OCCURRENCE", "STYLED_ITEM", "LINEAR_DIMENSION",
        "ANGULAR_DIMENSION", "RADIUS_DIMENSION", "DIAMETER_DIMENSION", "LEADER_DIRECTED_CALLOUT"};
    std::vector<char> occurrence(names_count(), 0);
    for (const char* n : occurrences)
      if (uint32_t c = x_.code_of(n); c != p21::Index::kNoName) occurrence[c] = 1;
    for (const auto& e : x_.data)
      if (occurrence[e.name] && !placed_.count(e.id)) b.skip(e.id, x_.name(e), "用紙に属さない要素です");
    std::set<uint32_t>().swap(placed_);
    cache_.clear();
    b_ = nullptr;
  }

  bool feature(const Assembly& a, size_t k, Feature& out) override {
    trim();
    Feature made;
    out_ = &made;
    try {
      if (a.kind == kCompositeCurve) {
        const Instance& occ = by_id(a.owner);
        const Instance& seg = by_id(a.members[k]);
        made = curve_feature(get(param(seg, 2)), curve_style(occ), seg.id);
      } else {
        feature(by_id(a.members[k]));
      }
    } catch (const Bad&) {
      out_ = nullptr;
      return false;
    }
    out_ = nullptr;
    out = std::move(made);
    return true;
  }

 private:
  size_t names_count() const { return x_.name_count(); }
  const std::string& name_of(uint32_t code) const { return x_.name_at(code); }

  // A feature made: kept by the builder while the file is opened, handed
  // to the reader of the feature afterwards.
  void emit(Feature f) {
    if (out_) *out_ = std::move(f);
    else b_->feature(std::move(f));
  }

  // Instances parsed on demand; `trim` is called only between two units
  // of mapping (no reference is held across it).
  const Instance* find(uint32_t id) const { return cache_.find(id); }
  const Instance& by_id(uint32_t id) const {
    const Instance* i = find(id);
    if (!i) throw Bad{"#" + std::to_string(id) + " がありません"};
    return *i;
  }
  void trim() { cache_.trim(); }
  // Every instance of the entity `name` in file order, each parsed apart
  // from the cache.
  template <class F>
  void each_named(const char* name, F fn) {
    const uint32_t code = x_.code_of(name);
    if (code == p21::Index::kNoName) return;
    Instance i;
    for (const auto& e : x_.data) {
      if (e.name != code) continue;
      trim();
      x_.parse(e, i);
      fn(i);
    }
  }

  const Instance& get(const Value& v, const char* name = nullptr) const {
    if (v.kind != Value::Ref) throw Bad{"参照ではありません"};
    const Instance* i = find(static_cast<uint32_t>(v.integer));
    if (!i) throw Bad{"#" + std::to_string(v.integer) + " がありません"};
    if (name && i->name != name) throw Bad{"#" + std::to_string(v.integer) + " は " + name + " ではありません"};
    return *i;
  }
  static const Value& param(const Instance& i, size_t k) {
    if (k >= i.params.size()) throw Bad{i.name + " のパラメータが足りません"};
    return i.params[k];
  }
  static double real(const Value& v) {
    const Value* p = &v;
    if (p->kind == Value::Typed && p->items.size() == 1) p = &p->items[0];  // a measure
    if (!p->is_number()) throw Bad{"数値ではありません"};
    double d = p->kind == Value::Integer ? static_cast<double>(p->integer) : p->real;
    if (!std::isfinite(d)) throw Bad{"数値ではありません"};
    return d;
  }
  static std::string text(const Value& v) {
    if (v.kind != Value::String) throw Bad{"文字列ではありません"};
    if (!v.text_ok) throw Bad{"シフトJISでない文字があります"};
    return v.text;
  }
  static const std::vector<Value>& list(const Value& v) {
    if (v.kind != Value::List) throw Bad{"リストではありません"};
    return v.items;
  }

  // ------------------------------------------------------------ geometry
  void point(const Value& v, double& px, double& py) const {
    const Instance& p = get(v, "CARTESIAN_POINT");
    const auto& c = list(param(p, 1));
    if (c.size() < 2) throw Bad{"座標が足りません"};
    px = real(c[0]);
    py = real(c[1]);
  }
  // Location and the angle of the x axis (degrees) of a placement.
  void placement(const Value& v, double& px, double& py, double& angle) const {
    const Instance& a = get(v, "AXIS2_PLACEMENT_2D");
    point(param(a, 1), px, py);
    angle = 0;
    if (a.params.size() > 2 && a.params[2].kind == Value::Ref) {
      const Instance& d = get(a.params[2], "DIRECTION");
      const auto& r = list(param(d, 1));
      if (r.size() < 2) throw Bad{"方向が足りません"};
      angle = std::atan2(real(r[1]), real(r[0])) * 180.0 / kPi;
    }
  }
  static double trim_parameter(const Value& trims) {
    for (const Value& t : list(trims))
      if (t.kind == Value::Typed && t.text == "PARAMETER_VALUE" && t.items.size() == 1) return real(t.items[0]);
    throw Bad{"トリムのパラメータがありません"};
  }
  void trim_point(const Value& trims, double& px, double& py) const {
    for (const Value& t : list(trims))
      if (t.kind == Value::Ref) { point(t, px, py); return; }
    throw Bad{"トリムの点がありません"};
  }

  // --------------------------------------------------------------- styles
  Drawn curve_style(const Instance& occ) const {
    Drawn d{layer_of(occ.id), 0, 0, 0};
    for (const Value& psa_ref : list(param(occ, 1))) {
      const Instance& psa = get(psa_ref, "PRESENTATION_STYLE_ASSIGNMENT");
      for (const Value& s : list(param(psa, 0))) {
        const Instance& cs = get(s);
        if (cs.name != "CURVE_STYLE") continue;
        d.line_kind = code_of(line_kinds_, param(cs, 1));
        auto w = widths_.find(real(param(cs, 2)));
        d.line_width = w == widths_.end() ? 0 : w->second;
        d.colour = code_of(colours_, param(cs, 3));
      }
    }
    return d;
  }
  // The colour, character spacing and slant of a text occurrence: the
  // text style's colour, the spacing of a text style with spacing and the
  // slant angle among the box characteristics of a text style with box
  // characteristics (0 without them).
  void text_style(const Instance& occ, TextFeature& r) const {
    for (const Value& psa_ref : list(param(occ, 1))) {
      const Instance& psa = get(psa_ref, "PRESENTATION_STYLE_ASSIGNMENT");
      for (const Value& s : list(param(psa, 0))) {
        const Instance& ts = get(s);
        if (ts.name != "TEXT_STYLE" && ts.name != "TEXT_STYLE_WITH_SPACING" &&
            ts.name != "TEXT_STYLE_WITH_BOX_CHARACTERISTICS")
          continue;
        const Instance& f = get(param(ts, 1), "TEXT_STYLE_FOR_DEFINED_FONT");
        r.colour = code_of(colours_, param(f, 0));
        if (ts.name == "TEXT_STYLE_WITH_SPACING") r.t.spacing = real(param(ts, 2));
        if (ts.name == "TEXT_STYLE_WITH_BOX_CHARACTERISTICS")
          for (const Value& c : list(param(ts, 2)))
            if (c.kind == Value::Typed && c.text == "BOX_SLANT_ANGLE" && c.items.size() == 1)
              r.t.slant = real(c.items[0]);
      }
    }
  }
  static int32_t code_of(const std::unordered_map<uint32_t, int>& m, const Value& v) {
    if (v.kind != Value::Ref) return 0;
    auto it = m.find(static_cast<uint32_t>(v.integer));
    return it == m.end() ? 0 : it->second;
  }
  int32_t layer_of(uint32_t id) const {
    auto it = layer_of_.find(id);
    return it == layer_of_.end() ? 0 : it->second;
  }

  // --------------------------------------------------------------- tables
  void tables() {
    std::set<uint32_t>& hidden = hidden_;
    each_named("INVISIBILITY", [&](const Instance& i) {
      if (!i.params.empty() && i.params[0].kind == Value::List)
        for (const Value& v : i.params[0].items)
          if (v.kind == Value::Ref) hidden.insert(static_cast<uint32_t>(v.integer));
    });
    auto each = [&](const char* name, auto fn) {
      each_named(name, [&](const Instance& i) {
        try {
          fn(i);
        } catch (const Bad& bad) {
          b_->skip(i.id, i.name, bad.why);
        }
      });
    };
    each("PRESENTATION_LAYER_ASSIGNMENT", [&](const Instance& i) {
      int code = b_->layer(text(param(i, 0)), hidden.count(i.id) ? 0 : 1, i.id);
      for (const Value& v : list(param(i, 2)))
        if (v.kind == Value::Ref) layer_of_.emplace(static_cast<uint32_t>(v.integer), code);
    });
    each("DRAUGHTING_PRE_DEFINED_COLOUR", [&](const Instance& i) {
      colours_[i.id] = b_->predefined_colour(text(param(i, 0)), i.id);
    });
    each("COLOUR_RGB", [&](const Instance& i) {
      int c[3];
      for (int k = 0; k < 3; ++k) {
        double v = real(param(i, 1 + k));
        if (v < 0 || v > 1) throw Bad{"色の値が0～1にありません"};
        c[k] = static_cast<int>(std::lround(v * 255.0));
      }
      colours_[i.id] = b_->user_colour(c[0], c[1], c[2], i.id);
    });
    each("DRAUGHTING_PRE_DEFINED_CURVE_FONT", [&](const Instance& i) {
      line_kinds_[i.id] = b_->predefined_line_kind(text(param(i, 0)), i.id);
    });
    each("CURVE_STYLE_FONT", [&](const Instance& i) {
      std::vector<double> pitch;
      for (const Value& v : list(param(i, 1))) {
        const Instance& p = get(v, "CURVE_STYLE_FONT_PATTERN");
        pitch.push_back(real(param(p, 0)));
        pitch.push_back(real(param(p, 1)));
      }
      if (pitch.size() < 2 || pitch.size() > kMaxPitches) throw Bad{"線種のピッチの数が不正です"};
      line_kinds_[i.id] = b_->user_line_kind(text(param(i, 0)), pitch, i.id);
    });
    each("CURVE_STYLE", [&](const Instance& i) {
      double w = real(param(i, 2));
      if (w <= 0) throw Bad{"線幅が正ではありません"};
      if (!widths_.count(w)) widths_[w] = b_->line_width(w, i.id);
    });
    const uint32_t predefined_font = x_.code_of("DRAUGHTING_PRE_DEFINED_TEXT_FONT");
    const uint32_t external_font = x_.code_of("EXTERNALLY_DEFINED_TEXT_FONT");
    Instance i;
    for (const auto& e : x_.data) {
      if (e.name != predefined_font && e.name != external_font) continue;
      x_.parse(e, i);
      try {
        const Value& v = e.name == external_font ? param(i, 1) : param(i, 0);
        fonts_[i.id] = b_->font(text(v), i.id);
      } catch (const Bad& bad) {
        b_->skip(i.id, i.name, bad.why);
      }
    }
  }

  // ---------------------------------------------------------- the sheet
  void sheets() {
    std::unordered_map<uint32_t, Value> size_of;  // the box of the presentation size by sheet
    each_named("PRESENTATION_SIZE", [&](const Instance& s) {
      if (s.params.size() >= 2 && s.params[0].kind == Value::Ref)
        size_of.emplace(static_cast<uint32_t>(s.params[0].integer), s.params[1]);
    });
    each_named("DRAWING_SHEET_REVISION", [&](const Instance& i) {
      try {
        SheetRecord r{};
        put_text(r.name, text(param(i, 0)));
        r.paper = 9;
        if (auto it = size_of.find(i.id); it != size_of.end()) {
          const Instance& box = get(it->second, "PLANAR_BOX");
          paper(real(param(box, 1)), real(param(box, 2)), r);
        }
        members(i, param(i, 1));
        b_->sheet(r, i.id);
      } catch (const Bad& bad) {
        b_->skip(i.id, i.name, bad.why);
      }
    });
  }
  static void paper(double w, double h, SheetRecord& r) {
    static const int sizes[5][2] = {{841, 1189}, {594, 841}, {420, 594}, {297, 420}, {210, 297}};
    for (int k = 0; k < 5; ++k) {
      if (w == sizes[k][0] && h == sizes[k][1]) { r.paper = k; r.orientation = 0; return; }
      if (w == sizes[k][1] && h == sizes[k][0]) { r.paper = k; r.orientation = 1; return; }
    }
    if (w < 0 || h < 0 || w > 1e6 || h > 1e6) throw Bad{"用紙の大きさが不正です"};
    r.paper = 9;
    r.orientation = w > h ? 1 : 0;
    r.width = static_cast<int32_t>(std::lround(w));
    r.height = static_cast<int32_t>(std::lround(h));
  }

  // ------------------------------------------------------------- features
  void feature(const Instance& occ) {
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

  // The feature of one curve entity drawn with `d`.
  Feature curve_feature(const Instance& item, const Drawn& d, uint32_t src) const {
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
      f.off_a = offsetof(PolylineFeature, x);
      f.off_b = offsetof(PolylineFeature, y);
      f.as<PolylineFeature>().points = static_cast<int32_t>(f.a.size());
      return f;
    }
    if (item.name == "B_SPLINE_CURVE" || item.name == "B_SPLINE_CURVE_WITH_KNOTS") {
      SplineFeature r{};
      r.d = d;
      const Value& closed = param(item, 4);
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

  Feature trimmed(const Instance& item, const Drawn& d, uint32_t src) const {
    const Instance& basis = get(param(item, 1));
    const Value& sense = param(item, 4);
    int32_t direction = sense.kind == Value::Enum && sense.text == "F" ? 1 : 0;
    if (basis.name == "LINE") {
      double sx, sy, ex, ey;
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

  // ------------------------------------------------------ composite curves
  // A composite curve drawn by a curve occurrence becomes a composite-curve
  // assembly of its segments (polylines, arcs, elliptic arcs), numbered in
  // file order; hatchings name it by the composite curve's own number.
  void curves(const std::set<uint32_t>& hidden) {
    const uint32_t curve_occurrence = x_.code_of("ANNOTATION_CURVE_OCCURRENCE");
    const uint32_t styled_item = x_.code_of("STYLED_ITEM");
    Instance occ;
    for (const auto& e : x_.data) {
      if (e.name != curve_occurrence && e.name != styled_item) continue;
      trim();
      x_.parse(e, occ);
      try {
        if (occ.params.size() < 3 || occ.params[2].kind != Value::Ref) continue;
        const Instance* cc = find(static_cast<uint32_t>(occ.params[2].integer));
        if (!cc || cc->name != "COMPOSITE_CURVE") continue;
        placed_.insert(occ.id);
        Drawn d = curve_style(occ);
        std::vector<Feature> members;
        for (const Value& seg_ref : list(param(*cc, 1))) {
          const Instance& seg = get(seg_ref, "COMPOSITE_CURVE_SEGMENT");
          Feature f = curve_feature(get(param(seg, 2)), d, seg.id);
          if (f.name != "POLYLINE" && f.name != "ARC" && f.name != "ELLIPSE_ARC")
            throw Bad{"複合曲線の要素にできない曲線です"};
          members.push_back(std::move(f));
        }
        if (members.empty()) throw Bad{"複合曲線に要素がありません"};
        for (auto& f : members) emit(std::move(f));
        b_->curve({d.colour, d.line_kind, d.line_width, hidden.count(occ.id) ? 0 : 1}, cc->id, occ.id);
      } catch (const Bad& bad) {
        b_->skip(occ.id, occ.name, bad.why);
      }
    }
  }

  // ------------------------------------------------------ composite figures
  // A subfigure representation is a partial drawing (figure kind 1), a
  // symbol representation a drawing part (kind 4); their occurrences are the
  // figure's features.
  void figures() {
    const uint32_t subfigure = x_.code_of("DRAUGHTING_SUBFIGURE_REPRESENTATION");
    const uint32_t symbol = x_.code_of("DRAUGHTING_SYMBOL_REPRESENTATION");
    Instance rep;
    for (const auto& e : x_.data) {
      int kind = e.name == subfigure ? 1 : e.name == symbol ? 4 : 0;
      if (!kind) continue;
      trim();
      x_.parse(e, rep);
      try {
        if (kind == 1) kind = subfigure_kind(rep);
        FigureRecord r{};
        put_text(r.name, text(param(rep, 0)));
        r.kind = kind;
        members(rep, param(rep, 1));
        b_->figure(r, rep.id);
      } catch (const Bad& bad) {
        b_->skip(rep.id, rep.name, bad.why);
      }
    }
  }

  // A subfigure representation is a partial drawing unless its context
  // says otherwise: context type "surveying partial drawing" (kind 2) or
  // "drawing group" (kind 3).
  int subfigure_kind(const Instance& rep) const {
    if (rep.params.size() < 3 || rep.params[2].kind != Value::Ref) return 1;
    const Instance& ctx = get(rep.params[2]);
    if (ctx.name != "GEOMETRIC_REPRESENTATION_CONTEXT" || ctx.params.size() < 2) return 1;
    const std::string type = text(ctx.params[1]);
    if (type == "surveying partial drawing") return 2;
    if (type == "drawing group") return 3;
    return 1;
  }

  // The occurrences of a sheet or a figure, in order, as features of the
  // assembly being gathered.
  void members(const Instance& owner, const Value& items) {
    for (const Value& item : list(items)) {
      if (item.kind != Value::Ref) continue;
      trim();
      const Instance* occ = find(static_cast<uint32_t>(item.integer));
      if (!occ) { b_->skip(owner.id, owner.name, "#" + std::to_string(item.integer) + " がありません"); continue; }
      if (placed_.count(occ->id)) continue;  // a composite curve, or placed already
      placed_.insert(occ->id);
      try {
        feature(*occ);
      } catch (const Bad& bad) {
        b_->skip(occ->id, occ->name, bad.why);
      }
    }
  }

  // A placement of a figure: a mapped item whose target is a transformation
  // operator (origin, first axis, scale) or a placement.
  void placement_feature(const Instance& occ) {
    if (occ.name == "ANNOTATION_SYMBOL_OCCURRENCE" && param(occ, 2).kind == Value::Ref) {
      const Instance& item = get(param(occ, 2));
      if (item.name == "DEFINED_SYMBOL") return symbol_feature(occ, item);
    }
    const Instance& mapped = get(param(occ, 2), "MAPPED_ITEM");
    const Instance& map = get(param(mapped, 1), "REPRESENTATION_MAP");
    const Instance& rep = get(param(map, 1));
    if (rep.name != "DRAUGHTING_SUBFIGURE_REPRESENTATION" && rep.name != "DRAUGHTING_SYMBOL_REPRESENTATION")
      throw Bad{rep.name + " は複合図形ではありません"};
    FigurePlacementFeature r{};
    r.layer = layer_of(occ.id);
    put_text(r.name, text(param(rep, 0)));
    const Instance& target = get(param(mapped, 2));
    double x = 0, y = 0, angle = 0, scale = 1, scale_y = 1;
    if (target.name == "AXIS2_PLACEMENT_2D") {
      placement(param(mapped, 2), x, y, angle);
    } else if (target.name == "CARTESIAN_TRANSFORMATION_OPERATOR_2D") {
      if (param(target, 2).kind == Value::Ref) {
        const Instance& d = get(param(target, 2), "DIRECTION");
        const auto& c = list(param(d, 1));
        if (c.size() < 2) throw Bad{"方向が足りません"};
        angle = std::atan2(real(c[1]), real(c[0])) * 180.0 / kPi;
      }
      point(param(target, 4), x, y);
      if (param(target, 5).kind != Value::Omitted) scale = real(param(target, 5));
      // a second scale after the first scales the y axis apart
      if (target.params.size() > 6 && target.params[6].kind != Value::Omitted) scale_y = real(target.params[6]);
      else scale_y = scale;
    } else {
      throw Bad{target.name + " は配置として扱いません"};
    }
    r.x = x;
    r.y = y;
    r.angle = angle;
    r.scale_x = scale;
    r.scale_y = scale_y;
    emit(make_feature("SFIG_LOCATE", r, occ.id));
  }

  // A defined symbol: a predefined point marker (POINT_MARKER, marker code
  // by its name) or an externally defined symbol
  // (EXTERNALLY_DEFINED_SYMBOL), at the symbol target's placement with its
  // x scale; the colour from the symbol style.
  void symbol_feature(const Instance& occ, const Instance& sym) {
    static const char* markers[] = {"dot", "plus", "asterisk", "circle", "x", "triangle", "square"};
    int32_t colour = 0;
    bool coloured = false;
    for (const Value& psa_ref : list(param(occ, 1))) {
      const Instance& psa = get(psa_ref, "PRESENTATION_STYLE_ASSIGNMENT");
      for (const Value& s : list(param(psa, 0))) {
        const Instance& ss = get(s, "SYMBOL_STYLE");
        const Instance& sc = get(param(ss, 1), "SYMBOL_COLOUR");
        colour = code_of(colours_, param(sc, 0));
        coloured = true;
      }
    }
    const Instance& target = get(param(sym, 2), "SYMBOL_TARGET");
    double x, y, angle;
    placement(param(target, 1), x, y, angle);
    double scale = real(param(target, 2));
    const Instance& what = get(param(sym, 1));
    if (what.name == "PRE_DEFINED_POINT_MARKER_SYMBOL") {
      const std::string name = text(param(what, 0));
      int32_t code = 0;
      for (int k = 0; k < 7; ++k)
        if (name == markers[k]) code = k + 1;
      if (!code) throw Bad{"点マーカ '" + name.substr(0, 40) + "' は扱いません"};
      PointMarkerFeature r{};
      r.layer = layer_of(occ.id);
      r.colour = colour;
      r.x = x;
      r.y = y;
      r.marker = code;
      r.rotation = angle;
      r.scale = scale;
      emit(make_feature("POINT_MARKER", r, occ.id));
    } else if (what.name == "EXTERNALLY_DEFINED_SYMBOL") {
      ExternalSymbolFeature r{};
      r.layer = layer_of(occ.id);
      r.colour_flag = coloured ? 1 : 0;
      r.colour = colour;
      put_text(r.name, text(param(what, 0)));
      r.x = x;
      r.y = y;
      r.rotation = angle;
      r.scale = scale;
      emit(make_feature("EXTERNALLY_DEFINED_SYMBOL", r, occ.id));
    } else {
      throw Bad{what.name + " は扱わない記号です"};
    }
  }

  // -------------------------------------------------------------- callouts
  // The parts of a dimension or a leader-directed callout.
  struct Callout {
    const Instance* curve = nullptr;  // the dimension curve or leader curve
    std::vector<const Instance*> projections;
    const Instance* origin = nullptr;  // terminator at the value's origin (or the leader's)
    const Instance* target = nullptr;  // terminator at the value's target
    const Instance* text = nullptr;
    const Instance* circle = nullptr;  // the circle of a balloon
  };
  Callout callout(const Instance& c) {
    Callout o;
    auto once = [](const Instance*& slot, const Instance& e) {
      if (slot) throw Bad{e.name + " が二つあります"};
      slot = &e;
    };
    for (const Value& v : list(param(c, 1))) {
      const Instance& e = get(v);
      if (b_) placed_.insert(e.id);
      if (e.name == "DIMENSION_CURVE" || e.name == "LEADER_CURVE") once(o.curve, e);
      else if (e.name == "PROJECTION_CURVE" && o.projections.size() < 2) o.projections.push_back(&e);
      else if (e.name == "DIMENSION_CURVE_TERMINATOR") {
        const Value& role = param(e, 4);
        once(role.kind == Value::Enum && role.text == "DIMENSION_VALUE_TARGET" ? o.target : o.origin, e);
      } else if (e.name == "LEADER_TERMINATOR") once(o.origin, e);
      else if (e.name == "ANNOTATION_TEXT_OCCURRENCE") once(o.text, e);
      else if (e.name == "ANNOTATION_CURVE_OCCURRENCE") once(o.circle, e);
      else throw Bad{e.name + " は寸法・引出し線の要素にできません"};
    }
    if (!o.curve) throw Bad{"寸法線・引出し線がありません"};
    return o;
  }

  // A terminator symbol: its shape code by the predefined terminator's
  // name, its tip (the symbol target's location), size (x scale) and the
  // direction of its x axis.
  struct Tip {
    int32_t shape = 0;
    double x = 0, y = 0, size = 0, ax = 1, ay = 0;
  };
  Tip terminator(const Instance& t) const {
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
    r.ax = std::cos(angle * kPi / 180.0);
    r.ay = std::sin(angle * kPi / 180.0);
    r.size = real(param(target, 2));
    return r;
  }
  // A dimension arrow points along its symbol's x axis. Its direction code
  // is 1 when it points outward, 2 when it points inward: outward is
  // against the dimension curve's tangent (tx, ty) for the arrow of the
  // curve's start (the origin terminator), along it for the arrow of the
  // end (the target terminator, the radius dimension's one arrow). The code
  // goes by the arrow's role, not by the end its tip is nearer to: readers
  // of the feature find the start-side arrow from the tips themselves. An
  // arrow square to the curve counts as pointing along it.
  static Arrow arrow_of(const Tip& t, double tx, double ty, bool at_start) {
    const bool along = t.ax * tx + t.ay * ty >= 0;
    return {t.shape, along != at_start ? 1 : 2, t.x, t.y, t.size};
  }
  // A projection curve: its line's location is the reference point, its
  // trims the drawn part.
  Projection projection(const Instance& occ) const {
    const Instance& item = get(param(occ, 2), "TRIMMED_CURVE");
    const Instance& basis = get(param(item, 1), "LINE");
    Projection p{};
    p.flag = 1;
    double rx, ry, sx, sy, ex, ey;
    point(param(basis, 1), rx, ry);
    trim_point(param(item, 2), sx, sy);
    trim_point(param(item, 3), ex, ey);
    p.ref_x = rx; p.ref_y = ry; p.start_x = sx; p.start_y = sy; p.end_x = ex; p.end_y = ey;
    return p;
  }
  // The text part of a dimension, leader or balloon (flag 0 and no text
  // without a text occurrence).
  template <class T>
  void callout_text(T& r, const Instance* occ) const {
    if (!occ) return;
    TextFeature t = text_of(*occ);
    r.text_flag = 1;
    r.font = t.font;
    std::memcpy(r.text, t.text, kTextBytes);
    r.t = t.t;
  }

  // The four dimensions: a dimension curve (a trimmed line, for angles a
  // trimmed circle), up to two projection curves, the terminators at the
  // value's origin (arrow 1) and target (arrow 2), and the value's text.
  void dimension_feature(const Instance& c) {
    Callout o = callout(c);
    if (o.curve->name != "DIMENSION_CURVE" || o.circle) throw Bad{"寸法の要素が不正です"};
    Drawn d = curve_style(*o.curve);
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
    if (!o.projections.empty()) throw Bad{c.name + " に補助線は描けません"};
    if (radius) {
      if (o.target) throw Bad{"半径寸法の矢印は一つです"};
      RadiusDimensionFeature r{};
      r.d = d;
      r.start_x = l.start_x; r.start_y = l.start_y; r.end_x = l.end_x; r.end_y = l.end_y;
      r.arrow = a1;
      callout_text(r, o.text);
      return emit(make_feature("RADIUS_DIMENSION", r, c.id));
    }
    DiameterDimensionFeature r{};
    r.d = d;
    r.start_x = l.start_x; r.start_y = l.start_y; r.end_x = l.end_x; r.end_y = l.end_y;
    r.arrow1 = a1; r.arrow2 = a2;
    callout_text(r, o.text);
    emit(make_feature("DIAMETER_DIMENSION", r, c.id));
  }

  // A leader-directed callout: a leader curve (a polyline) with its
  // terminator and text is a LABEL; with the occurrence of a circle it is a
  // BALLOON. Arrow code and scale are the terminator's shape and size (0
  // without one).
  void leader_feature(const Instance& c) {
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

  // The length and the angle (degrees) of a vector.
  void vector_of(const Value& v, double& length, double& angle) const {
    const Instance& vec = get(v, "VECTOR");
    const Instance& dir = get(param(vec, 1), "DIRECTION");
    const auto& c = list(param(dir, 1));
    if (c.size() < 2) throw Bad{"方向が足りません"};
    angle = std::atan2(real(c[1]), real(c[0])) * 180.0 / kPi;
    length = real(param(vec, 2));
  }

  // Tiles: the pattern's two repeat vectors, the externally defined tile's
  // name, the tiling scale for both axes; the origin is the occurrence's
  // fill style target, the colour that of a colour fill in the same style.
  Feature tiles_feature(const Instance& occ, const Instance& fs) const {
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

  // ------------------------------------------------------------ fill areas
  void fill_feature(const Instance& occ) {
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
            if (h.lines >= kMaxHatchLines) throw Bad{"ハッチ線が4本を超えます"};
            int k = h.lines++;
            const Instance& cs = get(param(fs, 1), "CURVE_STYLE");
            h.line_kind[k] = code_of(line_kinds_, param(cs, 1));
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
        if (h.lines > 0) {
          if (!f.name.empty()) throw Bad{"塗りとハッチが一つの領域にあります"};
          f = make_feature("FILL_AREA_STYLE_HATCHING", h, occ.id);
          f.off_outline = offsetof(HatchingFeature, outline);
          f.off_holes = offsetof(HatchingFeature, hole);
        }
      }
    }
    if (f.name.empty()) throw Bad{"塗りつぶしの様式がありません"};
    for (size_t k = 0; k < bounds.size(); ++k) {
      if (bounds[k].kind != Value::Ref) throw Bad{"境界が参照ではありません"};
      uint32_t ref = static_cast<uint32_t>(bounds[k].integer);
      if (k == 0) f.outline_ref = ref;
      else f.hole_refs.push_back(ref);
    }
    f.holes.assign(f.hole_refs.size(), 0);
    int32_t holes = static_cast<int32_t>(f.hole_refs.size());
    const size_t holes_at = f.name == "FILL_AREA_STYLE_COLOUR"     ? offsetof(ColourFillFeature, holes)
                            : f.name == "EXTERNALLY_DEFINED_HATCH" ? offsetof(ExternalHatchFeature, holes)
                            : f.name == "FILL_AREA_STYLE_TILES"    ? offsetof(TileFillFeature, holes)
                                                                   : offsetof(HatchingFeature, holes);
    std::memcpy(f.bytes.data() + holes_at, &holes, 4);
    emit(std::move(f));
  }

  void text_feature(const Instance& occ) { emit(make_feature("TEXT", text_of(occ), occ.id)); }
  TextFeature text_of(const Instance& occ) const {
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
    r.t.direction = path.kind == Value::Enum && path.text == "DOWN" ? 2 : 1;
    r.font = code_of(fonts_, param(lit, 5));
    const Instance& ext = get(param(lit, 6), "PLANAR_EXTENT");
    r.t.width = real(param(ext, 1));
    r.t.height = real(param(ext, 2));
    return r;
  }
  static int32_t alignment(const std::string& a) {
    static const char* names[9] = {"bottom left", "bottom centre", "bottom right",
                                   "centre left", "centre centre", "centre right",
                                   "top left",    "top centre",    "top right"};
    for (int k = 0; k < 9; ++k)
      if (a == names[k]) return k + 1;
    throw Bad{"文字の配置 '" + a.substr(0, 40) + "' は扱いません"};
  }

  std::string bytes_;
  p21::Index x_;
  Builder* b_ = nullptr;   // while the file is opened
  Feature* out_ = nullptr; // while a feature is read
  mutable p21::InstanceCache cache_{x_};
  std::unordered_map<uint32_t, int> colours_, line_kinds_, fonts_, layer_of_;
  std::map<double, int> widths_;
  std::set<uint32_t> placed_;
  std::set<uint32_t> hidden_;  // instances named by invisibility
};

}  // namespace

int read_part21(std::string bytes, Drawing& d) {
  Builder b(d);
  auto mapper = std::make_unique<Mapper>(std::move(bytes));
  std::vector<p21::Problem> problems;
  if (p21::index_exchange(mapper->bytes(), mapper->index(), problems) != p21::ParseResult::Ok) return -10002;
  header_texts(mapper->index().header, d);
  for (const auto& p : problems) b.skip(p.id, "", p.what);
  mapper->run(b);
  d.source = std::move(mapper);
  return b.finish();
}

}  // namespace sxf::lib

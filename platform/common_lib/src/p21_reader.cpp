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
// item (SFIG_LOCATE; one scale for both axes). Symbol occurrences of a
// defined symbol are point markers (predefined marker symbols) and
// externally defined symbols.
#include "exchange.h"
#include "readers.h"

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>

namespace sxf::lib {

void header_texts(const p21::Exchange& x, Drawing& d);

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
      "GEOMETRIC_REPRESENTATION_CONTEXT", "APPLICATION_CONTEXT", "DRAWING_REVISION",
      "DRAWING_DEFINITION", "PRESENTATION_VIEW", "PRESENTATION_SET",
      // the tables and the sheet themselves
      "PRESENTATION_LAYER_ASSIGNMENT", "DRAUGHTING_PRE_DEFINED_COLOUR", "COLOUR_RGB",
      "DRAUGHTING_PRE_DEFINED_CURVE_FONT", "CURVE_STYLE_FONT", "DRAUGHTING_PRE_DEFINED_TEXT_FONT",
      "EXTERNALLY_DEFINED_TEXT_FONT", "DRAWING_SHEET_REVISION", "ANNOTATION_CURVE_OCCURRENCE",
      "ANNOTATION_TEXT_OCCURRENCE", "STYLED_ITEM"};
  return s;
}

class Mapper {
 public:
  Mapper(const p21::Exchange& x, Builder& b) : x_(x), b_(b) {}

  void run() {
    tables();
    curves(hidden_);
    figures();
    sheets();
    for (const Instance& i : x_.data) {
      if (!i.parts.empty()) { b_.skip(i.id, "(complex)", "複合インスタンスは扱いません"); continue; }
      if (!helpers().count(i.name)) b_.skip(i.id, i.name, "このライブラリでは扱わないエンティティです");
    }
    for (const Instance& i : x_.data) {
      if ((i.name == "ANNOTATION_CURVE_OCCURRENCE" || i.name == "ANNOTATION_TEXT_OCCURRENCE" ||
           i.name == "ANNOTATION_FILL_AREA_OCCURRENCE" || i.name == "ANNOTATION_SUBFIGURE_OCCURRENCE" ||
           i.name == "ANNOTATION_SYMBOL_OCCURRENCE" || i.name == "STYLED_ITEM") &&
          !placed_.count(i.id))
        b_.skip(i.id, i.name, "用紙に属さない要素です");
    }
  }

 private:
  const Instance& get(const Value& v, const char* name = nullptr) const {
    if (v.kind != Value::Ref) throw Bad{"参照ではありません"};
    const Instance* i = x_.find(static_cast<uint32_t>(v.integer));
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
  int32_t text_colour(const Instance& occ) const {
    for (const Value& psa_ref : list(param(occ, 1))) {
      const Instance& psa = get(psa_ref, "PRESENTATION_STYLE_ASSIGNMENT");
      for (const Value& s : list(param(psa, 0))) {
        const Instance& ts = get(s);
        if (ts.name != "TEXT_STYLE") continue;
        const Instance& f = get(param(ts, 1), "TEXT_STYLE_FOR_DEFINED_FONT");
        return code_of(colours_, param(f, 0));
      }
    }
    return 0;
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
    for (const Instance& i : x_.data)
      if (i.name == "INVISIBILITY" && !i.params.empty() && i.params[0].kind == Value::List)
        for (const Value& v : i.params[0].items)
          if (v.kind == Value::Ref) hidden.insert(static_cast<uint32_t>(v.integer));
    auto each = [&](const char* name, auto fn) {
      for (const Instance& i : x_.data) {
        if (i.name != name) continue;
        try {
          fn(i);
        } catch (const Bad& bad) {
          b_.skip(i.id, i.name, bad.why);
        }
      }
    };
    each("PRESENTATION_LAYER_ASSIGNMENT", [&](const Instance& i) {
      int code = b_.layer(text(param(i, 0)), hidden.count(i.id) ? 0 : 1, i.id);
      for (const Value& v : list(param(i, 2)))
        if (v.kind == Value::Ref) layer_of_.emplace(static_cast<uint32_t>(v.integer), code);
    });
    each("DRAUGHTING_PRE_DEFINED_COLOUR", [&](const Instance& i) {
      colours_[i.id] = b_.predefined_colour(text(param(i, 0)), i.id);
    });
    each("COLOUR_RGB", [&](const Instance& i) {
      int c[3];
      for (int k = 0; k < 3; ++k) {
        double v = real(param(i, 1 + k));
        if (v < 0 || v > 1) throw Bad{"色の値が0～1にありません"};
        c[k] = static_cast<int>(std::lround(v * 255.0));
      }
      colours_[i.id] = b_.user_colour(c[0], c[1], c[2], i.id);
    });
    each("DRAUGHTING_PRE_DEFINED_CURVE_FONT", [&](const Instance& i) {
      line_kinds_[i.id] = b_.predefined_line_kind(text(param(i, 0)), i.id);
    });
    each("CURVE_STYLE_FONT", [&](const Instance& i) {
      std::vector<double> pitch;
      for (const Value& v : list(param(i, 1))) {
        const Instance& p = get(v, "CURVE_STYLE_FONT_PATTERN");
        pitch.push_back(real(param(p, 0)));
        pitch.push_back(real(param(p, 1)));
      }
      if (pitch.size() < 2 || pitch.size() > kMaxPitches) throw Bad{"線種のピッチの数が不正です"};
      line_kinds_[i.id] = b_.user_line_kind(text(param(i, 0)), pitch, i.id);
    });
    each("CURVE_STYLE", [&](const Instance& i) {
      double w = real(param(i, 2));
      if (w <= 0) throw Bad{"線幅が正ではありません"};
      if (!widths_.count(w)) widths_[w] = b_.line_width(w, i.id);
    });
    for (const Instance& i : x_.data) {
      if (i.name != "DRAUGHTING_PRE_DEFINED_TEXT_FONT" && i.name != "EXTERNALLY_DEFINED_TEXT_FONT") continue;
      try {
        const Value& v = i.name == "EXTERNALLY_DEFINED_TEXT_FONT" ? param(i, 1) : param(i, 0);
        fonts_[i.id] = b_.font(text(v), i.id);
      } catch (const Bad& bad) {
        b_.skip(i.id, i.name, bad.why);
      }
    }
  }

  // ---------------------------------------------------------- the sheet
  void sheets() {
    std::unordered_map<uint32_t, const Instance*> size_of;  // presentation size by sheet
    for (const Instance& s : x_.data)
      if (s.name == "PRESENTATION_SIZE" && s.params.size() >= 2 && s.params[0].kind == Value::Ref)
        size_of.emplace(static_cast<uint32_t>(s.params[0].integer), &s);
    for (const Instance& i : x_.data) {
      if (i.name != "DRAWING_SHEET_REVISION") continue;
      try {
        SheetRecord r{};
        put_text(r.name, text(param(i, 0)));
        r.paper = 9;
        if (auto it = size_of.find(i.id); it != size_of.end()) {
          const Instance& box = get(it->second->params[1], "PLANAR_BOX");
          paper(real(param(box, 1)), real(param(box, 2)), r);
        }
        members(i, param(i, 1));
        b_.sheet(r, i.id);
      } catch (const Bad& bad) {
        b_.skip(i.id, i.name, bad.why);
      }
    }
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
    if (occ.name != "ANNOTATION_CURVE_OCCURRENCE" && occ.name != "STYLED_ITEM")
      throw Bad{"用紙の要素として扱えません"};
    b_.feature(curve_feature(get(param(occ, 2)), curve_style(occ), occ.id));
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
    for (const Instance& occ : x_.data) {
      if (occ.name != "ANNOTATION_CURVE_OCCURRENCE" && occ.name != "STYLED_ITEM") continue;
      try {
        if (occ.params.size() < 3 || occ.params[2].kind != Value::Ref) continue;
        const Instance* cc = x_.find(static_cast<uint32_t>(occ.params[2].integer));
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
        for (auto& f : members) b_.feature(std::move(f));
        b_.curve({d.colour, d.line_kind, d.line_width, hidden.count(occ.id) ? 0 : 1}, cc->id);
      } catch (const Bad& bad) {
        b_.skip(occ.id, occ.name, bad.why);
      }
    }
  }

  // ------------------------------------------------------ composite figures
  // A subfigure representation is a partial drawing (figure kind 1), a
  // symbol representation a drawing part (kind 4); their occurrences are the
  // figure's features.
  void figures() {
    for (const Instance& rep : x_.data) {
      int kind = rep.name == "DRAUGHTING_SUBFIGURE_REPRESENTATION" ? 1
                 : rep.name == "DRAUGHTING_SYMBOL_REPRESENTATION"  ? 4
                                                                   : 0;
      if (!kind) continue;
      try {
        FigureRecord r{};
        put_text(r.name, text(param(rep, 0)));
        r.kind = kind;
        members(rep, param(rep, 1));
        b_.figure(r, rep.id);
      } catch (const Bad& bad) {
        b_.skip(rep.id, rep.name, bad.why);
      }
    }
  }

  // The occurrences of a sheet or a figure, in order, as features of the
  // assembly being gathered.
  void members(const Instance& owner, const Value& items) {
    for (const Value& item : list(items)) {
      if (item.kind != Value::Ref) continue;
      const Instance* occ = x_.find(static_cast<uint32_t>(item.integer));
      if (!occ) { b_.skip(owner.id, owner.name, "#" + std::to_string(item.integer) + " がありません"); continue; }
      if (placed_.count(occ->id)) continue;  // a composite curve, or placed already
      placed_.insert(occ->id);
      try {
        feature(*occ);
      } catch (const Bad& bad) {
        b_.skip(occ->id, occ->name, bad.why);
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
    double x = 0, y = 0, angle = 0, scale = 1;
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
    } else {
      throw Bad{target.name + " は配置として扱いません"};
    }
    r.x = x;
    r.y = y;
    r.angle = angle;
    r.scale_x = scale;
    r.scale_y = scale;
    b_.feature(make_feature("SFIG_LOCATE", r, occ.id));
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
      b_.feature(make_feature("POINT_MARKER", r, occ.id));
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
      b_.feature(make_feature("EXTERNALLY_DEFINED_SYMBOL", r, occ.id));
    } else {
      throw Bad{what.name + " は扱わない記号です"};
    }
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
          if (fs.name == "FILL_AREA_STYLE_COLOUR") {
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
                                                                   : offsetof(HatchingFeature, holes);
    std::memcpy(f.bytes.data() + holes_at, &holes, 4);
    b_.feature(std::move(f));
  }

  void text_feature(const Instance& occ) {
    const Instance& lit = get(param(occ, 2), "TEXT_LITERAL_WITH_EXTENT");
    TextFeature r{};
    r.layer = layer_of(occ.id);
    r.colour = text_colour(occ);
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
    b_.feature(make_feature("TEXT", r, occ.id));
  }
  static int32_t alignment(const std::string& a) {
    static const char* names[9] = {"bottom left", "bottom centre", "bottom right",
                                   "centre left", "centre centre", "centre right",
                                   "top left",    "top centre",    "top right"};
    for (int k = 0; k < 9; ++k)
      if (a == names[k]) return k + 1;
    throw Bad{"文字の配置 '" + a.substr(0, 40) + "' は扱いません"};
  }

  const p21::Exchange& x_;
  Builder& b_;
  std::unordered_map<uint32_t, int> colours_, line_kinds_, fonts_, layer_of_;
  std::map<double, int> widths_;
  std::set<uint32_t> placed_;
  std::set<uint32_t> hidden_;  // instances named by invisibility
};

}  // namespace

int read_part21(std::string_view bytes, Drawing& d) {
  Builder b(d);
  p21::Exchange x;
  std::vector<p21::Problem> problems;
  if (p21::parse_exchange(bytes, x, problems) != p21::ParseResult::Ok) return -10002;
  header_texts(x, d);
  for (const auto& p : problems) b.skip(p.id, "", p.what);
  Mapper(x, b).run();
  return b.finish();
}

}  // namespace sxf::lib

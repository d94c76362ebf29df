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
//
// This header holds the mapper's class; its work lies in p21_reader.cpp
// (the pass over the file, geometry, curve features), p21_tables.cpp (the
// styles, tables and the sheet), p21_figures.cpp (composite curves and
// figures) and p21_callouts.cpp (dimensions, leaders, fill areas, texts).
#pragma once

#include "exchange.h"
#include "instance_cache.h"
#include "readers.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace sxf::lib::part21 {

using p21::Instance;
using p21::Value;

// What makes an instance unusable: the feature it belongs to is skipped
// with this text.
struct Bad {
  std::string why;
};

constexpr double kPi = 3.14159265358979323846;

// Entities consumed by the mapped ones: never logged by themselves.
const std::set<std::string>& helpers();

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
  void run(Builder& b);

  bool feature(const Assembly& a, size_t k, Feature& out) override;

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
  const Instance& by_id(uint32_t id) const;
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

  const Instance& get(const Value& v, const char* name = nullptr) const;
  static const Value& param(const Instance& i, size_t k) {
    if (k >= i.params.size()) throw Bad{i.name + " のパラメータが足りません"};
    return i.params[k];
  }
  static double real(const Value& v);
  static std::string text(const Value& v);
  static const std::vector<Value>& list(const Value& v) {
    if (v.kind != Value::List) throw Bad{"リストではありません"};
    return v.items;
  }

  // ------------------------------------------------------------ geometry
  void point(const Value& v, double& px, double& py) const;
  // Location and the angle of the x axis (degrees) of a placement.
  void placement(const Value& v, double& px, double& py, double& angle) const;
  static double trim_parameter(const Value& trims);
  void trim_point(const Value& trims, double& px, double& py) const;

  // --------------------------------------------------------------- styles
  Drawn curve_style(const Instance& occ) const;
  // The colour, character spacing and slant of a text occurrence: the
  // text style's colour, the spacing of a text style with spacing and the
  // slant angle among the box characteristics of a text style with box
  // characteristics (0 without them).
  void text_style(const Instance& occ, TextFeature& r) const;
  static int32_t code_of(const std::unordered_map<uint32_t, int>& m, const Value& v);
  int32_t layer_of(uint32_t id) const {
    auto it = layer_of_.find(id);
    return it == layer_of_.end() ? 0 : it->second;
  }

  // --------------------------------------------------------------- tables
  void tables();

  // ---------------------------------------------------------- the sheet
  void sheets();
  static void paper(double w, double h, SheetRecord& r);

  // ------------------------------------------------------------- features
  void feature(const Instance& occ);

  // The feature of one curve entity drawn with `d`.
  Feature curve_feature(const Instance& item, const Drawn& d, uint32_t src) const;

  Feature trimmed(const Instance& item, const Drawn& d, uint32_t src) const;

  // ------------------------------------------------------ composite curves
  // A composite curve drawn by a curve occurrence becomes a composite-curve
  // assembly of its segments (polylines, arcs, elliptic arcs), numbered in
  // file order; hatchings name it by the composite curve's own number.
  void curves(const std::set<uint32_t>& hidden);

  // ------------------------------------------------------ composite figures
  // A subfigure representation is a partial drawing (figure kind 1), a
  // symbol representation a drawing part (kind 4); their occurrences are the
  // figure's features.
  void figures();

  // A subfigure representation is a partial drawing unless its context
  // says otherwise: context type "surveying partial drawing" (kind 2) or
  // "drawing group" (kind 3).
  int subfigure_kind(const Instance& rep) const;

  // The occurrences of a sheet or a figure, in order, as features of the
  // assembly being gathered.
  void members(const Instance& owner, const Value& items);

  // A placement of a figure: a mapped item whose target is a transformation
  // operator (origin, first axis, scale) or a placement.
  void placement_feature(const Instance& occ);

  // A defined symbol: a predefined point marker (POINT_MARKER, marker code
  // by its name) or an externally defined symbol
  // (EXTERNALLY_DEFINED_SYMBOL), at the symbol target's placement with its
  // x scale; the colour from the symbol style.
  void symbol_feature(const Instance& occ, const Instance& sym);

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
  Callout callout(const Instance& c);

  // A terminator symbol: its shape code by the predefined terminator's
  // name, its tip (the symbol target's location), size (x scale) and the
  // direction of its x axis.
  struct Tip {
    int32_t shape = 0;
    double x = 0, y = 0, size = 0, ax = 1, ay = 0;
  };
  Tip terminator(const Instance& t) const;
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
  Projection projection(const Instance& occ) const;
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
  void dimension_feature(const Instance& c);

  // A leader-directed callout: a leader curve (a polyline) with its
  // terminator and text is a LABEL; with the occurrence of a circle it is a
  // BALLOON. Arrow code and scale are the terminator's shape and size (0
  // without one).
  void leader_feature(const Instance& c);

  // The length and the angle (degrees) of a vector.
  void vector_of(const Value& v, double& length, double& angle) const;

  // Tiles: the pattern's two repeat vectors, the externally defined tile's
  // name, the tiling scale for both axes; the origin is the occurrence's
  // fill style target, the colour that of a colour fill in the same style.
  Feature tiles_feature(const Instance& occ, const Instance& fs) const;

  // ------------------------------------------------------------ fill areas
  void fill_feature(const Instance& occ);

  void text_feature(const Instance& occ) { emit(make_feature("TEXT", text_of(occ), occ.id)); }
  TextFeature text_of(const Instance& occ) const;
  static int32_t alignment(const std::string& a);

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

}  // namespace sxf::lib::part21

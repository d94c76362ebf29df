// Part 21 files: composite curves drawn by an occurrence, composite
// figures (subfigure and symbol representations) and their placements and
// defined symbols.
#include "p21_mapper.h"

#include <cmath>
#include <cstring>
#include <algorithm>

namespace sxf::lib::part21 {

// Emits composite curves, composite figures, and the placements and symbols that figures contain.
// curves() and figures() each scan the whole index, parse a matching entry and hand the result to
// `b_`; members() passes the items of a figure to feature(). They share `placed_`, the numbers of
// occurrences already dealt with: curves() has to run before figures(), or members() would not
// know which occurrences are composite curves and would pass them to feature(). A Bad is caught
// for each curve, figure or item and reported through skip(), so the scan goes on.
void Mapper::curves(const std::set<uint32_t>& hidden) {
  const uint32_t curve_occurrence = x_.code_of("ANNOTATION_CURVE_OCCURRENCE");
  const uint32_t styled_item = x_.code_of("STYLED_ITEM");
  // Parsed into an instance of its own, which survives trim() and whose room is used again for the
  // next entry.
  Instance occ;
  for (const auto& e : x_.data) {
    if (e.name != curve_occurrence && e.name != styled_item) continue;
    trim();
    x_.parse(e, occ);
    try {
      // Occurrences that draw something else are passed over without a report and stay unmarked,
      // so members() can still take them.
      if (occ.params.size() < 3 || occ.params[2].kind != Value::Ref) continue;
      const Instance* cc = find(static_cast<uint32_t>(occ.params[2].integer));
      if (!cc || cc->name != "COMPOSITE_CURVE") continue;
      // Marked before anything can fail, so that a rejected composite curve is not tried again as
      // a member of a figure.
      placed_.insert(occ.id);
      Drawn d = curve_style(occ);
      // Segments are collected first and emitted only when all have been accepted; one bad segment
      // then leaves nothing of the curve behind.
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
      // The last style value is the visibility: 0 when the occurrence is in `hidden`, otherwise 1.
      b_->curve({d.colour, d.line_kind, d.line_width, hidden.count(occ.id) ? 0 : 1}, cc->id, occ.id);
    } catch (const Bad& bad) {
      b_->skip(occ.id, occ.name, bad.why);
    }
  }
}

void Mapper::figures() {
  const uint32_t subfigure = x_.code_of("DRAUGHTING_SUBFIGURE_REPRESENTATION");
  const uint32_t symbol = x_.code_of("DRAUGHTING_SYMBOL_REPRESENTATION");
  // members() trims while it still reads the items of this instance, so it must not be one that
  // trim() can take away.
  Instance rep;
  for (const auto& e : x_.data) {
    // 1 is provisional for a subfigure and may become 2 or 3 below; 4 is a symbol and 0 means
    // neither. A name absent from the file has the code kNoName, which matches no entry.
    int kind = e.name == subfigure ? 1 : e.name == symbol ? 4 : 0;
    if (!kind) continue;
    trim();
    x_.parse(e, rep);
    try {
      // Kind and name are read before the members, so a figure refused for either has emitted none
      // of them.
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

// Anything but the two known context types counts as kind 1, including a representation without a
// usable context.
int Mapper::subfigure_kind(const Instance& rep) const {
  if (rep.params.size() < 3 || rep.params[2].kind != Value::Ref) return 1;
  const Instance& ctx = get(rep.params[2]);
  if (ctx.name != "GEOMETRIC_REPRESENTATION_CONTEXT" || ctx.params.size() < 2) return 1;
  const std::string type = text(ctx.params[1]);
  if (type == "surveying partial drawing") return 2;
  if (type == "drawing group") return 3;
  return 1;
}

void Mapper::members(const Instance& owner, const Value& items) {
  for (const Value& item : list(items)) {
    if (item.kind != Value::Ref) continue;
    trim();
    const Instance* occ = find(static_cast<uint32_t>(item.integer));
    // A missing item is reported against the figure that lists it, and the remaining items are
    // still drawn.
    if (!occ) { b_->skip(owner.id, owner.name, "#" + std::to_string(item.integer) + " がありません"); continue; }
    if (placed_.count(occ->id)) continue;  // a composite curve, or placed already
    // Set before feature() runs, so an item listed twice, or by two figures, is tried once and
    // belongs to the first figure in file order, even if it fails.
    placed_.insert(occ->id);
    try {
      feature(*occ);
    } catch (const Bad& bad) {
      b_->skip(occ->id, occ->name, bad.why);
    }
  }
}

// A symbol occurrence may hold a DEFINED_SYMBOL, drawn directly, or a mapped item like a
// subfigure; the second case falls through. The placement names its figure by the text that
// figures() puts in the figure's record.
void Mapper::placement_feature(const Instance& occ) {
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
    // With only a first scale of 2 both axes get 2; with 2 and then 3, x gets 2 and y gets 3. With
    // neither, both stay 1.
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

void Mapper::symbol_feature(const Instance& occ, const Instance& sym) {
  static const char* markers[] = {"dot", "plus", "asterisk", "circle", "x", "triangle", "square"};
  int32_t colour = 0;
  // Kept apart from the code because the external symbol record states whether a colour was given.
  // If several styles are listed, the last one sets the colour.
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
    // The code is the position in `markers` plus one: "asterisk" gives 3, and 0 means no match.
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

}  // namespace sxf::lib::part21

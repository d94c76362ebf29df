// Part 21 files: the curve and text styles of occurrences, the tables
// (layers, colours, line kinds, widths, fonts) and the sheet.
#include "p21_mapper.h"

#include <cmath>
#include <cstring>
#include <algorithm>

namespace sxf::lib::part21 {

// Turns styles, tables and sheets into the codes and records of the drawing. tables() runs once
// and fills maps from instance id, or from width, to the code the builder gave; curve_style and
// text_style then look up those maps for each occurrence, so they depend on it having run. A
// reference that leads to no table entry gives code 0 instead of an error. sheets() joins each
// sheet with its size and gathers its members. An entry that throws Bad while a table or sheet is
// built is logged and skipped, and the rest go on.
Drawn Mapper::curve_style(const Instance& occ) const {
  Drawn d{layer_of(occ.id), 0, 0, 0};
  for (const Value& psa_ref : list(param(occ, 1))) {
    const Instance& psa = get(psa_ref, "PRESENTATION_STYLE_ASSIGNMENT");
    for (const Value& s : list(param(psa, 0))) {
      const Instance& cs = get(s);
      // An assignment may also hold styles of other kinds, which are passed over. If several curve
      // styles are present, the last one read wins.
      if (cs.name != "CURVE_STYLE") continue;
      d.line_kind = code_of(line_kinds_, param(cs, 1));
      // The width is matched as an exact double, which works because tables() read the key from
      // the same CURVE_STYLE parameter.
      auto w = widths_.find(real(param(cs, 2)));
      d.line_width = w == widths_.end() ? 0 : w->second;
      d.colour = code_of(colours_, param(cs, 3));
    }
  }
  return d;
}

void Mapper::text_style(const Instance& occ, TextFeature& r) const {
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

// Gives 0 both for a value that is no reference, such as an omitted one, and for an id the table
// does not hold.
int32_t Mapper::code_of(const std::unordered_map<uint32_t, int>& m, const Value& v) {
  if (v.kind != Value::Ref) return 0;
  auto it = m.find(static_cast<uint32_t>(v.integer));
  return it == m.end() ? 0 : it->second;
}

void Mapper::tables() {
  std::set<uint32_t>& hidden = hidden_;
  // Must run before the layers, which test `hidden` for their own id to set their visibility flag.
  each_named("INVISIBILITY", [&](const Instance& i) {
    if (!i.params.empty() && i.params[0].kind == Value::List)
      for (const Value& v : i.params[0].items)
        if (v.kind == Value::Ref) hidden.insert(static_cast<uint32_t>(v.integer));
  });
  // Catches Bad per instance, so one faulty entry costs only itself and its reason goes to the
  // log.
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
    // emplace keeps the first entry: an item assigned to layers 1 and 2, in that file order, stays
    // on layer 1.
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
      // Rounds to the nearest step: 1.0 gives 255 and 0.5 gives 128 (from 127.5).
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
    // Each pattern adds two lengths, the drawn part and the gap, so an empty pattern list fails
    // the lower bound.
    if (pitch.size() < 2 || pitch.size() > kMaxPitches) throw Bad{"線種のピッチの数が不正です"};
    line_kinds_[i.id] = b_->user_line_kind(text(param(i, 0)), pitch, i.id);
  });
  each("CURVE_STYLE", [&](const Instance& i) {
    double w = real(param(i, 2));
    if (w <= 0) throw Bad{"線幅が正ではありません"};
    // Styles sharing a width share one code, and the first style to use it is the source passed to
    // the builder.
    if (!widths_.count(w)) widths_[w] = b_->line_width(w, i.id);
  });
  const uint32_t predefined_font = x_.code_of("DRAUGHTING_PRE_DEFINED_TEXT_FONT");
  const uint32_t external_font = x_.code_of("EXTERNALLY_DEFINED_TEXT_FONT");
  Instance i;
  // One loop handles both font entities so that the builder receives them in file order; two calls
  // of `each` would hand over all fonts of one kind first.
  for (const auto& e : x_.data) {
    if (e.name != predefined_font && e.name != external_font) continue;
    x_.parse(e, i);
    try {
      // The font name is the second parameter of an external font but the first of a predefined
      // one.
      const Value& v = e.name == external_font ? param(i, 1) : param(i, 0);
      fonts_[i.id] = b_->font(text(v), i.id);
    } catch (const Bad& bad) {
      b_->skip(i.id, i.name, bad.why);
    }
  }
}

void Mapper::sheets() {
  // Holds copies of the values, because each_named parses every instance into the same object. For
  // a sheet with two sizes the first is kept.
  std::unordered_map<uint32_t, Value> size_of;  // the box of the presentation size by sheet
  each_named("PRESENTATION_SIZE", [&](const Instance& s) {
    if (s.params.size() >= 2 && s.params[0].kind == Value::Ref)
      size_of.emplace(static_cast<uint32_t>(s.params[0].integer), s.params[1]);
  });
  each_named("DRAWING_SHEET_REVISION", [&](const Instance& i) {
    try {
      SheetRecord r{};
      put_text(r.name, text(param(i, 0)));
      // Code 9 is a free size. It stays, with width and height 0, when the sheet has no
      // presentation size.
      r.paper = 9;
      if (auto it = size_of.find(i.id); it != size_of.end()) {
        const Instance& box = get(it->second, "PLANAR_BOX");
        paper(real(param(box, 1)), real(param(box, 2)), r);
      }
      // The members are gathered before the sheet is handed to the builder, and only after its
      // name and size have been read without error.
      members(i, param(i, 1));
      b_->sheet(r, i.id);
    } catch (const Bad& bad) {
      b_->skip(i.id, i.name, bad.why);
    }
  });
}

// Matches the A0 to A4 sizes in either orientation: 841 x 594 gives paper 1, orientation 1
// (landscape). For these, width and height are left as they were.
void Mapper::paper(double w, double h, SheetRecord& r) {
  static const int sizes[5][2] = {{841, 1189}, {594, 841}, {420, 594}, {297, 420}, {210, 297}};
  for (int k = 0; k < 5; ++k) {
    if (w == sizes[k][0] && h == sizes[k][1]) { r.paper = k; r.orientation = 0; return; }
    if (w == sizes[k][1] && h == sizes[k][0]) { r.paper = k; r.orientation = 1; return; }
  }
  // Bounds the size before rounding so that it fits 32 bits. A sheet of 500 x 300 becomes paper 9,
  // orientation 1, width 500, height 300; a square one gets orientation 0.
  if (w < 0 || h < 0 || w > 1e6 || h > 1e6) throw Bad{"用紙の大きさが不正です"};
  r.paper = 9;
  r.orientation = w > h ? 1 : 0;
  r.width = static_cast<int32_t>(std::lround(w));
  r.height = static_cast<int32_t>(std::lround(h));
}

}  // namespace sxf::lib::part21

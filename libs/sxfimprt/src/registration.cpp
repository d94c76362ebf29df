// The registration pass (layers and groups, pens, widths, fonts, paint
// colours) and the write pass over the sheet's features.
#include <sxfimprt/colour_table.h>
#include <sxfimprt/converter.h>
#include <sxfimprt/figure_writing.h>
#include <sxfimprt/registration.h>

#include <algorithm>
#include <set>

namespace sxfimprt {

namespace {

using Codes = std::set<int32_t>;

const sxf::FigurePlacementFeature& placement_of(const SxfFeature& f) { return f.as<sxf::FigurePlacementFeature>(); }

// The name field need not be terminated: strnlen stops at its size, so a name that fills the field
// is taken whole and nothing behind it is read.
std::string figure_name(const SxfFeature& f) {
  const auto& p = placement_of(f);
  return std::string(p.name, strnlen(p.name, sizeof p.name));
}

// Figures placed inside figures: a figure met again on the way down is a
// cycle of the file and is not entered twice.
struct Walk {
  SxfConverter& conv;
  // Holds the figures between the start and the current depth, not all those seen: each is erased
  // on the way out, so a figure placed twice side by side is walked twice.
  std::set<const LayeredAssembly*> on_path;

  // Adds the layer codes met below a figure. A placement with a nonzero code counts by that code
  // alone and is not entered; one with code 0 is replaced by the codes inside it, unless its
  // figure is unknown or of kind 4, when it adds nothing.
  void used_inside(const LayeredAssembly& figure, Codes& out) {
    if (!on_path.insert(&figure).second) return;
    for (const auto& f : figure.features()) {
      if (f->code != kFigurePlacement) {
        out.insert(f->layer_code());
      } else if (f->layer_code() != 0) {
        out.insert(f->layer_code());
      } else if (const LayeredAssembly* inner = conv.FindFigure(figure_name(*f)); inner && inner->kind != 4) {
        used_inside(*inner, out);
      }
    }
    on_path.erase(&figure);
  }

  // Enters placements whatever their layer code, unlike used_inside, but adds codes only from
  // figures of kind 4, including the codes of placements standing in them.
  void parts_inside(const LayeredAssembly& figure, Codes& out) {
    if (!on_path.insert(&figure).second) return;
    for (const auto& f : figure.features()) {
      if (f->code == kFigurePlacement)
        if (const LayeredAssembly* inner = conv.FindFigure(figure_name(*f))) parts_inside(*inner, out);
      if (figure.kind == 4) out.insert(f->layer_code());
    }
    on_path.erase(&figure);
  }
};

// Ascending, a code 0 last.
std::vector<int32_t> layer_order(const Codes& codes) {
  // The set is already sorted, so only the 0 has to move: {0, 2, 5} becomes 2, 5, 0.
  std::vector<int32_t> order(codes.begin(), codes.end());
  auto zero = std::find(order.begin(), order.end(), 0);
  if (zero != order.end()) {
    order.erase(zero);
    order.push_back(0);
  }
  return order;
}

// One instance serves the sheet and then the groups, so drawing layer numbers run on and none is
// given twice.
struct Layers {
  SxfConverter& conv;
  dfa_dbcb& drawing;
  int32_t next = 1;

  // One drawing layer for an SXF layer code. Its name and display flag come
  // from the layer record of the code (the first record for code 0); a
  // code the table does not hold gets an empty, shown layer.
  int32_t add(int32_t code, int16_t group, int16_t flag, const LayerTransformRecord& transform) {
    std::string name;
    int16_t display = 1;
    // Codes count from 1 and records from 0: code 3 reads record 2, and codes 0 and 1 both read
    // record 0. The test for code >= 0 keeps a negative code from being used as an index.
    const size_t index = code == 0 ? 0 : static_cast<size_t>(code) - 1;
    if (code >= 0 && index < conv.layers.size()) {
      name = conv.layers[index].name;
      display = conv.layers[index].display;
    }
    // Pens repeat in cycles of 16: code 16 gets pen 16, code 17 gets pen 1 again. Code 0 and
    // negative codes get pen 0.
    const int16_t pen = code <= 0 ? int16_t(0) : static_cast<int16_t>((code - 1) % 16 + 1);
    const int32_t number = next++;
    // Numbers 1 to 999 are ordinary layers; from 1000 on the layer goes to the extended table.
    if (number <= 999) {
      // The drawing keeps the display flag in the layer's companion flag
      // (what the view shows by), the group and the layer flag as the
      // record's two values and the pen as the colour default, in the
      // order of the extended layers below.
      def_layer_ex(&drawing, static_cast<int16_t>(number), name.c_str(), int16_t(display != 0 ? 1 : 0), group, flag,
                   &transform, pen);
    } else {
      db_put_exlayer(&drawing, number, name.c_str(), group, flag, &transform, "", pen, 1, display != 0);
      conv.messages.extended_layer();
    }
    return number;
  }
};

// Works in two passes over the sheet. The first gathers the codes that belong to the sheet itself
// and registers them in group 0; the second gives each placement of a kind 1 or 2 figure a group
// and layers of its own.
int register_layers(SxfConverter& conv, dfa_dbcb& drawing) {
  if (!conv.sheet) return 0;
  LayeredAssembly& sheet = *conv.sheet;
  Walk walk{conv, {}};
  Codes codes;
  for (const auto& f : sheet.features()) {
    if (f->code != kFigurePlacement) {
      codes.insert(f->layer_code());
      continue;
    }
    const LayeredAssembly* figure = conv.FindFigure(figure_name(*f));
    if (!figure) continue;
    if (figure->kind == 3 || figure->kind == 4) {
      codes.insert(f->layer_code());
      if (f->layer_code() == 0) walk.used_inside(*figure, codes);
    }
    // Done for every kind, so parts of a kind 4 figure nested in a kind 1 or 2 figure also get
    // layers in group 0.
    walk.parts_inside(*figure, codes);
  }
  set_gname_ex(&drawing, 0, sheet.name.c_str());
  Layers layers{conv, drawing};
  for (int32_t code : layer_order(codes)) sheet.layer_map[code] = layers.add(code, 0, 0, kSheetTransform);

  int16_t group = 0;
  for (const auto& f : sheet.features()) {
    if (f->code != kFigurePlacement) continue;
    LayeredAssembly* figure = conv.FindFigure(figure_name(*f));
    if (!figure || (figure->kind != 1 && figure->kind != 2)) continue;
    // Counted only after the checks above, so skipped placements leave no gap in the group
    // numbers.
    ++group;
    set_gname_ex(&drawing, group, figure->name.c_str());
    // The placement's own code is put in first, so a group gets at least one layer even when its
    // figure is empty.
    Codes used{f->layer_code()};
    if (f->layer_code() == 0) walk.used_inside(*figure, used);
    const auto& p = placement_of(*f);
    const LayerTransformRecord transform = LayerTransformRecord::from_placement(p.x, p.y, p.angle, p.scale_x, p.scale_y);
    for (int32_t code : layer_order(used))
      figure->layer_map[code] = layers.add(code, group, figure->kind == 1 ? 0 : 1, transform);
  }
  return 0;
}

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

// Red goes in the low byte: {255, 128, 0} gives 0x0080FF, which is 33023.
uint32_t rgbf(const Rgb& c) { return uint32_t(c.r) | (uint32_t(c.g) << 8) | (uint32_t(c.b) << 16); }

std::vector<Rgb> base_colours(dfa_dbcb& drawing) {
  // 17 entries let a pen number serve as the index; entry 0 is a filler that base_pen does not
  // compare.
  std::vector<Rgb> base(17, Rgb{0, 0, 0});
  for (int16_t i = 1; i <= 16; ++i) {
    uint8_t v[4] = {};
    db_get_colorinfo(&drawing, i, v);
    base[i] = Rgb{v[0], v[1], v[2]};
  }
  return base;
}

// The base pen (1 to 16) of a predefined colour, 0 when none is equal.
int16_t base_pen(const ColourEntry& e, const std::vector<Rgb>& base) {
  // A user colour is never matched, even if its values equal a base pen's, so it needs a pen above
  // 16.
  if (e.user) return 0;
  for (int16_t i = 1; i <= 16; ++i)
    if (base[i] == Rgb{e.red, e.green, e.blue}) return i;
  return 0;
}

// Chooses the smallest pen mode that holds the colours, first by their count and then by how many
// miss the base pens, and only then hands out pens. The mode can only rise on the way.
int register_pens(SxfConverter& conv, dfa_dbcb& drawing) {
  const size_t n = conv.colours.size();
  int mode = n <= 16 ? 16 : n <= 32 ? 32 : 256;
  if (mode == 16) {
    db_set_penmode(&drawing, 16);
    const auto base = base_colours(drawing);
    for (const auto& [code, e] : conv.colours)
      if (base_pen(e, base) == 0) {
        mode = 32;
        break;
      }
  }
  if (mode == 32) {
    db_set_penmode(&drawing, 32);
    // Read again after each mode change, because the match must be against the colours the drawing
    // holds in that mode.
    const auto base = base_colours(drawing);
    // The 16 base pens are taken from the start, so mode 32 has room for 16 other colours; the
    // 17th brings the count to 33 and forces 256.
    int count = 16;
    for (const auto& [code, e] : conv.colours)
      if (base_pen(e, base) == 0 && ++count > 32) {
        mode = 256;
        break;
      }
  }
  if (mode == 256) db_set_penmode(&drawing, 256);
  conv.pen_mode = mode;
  const auto base = base_colours(drawing);
  int16_t next = 17;
  for (auto& [code, e] : conv.colours) {
    e.pen = base_pen(e, base);
    if (e.pen != 0) continue;
    // Pens stop at the pen mode's last one; a file with more colours than
    // pens leaves the rest on the drawing's default pen.
    if (next > mode) continue;
    e.pen = next++;
    db_put_colorinfo(&drawing, e.pen, rgbf(Rgb{e.red, e.green, e.blue}));
  }
  return 0;
}

int register_widths(SxfConverter& conv, dfa_dbcb& drawing) {
  std::vector<WidthEntry*> order;
  for (auto& [code, e] : conv.widths) order.push_back(&e);
  std::stable_sort(order.begin(), order.end(), [](const WidthEntry* a, const WidthEntry* b) { return a->width < b->width; });
  int16_t next = 1;
  for (WidthEntry* e : order) {
    if (!e->used) continue;
    e->number = next++;
    db_put_lwidthinfo(&drawing, e->number, static_cast<float>(e->width));
  }
  return 0;
}

int register_fonts(SxfConverter& conv, dfa_dbcb& drawing) {
  // Only -1 marks a font still to be registered; any other number is kept.
  for (auto& [code, e] : conv.fonts)
    if (e.number == -1) e.number = db_putqorfontinfomation(&drawing, e.drawing_name.c_str(), e.sxf_name.c_str());
  return 0;
}

// Tries the drawing's existing paints first, then gives the colours left open numbers of their own
// from 200, or falls back to pen numbers for all if too many are open.
int register_paint_colours(SxfConverter& conv, dfa_dbcb& drawing) {
  struct Paint {
    bool exists;
    Rgb rgb;
  };
  std::vector<Paint> paints(199);
  for (int16_t i = 0; i < 199; ++i) {
    uint8_t v[4] = {};
    paints[i].exists = db_get_paint_color(&drawing, i, v) != 0;
    paints[i].rgb = Rgb{v[0], v[1], v[2]};
  }
  auto find = [&](const Rgb& c) -> int16_t {
    for (int16_t i = 0; i < 199; ++i)
      if (paints[i].exists && paints[i].rgb == c) return i;
    return -1;
  };
  const SxfColourTable table;
  size_t open = 0;
  for (auto& [code, p] : conv.paint_colours) {
    p.number = -1;
    auto c = conv.colours.find(code);
    // User colours and codes without a colour entry are not searched for and stay open.
    if (c != conv.colours.end() && !c->second.user) {
      Rgb rgb{c->second.red, c->second.green, c->second.blue};
      p.number = find(rgb);
      if (p.number < 0 && table.drawing_colour_of(rgb.r, rgb.g, rgb.b, rgb.r, rgb.g, rgb.b)) p.number = find(rgb);
    }
    if (p.number < 0) ++open;
  }
  // 55 open colours fill paint numbers 200 to 254. One more switches every paint colour to its pen
  // number, including those already matched, so the pens must have been registered before.
  if (open > 55) {
    conv.paint_from_pens = true;
    for (auto& [code, p] : conv.paint_colours) {
      auto c = conv.colours.find(code);
      p.number = c != conv.colours.end() ? c->second.pen : int16_t(0);
    }
    return 0;
  }
  int16_t next = 200;
  for (auto& [code, p] : conv.paint_colours) {
    if (p.number >= 0) continue;
    p.number = next++;
    auto c = conv.colours.find(code);
    const Rgb rgb = c != conv.colours.end() ? Rgb{c->second.red, c->second.green, c->second.blue} : Rgb{0, 0, 0};
    db_put_paint_color(&drawing, p.number, rgbf(rgb));
  }
  return 0;
}

// Turns a nonzero result or an exception of a step into the given code, so no exception leaves
// register_tables and the step's own value is dropped.
template <class Step>
int guarded(int code, Step step) {
  try {
    return step() == 0 ? 0 : code;
  } catch (...) {
    return code;
  }
}

}  // namespace

// Stops at the first failing step and returns its code. Paint colours come after pens because
// their fallback reads the pen numbers.
int register_tables(SxfConverter& conv, dfa_dbcb& drawing) {
  int rc = guarded(60, [&] { return register_layers(conv, drawing); });
  if (!rc) rc = guarded(61, [&] { return register_pens(conv, drawing); });
  if (!rc) rc = guarded(63, [&] { return register_widths(conv, drawing); });
  if (!rc) rc = guarded(64, [&] { return register_fonts(conv, drawing); });
  if (!rc) rc = guarded(65, [&] { return register_paint_colours(conv, drawing); });
  return rc;
}

int write_features(SxfConverter& conv, dfa_dbcb& drawing) {
  if (!conv.sheet) return 0;
  LayeredAssembly& sheet = *conv.sheet;
  PlacementTransform readback, readback_length;
  kSheetTransform.readback_pair(readback, readback_length);
  const PlacementTransform base;
  const std::string name = sheet.name;
  // The sheet's name is blank while its members are written; both the normal and the failing path
  // put it back.
  sheet.name.clear();
  try {
    ElementIdList elements;
    write_members(conv, sheet, drawing, base, base, readback, readback_length, 0, elements, std::string(), kMainList,
                  false);
  } catch (...) {
    sheet.name = name;
    return 70;
  }
  // Reached only on success: after an exception the current feature is left as it stood, and
  // run_conversion passes it to its error message.
  conv.set_current(0, nullptr);
  sheet.name = name;
  if (conv.paint_from_pens) db_copy_color_pen_to_paint(&drawing);
  return 0;
}

}  // namespace sxfimprt

// The placement of a composite figure (SFIG_LOCATE): partial drawings
// written through the placement's own transform, drawing parts defined
// once per run and placed by inserts.
#include <sxfimprt/converter.h>
#include <sxfimprt/element_group.h>
#include <sxfimprt/feature.h>
#include <sxfimprt/figure_writing.h>

#include <common_lib/sxf_records.h>

#include <cmath>
#include <cstring>

namespace sxfimprt {

namespace {

std::string placed_name(const sxf::FigurePlacementFeature& p) { return std::string(p.name, strnlen(p.name, sizeof p.name)); }

// Marks a figure as being written for as long as it lives; a figure met
// again on the way down places itself and fails the run.
class InProgress {
 public:
  InProgress(SxfConverter& conv, const LayeredAssembly& figure) : conv_(conv), figure_(figure) {
    if (!conv_.figures_in_progress.insert(&figure_).second) {
      conv_.messages.figure_cycle(figure_.name);
      throw FigureCycle{};
    }
  }
  ~InProgress() { conv_.figures_in_progress.erase(&figure_); }
  InProgress(const InProgress&) = delete;
  InProgress& operator=(const InProgress&) = delete;

 private:
  SxfConverter& conv_;
  const LayeredAssembly& figure_;
};

// The part of a drawing-part figure: its inner parts first, then the
// figure itself unless the run has defined it already.
int32_t define_part(SxfConverter& conv, dfa_dbcb& drawing, const LayeredAssembly& figure) {
  InProgress guard(conv, figure);
  for (const auto& f : figure.features()) {
    if (f->code != kFigurePlacement) continue;
    const LayeredAssembly* inner = conv.FindFigure(placed_name(f->as<sxf::FigurePlacementFeature>()));
    if (inner && inner->kind == 4) define_part(conv, drawing, *inner);
  }
  int32_t number = 0;
  if (conv.FindPartNumber(figure.name, number)) return number;
  const PlacementTransform identity;
  PlacementTransform unscaled, unscaled_length;
  kSheetTransform.readback_pair(unscaled, unscaled_length);
  db_put_parts_prm_start(&drawing, reinterpret_cast<const uint8_t*>(figure.name.c_str()));
  ElementIdList members;
  write_members(conv, figure, drawing, identity, identity, unscaled, unscaled_length, 0, members, std::string(),
                kPartsParameters, false);
  number = db_put_parts_prm_end(&drawing);
  conv.AddPartNumber(figure.name, number);
  return number;
}

bool near_degrees(double angle, double target) { return std::fabs(angle - target) <= 0.00001; }

}  // namespace

int FigurePlacementFeature::write(dfa_dbcb& drawing, const PlacementTransform& placement,
                                  const PlacementTransform& length_transform, const PlacementTransform&,
                                  const PlacementTransform&, int32_t layer_override, ElementIdList& elements,
                                  const std::string& group_name, int destination) {
  context->set_current(code, data());
  const auto& p = as<sxf::FigurePlacementFeature>();
  LayeredAssembly* figure = context->FindFigure(placed_name(p));
  if (!figure || figure->kind < 1 || figure->kind > 4) return 0;

  if (figure->kind == 1 || figure->kind == 2) {
    // A partial drawing is placed from the sheet's own coordinates.
    InProgress guard(*context, *figure);
    const PlacementTransform own = PlacementTransform::from_placement(p.x, p.y, p.angle, p.scale_x, p.scale_y);
    const PlacementTransform own_length = PlacementTransform::from_placement(p.x, p.y, p.angle, p.scale_x, p.scale_x);
    PlacementTransform readback, readback_length;
    LayerTransformRecord::from_placement(p.x, p.y, p.angle, p.scale_x, p.scale_y).readback_pair(readback,
                                                                                                readback_length);
    const bool wrap = context->settings.diffscale_mode == 2 && own.different_scales();
    write_members(*context, *figure, drawing, own, own_length, readback, readback_length, p.layer, elements,
                  figure->name, kMainList, wrap);
    return 0;
  }
  if (figure->kind == 3) {
    // Drawing groups are not written yet: counted with the kinds passed over.
    ++context->passed_over[code];
    return 0;
  }

  const int32_t part = define_part(*context, drawing, *figure);
  context->set_current(code, data());
  db_element_ex rec{};
  rec.kind = 25;
  put_field<int16_t>(rec, 8, p.layer == 0 ? 1 : 0);
  put_field<uint8_t>(rec, 10, 1);
  put_field<int32_t>(rec, 11, part);
  double x = 0, y = 0;
  placement.map(p.x, p.y, x, y);
  double sx = p.scale_x, sy = p.scale_y;
  if (!placement.different_scales()) {
    sx *= length_transform.sx;
    sy *= length_transform.sx;
  } else {
    const double turn = degrees_0_360(p.angle);
    if (near_degrees(turn, 90.0) || near_degrees(turn, 270.0)) {
      sx *= placement.sy;
      sy *= placement.sx;
    } else if (near_degrees(turn, 0.0) || near_degrees(turn, 180.0) || near_degrees(turn, 360.0)) {
      sx *= placement.sx;
      sy *= placement.sy;
    } else {
      if (context->settings.diffscale_mode == 2) {
        sx *= placement.sx;
        sy *= placement.sy;
      } else {
        sx *= length_transform.sx;
        sy *= length_transform.sx;
      }
      context->messages.different_scale(DiffScaleKind::kDrawingPart, false);
    }
  }
  const double values[5] = {x, y, p.angle * kDegToRad + length_transform.angle, sx, sy};
  for (int i = 0; i < 5; ++i) put_field<double>(rec, 15 + 8 * i, values[i]);
  write_element(drawing, rec, layer_override, elements, group_name, destination);
  return 0;
}

}  // namespace sxfimprt

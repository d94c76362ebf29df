// The placement of a composite figure (SFIG_LOCATE): partial drawings
// written through the placement's own transform, drawing parts defined
// once per run and placed by inserts.
#include <sxfimprt/converter.h>
#include <sxfimprt/element_group.h>
#include <sxfimprt/feature.h>
#include <sxfimprt/figure_writing.h>

#include <common_lib/sxf_records.h>
#include <qcore/text.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace sxfimprt {

namespace {

// The name may fill its array without a terminator, so the length is bounded by the array.
std::string placed_name(const sxf::FigurePlacementFeature& p) { return std::string(p.name, strnlen(p.name, sizeof p.name)); }

// Marks a figure as being written for as long as it lives; a figure met
// again on the way down places itself and fails the run.
class InProgress {
 public:
  InProgress(SxfConverter& conv, const LayeredAssembly& figure) : conv_(conv), figure_(figure) {
    // Figures are told apart by address. When the insert fails the constructor throws, so this
    // object's destructor does not run and the entry stays until the outer guard, which made it,
    // is unwound.
    if (!conv_.figures_in_progress.insert(&figure_).second) {
      conv_.messages.figure_cycle(figure_.name);
      throw FigureCycle{};
    }
  }
  ~InProgress() { conv_.figures_in_progress.erase(&figure_); }
  InProgress(const InProgress&) = delete;
  InProgress& operator=(const InProgress&) = delete;

 private:
  // Both are references, so the converter and the figure must outlive the guard.
  SxfConverter& conv_;
  const LayeredAssembly& figure_;
};

// The part of a drawing-part figure: its inner parts first, then the
// figure itself unless the run has defined it already.
int32_t define_part(SxfConverter& conv, dfa_dbcb& drawing, const LayeredAssembly& figure) {
  // The guard stands before the recursion, so a part A that places B, which places A again, ends
  // in FigureCycle and not in endless calls.
  InProgress guard(conv, figure);
  for (const auto& f : figure.features()) {
    if (f->code != kFigurePlacement) continue;
    const LayeredAssembly* inner = conv.FindFigure(placed_name(f->as<sxf::FigurePlacementFeature>()));
    // Inner parts are finished before this part is opened below, so their definitions are not
    // nested in its own. Placements of unknown figures and of other kinds are passed over here.
    if (inner && inner->kind == 4) define_part(conv, drawing, *inner);
  }
  int32_t number = 0;
  // Parts are remembered by name, so a second placement of the same figure reuses the number and
  // writes no second definition.
  if (conv.FindPartNumber(figure.name, number)) return number;
  // The members are written in the part's own coordinates. Position, angle and scale come later,
  // from the insert that places the part.
  const PlacementTransform identity;
  PlacementTransform unscaled, unscaled_length;
  kSheetTransform.readback_pair(unscaled, unscaled_length);
  const qor::PStr part_name(figure.name);  // the part's name is length-prefixed
  db_put_parts_prm_start(&drawing, part_name.raw());
  ElementIdList members;
  write_members(conv, figure, drawing, identity, identity, unscaled, unscaled_length, 0, members, std::string(),
                kPartsParameters, false);
  number = db_put_parts_prm_end(&drawing);
  // The number exists only once the definition has been closed, so it is recorded here and not
  // earlier.
  conv.AddPartNumber(figure.name, number);
  return number;
}

constexpr const char* kContourMarker = "$$CONTOUR$$";
constexpr const char* kContourGroup = "等高線";

bool near_degrees(double angle, double target) { return std::fabs(angle - target) <= 0.00001; }

}  // namespace

// Writes a group header first, then the members, then goes back and writes the header again with
// the member ids behind it. A name that starts with the contour marker gets the fixed contour
// group name and a height in place of its own name.
void FigurePlacementFeature::write_drawing_group(dfa_dbcb& drawing, const LayeredAssembly& figure,
                                                 const PlacementTransform& placement,
                                                 const PlacementTransform& length_transform,
                                                 const PlacementTransform& readback_placement,
                                                 const PlacementTransform& readback_length_transform,
                                                 int32_t layer_override, ElementIdList& elements,
                                                 const std::string& group_name, int destination) {
  const auto& p = as<sxf::FigurePlacementFeature>();
  const std::string& name = figure.name;
  const bool contour = name.rfind(kContourMarker, 0) == 0;
  db_element_ex rec = group_record(GroupHeader{contour ? std::string(kContourGroup) : name,
                                               contour ? std::string() : std::string("GROUPSET"), 0},
                                   false);
  auto* r = reinterpret_cast<uint8_t*>(&rec);
  if (contour) {
    // The height: the text after the marker up to the next "$$".
    const std::string rest = name.substr(std::strlen(kContourMarker));
    // For "$$CONTOUR$$12.5$$a" the text is "12.5". Without a second "$$" the whole rest is taken,
    // and text that does not start with a number gives a height of 0.
    const std::string text = rest.substr(0, rest.find("$$"));
    const float height = static_cast<float>(std::strtod(text.c_str(), nullptr));
    // These 40 bytes are cleared first, so nothing group_record put there remains around the
    // height and the 1.
    std::memset(r + 20, 0, 40);
    std::memcpy(r + 20, &height, 4);
    const int32_t one = 1;
    std::memcpy(r + 24, &one, 4);
  }
  int32_t header = -1;
  db_eof(&drawing);
  // The position is taken before the write, so header names the place where the record begins. The
  // later db_seek depends on it.
  db_rtn(&drawing, &header);
  db_write_ex2(&drawing, &rec);
  cut_skp(&drawing);
  // The record holds 16 bytes of the name from offset 4. A longer name, or a field whose last byte
  // is a space, also gets the whole name attached as a 16-bit length and the bytes: a name of 20
  // bytes makes a block of 22.
  const bool fits = name.size() <= 16 && r[4 + 15] != ' ';
  if (contour || !fits) {
    std::vector<uint8_t> whole(2 + name.size());
    const auto count = static_cast<int16_t>(name.size());
    std::memcpy(whole.data(), &count, 2);
    std::memcpy(whole.data() + 2, name.data(), name.size());
    db_put_prim_exdata(&drawing, header, contour ? -4 : -3, whole.data(), static_cast<int16_t>(whole.size()));
  }
  elements.add(header);
  // A layer handed down from outside wins over the placement's own, and 0 means that none is set.
  const int32_t layer = layer_override != 0 ? layer_override : p.layer;
  if (layer != 0) {
    const size_t index = static_cast<size_t>(layer) - 1;
    // Layer numbers count from 1, so layer 3 reads layers[2]. A number outside the table gives an
    // empty name in the message.
    context->messages.group_layer(name, layer > 0 && index < context->layers.size() ? context->layers[index].name
                                                                                      : std::string());
  }
  ElementIdList members;
  const bool wrap = context->settings.diffscale_mode == 2 && placement.different_scales();
  write_members(*context, figure, drawing, placement, length_transform, readback_placement, readback_length_transform,
                layer, members, group_name, destination, wrap);
  context->set_current(code, data());
  // An empty group keeps the header as first written, with no id list.
  if (members.count() == 0) return;
  db_seek(&drawing, header);
  db_write_ex2(&drawing, &rec);
  db_put(&drawing, members.ids().data(), static_cast<int16_t>(std::min<size_t>(members.count(), 16000) * 4));
  cut_skp(&drawing);
}

// Chooses by the figure's kind: 1 and 2 are written out in place, 3 becomes a raster or a group,
// and 4 becomes an insert of a shared part. An unknown figure or another kind writes nothing and
// returns 0.
int FigurePlacementFeature::write(dfa_dbcb& drawing, const PlacementTransform& placement,
                                  const PlacementTransform& length_transform,
                                  const PlacementTransform& readback_placement,
                                  const PlacementTransform& readback_length_transform, int32_t layer_override,
                                  ElementIdList& elements, const std::string& group_name, int destination) {
  context->set_current(code, data());
  const auto& p = as<sxf::FigurePlacementFeature>();
  LayeredAssembly* figure = context->FindFigure(placed_name(p));
  if (!figure || figure->kind < 1 || figure->kind > 4) return 0;

  if (figure->kind == 1 || figure->kind == 2) {
    // A partial drawing is placed from the sheet's own coordinates.
    InProgress guard(*context, *figure);
    const PlacementTransform own = PlacementTransform::from_placement(p.x, p.y, p.angle, p.scale_x, p.scale_y);
    // Lengths take the x scale on both axes, so they have one factor even where the placement
    // itself scales unevenly.
    const PlacementTransform own_length = PlacementTransform::from_placement(p.x, p.y, p.angle, p.scale_x, p.scale_x);
    PlacementTransform readback, readback_length;
    LayerTransformRecord::from_placement(p.x, p.y, p.angle, p.scale_x, p.scale_y).readback_pair(readback,
                                                                                                readback_length);
    const bool wrap = context->settings.diffscale_mode == 2 && own.different_scales();
    // The transforms, layer override, group name and destination passed in are not used here. The
    // members get the placement's own layer, the figure's name as group and the main list.
    write_members(*context, *figure, drawing, own, own_length, readback, readback_length, p.layer, elements,
                  figure->name, kMainList, wrap);
    return 0;
  }
  if (figure->kind == 3) {
    // The raster marker may stand anywhere in the name, while the contour marker must come first.
    if (figure->name.find("$$RASTER$$") != std::string::npos) {
      write_raster(drawing, *figure, placement, layer_override, group_name);
      return 0;
    }
    InProgress guard(*context, *figure);
    write_drawing_group(drawing, *figure, placement, length_transform, readback_placement, readback_length_transform,
                        layer_override, elements, group_name, destination);
    return 0;
  }

  // The part must exist before the insert, which refers to it by number. Defining it may write
  // other features, so the placement is made current again afterwards.
  const int32_t part = define_part(*context, drawing, *figure);
  context->set_current(code, data());
  db_element_ex rec{};
  rec.kind = 25;
  // The flag is 1 when the placement has no layer of its own.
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
    // At a quarter turn the part's x axis lies along the outer y axis, so the scales change
    // places. With part scales 2 and 1 under outer scales 3 and 1, the result is 2 * 1 = 2 and 1 *
    // 3 = 3.
    if (near_degrees(turn, 90.0) || near_degrees(turn, 270.0)) {
      sx *= placement.sy;
      // The test for 360 catches angles just below a full turn, such as 359.999995, which are not
      // near 0.
      sy *= placement.sx;
    } else if (near_degrees(turn, 0.0) || near_degrees(turn, 180.0) || near_degrees(turn, 360.0)) {
      sx *= placement.sx;
      sy *= placement.sy;
    } else {
      // At an oblique angle two axis scales cannot express the skew. Mode 2 still applies them
      // axis by axis, the other modes use the one length scale, and both cases are reported.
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
  // The five doubles follow the part number without a gap, at offsets 15, 23, 31, 39 and 47.
  for (int i = 0; i < 5; ++i) put_field<double>(rec, 15 + 8 * i, values[i]);
  write_element(drawing, rec, layer_override, elements, group_name, destination);
  return 0;
}

}  // namespace sxfimprt

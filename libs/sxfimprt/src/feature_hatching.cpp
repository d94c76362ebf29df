// The hatchings: fill elements with their pattern block, the outline from
// a composite curve in the paint area and the holes in the hole list.
#include <sxfimprt/converter.h>
#include <sxfimprt/element_group.h>
#include <sxfimprt/feature.h>

#include <common_lib/sxf_records.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace sxfimprt {

namespace {

// The fields every hatching kind shares.
struct Area {
  // The outline and each hole are kept as curve numbers, to be looked up with find_curve when the
  // hatching is written.
  int32_t outline = 0, holes = 0;
  const int32_t* hole = nullptr;
  int32_t hole_count = 0;
};

template <class T>
Area area_of(const T& f) {
  // The hole pointer is borrowed from the feature's structure, so an Area must not outlive it. A
  // null hole array gives a count of 0 whatever its size says, which keeps the hole loop off the
  // null pointer.
  return {f.outline, f.holes, f.hole.data, f.hole.data ? f.hole.size : 0};
}

// Gives a borrowed pointer, or null for a number with no curve. HatchFeature::write answers null
// with throw 18.
const CompositeCurveAssembly* find_curve(const SxfConverter& conv, int32_t number) {
  auto it = conv.curves.find(number);
  return it == conv.curves.end() ? nullptr : it->second.get();
}

// Copies bytes because the block's fields are not aligned: the first double of a hatching lies at
// offset 7. The type argument sets how many bytes are written, so the calls spell it out.
template <class T>
void put_at(uint8_t* block, size_t at, T value) {
  std::memcpy(block + at, &value, sizeof value);
}

double length_of(double x, double y) { return std::hypot(x, y); }

}  // namespace

// Writes a curve's edges again through temporary features, with the hatching's own transforms. The
// destination tells an outline (kPaintBoundary) from a hole (kHoleBoundary), and the caller must
// have opened the matching area or hole before the call.
void HatchFeature::write_boundary(dfa_dbcb& drawing, const CompositeCurveAssembly& curve,
                                  const PlacementTransform& placement, const PlacementTransform& length_transform,
                                  const PlacementTransform& readback_placement,
                                  const PlacementTransform& readback_length_transform, int destination) {
  for (const auto& member : curve.features()) {
    const int c = member->code;
    // Members of other kinds are passed over without a message.
    if (c != kArc && c != kEllipseArc && c != kPolyline && c != kSpline) continue;
    // The member on layer 0 in the curve's own colour, line kind and width.
    std::vector<uint8_t> copy(static_cast<const uint8_t*>(member->data()),
                              static_cast<const uint8_t*>(member->data()) + structure_size(c));
    // The drawing attributes overwrite the head of the copy, so the member's own structure stays
    // as it was read.
    const sxf::Drawn drawn{0, curve.record.colour, curve.record.line_kind, curve.record.line_width};
    std::memcpy(copy.data(), &drawn, sizeof drawn);
    std::unique_ptr<SxfFeature> edge = make_feature(c, context);
    edge->owner = owner;
    edge->take_structure(copy.data());
    // The edges belong to the fill, so their ids are dropped and do not reach the caller's element
    // list.
    ElementIdList discarded;
    edge->write(drawing, placement, length_transform, readback_placement, readback_length_transform, layer_code(),
                discarded, std::string(), destination);
  }
  // The edges were written as features of their own, so the hatching is made the current one
  // again.
  context->set_current(code, data());
}

// Looks up the outline, fills one element record and its pattern block by kind, writes the element
// and then hangs the outline and the holes on it. An external hatch writes nothing and returns 0.
int HatchFeature::write(dfa_dbcb& drawing, const PlacementTransform& given_placement,
                        const PlacementTransform& length_transform, const PlacementTransform& given_readback,
                        const PlacementTransform& readback_length_transform, int32_t layer_override,
                        ElementIdList& elements, const std::string& group_name, int destination) {
  context->set_current(code, data());
  if (code == kExternalHatch) return 0;
  Area area;
  if (code == kHatching) area = area_of(as<sxf::HatchingFeature>());
  else if (code == kColourFill) area = area_of(as<sxf::ColourFillFeature>());
  else area = area_of(as<sxf::TileFillFeature>());
  const CompositeCurveAssembly* outline = find_curve(*context, area.outline);
  // Thrown before the element is written, so an unknown outline number leaves no fill behind.
  if (!outline) throw 18;

  PlacementTransform placement = given_placement, readback_placement = given_readback;
  // Unequal scales are reported in every mode. Mode 1 also swaps in the length transforms, for the
  // pattern as well as for the boundaries, while the other modes keep the unequal scales.
  if (placement.different_scales()) {
    context->messages.different_scale(DiffScaleKind::kHatching, false);
    if (context->settings.diffscale_mode == 1) {
      placement = length_transform;
      readback_placement = readback_length_transform;
    }
  }
  // Spacings and tile vectors are directions, not points, so they are mapped without the shift.
  PlacementTransform direction = placement;
  direction.tx = direction.ty = 0.0;

  db_element_ex rec{};
  rec.kind = 29;
  const sxf::CurveRecord& curve = outline->record;
  // A tile fill takes its pen with width 0, the other kinds with the width of the outline curve.
  put_field<int16_t>(rec, 6, context->PenNumber(drawing, curve.colour, code == kTileFill ? 0 : curve.line_width));
  LineAttributes line;
  context->LineKind(drawing, curve.line_kind, line);
  std::memcpy(reinterpret_cast<uint8_t*>(&rec) + 8, line.bytes, sizeof line.bytes);

  // Five bytes of head and four families of 34 bytes make 5 + 4 * 34 = 141, so kMaxHatchLines
  // cannot go above 4 unless the block grows. A tile fill uses the first 66 bytes and the rest
  // stays zero.
  uint8_t block[141] = {};
  put_at<int16_t>(block, 0, 1);
  if (code == kColourFill) {
    // A colour fill is described by the record alone. Its block is not attached below.
    put_field<int16_t>(rec, 307, context->PaintNumber(drawing, as<sxf::ColourFillFeature>().colour));
    put_field<int16_t>(rec, 309, 1);
  } else if (code == kHatching) {
    const auto& h = as<sxf::HatchingFeature>();
    // A count outside the range is clamped, so a negative one gives no families and the arrays are
    // not read past their end.
    const int families = h.lines < 0 ? 0 : h.lines > sxf::kMaxHatchLines ? sxf::kMaxHatchLines : h.lines;
    put_at<int16_t>(block, 2, 2);
    block[4] = static_cast<uint8_t>(families);
    double ox = 0, oy = 0;
    for (int i = 0; i < families; ++i) {
      const int16_t pen = context->PenNumber(drawing, h.colour[i], h.line_width[i]);
      LineAttributes kind;
      context->LineKind(drawing, h.line_kind[i], kind);
      int16_t line_kind = 0;
      std::memcpy(&line_kind, kind.bytes, 2);
      float segments[10] = {};
      // The line kind's bytes are unpacked by offset: a 16-bit number at 0, one byte at 2, ten
      // floats from 3 to 42, and from 43 the characters passed last.
      std::memcpy(segments, kind.bytes + 3, sizeof segments);
      const int16_t detail = att_line_detail(&drawing, pen, line_kind, kind.bytes[2], segments,
                                             reinterpret_cast<const char*>(kind.bytes + 43));
      double x = 0, y = 0;
      placement.map(h.origin_x[i], h.origin_y[i], x, y);
      // The first family's origin becomes the element's origin and the others are stored relative
      // to it: mapped origins (10, 5) and (12, 5) give offsets (0, 0) and (2, 0).
      if (i == 0) {
        ox = x;
        oy = y;
      }
      const double a = h.angle[i] * kDegToRad;
      double v1x = 0, v1y = 0, v2x = 0, v2y = 0;
      direction.map(std::cos(a) * h.spacing[i], std::sin(a) * h.spacing[i], v1x, v1y);
      direction.map(std::cos(a + kPi / 2) * h.spacing[i], std::sin(a + kPi / 2) * h.spacing[i], v2x, v2y);
      const double turn = std::atan2(v1y, v1x);
      // Under unequal scales the mapped normal is no longer square to the mapped line, so its
      // length is projected onto the true normal. With spacing 2 at 45 degrees and x doubled, v1
      // is (2.83, 1.41) and v2 is (-2.83, 1.41), of length 3.16. They give 3.16 * 0.8 = 2.53.
      const double spacing = length_of(v2x, v2y) * std::fabs(std::cos(std::atan2(v2y, v2x) - (turn + kPi / 2)));
      // A family is a 16-bit detail number and four doubles, 34 bytes, so the families start at 5,
      // 39, 73 and so on.
      const size_t at = 5 + 34 * static_cast<size_t>(i);
      put_at<int16_t>(block, at, detail);
      put_at<double>(block, at + 2, x - ox);
      put_at<double>(block, at + 10, y - oy);
      put_at<double>(block, at + 18, spacing);
      put_at<double>(block, at + 26, turn);
    }
    put_field<int16_t>(rec, 307, 1);
    put_field<int16_t>(rec, 309, 300);
    put_field<double>(rec, 311, ox);
    put_field<double>(rec, 319, oy);
  } else {
    const auto& t = as<sxf::TileFillFeature>();
    put_at<int16_t>(block, 2, 3);
    put_at<int16_t>(block, 4, att_pnt(&drawing, context->PenNumber(drawing, t.colour, 0)));
    const std::string name(t.name, strnlen(t.name, sizeof t.name));
    // Two names select 1 and 2, and other names give 0. The name is read with a bound because it
    // may fill its array without a terminator.
    put_at<int32_t>(block, 6, name == "sxf_hatch_style_7_symbol" ? 1 : name == "sxf_hatch_style_8_symbol" ? 2 : 0);
    double x = 0, y = 0;
    placement.map(t.origin_x, t.origin_y, x, y);
    double v1x = 0, v1y = 0, v2x = 0, v2y = 0;
    direction.map(std::cos(t.angle1 * kDegToRad) * t.vector1, std::sin(t.angle1 * kDegToRad) * t.vector1, v1x, v1y);
    direction.map(std::cos(t.angle2 * kDegToRad) * t.vector2, std::sin(t.angle2 * kDegToRad) * t.vector2, v2x, v2y);
    // The tile's angles stay in degrees, so the placement's radians are converted here. The
    // hatching branch stores its angle in radians.
    const double turn = placement.angle * kRadToDeg;
    const double values[7] = {length_of(v1x, v1y), t.angle1 + turn,         length_of(v2x, v2y), t.angle2 + turn,
                              t.scale_x * placement.sx, t.scale_y * placement.sy, t.angle + turn};
    for (int i = 0; i < 7; ++i) put_at<double>(block, 10 + 8 * static_cast<size_t>(i), values[i]);
    put_field<int16_t>(rec, 307, 1);
    put_field<int16_t>(rec, 309, 300);
    put_field<double>(rec, 311, x);
    put_field<double>(rec, 319, y);
  }

  // The block is attached from the callback, which receives the position of the element. The
  // returned id ties the area and the holes to this fill.
  const int32_t fill = write_element(drawing, rec, layer_override, elements, group_name, destination,
                                     [&](int32_t position) {
                                       if (code != kColourFill) db_put_prim_exdata(&drawing, position, -6, block, 141);
                                     });
  // The end call is made only when the start call returned 0, and the same holds for the hole
  // list.
  if (db_put_expaint_area_start(&drawing, fill, static_cast<uint8_t>(curve.flag)) == 0) {
    write_boundary(drawing, *outline, placement, length_transform, readback_placement, readback_length_transform,
                   kPaintBoundary);
    db_put_expaint_area_end(&drawing);
  }
  if (area.holes != 0 && db_put_hole_start(&drawing, fill) == 0) {
    for (int32_t i = 0; i < area.hole_count; ++i) {
      const CompositeCurveAssembly* hole = find_curve(*context, area.hole[i]);
      // The hole list is closed before the exception leaves, so it does not stay open in the
      // drawing.
      if (!hole) {
        db_put_hole_end(&drawing);
        throw 18;
      }
      db_put_holeprm_start2(&drawing, static_cast<uint8_t>(hole->record.flag));
      write_boundary(drawing, *hole, placement, length_transform, readback_placement, readback_length_transform,
                     kHoleBoundary);
      db_put_holeprm_end(&drawing);
    }
    db_put_hole_end(&drawing);
  }
  return 0;
}

// Registers the colour as soon as the structure is taken, not when the fill is written. The base
// call must come first because as() reads the structure it stores.
void ColourFillFeature::take_structure(const void* structure) {
  SxfFeature::take_structure(structure);
  context->AddFillColour(as<sxf::ColourFillFeature>().colour);
}

}  // namespace sxfimprt

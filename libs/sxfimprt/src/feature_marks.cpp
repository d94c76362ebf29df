// The point marker and the externally defined symbol.
#include <sxfimprt/converter.h>
#include <sxfimprt/element_group.h>
#include <sxfimprt/feature.h>

#include <common_lib/sxf_records.h>

#include <cstring>

namespace sxfimprt {

// Marker 0 becomes a plain point element with a position only. Other markers become a symbol
// element with size, code, position and angle, so the two branches put x and y at different
// offsets.
int PointMarkerFeature::write(dfa_dbcb& drawing, const PlacementTransform& placement,
                              const PlacementTransform& length_transform, const PlacementTransform&,
                              const PlacementTransform&, int32_t layer_override, ElementIdList& elements,
                              const std::string& group_name, int destination) {
  const auto& mark = as<sxf::PointMarkerFeature>();
  db_element_ex rec{};
  put_field<int16_t>(rec, 6, context->PenNumber(drawing, mark.colour, 0));
  double x = 0, y = 0;
  placement.map(mark.x, mark.y, x, y);
  if (mark.marker == 0) {
    rec.kind = 1;
    put_field<double>(rec, 8, x);
    put_field<double>(rec, 16, y);
  } else {
    rec.kind = 19;
    const double factor = mark.marker == 6 ? 2.89 : mark.marker == 7 ? 1.77 : 2.5;
    // No placement scale enters the size: marker 6 with scale 2 gives 2 * 2.89 = 5.78 under any
    // placement.
    put_field<double>(rec, 8, mark.scale * factor);
    // Marker 1 becomes 6000 and marker 6 becomes 6005.
    put_field<int16_t>(rec, 16, static_cast<int16_t>(mark.marker + 5999));
    put_field<double>(rec, 18, x);
    put_field<double>(rec, 26, y);
    // The marker's rotation is in degrees and the transform's angle in radians, so only the first
    // is converted before they are added.
    put_field<double>(rec, 34, mark.rotation * kDegToRad + length_transform.angle);
  }
  write_element(drawing, rec, layer_override, elements, group_name, destination);
  return 0;
}

int ExternalSymbolFeature::write(dfa_dbcb& drawing, const PlacementTransform& placement,
                                 const PlacementTransform& length_transform, const PlacementTransform&,
                                 const PlacementTransform&, int32_t layer_override, ElementIdList& elements,
                                 const std::string& group_name, int destination) {
  const auto& symbol = as<sxf::ExternalSymbolFeature>();
  db_element_ex rec{};
  rec.kind = 4;
  put_field<int16_t>(rec, 6, context->PenNumber(drawing, symbol.colour, 0));
  LineAttributes attributes;
  // The line attributes come from line kind 0, whatever the symbol holds.
  context->LineKind(drawing, 0, attributes);
  std::memcpy(reinterpret_cast<uint8_t*>(&rec) + 8, attributes.bytes, sizeof attributes.bytes);
  double x = 0, y = 0;
  placement.map(symbol.x, symbol.y, x, y);
  put_field<double>(rec, 307, x);
  put_field<double>(rec, 315, y);
  // The record takes a single scale, so the length transform's x scale serves for both axes: a
  // symbol scale of 0.5 under 4 gives 2.
  put_field<double>(rec, 323, symbol.scale * length_transform.sx);
  write_element(drawing, rec, layer_override, elements, group_name, destination);
  return 0;
}

}  // namespace sxfimprt

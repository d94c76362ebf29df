/*
 * Turns SXF feature structures into elements of a drawing. A feature name becomes a code from 1 to
 * 21, make_feature picks the class for that code, and take_structure copies the library's
 * structure and its arrays into the object. A kind's write method then places its geometry in a
 * record; write_element adds pen, line attributes and layer, and put_element stores the record at
 * the chosen destination and notes its position in the caller's list. The structure has to be
 * taken before anything is checked or written, because layer_code and finite read the copied
 * bytes. Running out of memory while creating or copying leaves as the integer 5.
 */
#include <sxfimprt/converter.h>
#include <sxfimprt/element_group.h>
#include <sxfimprt/feature.h>

#include <common_lib/sxf_records.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <new>

namespace sxfimprt {

namespace {

// One row per feature code. The name is what feature_code matches, the element is the Japanese
// term, and the size decides how many bytes take_structure copies.
struct Kind {
  const char* name;
  const char* element;
  size_t size;
};

// By code - 1.
const Kind kKinds[21] = {
    {"LINE", "線分", sizeof(sxf::LineFeature)},
    {"CIRCLE", "円", sizeof(sxf::CircleFeature)},
    {"ARC", "円弧", sizeof(sxf::ArcFeature)},
    {"ELLIPSE", "楕円", sizeof(sxf::EllipseFeature)},
    {"ELLIPSE_ARC", "楕円弧", sizeof(sxf::EllipseArcFeature)},
    {"POLYLINE", "折線", sizeof(sxf::PolylineFeature)},
    {"TEXT", "文字要素", sizeof(sxf::TextFeature)},
    {"POINT_MARKER", "点マーカ", sizeof(sxf::PointMarkerFeature)},
    {"SPLINE", "スプライン", sizeof(sxf::SplineFeature)},
    {"EXTERNALLY_DEFINED_SYMBOL", "既定義シンボル", sizeof(sxf::ExternalSymbolFeature)},
    {"LINEAR_DIMENSION", "直線寸法線", sizeof(sxf::LinearDimensionFeature)},
    {"ANGULAR_DIMENSION", "角度寸法線", sizeof(sxf::AngularDimensionFeature)},
    {"RADIUS_DIMENSION", "半径寸法線", sizeof(sxf::RadiusDimensionFeature)},
    {"DIAMETER_DIMENSION", "直径寸法線", sizeof(sxf::DiameterDimensionFeature)},
    {"LABEL", "引出線", sizeof(sxf::LabelFeature)},
    {"BALLOON", "バルーン", sizeof(sxf::BalloonFeature)},
    {"FILL_AREA_STYLE_HATCHING", "ハッチング(ユーザ定義)", sizeof(sxf::HatchingFeature)},
    {"EXTERNALLY_DEFINED_HATCH", "ハッチング(外部定義)", sizeof(sxf::ExternalHatchFeature)},
    {"FILL_AREA_STYLE_COLOUR", "ハッチング(塗り)", sizeof(sxf::ColourFillFeature)},
    {"FILL_AREA_STYLE_TILES", "ハッチング(パターン)", sizeof(sxf::TileFillFeature)},
    {"SFIG_LOCATE", "複合図形配置", sizeof(sxf::FigurePlacementFeature)},
};

// The arrays a structure holds: their offsets and the size of one entry.
struct ArrayField {
  size_t offset;
  size_t entry;
};

// Coordinate arrays hold doubles and the hole arrays hold 32-bit integers, so the entry size
// differs by kind. take_structure appends to arrays_ in the order given here, x before y. A kind
// missing from this list gets a plain byte copy with no array of its own.
std::vector<ArrayField> array_fields(int code) {
  constexpr size_t d = sizeof(double), i = sizeof(int32_t);
  switch (code) {
    case kPolyline: return {{offsetof(sxf::PolylineFeature, x), d}, {offsetof(sxf::PolylineFeature, y), d}};
    case kSpline: return {{offsetof(sxf::SplineFeature, x), d}, {offsetof(sxf::SplineFeature, y), d}};
    case kLabel: return {{offsetof(sxf::LabelFeature, x), d}, {offsetof(sxf::LabelFeature, y), d}};
    case kBalloon: return {{offsetof(sxf::BalloonFeature, x), d}, {offsetof(sxf::BalloonFeature, y), d}};
    case kHatching: return {{offsetof(sxf::HatchingFeature, hole), i}};
    case kExternalHatch: return {{offsetof(sxf::ExternalHatchFeature, hole), i}};
    case kColourFill: return {{offsetof(sxf::ColourFillFeature, hole), i}};
    case kTileFill: return {{offsetof(sxf::TileFillFeature, hole), i}};
    default: return {};
  }
}


// The runs of reals of a written kind's structure, by offset and count.
struct RealRun {
  // Counted in bytes from the start of the structure; the count beside it is in doubles of 8 bytes
  // each.
  size_t offset;
  int count;
};

// Must follow the structure layouts exactly. For an arc, {16, 3} covers bytes 16 to 39 and {48, 2}
// covers 48 to 63, so bytes 40 to 47 between them are not tested as reals. A kind under default
// has no runs, though finite may still test its arrays.
std::vector<RealRun> real_runs(int code) {
  switch (code) {
    case kLine: return {{16, 4}};
    case kCircle: return {{16, 3}};
    case kArc: return {{16, 3}, {48, 2}};
    case kEllipse: return {{16, 5}};
    case kEllipseArc: return {{16, 4}, {56, 3}};
    case kText: return {{offsetof(sxf::TextFeature, t), 7}};
    case kPointMarker: return {{8, 2}, {32, 2}};
    case kExternalSymbol: return {{offsetof(sxf::ExternalSymbolFeature, x), 4}};
    case kLabel: return {{offsetof(sxf::LabelFeature, arrow_scale), 1}, {offsetof(sxf::LabelFeature, t), 7}};
    case kBalloon:
      return {{offsetof(sxf::BalloonFeature, cx), 3}, {offsetof(sxf::BalloonFeature, arrow_size), 1},
              {offsetof(sxf::BalloonFeature, t), 7}};
    default: return {};
  }
}

}  // namespace

// The match is exact and case-sensitive. Null and unknown names both give 0, which make_feature
// answers with a null pointer.
int feature_code(const char* name) {
  if (!name) return 0;
  for (int c = 1; c <= 21; ++c)
    if (std::strcmp(name, kKinds[c - 1].name) == 0) return c;
  return 0;
}

const char* element_name(int code) { return code >= 1 && code <= 21 ? kKinds[code - 1].element : ""; }
// An unknown code has size 0, so take_structure would copy no bytes for it.
size_t structure_size(int code) { return code >= 1 && code <= 21 ? kKinds[code - 1].size : 0; }
// Tells whether the structure may be read as sxf::Drawn, whose colour, line kind and line width
// the write methods use. Text, markers, symbols, hatches and figure placements answer false.
bool is_drawn(int code) { return (code >= 1 && code <= 6) || code == 9 || (code >= 11 && code <= 16); }

// The layer code is the first four bytes of the structure. With fewer bytes held the result is 0,
// and memcpy avoids any demand on the buffer's alignment.
int32_t SxfFeature::layer_code() const {
  int32_t v = 0;
  if (data_.size() >= 4) std::memcpy(&v, data_.data(), 4);
  return v;
}

// Makes a deep copy: first the bytes of the structure, then each array it refers to. The argument
// must be the structure that belongs to this object's code, since the code alone decides how much
// is read and where the arrays are.
void SxfFeature::take_structure(const void* structure) {
  try {
    const size_t size = structure_size(code);
    data_.assign(static_cast<const uint8_t*>(structure), static_cast<const uint8_t*>(structure) + size);
    for (const ArrayField& f : array_fields(code)) {
      // The library's array: entries, size, capacity, a reserved word.
      const uint8_t* field = static_cast<const uint8_t*>(structure) + f.offset;
      const uint8_t* entries = nullptr;
      int32_t count = 0;
      std::memcpy(&entries, field, sizeof entries);
      std::memcpy(&count, field + sizeof entries, sizeof count);
      // A null pointer or a negative count is taken as an empty array, so the copy below has a
      // valid range in either case.
      if (!entries || count < 0) count = 0;
      std::vector<uint8_t> own(entries ? entries : static_cast<const uint8_t*>(nullptr),
                               entries ? entries + static_cast<size_t>(count) * f.entry : nullptr);
      arrays_.push_back(std::move(own));
      // Taken after the move, from the vector that stays in arrays_, so the address is that of the
      // buffer this object keeps.
      const uint8_t* mine = arrays_.back().empty() ? nullptr : arrays_.back().data();
      // Replaces the library's pointer in the copied bytes; without this the copy would still
      // refer to memory owned by the library.
      std::memcpy(data_.data() + f.offset, &mine, sizeof mine);
      std::memcpy(data_.data() + f.offset + sizeof mine, &count, sizeof count);
      // The capacity is set to the count because the copy holds exactly that many entries. A
      // polyline of 3 vertices gets two buffers of 24 bytes, each with count 3 and capacity 3.
      std::memcpy(data_.data() + f.offset + sizeof mine + 4, &count, sizeof count);
    }
  } catch (const std::bad_alloc&) {
    // An int is thrown, as in make_feature, so a handler for std::exception does not catch it.
    throw 5;
  }
}

// Checks the reals that would go into the drawing for infinities and NaN, first those in the
// structure and then those in the arrays.
bool SxfFeature::finite() const {
  for (const RealRun& run : real_runs(code))
    for (int i = 0; i < run.count; ++i) {
      const size_t at = run.offset + 8 * static_cast<size_t>(i);
      // A run that reaches past the copied bytes counts as a failure. A line's four reals start at
      // 16, so at least 48 bytes must be there.
      if (at + 8 > data_.size()) return false;
      double v = 0;
      std::memcpy(&v, data_.data() + at, 8);
      if (!std::isfinite(v)) return false;
    }
  // The code test matters as much as the size test: a hole array with an even number of 32-bit
  // entries is also a multiple of 8 bytes, but must not be read as doubles.
  for (const auto& array : arrays_)
    if (array.size() % 8 == 0 && (code == kPolyline || code == kSpline || code == kLabel || code == kBalloon))
      for (size_t at = 0; at < array.size(); at += 8) {
        double v = 0;
        std::memcpy(&v, array.data() + at, 8);
        if (!std::isfinite(v)) return false;
      }
  return true;
}

// The default for a kind without its own version: it adds nothing to the drawing or the list and
// returns 0.
int SxfFeature::write(dfa_dbcb&, const PlacementTransform&, const PlacementTransform&, const PlacementTransform&,
                      const PlacementTransform&, int32_t, ElementIdList&, const std::string&, int) {
  return 0;
}

// A non-zero override takes the place of the feature's own layer. Outside the main list and the
// parts parameters no layer number is looked up, and the override is passed on as it is, even when
// it is 0.
int32_t SxfFeature::element_layer(dfa_dbcb& drawing, int32_t layer_override, const std::string& group_name,
                                  int destination) const {
  if (destination == kMainList || destination == kPartsParameters)
    return context->LayerNumber(drawing, layer_override != 0 ? layer_override : layer_code(), group_name);
  return layer_override;
}

int32_t SxfFeature::put_element(dfa_dbcb& drawing, db_element_ex& rec, int32_t layer, ElementIdList& elements,
                                int destination, const std::function<void(int32_t)>& further) {
  // Layers above 999 are marked with 32765 here, and the real number follows as extended data once
  // the position is known. Layer 1200 gives 32765 plus a 4-byte 1200, while 999 is stored
  // directly.
  rec.layno = static_cast<int16_t>(layer > 999 ? 32765 : layer);
  int32_t position = -1;
  switch (destination) {
    case kMainList:
      // The main list needs this order: go to the end, ask for the position, then write the record
      // there. The extra data follows the write and comes before cut_skp.
      db_eof(&drawing);
      db_rtn(&drawing, &position);
      db_write_ex2(&drawing, &rec);
      if (further) further(position);
      cut_skp(&drawing);
      break;
    case kPartsParameters: position = db_put_parts_prm(&drawing, &rec); break;
    case kPaintBoundary: position = db_put_expaint_areaprm(&drawing, &rec); break;
    default: position = db_put_holeprm2(&drawing, &rec); break;
  }
  // The main list has already run this callback inside its case, so it is left out here to avoid
  // attaching the data twice.
  if (further && destination != kMainList) further(position);
  if (layer > 999) db_put_prim_exdata(&drawing, position, -1, &layer, 4);
  elements.add(position);
  return position;
}

// Expects a record whose kind and geometry are filled in, and changes it in place. The callback
// receives the position of the stored record, for data that can only be attached after the write,
// and it has run by the time this returns.
int32_t SxfFeature::write_element(dfa_dbcb& drawing, db_element_ex& rec, int32_t layer_override,
                                  ElementIdList& elements, const std::string& group_name, int destination,
                                  const std::function<void(int32_t)>& further) {
  context->set_current(code, data());
  const int32_t layer = element_layer(drawing, layer_override, group_name, destination);
  rec.vfno = 1;
  // Other kinds do not start with the drawn fields, so their pen and line bytes stay as the caller
  // set them.
  if (is_drawn(code)) {
    const auto& d = as<sxf::Drawn>();
    put_field<int16_t>(rec, 6, context->PenNumber(drawing, d.colour, d.line_width));
    LineAttributes attributes;
    context->LineKind(drawing, d.line_kind, attributes);
    std::memcpy(reinterpret_cast<uint8_t*>(&rec) + 8, attributes.bytes, sizeof attributes.bytes);
  }
  // Clears bytes 304 to 306, directly before the geometry at 307, so nothing a caller puts there
  // survives.
  std::memset(reinterpret_cast<uint8_t*>(&rec) + 304, 0, 3);
  return put_element(drawing, rec, layer, elements, destination, further);
}

// Stores a reference to a part in place of geometry. It bypasses write_element because this record
// uses the bytes from 8 on for its own fields, where the line attributes would otherwise be
// copied.
int32_t SxfFeature::write_insert(dfa_dbcb& drawing, int32_t part, const PlacementTransform& placement,
                                 const PlacementTransform& length_transform, int32_t layer_override,
                                 ElementIdList& elements, const std::string& group_name, int destination) {
  context->set_current(code, data());
  const int32_t layer = element_layer(drawing, layer_override, group_name, destination);
  db_element_ex rec{};
  rec.kind = 25;
  rec.vfno = 1;
  // The part takes the member's own pen when it has one.
  if (is_drawn(code)) {
    const auto& d = as<sxf::Drawn>();
    put_field<int16_t>(rec, 6, context->PenNumber(drawing, d.colour, d.line_width));
  }
  put_field<int16_t>(rec, 8, 1);
  put_field<uint8_t>(rec, 10, 1);
  put_field<int32_t>(rec, 11, part);
  double x = 0, y = 0;
  // The part's origin is mapped, which gives the insertion point. The scales come from the
  // placement but the angle from the length transform. The five values lie at offsets 15, 23, 31,
  // 39 and 47.
  placement.map(0.0, 0.0, x, y);
  const double values[5] = {x, y, length_transform.angle, placement.sx, placement.sy};
  for (int i = 0; i < 5; ++i) put_field<double>(rec, 15 + 8 * i, values[i]);
  return put_element(drawing, rec, layer, elements, destination, {});
}

// Both ends go through the placement, so shift, rotation and scale are already in the points and
// the length transform is not needed.
int LineFeature::write(dfa_dbcb& drawing, const PlacementTransform& placement, const PlacementTransform&,
                       const PlacementTransform&, const PlacementTransform&, int32_t layer_override,
                       ElementIdList& elements, const std::string& group_name, int destination) {
  const auto& line = as<sxf::LineFeature>();
  db_element_ex rec{};
  rec.kind = 2;
  double x = 0, y = 0;
  placement.map(line.start_x, line.start_y, x, y);
  put_field<double>(rec, 307, x);
  put_field<double>(rec, 315, y);
  placement.map(line.end_x, line.end_y, x, y);
  put_field<double>(rec, 323, x);
  put_field<double>(rec, 331, y);
  write_element(drawing, rec, layer_override, elements, group_name, destination);
  return 0;
}

// Returns null for a code outside 1 to 21. The new object belongs to the caller and holds no
// structure until take_structure is called. The plain base class is the fallback when no test
// matches.
std::unique_ptr<SxfFeature> make_feature(int code, SxfConverter* context) {
  if (code < 1 || code > 21) return nullptr;
  try {
    if (code == kLine) return std::make_unique<LineFeature>(code, context);
    if (code == kCircle) return std::make_unique<CircleFeature>(code, context);
    if (code == kArc) return std::make_unique<ArcFeature>(code, context);
    if (code == kEllipse || code == kEllipseArc) return std::make_unique<EllipseFeature>(code, context);
    if (code == kPolyline) return std::make_unique<PolylineFeature>(code, context);
    if (code == kSpline) return std::make_unique<SplineFeature>(code, context);
    if (code == kText) return std::make_unique<TextFeature>(code, context);
    if (code == kPointMarker) return std::make_unique<PointMarkerFeature>(code, context);
    if (code == kExternalSymbol) return std::make_unique<ExternalSymbolFeature>(code, context);
    if (code == kLabel) return std::make_unique<LeaderFeature>(code, context);
    if (code == kBalloon) return std::make_unique<BalloonFeature>(code, context);
    if (code == kLinearDimension || code == kRadiusDimension || code == kDiameterDimension)
      return std::make_unique<DimensionFeature>(code, context);
    if (code == kAngularDimension) return std::make_unique<AngularDimensionFeature>(code, context);
    if (code == kFigurePlacement) return std::make_unique<FigurePlacementFeature>(code, context);
    if (code == kColourFill) return std::make_unique<ColourFillFeature>(code, context);
    if (code == kHatching || code == kExternalHatch || code == kTileFill)
      return std::make_unique<HatchFeature>(code, context);
    return std::make_unique<SxfFeature>(code, context);
  } catch (const std::bad_alloc&) {
    throw 5;
  }
}

}  // namespace sxfimprt

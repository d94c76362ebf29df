// The feature objects of a conversion: one per SXF feature read, holding
// its own copy of the library's structure, and the table of feature codes.
// The dispatcher (assemblies.h) makes them by code; the write pass calls
// `write`. Every kind is written by a class of its own deriving from
// SxfFeature; the base writes nothing.
#pragma once

#include <sxfimprt/numeric.h>

#include <dfaccess/dfaccess.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sxfimprt {

class SxfConverter;
class SxfAssembly;
class CompositeCurveAssembly;
class LayeredAssembly;

enum FeatureCode : int {
  kLine = 1, kCircle, kArc, kEllipse, kEllipseArc, kPolyline, kText, kPointMarker, kSpline,
  kExternalSymbol, kLinearDimension, kAngularDimension, kRadiusDimension, kDiameterDimension,
  kLabel, kBalloon, kHatching, kExternalHatch, kColourFill, kTileFill, kFigurePlacement,
};

// The code of a feature name ("LINE" ... "SFIG_LOCATE", compared exactly),
// 0 for any other name.
int feature_code(const char* name);
// The element name the conversion log uses for a code ("" for 0).
const char* element_name(int code);
// The size of the library's structure of a code (0 for 0).
size_t structure_size(int code);
// Whether the structure of the code starts with the four drawn codes
// (layer, colour, line kind, line width).
bool is_drawn(int code);

// Positions of the elements a write made (db_rtn, db_put_parts_prm,
// db_put_expaint_areaprm return them).
class ElementIdList {
 public:
  void add(int32_t position) { ids_.push_back(position); }
  size_t count() const { return ids_.size(); }
  const std::vector<int32_t>& ids() const { return ids_; }

 private:
  std::vector<int32_t> ids_;
};

// Destinations of a write.
enum Destination : int { kMainList = 0, kPartsParameters = 1, kPaintBoundary = 2, kHoleBoundary = 3 };

class SxfFeature {
 public:
  SxfFeature(int code, SxfConverter* context) : code(code), context(context) {}
  virtual ~SxfFeature() = default;
  SxfFeature(const SxfFeature&) = delete;
  SxfFeature& operator=(const SxfFeature&) = delete;

  // Writes the feature's elements; the status is read by no caller. The
  // base writes nothing.
  virtual int write(dfa_dbcb& drawing, const PlacementTransform& placement, const PlacementTransform& length_transform,
                    const PlacementTransform& readback_placement, const PlacementTransform& readback_length_transform,
                    int32_t layer_override, ElementIdList& elements, const std::string& group_name, int destination);
  // Copies the library's structure byte for byte, and the entries of its
  // arrays into arrays of the feature's own. Throws the integer 5 when
  // the copy cannot be allocated.
  virtual void take_structure(const void* structure);
  // An insert (kind 25) of the part `part` at the placed origin, turned by
  // the length transform's rotation and stretched by the placement's two
  // scales, on the member's layer.
  int32_t write_insert(dfa_dbcb& drawing, int32_t part, const PlacementTransform& placement,
                       const PlacementTransform& length_transform, int32_t layer_override, ElementIdList& elements,
                       const std::string& group_name, int destination);
  // Whether every real of the structure and its arrays is a finite number
  // (the kinds with a writer; true for the others).
  bool finite() const;
  // Whether this class writes elements (false: passed over).
  virtual bool writes() const { return false; }

  const void* data() const { return data_.empty() ? nullptr : data_.data(); }
  template <class T>
  const T& as() const { return *static_cast<const T*>(data()); }
  int32_t layer_code() const;

  const int code;
  SxfConverter* const context;
  const SxfAssembly* owner = nullptr;

 protected:
  // The common steps of one element (drawn kinds): the feature recorded as
  // the one being written, layer (above 999: 32765 in the record and the
  // true layer as extended data -1), pen and line attributes of the drawn
  // codes, the write to the destination, the position into `elements`.
  // `rec` holds the kind and geometry; the header is filled here.
  // `further` writes the element's further data and extended data once
  // the record is written (its position given), before the skip marker
  // is cut.
  int32_t write_element(dfa_dbcb& drawing, db_element_ex& rec, int32_t layer_override, ElementIdList& elements,
                        const std::string& group_name, int destination,
                        const std::function<void(int32_t)>& further = {});
  // A leader line (kind 10) of the drawn codes with its arrow and at most
  // 999 placed vertices (more are cut, said once per run).
  int32_t write_leader_line(dfa_dbcb& drawing, const PlacementTransform& placement, const double* x, const double* y,
                            int count, int32_t arrow_code, double arrow_scale, int32_t layer_override,
                            ElementIdList& elements, const std::string& group_name, int destination);

 private:
  // The true layer of an element: mapped in destinations 0 and 1, the
  // override as it is in the boundaries.
  int32_t element_layer(dfa_dbcb& drawing, int32_t layer_override, const std::string& group_name,
                        int destination) const;
  // The element written to its destination with its layer (32765 and
  // extended data -1 above 999), its position appended.
  int32_t put_element(dfa_dbcb& drawing, db_element_ex& rec, int32_t layer, ElementIdList& elements, int destination,
                      const std::function<void(int32_t)>& further);

  std::vector<uint8_t> data_;
  std::vector<std::vector<uint8_t>> arrays_;
};

// The line: one element of kind 2. The one element writer of this stage;
// the other kinds follow with the element writing.
class LineFeature : public SxfFeature {
 public:
  using SxfFeature::SxfFeature;
  int write(dfa_dbcb& drawing, const PlacementTransform& placement, const PlacementTransform& length_transform,
            const PlacementTransform& readback_placement, const PlacementTransform& readback_length_transform,
            int32_t layer_override, ElementIdList& elements, const std::string& group_name, int destination) override;
  bool writes() const override { return true; }
};

// The circle: one element of kind 4.
class CircleFeature : public SxfFeature {
 public:
  using SxfFeature::SxfFeature;
  int write(dfa_dbcb& drawing, const PlacementTransform& placement, const PlacementTransform& length_transform,
            const PlacementTransform& readback_placement, const PlacementTransform& readback_length_transform,
            int32_t layer_override, ElementIdList& elements, const std::string& group_name, int destination) override;
  bool writes() const override { return true; }
};

// The arc: a three-point arc (kind 3), or a centre arc (kind 30) when its
// three points fall on one line outside the boundaries; the SXF values
// kept as extended data -5 when the element gives back others.
class ArcFeature : public SxfFeature {
 public:
  using SxfFeature::SxfFeature;
  int write(dfa_dbcb& drawing, const PlacementTransform& placement, const PlacementTransform& length_transform,
            const PlacementTransform& readback_placement, const PlacementTransform& readback_length_transform,
            int32_t layer_override, ElementIdList& elements, const std::string& group_name, int destination) override;
  bool writes() const override { return true; }
};

// The ellipse and the ellipse arc: one element of kind 26.
class EllipseFeature : public SxfFeature {
 public:
  using SxfFeature::SxfFeature;
  int write(dfa_dbcb& drawing, const PlacementTransform& placement, const PlacementTransform& length_transform,
            const PlacementTransform& readback_placement, const PlacementTransform& readback_length_transform,
            int32_t layer_override, ElementIdList& elements, const std::string& group_name, int destination) override;
  bool writes() const override { return true; }
};

// The polyline (kind 6) and the spline (Bezier kind 27 or contour curve
// kind 17): point lists longer than one element are cut into pieces that
// share their end points, tied under a group "SEPARATED_PRIM".
class PolylineFeature : public SxfFeature {
 public:
  using SxfFeature::SxfFeature;
  int write(dfa_dbcb& drawing, const PlacementTransform& placement, const PlacementTransform& length_transform,
            const PlacementTransform& readback_placement, const PlacementTransform& readback_length_transform,
            int32_t layer_override, ElementIdList& elements, const std::string& group_name, int destination) override;
  bool writes() const override { return true; }
};

class SplineFeature : public SxfFeature {
 public:
  using SxfFeature::SxfFeature;
  int write(dfa_dbcb& drawing, const PlacementTransform& placement, const PlacementTransform& length_transform,
            const PlacementTransform& readback_placement, const PlacementTransform& readback_length_transform,
            int32_t layer_override, ElementIdList& elements, const std::string& group_name, int destination) override;
  bool writes() const override { return true; }

 private:
  void write_contour(dfa_dbcb& drawing, const PlacementTransform& placement, int32_t layer_override,
                     ElementIdList& elements, const std::string& group_name, int destination);
};

// The text: one string element (kind 7) with its text, the SXF values and
// their read-back as extended data -5, the whole of a text longer than 80
// bytes as extended data -3.
class TextFeature : public SxfFeature {
 public:
  using SxfFeature::SxfFeature;
  int write(dfa_dbcb& drawing, const PlacementTransform& placement, const PlacementTransform& length_transform,
            const PlacementTransform& readback_placement, const PlacementTransform& readback_length_transform,
            int32_t layer_override, ElementIdList& elements, const std::string& group_name, int destination) override;
  bool writes() const override { return true; }
};

// The point marker: a symbol of the symbol sheet (kind 19, number 5999 +
// marker code) or a point (kind 1) for code 0.
class PointMarkerFeature : public SxfFeature {
 public:
  using SxfFeature::SxfFeature;
  int write(dfa_dbcb& drawing, const PlacementTransform& placement, const PlacementTransform& length_transform,
            const PlacementTransform& readback_placement, const PlacementTransform& readback_length_transform,
            int32_t layer_override, ElementIdList& elements, const std::string& group_name, int destination) override;
  bool writes() const override { return true; }
};

// The externally defined symbol: a circle whose radius is its scale.
class ExternalSymbolFeature : public SxfFeature {
 public:
  using SxfFeature::SxfFeature;
  int write(dfa_dbcb& drawing, const PlacementTransform& placement, const PlacementTransform& length_transform,
            const PlacementTransform& readback_placement, const PlacementTransform& readback_length_transform,
            int32_t layer_override, ElementIdList& elements, const std::string& group_name, int destination) override;
  bool writes() const override { return true; }
};

// The label: a group "引き出し線" of kind "DIMDRAGLINE" holding the leader
// line and its text.
class LeaderFeature : public SxfFeature {
 public:
  using SxfFeature::SxfFeature;
  int write(dfa_dbcb& drawing, const PlacementTransform& placement, const PlacementTransform& length_transform,
            const PlacementTransform& readback_placement, const PlacementTransform& readback_length_transform,
            int32_t layer_override, ElementIdList& elements, const std::string& group_name, int destination) override;
  bool writes() const override { return true; }
};

// The balloon: a group "引き出し線" of kind "DIMBalloon" holding its text,
// circle and leader line; no group on a placement of different scales.
class BalloonFeature : public SxfFeature {
 public:
  using SxfFeature::SxfFeature;
  int write(dfa_dbcb& drawing, const PlacementTransform& placement, const PlacementTransform& length_transform,
            const PlacementTransform& readback_placement, const PlacementTransform& readback_length_transform,
            int32_t layer_override, ElementIdList& elements, const std::string& group_name, int destination) override;
  bool writes() const override { return true; }
};

// The dimensions drawn with straight dimension lines: the line cut into
// pieces at the arrow tips (kind 11, with their dimension tail), the
// projection lines of the linear dimension (kind 2) and the value text,
// bound into a group "寸法線".
class DimensionFeature : public SxfFeature {
 public:
  using SxfFeature::SxfFeature;
  int write(dfa_dbcb& drawing, const PlacementTransform& placement, const PlacementTransform& length_transform,
            const PlacementTransform& readback_placement, const PlacementTransform& readback_length_transform,
            int32_t layer_override, ElementIdList& elements, const std::string& group_name, int destination) override;
  bool writes() const override { return true; }

 protected:
  // One element of a dimension group with its 17-byte dimension tail.
  struct Member {
    db_element_ex rec{};
    uint8_t tail[17] = {};
  };
  // The group "寸法線" of counted kind `kind`: the members in order, each
  // with its dimension tail, then the text when `text` writes one; the
  // header's position (into `elements`) and the members' (into `members`).
  int32_t write_group(dfa_dbcb& drawing, const std::vector<Member>& parts, const char* kind,
                      const std::function<void(ElementIdList&)>& text, int32_t layer_override,
                      ElementIdList& elements, ElementIdList& members, const std::string& group_name,
                      int destination);
};

// The angular dimension: arcs of the dimension circle (kind 12 through
// three points, kind 31 by centre and angles when the three points fall on
// one line), the projection lines and the text, in a group "寸法線" of kind
// "DIMARC"; the SXF values kept with the header (extended data -5) when
// the written pieces would give back others.
class AngularDimensionFeature : public DimensionFeature {
 public:
  using DimensionFeature::DimensionFeature;
  int write(dfa_dbcb& drawing, const PlacementTransform& placement, const PlacementTransform& length_transform,
            const PlacementTransform& readback_placement, const PlacementTransform& readback_length_transform,
            int32_t layer_override, ElementIdList& elements, const std::string& group_name, int destination) override;
};

// The placement of a composite figure: a partial drawing (kinds 1 and 2)
// written through its own placement, a drawing part (kind 4) defined once,
// inner parts first, and placed by an insert (kind 25). A figure that
// places itself, directly or through others, is refused: the run fails
// (a logged line, exception kFigureCycle) instead of recursing.
class FigurePlacementFeature : public SxfFeature {
 public:
  using SxfFeature::SxfFeature;
  int write(dfa_dbcb& drawing, const PlacementTransform& placement, const PlacementTransform& length_transform,
            const PlacementTransform& readback_placement, const PlacementTransform& readback_length_transform,
            int32_t layer_override, ElementIdList& elements, const std::string& group_name, int destination) override;
  bool writes() const override { return true; }

 private:
  // A drawing group (figure kind 3): a group header "GROUPSET" in the main
  // list (a contour group "等高線" with its height for a name beginning
  // with "$$CONTOUR$$"), the whole name as extended data -4 (contour) or -3
  // (a name that does not fit 16 bytes), then the members.
  void write_drawing_group(dfa_dbcb& drawing, const LayeredAssembly& figure, const PlacementTransform& placement,
                           const PlacementTransform& length_transform, const PlacementTransform& readback_placement,
                           const PlacementTransform& readback_length_transform, int32_t layer_override,
                           ElementIdList& elements, const std::string& group_name, int destination);
  // A raster image (a drawing group whose name holds "$$RASTER$$"): the
  // image named after the marker, beside the SXF file, measured by the
  // image information library and written as one raster element (kind 20,
  // main list) on the figure's last polyline, its path (or that of its
  // copy in the copy folder) as further data. A missing image, one that
  // cannot be measured or measures 0 is logged and written nowhere.
  void write_raster(dfa_dbcb& drawing, const LayeredAssembly& figure, const PlacementTransform& placement,
                    int32_t layer_override, const std::string& group_name);
};

// Thrown by the write of a figure that places itself.
struct FigureCycle {};

// The hatchings: a fill element (kind 29) painted in one colour (colour
// fill), with line families (hatching) or a tile pattern (tiles) in its
// pattern block (extended data -6), its outline written from a composite
// curve into the paint area and its holes into the hole list. A curve
// number the file does not hold fails the run (integer 18). The external
// hatch writes nothing.
class HatchFeature : public SxfFeature {
 public:
  using SxfFeature::SxfFeature;
  int write(dfa_dbcb& drawing, const PlacementTransform& placement, const PlacementTransform& length_transform,
            const PlacementTransform& readback_placement, const PlacementTransform& readback_length_transform,
            int32_t layer_override, ElementIdList& elements, const std::string& group_name, int destination) override;
  bool writes() const override { return true; }

 private:
  // The members of a composite curve that bound an area (arcs, ellipse
  // arcs, polylines, splines) written into a boundary destination.
  void write_boundary(dfa_dbcb& drawing, const CompositeCurveAssembly& curve, const PlacementTransform& placement,
                      const PlacementTransform& length_transform, const PlacementTransform& readback_placement,
                      const PlacementTransform& readback_length_transform, int destination);
};

// The colour fill: its colour enters the paint colours when it is taken.
class ColourFillFeature : public HatchFeature {
 public:
  using HatchFeature::HatchFeature;
  void take_structure(const void* structure) override;
};

// The feature object of a code (null for 0).
std::unique_ptr<SxfFeature> make_feature(int code, SxfConverter* context);

}  // namespace sxfimprt

// Records of the SXF library: the definition tables, the assemblies and the
// features as the library hands them to its caller.
//
// The library fills the records; the caller copies what it needs and hands
// assemblies and features back (SXFdelete_assembly, SXFdelete_feature). The
// layouts are fixed: 32-bit integers, 8-byte reals, texts of 257 bytes
// (code page 932, zero-terminated), packed with explicit padding so that
// every field sits where the converter reads it. Point and hole lists are
// growable arrays owned by the library (`SxfArray`, 20 bytes): the caller
// copies their entries and never frees them.
#pragma once

#include <qcore/record.h>

#include <cstddef>
#include <cstdint>

namespace sxf {

constexpr int kTextBytes = 257;

// A growable array owned by the library: `size` entries at `data`,
// `capacity` allocated, `reserved` zero.
template <class T>
struct QOR_PACKED SxfArray {
  T* data;
  int32_t size;
  int32_t capacity;
  int32_t reserved;
  const T& at(int i) const { return data[i]; }
};
using SxfRealArray = SxfArray<double>;
using SxfIntArray = SxfArray<int32_t>;
QOR_RECORD(SxfRealArray, 20);
QOR_RECORD(SxfIntArray, 20);

// ------------------------------------------------------------------ tables
// Table numbers of SXFread_table.
enum Table : int32_t {
  kLayers = 1,
  kPredefinedColours = 2,
  kUserColours = 3,
  kPredefinedLineKinds = 4,
  kUserLineKinds = 5,
  kLineWidths = 6,
  kTextFonts = 7,
};

struct QOR_PACKED LayerRecord {
  char name[kTextBytes];
  uint8_t pad;
  int16_t display;  // 1 shown, 0 hidden
};
QOR_RECORD(LayerRecord, 260);
QOR_OFFSET(LayerRecord, display, 258);

struct QOR_PACKED PredefinedColourRecord {
  char name[kTextBytes];
  uint8_t pad[3];
};
QOR_RECORD(PredefinedColourRecord, 260);

struct QOR_PACKED UserColourRecord {
  int32_t red, green, blue;
};
QOR_RECORD(UserColourRecord, 12);

struct QOR_PACKED PredefinedLineKindRecord {
  char name[kTextBytes];
  uint8_t pad[3];
};
QOR_RECORD(PredefinedLineKindRecord, 260);

constexpr int kMaxPitches = 10;
struct QOR_PACKED UserLineKindRecord {
  char name[kTextBytes];
  uint8_t pad[3];
  int32_t segments;
  uint8_t pad2[8];
  double pitch[kMaxPitches];
};
QOR_RECORD(UserLineKindRecord, 352);
QOR_OFFSET(UserLineKindRecord, segments, 260);
QOR_OFFSET(UserLineKindRecord, pitch, 272);

struct QOR_PACKED LineWidthRecord {
  double width;  // millimetres
};
QOR_RECORD(LineWidthRecord, 8);

struct QOR_PACKED TextFontRecord {
  char name[kTextBytes];
  uint8_t pad[3];
};
QOR_RECORD(TextFontRecord, 260);

// -------------------------------------------------------------- assemblies
// Assembly kinds of SXFread_assembly_name.
enum AssemblyKind : int32_t { kSheet = 1, kCompositeFigure = 2, kCompositeCurve = 3 };

struct QOR_PACKED SheetRecord {
  char name[kTextBytes];
  uint8_t pad[3];
  int32_t paper;        // 0 A0 .. 4 A4, 9 free
  int32_t orientation;  // 0 portrait, 1 landscape
  int32_t width, height;  // free size (millimetres)
};
QOR_RECORD(SheetRecord, 276);
QOR_OFFSET(SheetRecord, paper, 260);

struct QOR_PACKED FigureRecord {
  char name[kTextBytes];
  uint8_t pad[3];
  int32_t kind;  // 1, 2 partial drawing, 3 drawing group, 4 drawing part
};
QOR_RECORD(FigureRecord, 264);

struct QOR_PACKED CurveRecord {
  int32_t colour, line_kind, line_width, flag;  // flag: 1 shown
};
QOR_RECORD(CurveRecord, 16);

// ---------------------------------------------------------------- features
// Every feature begins with its layer code; the drawn ones go on with
// colour, line-kind and line-width codes.
struct QOR_PACKED Drawn {
  int32_t layer, colour, line_kind, line_width;
};
QOR_RECORD(Drawn, 16);

// The text of a text, dimension, leader or balloon.
struct QOR_PACKED TextPlace {
  double x, y, height, width, spacing, angle, slant;
  int32_t base_point, direction;
};
QOR_RECORD(TextPlace, 64);

// An arrow of a dimension.
struct QOR_PACKED Arrow {
  int32_t shape, direction;
  double x, y, size;
};
QOR_RECORD(Arrow, 32);

// A projection line of a dimension.
struct QOR_PACKED Projection {
  int32_t flag;
  uint8_t pad[4];
  double ref_x, ref_y, start_x, start_y, end_x, end_y;
};
QOR_RECORD(Projection, 56);

struct QOR_PACKED LineFeature {
  Drawn d;
  double start_x, start_y, end_x, end_y;
};
QOR_RECORD(LineFeature, 48);

struct QOR_PACKED CircleFeature {
  Drawn d;
  double cx, cy, radius;
};
QOR_RECORD(CircleFeature, 40);

struct QOR_PACKED ArcFeature {
  Drawn d;
  double cx, cy, radius;
  int32_t direction;  // 0 counter-clockwise
  uint8_t pad[4];
  double start_angle, end_angle;
};
QOR_RECORD(ArcFeature, 64);
QOR_OFFSET(ArcFeature, start_angle, 48);

struct QOR_PACKED EllipseFeature {
  Drawn d;
  double cx, cy, radius_x, radius_y, rotation;
};
QOR_RECORD(EllipseFeature, 56);

struct QOR_PACKED EllipseArcFeature {
  Drawn d;
  double cx, cy, radius_x, radius_y;
  int32_t direction;
  uint8_t pad[4];
  double rotation, start_angle, end_angle;
};
QOR_RECORD(EllipseArcFeature, 80);
QOR_OFFSET(EllipseArcFeature, rotation, 56);

struct QOR_PACKED PolylineFeature {
  Drawn d;
  int32_t points;
  SxfRealArray x, y;
};
QOR_RECORD(PolylineFeature, 60);

struct QOR_PACKED TextFeature {
  int32_t layer, colour, font;
  char text[kTextBytes];
  uint8_t pad[3];
  TextPlace t;
};
QOR_RECORD(TextFeature, 336);
QOR_OFFSET(TextFeature, t, 272);

struct QOR_PACKED PointMarkerFeature {
  int32_t layer, colour;
  double x, y;
  int32_t marker;
  uint8_t pad[4];
  double rotation, scale;
};
QOR_RECORD(PointMarkerFeature, 48);

struct QOR_PACKED SplineFeature {
  Drawn d;
  int32_t closed;  // 0 open
  int32_t points;
  SxfRealArray x, y;
};
QOR_RECORD(SplineFeature, 64);

struct QOR_PACKED ExternalSymbolFeature {
  int32_t layer, colour_flag, colour;
  char name[kTextBytes];
  uint8_t pad[3];
  double x, y, rotation, scale;
};
QOR_RECORD(ExternalSymbolFeature, 304);

struct QOR_PACKED LinearDimensionFeature {
  Drawn d;
  double start_x, start_y, end_x, end_y;
  Projection proj1, proj2;
  Arrow arrow1, arrow2;
  int32_t text_flag, font;
  char text[kTextBytes];
  uint8_t pad[7];
  TextPlace t;
};
QOR_RECORD(LinearDimensionFeature, 560);
QOR_OFFSET(LinearDimensionFeature, proj2, 104);
QOR_OFFSET(LinearDimensionFeature, arrow1, 160);
QOR_OFFSET(LinearDimensionFeature, text, 232);
QOR_OFFSET(LinearDimensionFeature, t, 496);

struct QOR_PACKED AngularDimensionFeature {
  Drawn d;
  double cx, cy, radius, start_angle, end_angle;
  Projection proj1, proj2;
  Arrow arrow1, arrow2;
  int32_t text_flag, font;
  char text[kTextBytes];
  uint8_t pad[7];
  TextPlace t;
};
QOR_RECORD(AngularDimensionFeature, 568);
QOR_OFFSET(AngularDimensionFeature, proj2, 112);
QOR_OFFSET(AngularDimensionFeature, arrow1, 168);
QOR_OFFSET(AngularDimensionFeature, text, 240);

struct QOR_PACKED RadiusDimensionFeature {
  Drawn d;
  double start_x, start_y, end_x, end_y;
  Arrow arrow;
  int32_t text_flag, font;
  char text[kTextBytes];
  uint8_t pad[7];
  TextPlace t;
};
QOR_RECORD(RadiusDimensionFeature, 416);
QOR_OFFSET(RadiusDimensionFeature, text, 88);
QOR_OFFSET(RadiusDimensionFeature, t, 352);

struct QOR_PACKED DiameterDimensionFeature {
  Drawn d;
  double start_x, start_y, end_x, end_y;
  Arrow arrow1, arrow2;
  int32_t text_flag, font;
  char text[kTextBytes];
  uint8_t pad[7];
  TextPlace t;
};
QOR_RECORD(DiameterDimensionFeature, 448);
QOR_OFFSET(DiameterDimensionFeature, text, 120);
QOR_OFFSET(DiameterDimensionFeature, t, 384);

struct QOR_PACKED LabelFeature {
  Drawn d;
  int32_t points;
  SxfRealArray x, y;
  int32_t arrow;
  double arrow_scale;
  int32_t text_flag, font;
  char text[kTextBytes];
  uint8_t pad[7];
  TextPlace t;
};
QOR_RECORD(LabelFeature, 408);
QOR_OFFSET(LabelFeature, arrow_scale, 64);
QOR_OFFSET(LabelFeature, t, 344);

struct QOR_PACKED BalloonFeature {
  Drawn d;
  int32_t points;
  SxfRealArray x, y;
  uint8_t pad0[4];
  double cx, cy, radius;
  int32_t arrow;
  uint8_t pad1[4];
  double arrow_size;
  int32_t text_flag, font;
  char text[kTextBytes];
  uint8_t pad[7];
  TextPlace t;
};
QOR_RECORD(BalloonFeature, 440);
QOR_OFFSET(BalloonFeature, cx, 64);
QOR_OFFSET(BalloonFeature, arrow_size, 96);
QOR_OFFSET(BalloonFeature, t, 376);

constexpr int kMaxHatchLines = 4;
struct QOR_PACKED HatchingFeature {
  int32_t layer;
  int32_t lines;  // 1 to 4 line families
  int32_t colour[kMaxHatchLines], line_kind[kMaxHatchLines], line_width[kMaxHatchLines];
  double origin_x[kMaxHatchLines], origin_y[kMaxHatchLines];
  double spacing[kMaxHatchLines], angle[kMaxHatchLines];
  int32_t outline;  // composite-curve number
  int32_t holes;
  SxfIntArray hole;
  uint8_t pad[4];
};
QOR_RECORD(HatchingFeature, 216);
QOR_OFFSET(HatchingFeature, origin_x, 56);
QOR_OFFSET(HatchingFeature, outline, 184);

struct QOR_PACKED ExternalHatchFeature {
  int32_t layer;
  char name[kTextBytes];
  uint8_t pad[3];
  int32_t outline, holes;
  SxfIntArray hole;
  uint8_t pad2[4];
};
QOR_RECORD(ExternalHatchFeature, 296);

struct QOR_PACKED ColourFillFeature {
  int32_t layer, colour;
  int32_t outline, holes;
  SxfIntArray hole;
  uint8_t pad[4];
};
QOR_RECORD(ColourFillFeature, 40);

struct QOR_PACKED TileFillFeature {
  int32_t layer;
  char name[kTextBytes];
  uint8_t pad[3];
  int32_t colour;
  uint8_t pad2[4];
  double origin_x, origin_y;
  double vector1, angle1, vector2, angle2;
  double scale_x, scale_y, angle;
  int32_t outline, holes;
  SxfIntArray hole;
  uint8_t pad3[4];
};
QOR_RECORD(TileFillFeature, 376);
QOR_OFFSET(TileFillFeature, origin_x, 272);

struct QOR_PACKED FigurePlacementFeature {
  int32_t layer;
  char name[kTextBytes];
  uint8_t pad[3];
  double x, y, angle, scale_x, scale_y;
};
QOR_RECORD(FigurePlacementFeature, 304);

}  // namespace sxf

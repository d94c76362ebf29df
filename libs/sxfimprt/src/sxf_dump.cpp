// Text picture of an SXF file.
#include <sxfimprt/environment.h>
#include <sxfimprt/sxf_dump.h>

#include <common_lib/sxf_records.h>
#include <qcore/text.h>

#include <cstdio>
#include <cstring>

namespace sxfimprt {

namespace {

using namespace sxf;

// Appends to a string it does not own, so that string must outlive it. Items on a line are parted
// by one space, and the methods return the object so that a record can be written as a chain
// ending in end().
class Out {
 public:
  explicit Out(std::string& s) : s_(s) {}
  Out& word(const char* w) {
    sep();
    s_ += w;
    return *this;
  }
  Out& i(const char* key, int64_t v) {
    sep();
    s_ += key;
    s_ += '=';
    s_ += std::to_string(v);
    return *this;
  }
  Out& r(const char* key, double v) {
    sep();
    s_ += key;
    s_ += '=';
    num(v);
    return *this;
  }
  // Reads up to the first zero byte or cap, whichever comes first, so a full, unterminated field
  // is handled; the CP932 bytes are turned into UTF-8.
  Out& t(const char* key, const char* field, size_t cap = kTextBytes) {
    size_t n = strnlen(field, cap);
    sep();
    s_ += key;
    s_ += "=\"";
    s_ += qor::cp932_to_utf8(std::string_view(field, n));
    s_ += '"';
    return *this;
  }
  // Prints only the pairs both arrays can fill: sizes 5 and 3 give three pairs. Two points look
  // like xy=(0,0) (10,5.5), and an empty array leaves just the key and the equals sign.
  Out& reals(const char* key, const SxfRealArray& x, const SxfRealArray& y) {
    sep();
    s_ += key;
    s_ += '=';
    int n = x.size < y.size ? x.size : y.size;
    for (int k = 0; k < n; ++k) {
      s_ += k ? " (" : "(";
      num(x.data[k]);
      s_ += ',';
      num(y.data[k]);
      s_ += ')';
    }
    return *this;
  }
  // An empty array prints as key=[], and 3 and 7 as key=[3,7].
  Out& ints(const char* key, const SxfIntArray& a) {
    sep();
    s_ += key;
    s_ += "=[";
    for (int k = 0; k < a.size; ++k) {
      if (k) s_ += ',';
      s_ += std::to_string(a.data[k]);
    }
    s_ += ']';
    return *this;
  }
  // Setting first_ again keeps the next line from starting with a space.
  void end() {
    s_ += '\n';
    first_ = true;
  }
  // Writes past sep() and leaves first_ true, so the word after it stands two spaces in, not
  // three. It belongs at the start of a line, before any item.
  void indent() { s_ += "  "; }

 private:
  void sep() {
    if (!first_) s_ += ' ';
    first_ = false;
  }
  void num(double v) {
    char buf[40];
    // Fifteen significant digits hide binary rounding noise: 0.1 prints as 0.1, where seventeen
    // would give 0.10000000000000001. The longest result, with sign and exponent, is well below 40
    // characters.
    std::snprintf(buf, sizeof buf, "%.15g", v);
    s_ += buf;
  }
  std::string& s_;
  bool first_ = true;
};

void drawn(Out& o, const Drawn& d) {
  o.i("layer", d.layer).i("colour", d.colour).i("line_kind", d.line_kind).i("width", d.line_width);
}
void place(Out& o, const TextPlace& t) {
  o.r("x", t.x).r("y", t.y).r("height", t.height).r("text_width", t.width).r("spacing", t.spacing)
      .r("angle", t.angle).r("slant", t.slant).i("base_point", t.base_point).i("direction", t.direction);
}
// The key word goes first because the field names are the same for each arrow; without it arrow1
// and arrow2 of a dimension could not be told apart.
void arrow(Out& o, const char* key, const Arrow& a) {
  o.word(key).i("shape", a.shape).i("dir", a.direction).r("x", a.x).r("y", a.y).r("size", a.size);
}
// The coordinates are printed whatever the flag says, so values in a projection that is switched
// off can still be seen.
void projection(Out& o, const char* key, const Projection& p) {
  o.word(key).i("flag", p.flag).r("ref_x", p.ref_x).r("ref_y", p.ref_y).r("start_x", p.start_x)
      .r("start_y", p.start_y).r("end_x", p.end_x).r("end_y", p.end_y);
}
// A template because the dimension, label and balloon records are separate types that merely share
// the member names text_flag, font, text and t.
template <class T>
void text_part(Out& o, const T& f) {
  o.i("text_flag", f.text_flag).i("font", f.font).t("text", f.text);
  place(o, f.t);
}
template <class T>
void boundary(Out& o, const T& f) {
  // The hole count and the hole array are printed independently, so a record in which they
  // disagree shows it.
  o.i("outline", f.outline).i("holes", f.holes).ints("hole", f.hole);
}

// The name alone decides which record type p is cast to, so it must be the name the library
// delivered with that pointer. A name not listed prints as a line with only the name, and p is not
// read.
void feature(Out& o, const std::string& name, const void* p) {
  o.indent();
  o.word(name.c_str());
  if (name == "LINE") {
    auto& f = *static_cast<const LineFeature*>(p);
    drawn(o, f.d);
    o.r("start_x", f.start_x).r("start_y", f.start_y).r("end_x", f.end_x).r("end_y", f.end_y);
  } else if (name == "CIRCLE") {
    auto& f = *static_cast<const CircleFeature*>(p);
    drawn(o, f.d);
    o.r("cx", f.cx).r("cy", f.cy).r("radius", f.radius);
  } else if (name == "ARC") {
    auto& f = *static_cast<const ArcFeature*>(p);
    drawn(o, f.d);
    o.r("cx", f.cx).r("cy", f.cy).r("radius", f.radius).i("direction", f.direction)
        .r("start", f.start_angle).r("end", f.end_angle);
  } else if (name == "ELLIPSE") {
    auto& f = *static_cast<const EllipseFeature*>(p);
    drawn(o, f.d);
    o.r("cx", f.cx).r("cy", f.cy).r("rx", f.radius_x).r("ry", f.radius_y).r("rotation", f.rotation);
  } else if (name == "ELLIPSE_ARC") {
    auto& f = *static_cast<const EllipseArcFeature*>(p);
    drawn(o, f.d);
    o.r("cx", f.cx).r("cy", f.cy).r("rx", f.radius_x).r("ry", f.radius_y).i("direction", f.direction)
        .r("rotation", f.rotation).r("start", f.start_angle).r("end", f.end_angle);
  } else if (name == "POLYLINE") {
    auto& f = *static_cast<const PolylineFeature*>(p);
    drawn(o, f.d);
    // The points value is the record's own count, while the coordinates follow the array sizes;
    // the two can differ in the output. Splines, labels and balloons are printed the same way.
    o.i("points", f.points).reals("xy", f.x, f.y);
  } else if (name == "SPLINE") {
    auto& f = *static_cast<const SplineFeature*>(p);
    drawn(o, f.d);
    o.i("closed", f.closed).i("points", f.points).reals("xy", f.x, f.y);
  } else if (name == "TEXT") {
    auto& f = *static_cast<const TextFeature*>(p);
    // Text carries no line kind or width, so layer and colour are written here and not through
    // drawn().
    o.i("layer", f.layer).i("colour", f.colour).i("font", f.font).t("text", f.text);
    place(o, f.t);
  } else if (name == "POINT_MARKER") {
    auto& f = *static_cast<const PointMarkerFeature*>(p);
    o.i("layer", f.layer).i("colour", f.colour).r("x", f.x).r("y", f.y).i("marker", f.marker)
        .r("rotation", f.rotation).r("scale", f.scale);
  } else if (name == "EXTERNALLY_DEFINED_SYMBOL") {
    auto& f = *static_cast<const ExternalSymbolFeature*>(p);
    o.i("layer", f.layer).i("colour_flag", f.colour_flag).i("colour", f.colour).t("name", f.name)
        .r("x", f.x).r("y", f.y).r("rotation", f.rotation).r("scale", f.scale);
  } else if (name == "LINEAR_DIMENSION") {
    auto& f = *static_cast<const LinearDimensionFeature*>(p);
    drawn(o, f.d);
    o.r("start_x", f.start_x).r("start_y", f.start_y).r("end_x", f.end_x).r("end_y", f.end_y);
    projection(o, "proj1", f.proj1);
    projection(o, "proj2", f.proj2);
    arrow(o, "arrow1", f.arrow1);
    arrow(o, "arrow2", f.arrow2);
    text_part(o, f);
  } else if (name == "ANGULAR_DIMENSION") {
    auto& f = *static_cast<const AngularDimensionFeature*>(p);
    drawn(o, f.d);
    o.r("cx", f.cx).r("cy", f.cy).r("radius", f.radius).r("start", f.start_angle).r("end", f.end_angle);
    projection(o, "proj1", f.proj1);
    projection(o, "proj2", f.proj2);
    arrow(o, "arrow1", f.arrow1);
    arrow(o, "arrow2", f.arrow2);
    text_part(o, f);
  } else if (name == "RADIUS_DIMENSION") {
    auto& f = *static_cast<const RadiusDimensionFeature*>(p);
    drawn(o, f.d);
    o.r("start_x", f.start_x).r("start_y", f.start_y).r("end_x", f.end_x).r("end_y", f.end_y);
    arrow(o, "arrow", f.arrow);
    text_part(o, f);
  } else if (name == "DIAMETER_DIMENSION") {
    auto& f = *static_cast<const DiameterDimensionFeature*>(p);
    drawn(o, f.d);
    o.r("start_x", f.start_x).r("start_y", f.start_y).r("end_x", f.end_x).r("end_y", f.end_y);
    arrow(o, "arrow1", f.arrow1);
    arrow(o, "arrow2", f.arrow2);
    text_part(o, f);
  } else if (name == "LABEL") {
    auto& f = *static_cast<const LabelFeature*>(p);
    drawn(o, f.d);
    o.i("points", f.points).reals("xy", f.x, f.y).i("arrow", f.arrow).r("arrow_scale", f.arrow_scale);
    text_part(o, f);
  } else if (name == "BALLOON") {
    auto& f = *static_cast<const BalloonFeature*>(p);
    drawn(o, f.d);
    o.i("points", f.points).reals("xy", f.x, f.y).r("cx", f.cx).r("cy", f.cy).r("radius", f.radius)
        .i("arrow", f.arrow).r("arrow_size", f.arrow_size);
    text_part(o, f);
  } else if (name == "FILL_AREA_STYLE_HATCHING") {
    auto& f = *static_cast<const HatchingFeature*>(p);
    o.i("layer", f.layer).i("lines", f.lines);
    // The count is printed as stored, but the loop also stops at kMaxHatchLines, so a record
    // claiming more lines cannot lead past its arrays.
    for (int k = 0; k < f.lines && k < kMaxHatchLines; ++k)
      o.word("line").i("colour", f.colour[k]).i("line_kind", f.line_kind[k]).i("width", f.line_width[k])
          .r("x", f.origin_x[k]).r("y", f.origin_y[k]).r("spacing", f.spacing[k]).r("angle", f.angle[k]);
    boundary(o, f);
  } else if (name == "EXTERNALLY_DEFINED_HATCH") {
    auto& f = *static_cast<const ExternalHatchFeature*>(p);
    o.i("layer", f.layer).t("name", f.name);
    boundary(o, f);
  } else if (name == "FILL_AREA_STYLE_COLOUR") {
    auto& f = *static_cast<const ColourFillFeature*>(p);
    o.i("layer", f.layer).i("colour", f.colour);
    boundary(o, f);
  } else if (name == "FILL_AREA_STYLE_TILES") {
    auto& f = *static_cast<const TileFillFeature*>(p);
    o.i("layer", f.layer).t("name", f.name).i("colour", f.colour).r("x", f.origin_x).r("y", f.origin_y)
        .r("vector1", f.vector1).r("angle1", f.angle1).r("vector2", f.vector2).r("angle2", f.angle2)
        .r("scale_x", f.scale_x).r("scale_y", f.scale_y).r("angle", f.angle);
    boundary(o, f);
  } else if (name == "SFIG_LOCATE") {
    auto& f = *static_cast<const FigurePlacementFeature*>(p);
    // Only the placement is shown, with the figure's name as the link; the members of the figure
    // appear once, under its own figure line.
    o.i("layer", f.layer).t("name", f.name).r("x", f.x).r("y", f.y).r("angle", f.angle)
        .r("scale_x", f.scale_x).r("scale_y", f.scale_y);
  }
  o.end();
}

// The table number selects the cast, so p must hold a record of that table. A number outside the
// cases gives a line with just the number and the code.
void table_record(Out& o, int table, int code, const void* p) {
  o.word("table").i("number", table).i("code", code);
  switch (table) {
    case kLayers: {
      auto& r = *static_cast<const LayerRecord*>(p);
      o.word("layer").t("name", r.name).i("display", r.display);
      break;
    }
    case kPredefinedColours:
      o.word("colour").t("name", static_cast<const PredefinedColourRecord*>(p)->name);
      break;
    case kUserColours: {
      auto& r = *static_cast<const UserColourRecord*>(p);
      o.word("user_colour").i("red", r.red).i("green", r.green).i("blue", r.blue);
      break;
    }
    case kPredefinedLineKinds:
      o.word("line_kind").t("name", static_cast<const PredefinedLineKindRecord*>(p)->name);
      break;
    case kUserLineKinds: {
      auto& r = *static_cast<const UserLineKindRecord*>(p);
      o.word("user_line_kind").t("name", r.name).i("segments", r.segments);
      // Each pitch is a separate item with the same key, such as pitch=6 pitch=1.5, and the loop
      // is capped at kMaxPitches whatever segments says.
      for (int k = 0; k < r.segments && k < kMaxPitches; ++k) o.r("pitch", r.pitch[k]);
      break;
    }
    case kLineWidths:
      o.word("width").r("mm", static_cast<const LineWidthRecord*>(p)->width);
      break;
    case kTextFonts:
      o.word("font").t("name", static_cast<const TextFontRecord*>(p)->name);
      break;
  }
  o.end();
}

}  // namespace

int sxf_kind_of(const std::string& path) { return file_kind(path); }

// Appends to out without clearing it: kind, file texts, the seven tables, then curves, figures and
// sheets with their features. Returns 0 or the code of the failure that ended the dump; what was
// written up to then stays in out.
int dump_sxf(SxfLibrary& lib, const std::string& path, int kind, std::string& out) {
  Out o(out);
  char texts[4][kOpenTextBytes] = {};
  o.i("kind", kind).end();
  // The numbers are the tolerance, angle tolerance, divide and level that the converter takes from
  // its settings and kLevel; fixed here, they make the dump independent of those settings.
  int rc = lib.open(path, kind, 1e-6, 1e-15, 0.3, 2, texts);
  // Every return goes through here. The library's log lines are copied before release(), and a
  // result line is added only for a nonzero code, so a dump without one ran to its end.
  auto finish = [&](int code) {
    for (const auto& line : lib.log_lines()) out += "log " + qor::cp932_to_utf8(line) + "\n";
    lib.release();
    if (code) o.i("result", code).end();
    return code;
  };
  if (rc != 0) return finish(rc);
  o.word("texts").t("file", texts[0]).t("author", texts[1]).t("organisation", texts[2])
      .t("system", texts[3]).end();
  // One buffer serves all seven tables; the alignment lets it be read as records holding doubles.
  alignas(8) unsigned char record[1024];
  for (int table = 1; table <= 7; ++table) {
    std::memset(record, 0, sizeof record);
    rc = lib.each_table_record(table, record, [&](int code) {
      table_record(o, table, code, record);
      // Cleared after each record as well as before each table, so that a short name or an unset
      // field does not show bytes of the record before it.
      std::memset(record, 0, sizeof record);
    });
    if (rc) return finish(rc);
  }
  for (int kind_of_assembly : {kCompositeCurve, kCompositeFigure, kSheet}) {
    // Keeps the first feature failure within this kind of assembly. The callback returns nothing
    // and so cannot stop the walk: the remaining assemblies are still printed, and the failure is
    // taken up after it.
    int inner = 0;
    rc = lib.each_assembly(kind_of_assembly, [&](int number, void* rec) {
      if (kind_of_assembly == kCompositeCurve) {
        auto& r = *static_cast<const CurveRecord*>(rec);
        o.word("curve").i("number", number).i("colour", r.colour).i("line_kind", r.line_kind)
            .i("width", r.line_width).i("flag", r.flag).end();
      } else if (kind_of_assembly == kCompositeFigure) {
        auto& r = *static_cast<const FigureRecord*>(rec);
        o.word("figure").i("number", number).t("name", r.name).i("kind", r.kind).end();
      } else {
        auto& r = *static_cast<const SheetRecord*>(rec);
        o.word("sheet").i("number", number).t("name", r.name).i("paper", r.paper)
            .i("orientation", r.orientation).i("width", r.width).i("height", r.height).end();
      }
      // Runs inside the assembly callback, so the indented feature lines fall directly below the
      // header line of their assembly.
      int f = lib.each_feature([&](const char* name, void* feat) { feature(o, name, feat); });
      if (f && !inner) inner = f;
      // delete_assembly takes the address of a pointer, hence the local copy. It comes last, after
      // the header and features have been printed, and also when reading the features failed.
      void* r = rec;
      lib.delete_assembly(kind_of_assembly, &r);
    });
    // A failure of the walk itself takes precedence over one found in the features.
    if (!rc) rc = inner;
    if (rc) return finish(rc);
  }
  lib.close();
  return finish(0);
}

}  // namespace sxfimprt

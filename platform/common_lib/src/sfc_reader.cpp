// Feature-comment files (".SFC"): an exchange structure whose data section
// holds the SXF features as comments "/*SXF #n = name_feature(...) SXF*/",
// every parameter a quoted text. Members come before the assembly feature
// that closes them (sfig_org, composite_curve_org, drawing_sheet).
#include "exchange.h"
#include "readers.h"

#include <qcore/text.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace sxf::lib {

namespace {

using p21::Value;

// Turns a feature-comment file into a drawing in two passes. The exchange parser first walks the
// whole text and collects the comments; those framed by SXF are then parsed as instances and sent,
// by lower-cased name, to a handler from one table. A handler reads its parameters by position
// through Args, fills a record and gives it to the Builder, which carries the state from one
// comment to the next. A parameter that does not fit throws Bad, which the loop catches and logs,
// so a broken feature costs only itself. Handlers call the Builder's adding method last, so a
// throw adds no half-filled record.
struct Bad {
  std::string why;
};

// The parameters of one feature comment.
class Args {
 public:
  // Only a reference to the list is kept, so the instance must outlive the Args. The reading loop
  // keeps to this: it makes the Args as a temporary for one handler call, while the instance lives
  // until the end of the round.
  explicit Args(const std::vector<Value>& v) : v_(v) {}
  size_t size() const { return v_.size(); }

  // Asks for the exact number, not a minimum. Handlers call it first, so the fixed positions they
  // read afterwards lie inside the list and a surplus parameter is refused as well.
  void need(size_t n) const {
    if (v_.size() != n) throw Bad{"パラメータの数が違います (" + std::to_string(v_.size()) + ")"};
  }

  double real(size_t k) const { return number(at(k)); }
  // Goes by way of a double, so '3' and '3.0' both give 3 while '3.5' is refused. The range must
  // be tested before the cast, because converting a double that int32_t cannot hold is undefined
  // behaviour; both limits are exact as doubles.
  int32_t integer(size_t k) const {
    double d = real(k);
    if (d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0) throw Bad{"整数ではありません"};
    return static_cast<int32_t>(d);
  }
  std::string text(size_t k) const {
    const Value& v = at(k);
    if (v.kind != Value::String) throw Bad{"文字列ではありません"};
    // Text with undecodable characters refuses the feature, unlike text that is merely too long,
    // which the handlers cut and log.
    if (!v.text_ok) throw Bad{"シフトJISでない文字があります"};
    return v.text;
  }
  // A list of reals, "(1.0,2.0)" in a text or a list.
  std::vector<double> reals(size_t k) const {
    // The list fails as a whole: one entry that is no number throws out of the loop, and the
    // caller gets no partial list whose later entries have moved up.
    std::vector<double> out;
    for (const Value& e : items(k)) out.push_back(number(e));
    return out;
  }
  // A list of instance numbers ("#12" or 12).
  std::vector<uint32_t> refs(size_t k) const {
    std::vector<uint32_t> out;
    for (const Value& e : items(k)) out.push_back(ref_of(e));
    return out;
  }
  uint32_t ref(size_t k) const { return ref_of(at(k)); }

 private:
  // Every access by position passes through here. The hatching handler depends on the check, since
  // it reads a variable number of parameters before it can test the total.
  const Value& at(size_t k) const {
    if (k >= v_.size()) throw Bad{"パラメータが足りません"};
    return v_[k];
  }
  static double parse_number(const std::string& s) {
    // The copy gives strtod the terminating zero it needs, and trimming lets entries split from
    // '(1.0, 2.0)' keep the blank after the comma.
    std::string t(qor::trim(s));
    if (t.empty() || t.size() > 64) throw Bad{"数値ではありません"};
    char* end = nullptr;
    double d = std::strtod(t.c_str(), &end);
    // The whole text has to be used up, so '1.5x' is refused. The finite test also turns away
    // 'nan', 'inf' and a value that overflows, such as '1e999', which strtod returns as infinity.
    if (*end != '\0' || !std::isfinite(d)) throw Bad{"数値ではありません"};
    return d;
  }
  static double number(const Value& v) {
    // A bare number is taken as well as a quoted one, so handlers need not know which form the
    // file used. An integer is converted from its integer field, other numbers come from the real
    // field.
    if (v.is_number()) {
      if (!std::isfinite(v.real)) throw Bad{"数値ではありません"};
      return v.kind == Value::Integer ? static_cast<double>(v.integer) : v.real;
    }
    if (v.kind == Value::String) return parse_number(v.text);
    throw Bad{"数値ではありません"};
  }
  // Takes #12, 12, '#12' and '12' alike, all giving 12. Any other kind leaves t empty and falls
  // into the same refusal as text that is no number.
  static uint32_t ref_of(const Value& v) {
    if (v.kind == Value::Ref) return static_cast<uint32_t>(v.integer);
    std::string t;
    if (v.kind == Value::String) t = std::string(qor::trim(v.text));
    else if (v.kind == Value::Integer) t = std::to_string(v.integer);
    if (!t.empty() && t[0] == '#') t.erase(0, 1);
    // Ten digits are enough for the largest 32-bit number, 4294967295, and keep strtoull far from
    // overflow. A ten-digit value above it, such as 4294967296, passes here and is refused by the
    // range test below.
    if (t.empty() || t.size() > 10 || t.find_first_not_of("0123456789") != std::string::npos)
      throw Bad{"インスタンス番号ではありません"};
    unsigned long long n = std::strtoull(t.c_str(), nullptr, 10);
    if (n == 0 || n > 0xFFFFFFFFull) throw Bad{"インスタンス番号ではありません"};
    return static_cast<uint32_t>(n);
  }
  // The entries of a list, or of a text holding "(a,b,...)".
  std::vector<Value> items(size_t k) const {
    const Value& v = at(k);
    // A real list is returned as parsed; only a text has to be split by hand. Both give the same
    // kind of vector, so number and ref_of can treat the entries alike.
    if (v.kind == Value::List) return v.items;
    if (v.kind != Value::String) throw Bad{"リストではありません"};
    std::string_view t = qor::trim(v.text);
    if (t.size() < 2 || t.front() != '(' || t.back() != ')') throw Bad{"リストではありません"};
    t = t.substr(1, t.size() - 2);
    std::vector<Value> out;
    // '()' is a valid empty list. Without this return the loop below would yield one empty entry,
    // which number and ref_of refuse.
    if (qor::trim(t).empty()) return out;
    size_t b = 0;
    for (;;) {
      // Splits at every comma and knows no nesting or quotes. '(1.0,2.0)' gives '1.0' and '2.0';
      // '(1,)' gives '1' and an empty text, which is refused later when it is read as a number or
      // reference.
      size_t e = t.find(',', b);
      Value x;
      x.kind = Value::String;
      x.text = std::string(t.substr(b, e == std::string_view::npos ? std::string_view::npos : e - b));
      out.push_back(std::move(x));
      if (e == std::string_view::npos) break;
      b = e + 1;
    }
    return out;
  }
  const std::vector<Value>& v_;
};

// The first four parameters in the order of the fields of Drawn. Features that use it continue at
// parameter 4; those without a full set of four, such as text and point markers, read their
// leading codes themselves.
Drawn drawn(const Args& a) { return {a.integer(0), a.integer(1), a.integer(2), a.integer(3)}; }

// The text part of a dimension, leader or balloon: flag, font, text and
// the seven reals and two codes of its place, from parameter k on.
template <class T>
void text_part(T& r, const Args& a, size_t k, Builder& b, uint32_t src, const char* entity) {
  // The block takes twelve parameters, k to k + 11, and comes last in each feature that uses it.
  // The count given to need therefore equals k + 12: 32 + 12 = 44 for the linear dimension, 13 +
  // 12 = 25 for the radius dimension.
  r.text_flag = a.integer(k);
  r.font = a.integer(k + 1);
  // Text that is too long is not an error: the cut text stays in the record, the feature is still
  // added, and the log tells of the cut. The source number and entity name are passed in for this
  // message alone.
  if (!put_text(r.text, a.text(k + 2))) b.skip(src, entity, "文字列を256バイトで切りました");
  r.t = {a.real(k + 3), a.real(k + 4), a.real(k + 5), a.real(k + 6), a.real(k + 7),
         a.real(k + 8), a.real(k + 9), a.integer(k + 10), a.integer(k + 11)};
}

// Takes five parameters, so two arrows in a row start five apart, as at 22 and 27 in the linear
// dimension, and the text part follows at 32.
Arrow arrow(const Args& a, size_t k) {
  return {a.integer(k), a.integer(k + 1), a.real(k + 2), a.real(k + 3), a.real(k + 4)};
}

// Takes seven parameters: in the linear dimension the first projection fills 8 to 14, the second
// 15 to 21, and the arrows start at 22.
Projection projection(const Args& a, size_t k) {
  Projection p{};
  p.flag = a.integer(k);
  p.ref_x = a.real(k + 1);
  p.ref_y = a.real(k + 2);
  p.start_x = a.real(k + 3);
  p.start_y = a.real(k + 4);
  p.end_x = a.real(k + 5);
  p.end_y = a.real(k + 6);
  return p;
}

// Point lists: the count and the two lists must agree.
void points(Feature& f, const Args& a, size_t count_at, int off_a, int off_b) {
  // Count, first list and second list stand in three neighbouring parameters. A count of '3' with
  // '(0,0.5,0)' and '(0,0.25,0)' passes; a count of 2 with the same lists is refused, as is a
  // count below 1.
  int32_t n = a.integer(count_at);
  f.a = a.reals(count_at + 1);
  f.b = a.reals(count_at + 2);
  if (n < 1 || static_cast<size_t>(n) != f.a.size() || f.a.size() != f.b.size())
    throw Bad{"点の数と座標の数が合いません"};
  // The offsets tell which member of the record each list belongs to, so they must be given in the
  // order of the lists and taken from the same record type that the feature was made from.
  f.off_a = off_a;
  f.off_b = off_b;
}

// The outline and holes of a hatching from parameter k on.
void boundary(Feature& f, const Args& a, size_t k, int off_outline, int off_holes) {
  // Outline, hole count and hole list stand at k, k + 1 and k + 2. The outline and holes are kept
  // as instance numbers here, not looked up.
  f.outline_ref = a.ref(k);
  int32_t n = a.integer(k + 1);
  f.hole_refs = n == 0 && a.size() == k + 2 ? std::vector<uint32_t>{} : a.refs(k + 2);
  // The sign is tested first, because a negative count cast to size_t would become a huge number.
  // A count of 0 agrees with the empty list '()'.
  if (n < 0 || static_cast<size_t>(n) != f.hole_refs.size()) throw Bad{"穴の数と参照の数が合いません"};
  f.off_outline = off_outline;
  f.off_holes = off_holes;
  // One zero entry for each hole reference, so holes and hole_refs have equal length from the
  // start.
  f.holes.assign(f.hole_refs.size(), 0);
}

using Handler = std::function<void(const Args&, Builder&, uint32_t src, const std::string& entity)>;

// The handler of each entity name, made once. Over 200 lines as the one
// table of the entities the reader takes: each entry is a few lines that
// lay out one entity's parameters, and the table read whole is the list of
// what is read.
const std::map<std::string, Handler>& handlers() {
  // Keys must be written in lower case, since the name is lower-cased before the lookup; a key
  // with a capital would never be found. The lambdas capture nothing and work only on their
  // arguments, so one table serves every file.
  static const std::map<std::string, Handler> table = {
      // ------------------------------------------------------------ tables
      {"layer_feature", [](const Args& a, Builder& b, uint32_t s, const std::string&) {
         a.need(2);
         b.layer(a.text(0), a.integer(1), s);
       }},
      {"pre_defined_colour_feature", [](const Args& a, Builder& b, uint32_t s, const std::string&) {
         a.need(1);
         b.predefined_colour(a.text(0), s);
       }},
      {"user_defined_colour_feature", [](const Args& a, Builder& b, uint32_t s, const std::string&) {
         a.need(3);
         int r = a.integer(0), g = a.integer(1), bl = a.integer(2);
         // Checked before the colour reaches the Builder: integer() alone would let through any
         // 32-bit value, such as 256 or -1.
         if (r < 0 || r > 255 || g < 0 || g > 255 || bl < 0 || bl > 255) throw Bad{"色の値が0～255にありません"};
         b.user_colour(r, g, bl, s);
       }},
      {"pre_defined_font_feature", [](const Args& a, Builder& b, uint32_t s, const std::string&) {
         a.need(1);
         b.predefined_line_kind(a.text(0), s);
       }},
      {"user_defined_font_feature", [](const Args& a, Builder& b, uint32_t s, const std::string&) {
         a.need(3);
         int32_t n = a.integer(1);
         std::vector<double> pitch = a.reals(2);
         // The stated count must lie between 2 and kMaxPitches and match the list actually read,
         // so neither an oversized pattern nor a wrong count reaches the Builder.
         if (n < 2 || n > kMaxPitches || static_cast<size_t>(n) != pitch.size())
           throw Bad{"線種のピッチの数が不正です"};
         b.user_line_kind(a.text(0), pitch, s);
       }},
      {"width_feature", [](const Args& a, Builder& b, uint32_t s, const std::string&) {
         a.need(1);
         double w = a.real(0);
         if (w <= 0) throw Bad{"線幅が正ではありません"};
         b.line_width(w, s);
       }},
      {"text_font_feature", [](const Args& a, Builder& b, uint32_t s, const std::string&) {
         a.need(1);
         b.font(a.text(0), s);
       }},
      // -------------------------------------------------------- assemblies
      {"drawing_sheet_feature", [](const Args& a, Builder& b, uint32_t s, const std::string& e) {
         a.need(5);
         SheetRecord r{};
         // A long name is cut and logged while the sheet itself is kept, so the features gathered
         // for it are not lost over a name.
         if (!put_text(r.name, a.text(0))) b.skip(s, e, "名前を256バイトで切りました");
         r.paper = a.integer(1);
         r.orientation = a.integer(2);
         r.width = a.integer(3);
         r.height = a.integer(4);
         b.sheet(r, s);
       }},
      {"sfig_org_feature", [](const Args& a, Builder& b, uint32_t s, const std::string& e) {
         a.need(2);
         FigureRecord r{};
         if (!put_text(r.name, a.text(0))) b.skip(s, e, "名前を256バイトで切りました");
         r.kind = a.integer(1);
         // The kind is tested after the name, so a figure with a long name and a bad kind leaves
         // two entries in the log: the cut and the refusal.
         if (r.kind < 1 || r.kind > 4) throw Bad{"複合図形の種別が1～4にありません"};
         b.figure(r, s);
       }},
      {"composite_curve_org_feature", [](const Args& a, Builder& b, uint32_t s, const std::string&) {
         a.need(4);
         b.curve({a.integer(0), a.integer(1), a.integer(2), a.integer(3)}, s);
       }},
      // ---------------------------------------------------------- features
      {"line_feature", [](const Args& a, Builder& b, uint32_t s, const std::string&) {
         a.need(8);
         LineFeature r{drawn(a), a.real(4), a.real(5), a.real(6), a.real(7)};
         b.feature(make_feature("LINE", r, s));
       }},
      {"polyline_feature", [](const Args& a, Builder& b, uint32_t s, const std::string&) {
         a.need(7);
         PolylineFeature r{};
         r.d = drawn(a);
         Feature f = make_feature("POLYLINE", r, s);
         points(f, a, 4, offsetof(PolylineFeature, x), offsetof(PolylineFeature, y));
         // The count is written through f because the lists are filled only after the record went
         // into the feature. Setting it in r at this point would not reach f.
         f.as<PolylineFeature>().points = static_cast<int32_t>(f.a.size());
         b.feature(std::move(f));
       }},
      {"circle_feature", [](const Args& a, Builder& b, uint32_t s, const std::string&) {
         a.need(7);
         CircleFeature r{drawn(a), a.real(4), a.real(5), a.real(6)};
         b.feature(make_feature("CIRCLE", r, s));
       }},
      {"arc_feature", [](const Args& a, Builder& b, uint32_t s, const std::string&) {
         a.need(10);
         ArcFeature r{};
         r.d = drawn(a);
         r.cx = a.real(4); r.cy = a.real(5); r.radius = a.real(6);
         r.direction = a.integer(7);
         r.start_angle = a.real(8); r.end_angle = a.real(9);
         b.feature(make_feature("ARC", r, s));
       }},
      {"ellipse_feature", [](const Args& a, Builder& b, uint32_t s, const std::string&) {
         a.need(9);
         EllipseFeature r{drawn(a), a.real(4), a.real(5), a.real(6), a.real(7), a.real(8)};
         b.feature(make_feature("ELLIPSE", r, s));
       }},
      {"ellipse_arc_feature", [](const Args& a, Builder& b, uint32_t s, const std::string&) {
         a.need(12);
         EllipseArcFeature r{};
         r.d = drawn(a);
         r.cx = a.real(4); r.cy = a.real(5); r.radius_x = a.real(6); r.radius_y = a.real(7);
         r.direction = a.integer(8);
         r.rotation = a.real(9); r.start_angle = a.real(10); r.end_angle = a.real(11);
         b.feature(make_feature("ELLIPSE_ARC", r, s));
       }},
      {"text_string_feature", [](const Args& a, Builder& b, uint32_t s, const std::string& e) {
         a.need(13);
         TextFeature r{};
         // Text has a layer and a colour but no line kind or width, so parameter 2 is already the
         // font and drawn() cannot be used.
         r.layer = a.integer(0); r.colour = a.integer(1); r.font = a.integer(2);
         if (!put_text(r.text, a.text(3))) b.skip(s, e, "文字列を256バイトで切りました");
         r.t = {a.real(4), a.real(5), a.real(6), a.real(7), a.real(8), a.real(9), a.real(10),
                a.integer(11), a.integer(12)};
         b.feature(make_feature("TEXT", r, s));
       }},
      {"point_marker_feature", [](const Args& a, Builder& b, uint32_t s, const std::string&) {
         a.need(7);
         PointMarkerFeature r{};
         r.layer = a.integer(0); r.colour = a.integer(1);
         r.x = a.real(2); r.y = a.real(3);
         r.marker = a.integer(4);
         r.rotation = a.real(5); r.scale = a.real(6);
         b.feature(make_feature("POINT_MARKER", r, s));
       }},
      {"spline_feature", [](const Args& a, Builder& b, uint32_t s, const std::string&) {
         a.need(8);
         SplineFeature r{};
         r.d = drawn(a);
         r.closed = a.integer(4);
         Feature f = make_feature("SPLINE", r, s);
         // The closed flag at parameter 4 pushes the point block one place further than in the
         // polyline: count at 5, lists at 6 and 7.
         points(f, a, 5, offsetof(SplineFeature, x), offsetof(SplineFeature, y));
         f.as<SplineFeature>().points = static_cast<int32_t>(f.a.size());
         b.feature(std::move(f));
       }},
      {"externally_defined_symbol_feature", [](const Args& a, Builder& b, uint32_t s, const std::string& e) {
         a.need(8);
         ExternalSymbolFeature r{};
         r.layer = a.integer(0); r.colour_flag = a.integer(1); r.colour = a.integer(2);
         if (!put_text(r.name, a.text(3))) b.skip(s, e, "名前を256バイトで切りました");
         r.x = a.real(4); r.y = a.real(5); r.rotation = a.real(6); r.scale = a.real(7);
         b.feature(make_feature("EXTERNALLY_DEFINED_SYMBOL", r, s));
       }},
      {"linear_dim_feature", [](const Args& a, Builder& b, uint32_t s, const std::string& e) {
         a.need(44);
         LinearDimensionFeature r{};
         r.d = drawn(a);
         r.start_x = a.real(4); r.start_y = a.real(5); r.end_x = a.real(6); r.end_y = a.real(7);
         // Each block starts where the one before it ends: 8 + 7 = 15, 15 + 7 = 22, 22 + 5 = 27,
         // 27 + 5 = 32. Moving one block means moving all that follow and the count above.
         r.proj1 = projection(a, 8);
         r.proj2 = projection(a, 15);
         r.arrow1 = arrow(a, 22);
         r.arrow2 = arrow(a, 27);
         text_part(r, a, 32, b, s, e.c_str());
         b.feature(make_feature("LINEAR_DIMENSION", r, s));
       }},
      {"angular_dim_feature", [](const Args& a, Builder& b, uint32_t s, const std::string& e) {
         a.need(45);
         AngularDimensionFeature r{};
         r.d = drawn(a);
         r.cx = a.real(4); r.cy = a.real(5); r.radius = a.real(6);
         r.start_angle = a.real(7); r.end_angle = a.real(8);
         // One place later than in the linear dimension, because centre, radius and two angles
         // take five parameters where the two end points take four.
         r.proj1 = projection(a, 9);
         r.proj2 = projection(a, 16);
         r.arrow1 = arrow(a, 23);
         r.arrow2 = arrow(a, 28);
         text_part(r, a, 33, b, s, e.c_str());
         b.feature(make_feature("ANGULAR_DIMENSION", r, s));
       }},
      {"radius_dim_feature", [](const Args& a, Builder& b, uint32_t s, const std::string& e) {
         a.need(25);
         RadiusDimensionFeature r{};
         r.d = drawn(a);
         r.start_x = a.real(4); r.start_y = a.real(5); r.end_x = a.real(6); r.end_y = a.real(7);
         r.arrow = arrow(a, 8);
         text_part(r, a, 13, b, s, e.c_str());
         b.feature(make_feature("RADIUS_DIMENSION", r, s));
       }},
      {"diameter_dim_feature", [](const Args& a, Builder& b, uint32_t s, const std::string& e) {
         a.need(30);
         DiameterDimensionFeature r{};
         r.d = drawn(a);
         r.start_x = a.real(4); r.start_y = a.real(5); r.end_x = a.real(6); r.end_y = a.real(7);
         r.arrow1 = arrow(a, 8);
         r.arrow2 = arrow(a, 13);
         text_part(r, a, 18, b, s, e.c_str());
         b.feature(make_feature("DIAMETER_DIMENSION", r, s));
       }},
      {"label_feature", [](const Args& a, Builder& b, uint32_t s, const std::string& e) {
         a.need(21);
         LabelFeature r{};
         r.d = drawn(a);
         // Parameters 4 to 6 hold the points but are read last: points() works on a finished
         // feature, while arrow and text must be in the record before make_feature takes it.
         r.arrow = a.integer(7);
         r.arrow_scale = a.real(8);
         text_part(r, a, 9, b, s, e.c_str());
         Feature f = make_feature("LABEL", r, s);
         points(f, a, 4, offsetof(LabelFeature, x), offsetof(LabelFeature, y));
         f.as<LabelFeature>().points = static_cast<int32_t>(f.a.size());
         b.feature(std::move(f));
       }},
      {"balloon_feature", [](const Args& a, Builder& b, uint32_t s, const std::string& e) {
         a.need(24);
         BalloonFeature r{};
         r.d = drawn(a);
         r.cx = a.real(7); r.cy = a.real(8); r.radius = a.real(9);
         r.arrow = a.integer(10);
         r.arrow_size = a.real(11);
         // Must run before make_feature, which is given r as it stands; text put into r afterwards
         // would be missing from the feature.
         text_part(r, a, 12, b, s, e.c_str());
         Feature f = make_feature("BALLOON", r, s);
         points(f, a, 4, offsetof(BalloonFeature, x), offsetof(BalloonFeature, y));
         f.as<BalloonFeature>().points = static_cast<int32_t>(f.a.size());
         b.feature(std::move(f));
       }},
      {"fill_area_style_hatching_feature", [](const Args& a, Builder& b, uint32_t s, const std::string&) {
         HatchingFeature r{};
         r.layer = a.integer(0);
         r.lines = a.integer(1);
         // The bound must be tested before the loop, since i indexes the fixed arrays of the
         // record. need() cannot be called up front, because the number of parameters depends on
         // this value.
         if (r.lines < 1 || r.lines > kMaxHatchLines) throw Bad{"ハッチ線の数が1～4にありません"};
         size_t k = 2;
         for (int i = 0; i < r.lines; ++i, k += 7) {
           r.colour[i] = a.integer(k);
           r.line_kind[i] = a.integer(k + 1);
           r.line_width[i] = a.integer(k + 2);
           r.origin_x[i] = a.real(k + 3);
           r.origin_y[i] = a.real(k + 4);
           r.spacing[i] = a.real(k + 5);
           r.angle[i] = a.real(k + 6);
         }
         // k now points past the last line, and outline, hole count and hole list remain. Two
         // hatch lines move k from 2 to 9 to 16, so exactly 19 parameters are expected.
         if (a.size() != k + 3) throw Bad{"パラメータの数が違います"};
         Feature f = make_feature("FILL_AREA_STYLE_HATCHING", r, s);
         boundary(f, a, k, offsetof(HatchingFeature, outline), offsetof(HatchingFeature, hole));
         f.as<HatchingFeature>().holes = static_cast<int32_t>(f.hole_refs.size());
         b.feature(std::move(f));
       }},
      {"externally_defined_hatch_feature", [](const Args& a, Builder& b, uint32_t s, const std::string& e) {
         a.need(5);
         ExternalHatchFeature r{};
         r.layer = a.integer(0);
         if (!put_text(r.name, a.text(1))) b.skip(s, e, "名前を256バイトで切りました");
         Feature f = make_feature("EXTERNALLY_DEFINED_HATCH", r, s);
         boundary(f, a, 2, offsetof(ExternalHatchFeature, outline), offsetof(ExternalHatchFeature, hole));
         f.as<ExternalHatchFeature>().holes = static_cast<int32_t>(f.hole_refs.size());
         b.feature(std::move(f));
       }},
      {"fill_area_style_colour_feature", [](const Args& a, Builder& b, uint32_t s, const std::string&) {
         a.need(5);
         ColourFillFeature r{};
         r.layer = a.integer(0);
         r.colour = a.integer(1);
         Feature f = make_feature("FILL_AREA_STYLE_COLOUR", r, s);
         boundary(f, a, 2, offsetof(ColourFillFeature, outline), offsetof(ColourFillFeature, hole));
         f.as<ColourFillFeature>().holes = static_cast<int32_t>(f.hole_refs.size());
         b.feature(std::move(f));
       }},
      {"fill_area_style_tiles_feature", [](const Args& a, Builder& b, uint32_t s, const std::string& e) {
         a.need(15);
         TileFillFeature r{};
         r.layer = a.integer(0);
         if (!put_text(r.name, a.text(1))) b.skip(s, e, "名前を256バイトで切りました");
         r.colour = a.integer(2);
         r.origin_x = a.real(3); r.origin_y = a.real(4);
         r.vector1 = a.real(5); r.angle1 = a.real(6);
         r.vector2 = a.real(7); r.angle2 = a.real(8);
         r.scale_x = a.real(9); r.scale_y = a.real(10); r.angle = a.real(11);
         Feature f = make_feature("FILL_AREA_STYLE_TILES", r, s);
         // The three boundary parameters 12 to 14 close the list of 15. Both offsets must come
         // from TileFillFeature, the type f was made from.
         boundary(f, a, 12, offsetof(TileFillFeature, outline), offsetof(TileFillFeature, hole));
         f.as<TileFillFeature>().holes = static_cast<int32_t>(f.hole_refs.size());
         b.feature(std::move(f));
       }},
      {"sfig_locate_feature", [](const Args& a, Builder& b, uint32_t s, const std::string& e) {
         a.need(7);
         FigurePlacementFeature r{};
         r.layer = a.integer(0);
         if (!put_text(r.name, a.text(1))) b.skip(s, e, "名前を256バイトで切りました");
         r.x = a.real(2); r.y = a.real(3); r.angle = a.real(4);
         r.scale_x = a.real(5); r.scale_y = a.real(6);
         b.feature(make_feature("SFIG_LOCATE", r, s));
       }},
  };
  return table;
}

// The table a table feature fills, 0 for any other feature.
int table_of(const std::string& name) {
  // Keys are lower case and must match those in handlers(). Since 0 means no table, a table whose
  // code were 0 would have its failures logged as those of an ordinary feature.
  static const std::map<std::string, int> tables = {
      {"layer_feature", kLayers},
      {"pre_defined_colour_feature", kPredefinedColours},
      {"user_defined_colour_feature", kUserColours},
      {"pre_defined_font_feature", kPredefinedLineKinds},
      {"user_defined_font_feature", kUserLineKinds},
      {"width_feature", kLineWidths},
      {"text_font_feature", kTextFonts},
  };
  auto it = tables.find(name);
  return it == tables.end() ? 0 : it->second;
}

std::string lower(std::string s) {
  // Only ASCII capitals are changed, with no use of the locale, so bytes of multibyte characters
  // pass through unaltered.
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

void header_texts(const std::vector<p21::Instance>& header, Drawing& d);

int read_feature_comments(std::string_view bytes, Drawing& d) {
  Builder b(d);
  // Holds views, not copies, so the text behind them has to stay alive until the loop below has
  // ended.
  std::vector<std::pair<std::string_view, size_t>> comments;
  p21::Exchange x;
  std::vector<p21::Problem> problems;
  auto sink = [&](std::string_view body, size_t offset) { comments.emplace_back(body, offset); };
  // The whole file is parsed before any feature is handled. A text that is no exchange structure
  // returns here with no header text or feature added to the drawing.
  if (p21::parse_exchange(bytes, x, problems, sink) != p21::ParseResult::Ok) return -10002;
  header_texts(x.header, d);
  for (const auto& p : problems) b.skip(p.id, "", p.what);
  for (const auto& [body, offset] : comments) {
    std::string_view t = qor::trim(body);
    // Six characters is the least that can hold both marks. A shorter comment or one with another
    // beginning is passed over without a log entry; one that opens with SXF but lacks the closing
    // mark, such as 'SXF note', is logged.
    if (t.size() < 6 || t.substr(0, 3) != "SXF") continue;  // an ordinary comment
    t.remove_prefix(3);
    if (t.size() < 3 || t.substr(t.size() - 3) != "SXF") {
      b.skip(0, "/*SXF", "フィーチャコメントが SXF で終わっていません");
      continue;
    }
    t.remove_suffix(3);
    p21::Instance inst;
    std::string why;
    if (!p21::parse_instance(qor::trim(t), inst, why)) {
      b.skip(inst.id, "/*SXF", why);
      continue;
    }
    // The lower-cased name serves the two lookups only; messages carry the name as the file spells
    // it.
    const std::string name = lower(inst.name);
    auto it = handlers().find(name);
    if (it == handlers().end()) {
      b.skip(inst.id, inst.name, "このライブラリでは扱わないフィーチャです");
      continue;
    }
    try {
      // The handler is the only step inside the try, and Bad the only type caught, so other
      // exceptions, such as a failed allocation, leave this function.
      it->second(Args(inst.params), b, inst.id, inst.name);
    } catch (const Bad& bad) {
      // A failed table feature is reported with its table through unreadable(), where other
      // features are only skipped. The Builder thus learns which table has an entry that could not
      // be read.
      if (int table = table_of(name)) b.unreadable(table, inst.id, inst.name, bad.why);
      else b.skip(inst.id, inst.name, bad.why);
    }
  }
  // The answer comes from finish(), so it must run once, after the last comment. Skipped features
  // do not return early on their own.
  return b.finish();
}

}  // namespace sxf::lib

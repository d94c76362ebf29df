// Pens, paints, fonts, string extras, dash patterns and holes into the
// extension file.
#include "extension.h"

#include <cstring>

#include "geometry.h"
#include "prntools/prntools.h"
#include "qcore/char_find.h"
#include "qcore/record.h"
#include "y1cpdb/y1cpdb.h"

namespace prndb {

// Collects each pen once in memory; write_tables puts the list in the file. The pen leads to a
// width number and a colour number, and these to the width and RGB values. If a lookup fails
// nothing is added, so a later call for the same pen tries again.
int32_t Extension::register_pen(dfa_dbcb* dr, int16_t pen) {
  for (const PenEntry& e : pens_)
    if (e.pen == pen) return 0;
  int16_t width_no = 0, colour_no = 0;
  float width = 0;
  uint8_t rgbf[4] = {};
  if (!db_get_peninfo(dr, pen, &width_no, &colour_no) || !db_get_lwidthinfo(dr, width_no, &width) ||
      !db_get_colorinfo(dr, colour_no, rgbf))
    return kAttributeMissing;
  pens_.push_back({pen, rgbf[0], rgbf[1], rgbf[2], static_cast<double>(width), colour_no, width_no});
  return 0;
}

// Unlike pens, a paint is written to the file at once and not remembered, so a repeated call
// writes it again. The width is fixed at 0.13.
int32_t Extension::register_paint(dfa_dbcb* dr, int16_t paint) {
  uint8_t rgbf[4] = {};
  if (!db_get_paint_color(dr, paint, rgbf)) return kAttributeMissing;
  return PDB_Put_PaintPenInfo_CL(file_.c_str(), paint, rgbf[0], rgbf[1], rgbf[2], 0.13, paint, 1);
}

StringDetail string_detail(dfa_dbcb* dr, int16_t attribute) {
  StringDetail d;
  get_att_symb_detail(dr, attribute, &d.pen, &d.font, &d.size, &d.ratio, &d.slant, &d.base, &d.spacing);
  return d;
}

// Only the name and whether the lookup succeeded are kept; register_string tests `named` before it
// uses the name.
FontName font_name(dfa_dbcb* dr, int16_t font) {
  FontName f;
  uint8_t kind = 0;
  char second[19] = {};
  f.named = db_getqorfontinfomation(dr, font, &kind, second, f.name) != 0;
  return f;
}

int32_t Extension::register_string(dfa_dbcb* dr, int16_t attribute, int32_t element, bool vertical) {
  const StringDetail d = string_detail(dr, attribute);
  return register_string(d, font_name(dr, d.font), element, vertical);
}

// The extras record is written only when the detail has extras, but a named font is registered in
// either case. An error from the extras record returns before the font is reached.
int32_t Extension::register_string(const StringDetail& d, const FontName& font, int32_t element, bool vertical) {
  if (d.extras()) {
    double r = d.ratio;
    // Vertical text in a vertical font takes the inverse ratio, so 2 is written as 0.5. A ratio of
    // 0 is passed on as it is, which avoids the division.
    if (vertical && font.vertical() && d.ratio != 0) r = 1 / d.ratio;
    int32_t rc = PDB_ATT_SYMB_Plus(file_.c_str(), element, r, d.slant != 0 ? 1 : 0, d.slant, d.spacing);
    if (rc != 0) return rc;
  }
  if (font.named) register_font(d.font, font.name);
  return 0;
}

void Extension::register_font(int16_t font, const std::string& name) {
  // Fonts below 100 are the plotter's own.
  if (font < 100) return;
  // Fonts are keyed by number alone: the first name registered for a number stays until
  // write_tables clears the list.
  for (const FontEntry& e : fonts_)
    if (e.font == font) return;
  std::string kept = qor::copy_chars(name, 31, 1);
  // A proportional font prints as the system's Mincho or Gothic face.
  uint8_t lf[60] = {};
  // The 60 bytes are laid out as a Windows LOGFONTA, where byte 27 is the pitch and family and bit
  // 2 marks variable pitch. If the font is not found, the name stays as given.
  if (TqdFont_Find(kept.c_str(), lf) == 0 && (lf[27] & 2) != 0) {
    std::string face = qor::find_at_char(kept, "明朝") != 0 ? "ＭＳ 明朝" : "ＭＳ ゴシック";
    // A leading @, which marks the vertical variant of a Windows font, is carried over to the
    // replacement face.
    kept = (!kept.empty() && kept[0] == '@' ? "@" : "") + face;
  }
  fonts_.push_back({font, kept});
}

int32_t Extension::line_pattern(int32_t element, int16_t count, const double* values) {
  return PDB_ATT_LINE_Plus(file_.c_str(), element, count, values);
}

namespace {

// Writes the pieces of one hole in order. The first piece goes through a different call from the
// later ones, so each hole needs a fresh writer.
struct HoleWriter {
  const char* file;
  int32_t element;
  int16_t hole;
  bool first = true;
  int32_t failure = 0;  // the first piece that could not be written
  void put(int16_t type, std::initializer_list<double> v) {
    PDB_HOLE_PRM p{};
    p.type = type;
    int i = 0;
    for (double d : v) p.v[i++] = d;
    const int32_t rc = first ? PDB_Put_hole_prm(file, element, hole, &p) : PDB_Put_hole_prmNext(file, element, hole, &p);
    // Later pieces are still written after a failure, but only the first error code is kept.
    if (failure == 0) failure = rc;
    first = false;
  }
  void lines(const std::vector<Pt>& pts) {
    // Each pair of neighbouring points becomes one type 2 segment, so 4 points give 3 pieces, and
    // a list of 0 or 1 points gives none.
    for (size_t i = 1; i < pts.size(); ++i) put(2, {pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y});
  }
};

// Each point is 16 bytes, x then y as 8-byte reals. The byte count is passed as a 16-bit value, so
// the caller must bound `count` first: 2047 points is the most that fits.
std::vector<Pt> read_points(dfa_dbcb* dr, int32_t count) {
  std::vector<uint8_t> b(static_cast<size_t>(count) * 16);
  db_get_holeprm_data(dr, b.data(), static_cast<int16_t>(b.size()));
  std::vector<Pt> pts(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i)
    pts[static_cast<size_t>(i)] = {qor::ld_f64(&b[16 * static_cast<size_t>(i)]),
                                   qor::ld_f64(&b[16 * static_cast<size_t>(i) + 8])};
  return pts;
}

}  // namespace

// Reads are nested: the element's holes are opened first, then each hole's pieces, and both levels
// must be closed on the way out. Lines, polylines, Bezier curves and ellipses all end up as type 2
// segments, while stored types 2 and 3 pass through as types 3 and 4.
int32_t Extension::holes(dfa_dbcb* dr, int32_t drawing_element, int32_t element) {
  if (db_get_hole_start(dr, drawing_element) != 0) return kAttributeMissing;
  int32_t result = 0;
  int32_t count = db_get_hole_count(dr);
  for (int32_t k = 1; k <= count; ++k) {
    db_get_holeprm_start(dr, k);
    HoleWriter w{file_.c_str(), element, static_cast<int16_t>(k)};
    int32_t pieces = db_get_holeprm_count(dr);
    for (int32_t i = 0; i < pieces; ++i) {
      uint8_t part[60] = {};
      // A piece that cannot be read is skipped and the loop goes on with the next.
      if (db_get_holeprm(dr, part) != 0) continue;
      auto f = [&](int at) { return qor::ld_f64(part + at); };
      switch (qor::ld_i16(part)) {
        // The part is packed: a 2-byte type, then 8-byte reals from offset 2, hence the offsets 2,
        // 10, 18 and so on.
        case 1: w.put(2, {f(2), f(10), f(18), f(26)}); break;
        case 2: w.put(3, {f(2), f(10), f(18), f(26), f(34), f(42)}); break;
        case 3: w.put(4, {f(2), f(10), f(18)}); break;
        case 4: case 5: {
          int32_t n = qor::ld_i16(part + 2);
          // The work area holds 300 points: a larger piece is left out.
          if (n < 0 || static_cast<size_t>(n) > kHolePoints) {
            TqdTrace("   穴の形状が大きすぎます pid[%d] hole[%d] points[%d]", drawing_element, k, n);
            break;
          }
          std::vector<Pt> pts = read_points(dr, n);
          if (qor::ld_i16(part) == 5) {
            std::vector<Pt> curve;
            if (bezier_points(pts, &curve) != 0) {
              // This return skips the closing calls further down, so both levels are closed here,
              // inner one first.
              db_get_holeprm_end(dr);
              db_get_hole_end(dr);
              return kNoMemory;
            }
            // After the swap `pts` holds the flattened curve instead of the control points, so
            // both types share the call below.
            pts.swap(curve);
          }
          w.lines(pts);
          break;
        }
        case 6: {
          // An ellipse that ellipse_points refuses adds no pieces, and the hole continues with its
          // next piece.
          std::vector<Pt> pts;
          // Centre, axes, axis angle, start and end angles, direction.
          if (ellipse_points({f(2), f(10)}, f(18), f(26), f(42), f(50), f(34), part[58] != 0, false,
                             1.0, &pts) == 0)
            w.lines(pts);
          break;
        }
        default: break;
      }
    }
    result = PDB_Put_hole_prmEnd(file_.c_str(), element, static_cast<int16_t>(k));
    if (result == 0) result = w.failure;
    db_get_holeprm_end(dr);
  }
  db_get_hole_end(dr);
  return result;
}

// Writes out the pens and fonts collected so far and empties both lists, even when a write failed,
// so a second call writes only what was registered in between.
bool Extension::write_tables() {
  bool ok = true;
  TqdTrace("1.ペン番号による色・線幅バッファのまとめて登録");
  int i = 0;
  for (const PenEntry& e : pens_) {
    // The call stands before `&& ok` so that it runs for each pen even after an earlier failure;
    // the other order would skip the remaining writes.
    ok = PDB_Put_PenInfo_CL(file_.c_str(), e.pen, e.r, e.g, e.b, e.width, e.colour_no, e.width_no) == 0 && ok;
    TqdTrace(" (%2d) pen[%3d] r[%3d] g[%3d] b[%3d] width[%lf] rgbCD[%d] widthCD[%d]", ++i, e.pen, e.r,
             e.g, e.b, e.width, e.colour_no, e.width_no);
  }
  TqdTrace("1.文字属性フォントIDによるTrueTypeフォント名バッファのまとめて登録");
  i = 0;
  for (const FontEntry& e : fonts_) {
    ok = PDB_Put_TrueTypeFontName(file_.c_str(), e.font, e.name.c_str()) == 0 && ok;
    TqdTrace(" (%2d) font[%3d] fontName[%s]", ++i, e.font, e.name.c_str());
  }
  pens_.clear();
  fonts_.clear();
  return ok;
}

}  // namespace prndb

// The measuring calls. A character's advance is its glyph advance in the
// face of the font entry times the height and width ratio; a character the
// face lacks takes a cell (a double-byte character height x ratio, a
// single-byte one half of it). Vertical texts (direction pi/2) take the
// height per character.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "faces.h"
#include "qcore/text.h"
#include "y4strcal/y4strcal.h"

namespace y4strcal {

namespace {

// Measures code page 932 texts and lays them out between two points. The exported calls turn a
// length-prefixed text into a view and hand it with direction, height and ratio to length,
// se_point or pitch, which all rest on the advance of one character. A null text counts as empty,
// and the scaled calls multiply the height by the scale and go on to the plain ones. Arranging
// keeps state: one arranger serves the whole process, so an INIT call must come before the
// STRINGARRANGERTN calls that fetch its pieces, and a new INIT drops what was left.
std::string_view pstr(const uint8_t* p) {
  if (!p) return {};
  return {reinterpret_cast<const char*>(p + 1), p[0]};
}
std::string_view name_of(const FNT_ENTRY& f) {
  // The length byte is capped at 54, so a larger value cannot stretch the view beyond 54 bytes of
  // name.
  return {reinterpret_cast<const char*>(f.name + 1), f.name[0] > 54 ? 54u : f.name[0]};
}

struct Params {
  double dir, height, ratio;
};

// The tolerance is needed because the cosine of pi/2 as a double is tiny but not zero. Directions
// such as -pi/2 count as vertical too.
bool vertical(const Params& p) { return std::fabs(std::cos(p.dir)) < 1e-6; }

// The characters of a text, a double-byte character whole.
std::vector<std::string_view> characters(std::string_view t) {
  // The views point into t, so its bytes must outlive the result. A lead byte that ends the text
  // stands alone, and the sizes add up to t.size(), on which the offsets in Arranger::init rely.
  std::vector<std::string_view> out;
  for (size_t i = 0; i < t.size();) {
    size_t n = (qor::is_lead(uint8_t(t[i])) && i + 1 < t.size()) ? 2 : 1;
    out.push_back(t.substr(i, n));
    i += n;
  }
  return out;
}

// Judged by the digit 0: an advance of up to half an em is half-width. A face without that glyph
// gives a negative advance and counts as half-width, matching the cell that advance() assumes.
bool halfwidth(const FNT_ENTRY& f) {
  double a = advance_em(resolve_face(name_of(f)), "0");
  return a < 0 || a <= 0.5 + 1e-9;
}

double advance(const FNT_ENTRY& f, const Params& p, std::string_view c) {
  // The ratio has no effect here. At height 2 and ratio 1.5 a half-em character takes 2 in a
  // vertical text, but 2 x 1.5 x 0.5 = 1.5 otherwise.
  if (vertical(p)) return p.height;
  double em = advance_em(resolve_face(name_of(f)), c);
  if (em < 0) em = c.size() == 1 ? 0.5 : 1.0;
  return p.height * p.ratio * em;
}

double length(const FNT_ENTRY& f, const Params& p, std::string_view text) {
  double l = 0;
  for (auto c : characters(text)) l += advance(f, p, c);
  return l;
}

void se_point(int16_t base, const FNT_ENTRY& f, const Params& p, std::string_view text, double out[4]) {
  // The sine is negated, so a positive dir below pi leads towards smaller y.
  double l = length(f, p, text), ux = std::cos(p.dir), uy = -std::sin(p.dir);
  // The origin is the right end for base 1, the middle for base 2 and the left end for any other
  // value. A length of 6 at dir 0 runs from -6 to 0, -3 to 3 or 0 to 6.
  double from = base == 1 ? -l : base == 2 ? -l / 2 : 0;
  out[0] = ux * from;
  out[1] = uy * from;
  out[2] = ux * (from + l);
  out[3] = uy * (from + l);
}

void pitch(const FNT_ENTRY& f, const Params& p, std::string_view text, const double pts[4], double out[3]) {
  double l = length(f, p, text), d = std::hypot(pts[2] - pts[0], pts[3] - pts[1]);
  size_t n = characters(text).size();
  // The difference is shared among the n - 1 gaps between characters: distance 12, length 9 and
  // four characters give 1. A text longer than the distance gets a negative gap, and one with
  // fewer than two characters gets 0.
  out[0] = n > 1 ? (d - l) / double(n - 1) : 0.0;
  out[1] = l;
  out[2] = d;
}

void put(double* p, double v) {
  if (p) *p = v;
}

Arranger& process_arranger() {
  static Arranger a;
  return a;
}

}  // namespace

// The text runs along the line between the points; dir decides whether it is measured as vertical
// and gives the direction only when the points coincide. The result is the angle of that line
// relative to dir, not brought back into a fixed range.
double Arranger::init(const FNT_ENTRY& f, double dir, double height, double ratio, std::string_view text,
                      const double pts[4]) {
  Params p{dir, height, ratio};
  pieces_.clear();
  next_ = 0;
  // A copy is kept because next() cuts its pieces from it after the caller's buffer may have
  // changed.
  text_.assign(text);
  double pt[3];
  pitch(f, p, text, pts, pt);
  double d = pt[2], ux = std::cos(p.dir), uy = -std::sin(p.dir), gap = pt[0];
  if (d > 0) {
    ux = (pts[2] - pts[0]) / d;
    uy = (pts[3] - pts[1]) / d;
  } else {
    // With coinciding points pitch() gives a negative gap that would squeeze the characters
    // together, so they keep their natural advances.
    gap = 0;
  }
  double at = 0;
  size_t from = 0;
  for (auto c : characters(text)) {
    double adv = advance(f, p, c);
    // Each piece stores its starting point. Advances 1.5, 1.5, 3, 3 with gap 1 start at 0, 2.5, 5
    // and 9, so the last one ends at the distance 12.
    pieces_.push_back({from, c.size(), adv, gap, pts[0] + ux * at, pts[1] + uy * at});
    at += adv + gap;
    from += c.size();
  }
  return std::atan2(uy, ux) + p.dir;
}

bool Arranger::next(std::string& rest, std::string& piece, double& adv, double& gap, double& x, double& y) {
  // At the end only the strings are cleared; the numbers keep what the caller passed in.
  if (next_ >= pieces_.size()) {
    rest.clear();
    piece.clear();
    return false;
  }
  const Piece& q = pieces_[next_++];
  piece = text_.substr(q.from, q.len);
  rest = text_.substr(q.from + q.len);
  adv = q.advance;
  gap = q.gap;
  x = q.x;
  y = q.y;
  return true;
}

}  // namespace y4strcal

using namespace y4strcal;

extern "C" {

int32_t STRCAL_FACE_RESOLVE(const uint8_t* font_name, char* file, int32_t file_size, char* family,
                            int32_t family_size, int32_t* index) {
  const Face& f = resolve_face(pstr(font_name));
  auto copy = [](char* dst, int32_t size, const std::string& s) {
    if (!dst || size <= 0) return;
    // One byte is kept for the closing zero: size 4 takes "abc" from "abcdef".
    size_t n = s.size() < size_t(size) ? s.size() : size_t(size) - 1;
    std::memcpy(dst, s.data(), n);
    dst[n] = 0;
  };
  copy(file, file_size, f.file);
  copy(family, family_size, f.file.empty() ? std::string() : f.family);
  if (index) *index = f.index;
  // Without a font file the result is -1 and both strings are empty, though the index is still
  // written.
  return f.file.empty() ? -1 : 0;
}

bool FONTHANKAKUOK_EX(const FNT_ENTRY* font) { return font && halfwidth(*font); }

bool QORFONTUSEOK_EX(int16_t kind, const FNT_ENTRY* font) { return font && font->type == kind; }

double GETSTRINGLENG_EX(const FNT_ENTRY* font, double dir, double height, double ratio, const uint8_t* text) {
  return font ? length(*font, {dir, height, ratio}, pstr(text)) : 0.0;
}

double GETSCALESTRINGLENG_EX(const FNT_ENTRY* font, double dir, double height, double ratio, double scale,
                             const uint8_t* text) {
  return GETSTRINGLENG_EX(font, dir, height * scale, ratio, text);
}

void GETSTRINGSEPOINT_EX(int16_t base, const FNT_ENTRY* font, double dir, double height, double ratio,
                         const uint8_t* text, double* x1, double* y1, double* x2, double* y2) {
  if (!font) return;
  double o[4];
  se_point(base, *font, {dir, height, ratio}, pstr(text), o);
  put(x1, o[0]);
  put(y1, o[1]);
  put(x2, o[2]);
  put(y2, o[3]);
}

void GETSCALESTRINGSEPOINT_EX(int16_t base, const FNT_ENTRY* font, double dir, double height, double ratio,
                              double scale, const uint8_t* text, double* x1, double* y1, double* x2, double* y2) {
  GETSTRINGSEPOINT_EX(base, font, dir, height * scale, ratio, text, x1, y1, x2, y2);
}

void GETCSTRINGINFO(double x, double y, double height, double angle, const FNT_ENTRY* font, const uint8_t* text,
                    double* x1, double* y1, double* x2, double* y2, double* len, double* h) {
  if (!font) return;
  // Measured with direction 0 and ratio 1, so the angle never switches to vertical measuring. The
  // point x, y is the middle: length 6 at x = 10 and angle 0 runs from 7 to 13. The sine is not
  // negated here, unlike in se_point.
  double l = length(*font, {0, height, 1}, pstr(text)), ux = std::cos(angle), uy = std::sin(angle);
  put(x1, x - ux * l / 2);
  put(y1, y - uy * l / 2);
  put(x2, x + ux * l / 2);
  put(y2, y + uy * l / 2);
  put(len, l);
  put(h, height);
}

void GETSTRINGPICH_EX(const FNT_ENTRY* font, double dir, double height, double ratio, const uint8_t* text,
                      double px1, double py1, double px2, double py2, double* pch, double* natural,
                      double* distance) {
  if (!font) return;
  const double pts[4] = {px1, py1, px2, py2};
  double o[3];
  pitch(*font, {dir, height, ratio}, pstr(text), pts, o);
  put(pch, o[0]);
  put(natural, o[1]);
  put(distance, o[2]);
}

void GETSCALESTRINGPICH_EX(const FNT_ENTRY* font, double dir, double height, double ratio, double scale,
                           const uint8_t* text, double px1, double py1, double px2, double py2, double* pch,
                           double* natural, double* distance) {
  GETSTRINGPICH_EX(font, dir, height * scale, ratio, text, px1, py1, px2, py2, pch, natural, distance);
}

void STRINGARRANGEINIT_EX(const FNT_ENTRY* font, double dir, double height, double ratio, const uint8_t* text,
                          double px1, double py1, double px2, double py2, double* rotation) {
  // Without a font the earlier arrangement stays in force and rotation is not written.
  if (!font) return;
  const double pts[4] = {px1, py1, px2, py2};
  put(rotation, process_arranger().init(*font, dir, height, ratio, pstr(text), pts));
}

void SCALESTRINGARRANGEINIT_EX(const FNT_ENTRY* font, double dir, double height, double ratio, double scale,
                               const uint8_t* text, double px1, double py1, double px2, double py2,
                               double* rotation) {
  STRINGARRANGEINIT_EX(font, dir, height * scale, ratio, text, px1, py1, px2, py2, rotation);
}

bool STRINGARRANGERTN(uint8_t* rest, uint8_t* piece, double* adv, double* gap, double* x, double* y) {
  std::string r, p;
  // The locals start from the caller's values, so the call that returns false writes the last
  // piece's numbers back unchanged.
  double a = adv ? *adv : 0, g = gap ? *gap : 0, px = x ? *x : 0, py = y ? *y : 0;
  bool ok = process_arranger().next(r, p, a, g, px, py);
  if (rest) qor::pstr_set(rest, r, 80);
  if (piece) qor::pstr_set(piece, p, 80);
  put(adv, a);
  put(gap, g);
  put(x, px);
  put(y, py);
  return ok;
}

void STRING_ATMARKFONT_HOSEI(const uint8_t* font_name, double* dir, double* height, double* ratio) {
  std::string_view n = pstr(font_name);
  // Only the ratio is ever changed; dir and height are left as they are.
  if (!n.empty() && n[0] == '@' && ratio) *ratio = 1.0;
}

}  // extern "C"

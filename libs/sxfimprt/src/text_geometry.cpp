/*
 * Converts between an SXF text box and the base line, height and ratio of a drawing's text.
 * layout_text() builds the box corners around the base point, sends them through the placement and
 * measures the mapped points, because a placement may stretch or skew the box. read_back_text()
 * starts from a drawing record and works back to the box. Both share the alignment codes, the
 * square distance and the rule for counting by characters or bytes, so a change to one direction
 * usually concerns the other.
 */
#include <sxfimprt/text_geometry.h>

#include <cmath>
#include <cstring>

namespace sxfimprt {

namespace {

Point2 operator+(Point2 a, Point2 b) { return {a.x + b.x, a.y + b.y}; }
Point2 operator-(Point2 a, Point2 b) { return {a.x - b.x, a.y - b.y}; }
Point2 operator*(double k, Point2 a) { return {k * a.x, k * a.y}; }
double length(Point2 a) { return std::hypot(a.x, a.y); }
double direction(Point2 a) { return direction_of(a.x, a.y); }
Point2 unit_at(double angle) { return {std::cos(angle), std::sin(angle)}; }
Point2 mapped(const PlacementTransform& t, Point2 p) {
  Point2 out;
  t.map(p.x, p.y, out.x, out.y);
  return out;
}

// The part of S->T that stands square on the line S->E.
double square_part(Point2 s, Point2 t, Point2 e) {
  // With S (0,0), E (10,0) and T (3,4), S->T is 5 long and 36.87 degrees off the perpendicular,
  // which gives 5 * 0.8 = 4.
  return length(t - s) * std::fabs(std::cos(direction(t - s) - (direction(e - s) + kPi / 2)));
}

// Column factor (0 left, 0.5 centre, 1 right) and row factor (0 bottom,
// 0.5 middle, 1 top) of an alignment code 1 to 9.
void alignment(int32_t code, double& column, double& row) {
  if (code < 1 || code > 9) code = 1;
  static const double kColumn[3] = {1.0, 0.0, 0.5};  // by code mod 3
  column = kColumn[code % 3];
  // The integer division gives rows 0 to 2. Code 6 has 6 mod 3 = 0, so column 1, and 5 / 3 = 1, so
  // row 0.5: right, middle.
  row = 0.5 * ((code - 1) / 3);
}

double real_at(const db_element_ex& rec, size_t offset) {
  double v = 0.0;
  // Copied bytewise because offsets such as 10 and 18 are not aligned for a double.
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(&rec) + offset, 8);
  return v;
}

bool usable(double v) { return std::isfinite(v) && v != 0.0; }

}  // namespace

// Counts Shift_JIS characters: a lead byte (0x81 to 0x9F, 0xE0 to 0xFC) takes the next byte with
// it. "A" followed by 0x8F 0x5C is 2 characters. A lead byte at the very end counts as one by
// itself.
int character_count(const std::string& text) {
  int n = 0;
  for (size_t i = 0; i < text.size(); ++n) {
    const uint8_t c = static_cast<uint8_t>(text[i]);
    i += ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && i + 1 < text.size() ? 2 : 1;
  }
  return n;
}

// For these fonts a character is one full advance; for the others each byte is half of one.
bool counts_characters(int16_t f) { return f == 0 || f == 1 || f == 2 || f == 99; }

TextLayout layout_text(const TextInput& in, const PlacementTransform& placement) {
  const sxf::TextPlace& t = in.place;
  TextLayout out;
  const bool horizontal = t.direction == 1;
  double c = 0, v = 0;
  alignment(t.base_point, c, v);
  const double w = t.width, hb = t.height;
  const double angle = t.angle * kDegToRad;
  const Point2 base{t.x, t.y};
  // Local frame: turned by the angle about the base point.
  auto local = [&](Point2 p) { return base + Point2{p.x * std::cos(angle) - p.y * std::sin(angle),
                                                    p.x * std::sin(angle) + p.y * std::cos(angle)}; };
  const Point2 bl = local({-w * c, -hb * v}), tl = local({-w * c, hb * (1 - v)}), tr = local({w * (1 - c), hb * (1 - v)}),
               br = local({w * (1 - c), -hb * v});
  // The writing line runs along the bottom edge, or down the left edge when vertical. The third
  // point lies across it, so `h` starts as the box height, or the box width when vertical.
  const Point2 ls = horizontal ? bl : tl, le = horizontal ? br : bl;
  const Point2 s = mapped(placement, ls), tt = mapped(placement, horizontal ? tl : tr), e = mapped(placement, le);
  double h = square_part(s, tt, e);

  double g = 0.0;
  // The gap is measured by mapping a point that far along the line. A length has no sign, so a
  // negative spacing gets its sign back afterwards.
  if (std::fabs(t.spacing) > 1e-7) {
    const double along = length(le - ls);
    if (along > 0.0) {
      const Point2 at = mapped(placement, ls + (t.spacing / along) * (le - ls));
      g = length(at - s);
      if (t.spacing < 0) g = -g;
    }
  }
  const int n = in.characters, b = in.bytes;
  // What is left for the characters without the n - 1 gaps: a line of 28 with 5 characters and
  // gaps of 2 leaves 20.
  const double m = length(e - s) - (n - 1) * g;
  double r = 1.0;
  if (n <= 0 || b <= 0) {
    out.ratio_reset = true;
  } else if (in.vertical_font_code || !horizontal) {
    // Here the size along the line becomes the height and the old height moves into the ratio: m =
    // 20, n = 5 and h = 6 give a height of 4 and a ratio of 1.5.
    const double fresh = in.vertical_font_code ? m / b * 2 : m / n;
    if (usable(fresh) && usable(h / fresh)) {
      r = h / fresh;
      h = fresh;
    } else {
      out.ratio_reset = true;
    }
  } else {
    // With m = 20 and h = 5, 5 characters or 10 bytes both give 4 / 5 = 0.8. A zero height makes
    // this infinite or NaN, which usable() turns down.
    r = (counts_characters(in.font_number) ? m / n : m / b * 2) / h;
    if (!usable(r)) {
      r = 1.0;
      out.ratio_reset = true;
    }
  }
  if (!in.adjust) {
    // Only the height of the vertical cases outlives the ratio.
    r = 1.0;
    if (horizontal && !in.vertical_font_code) out.ratio_reset = false;
  }

  // The base line: moved from the box's bottom (left column when vertical)
  // by the height (width when vertical) across the line.
  const Point2 se = e - s;
  const Point2 cw = unit_at(direction(se) - kPi / 2);
  const double across = horizontal ? h : r * h;
  const double factor = horizontal ? v : c;
  Point2 start = s;
  if (factor == 0.5) start = 0.5 * (s + tt) + (across / 2) * cw;
  // With a box 10 high and a new height of 4, top alignment starts the line at 10 - 4 = 6, so the
  // text still touches the top.
  if (factor == 1.0) start = tt + across * cw;
  out.start = start;
  out.end = start + se;
  out.height = h;
  out.ratio = r;
  out.slant = t.slant * kDegToRad;
  // A slant that would round to 0 hundredths of a radian is raised to 0.01 so that it does not
  // vanish: 0.2 degrees is 0.0035, and 0.35 + 0.5 truncates to 0.
  if (!near_zero_coarse(t.slant) && std::trunc(out.slant * 100 + 0.500001) == 0) out.slant = 0.01;
  out.direction_offset = horizontal ? 0.0 : kPi / 2;
  return out;
}

TextReadBack read_back_text(const db_element_ex& rec, int n, int b, bool vertical_font,
                            const PlacementTransform& placement) {
  int16_t font = 0;
  std::memcpy(&font, reinterpret_cast<const uint8_t*>(&rec) + 8, 2);
  int32_t code = 1;
  std::memcpy(&code, reinterpret_cast<const uint8_t*>(&rec) + 34, 4);
  // The record counts alignment from 0, alignment() from 1.
  code += 1;
  const double h = real_at(rec, 10), r = real_at(rec, 18);
  const bool vertical = real_at(rec, 70) > 1e-15;
  const Point2 s0{real_at(rec, 38), real_at(rec, 46)}, e0{real_at(rec, 54), real_at(rec, 62)};
  const double across = vertical || vertical_font ? r * h : h;
  const Point2 up = unit_at(direction(e0 - s0) + kPi / 2);
  Point2 s = mapped(placement, s0), e = mapped(placement, e0), tl = mapped(placement, s0 + across * up);
  const double k = square_part(s, tl, e);
  double c = 0, v = 0;
  alignment(code, c, v);
  const Point2 g = s + k * unit_at(direction(e - s) + kPi / 2);
  // The distance between the mapped corner and the point squarely above the start, caused by a
  // skewing placement. The line is shifted by the aligned share of it.
  const Point2 d = tl - g;
  const double shift = vertical ? c : v;
  if (shift == 0.5 || shift == 1.0) {
    s = s + shift * d;
    e = e + shift * d;
  }
  const double l = length(e - s);
  const double measure = !vertical && !vertical_font ? r * h : h;
  const double q = length(mapped(placement, s0 + measure * unit_at(direction(e0 - s0))) - mapped(placement, s0));
  // With 10 bytes and q = 4 the text takes 10 * 4 / 2 = 20. On a line of 28 with 5 characters the
  // spacing below is 8 / 4 = 2.
  const double total = vertical_font || (!vertical && !counts_characters(font)) ? b * q / 2 : n * q;
  TextReadBack out;
  // A single character has no gap, and a negative result is not stored either; `spacing` then
  // keeps its initial value.
  if (n >= 2 && (l - total) / (n - 1) > 0) out.spacing = (l - total) / (n - 1);
  const double turn = direction(e - s);
  // From the start of the line to the base point, in the line's own frame. A vertical line starts
  // at the top, hence 1 - v.
  Point2 offset = vertical ? Point2{l * (1 - v), k * (c == 1.0 ? 1.0 : c == 0.0 ? 0.0 : 0.5)} : Point2{l * c, k * v};
  offset = {offset.x * std::cos(turn) - offset.y * std::sin(turn), offset.x * std::sin(turn) + offset.y * std::cos(turn)};
  out.x = s.x + offset.x;
  out.y = s.y + offset.y;
  out.height = vertical ? l : k;
  out.width = vertical ? k : l;
  // A vertical line runs downwards, so its reverse less a quarter turn is the box angle: straight
  // down gives 90 - 90 = 0.
  out.angle = degrees_0_360((vertical ? direction(s - e) - kPi / 2 : turn) * kRadToDeg);
  return out;
}

}  // namespace sxfimprt

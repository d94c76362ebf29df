// Strings and circled strings: face names, the full-width forms of the
// lower fonts, whole strings and strings drawn character by character
// (painter.h).
#include <cmath>

#include "painter.h"
#include "qcore/text.h"

namespace drw2meta {

namespace {

// Full-width forms of 0x21..0x7E and of 0xA1..0xDF, two bytes each.
const char kAscii[] =
    "！”＃＄％＆’（）＊＋，－．／０１２３４５６７８９：；＜＝＞？＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ［￥］＾＿"
    "‘ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝～";
const char kKana[] =
    "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロ"
    "ワン゛゜";
const char kSpace[] = "　";
// The tables are indexed by byte, two to a character, so the literals must be compiled in a
// two-byte encoding such as code page 932. In UTF-8 these characters take three bytes and the
// build stops here.
static_assert(sizeof kAscii == 94 * 2 + 1 && sizeof kKana == 63 * 2 + 1 && sizeof kSpace == 3);

struct Counts {
  int half = 0, full = 0;
};

// Counts characters, not bytes: "A" followed by one kanji gives one half and one full. A lead byte
// at the very end has no partner and counts as half.
Counts count(const std::string& t) {
  Counts c;
  for (size_t i = 0; i < t.size(); ++i) {
    if (qor::is_lead(uint8_t(t[i])) && i + 1 < t.size()) {
      ++c.full;
      ++i;
    } else {
      ++c.half;
    }
  }
  return c;
}

bool near(double a, double b) { return std::fabs(a - b) <= kEps; }
// A half turn counts as upright because the character still takes its width along the line. The
// angle must come in normalized.
bool upright(double c) { return near(c, 0) || near(c, kPi) || near(c, kTwoPi); }

// The length of the text without extra gaps. "ABC" at size 2 takes 3 in font 15, where half-width
// characters take half a cell, and 6 in font 5, where they are drawn full-width. Characters turned
// out of the upright also take a whole cell.
double natural(const std::string& t, int16_t font, double size, double dir) {
  Counts c = count(t);
  if (font < 10 || !upright(normalize(dir))) return (c.half + c.full) * size;
  return (c.half * 0.5 + c.full) * size;
}

}  // namespace

const char* face_of(int16_t font) {
  return font == 2 || font == 12 || font == 101 ? "ＭＳ ゴシック" : "ＭＳ 明朝";
}

std::string full_width(const std::string& t) {
  std::string out;
  out.reserve(t.size() * 2);
  for (size_t i = 0; i < t.size(); ++i) {
    uint8_t b = uint8_t(t[i]);
    if (qor::is_lead(b) && i + 1 < t.size()) {
      out += t.substr(i, 2);
      ++i;
    } else if (b >= 0x21 && b <= 0x7E) {
      out.append(kAscii + (b - 0x21) * 2, 2);
    } else if (b >= 0xA1 && b <= 0xDF) {
      out.append(kKana + (b - 0xA1) * 2, 2);
    } else {
      // The blank, control bytes and a lead byte without a partner all become a full-width blank,
      // so the result has two bytes for each character.
      out.append(kSpace, 2);
    }
  }
  return out;
}

void Painter::string(const Element& e) {
  string_at(e, e.f64(10), {e.f64(38), e.f64(46)}, {e.f64(54), e.f64(62)}, e.f64(70), e.i16(8));
}

// The width ratio and the slant are read from the element at bytes 18 and 26, for circled strings
// as well; the rest of the placing comes through the parameters.
void Painter::string_at(const Element& e, double size, Pt s, Pt end, double dir, int16_t font) {
  const std::string& text = e.text;
  if (text.empty()) return;
  const char* face = face_of(font);
  int32_t ratio = int32_t(round_half(e.f64(18) * 1000));
  int32_t italic = std::fabs(e.f64(26)) > kEps ? 1 : 0;
  double len = natural(text, font, size, dir);
  auto draw = [&](const std::string& t, Pt at, double angle) {
    std::string shown = font <= 9 ? full_width(t) : t;
    gdi_.text(layer_, pen_, face, dev(size), ratio, italic, dev_angle(angle), dev(at.x), dev(at.y), shown.c_str());
  };
  if (round_half(normalize(dir)) == 0 && std::fabs(dist(s, end) - len) <= kEps && !small_) {
    draw(text, s, direction(end.x - s.x, end.y - s.y));
    return;
  }
  double a = normalize(direction(end.x - s.x, end.y - s.y));
  // Font 98 keeps the direction of the end point but not its distance, so the gap below comes out
  // as zero.
  if (font == 98) end = {s.x + len * std::cos(a), s.y + len * std::sin(a)};
  double c = normalize(dir);
  double D = dist(s, end);
  Counts cnt = count(text);
  int n = cnt.half + cnt.full;
  // The difference from the natural length is shared among the gaps, and is negative for a
  // squeezed text. "ABC" of length 3 over a distance of 4 gets 0.5 a gap, so its characters start
  // at 0, 1.5 and 3.
  double g = n > 1 ? (D - len) / (n - 1) : 0;
  double ux = std::cos(a), uy = std::sin(a);
  Pt S{size * ux, size * uy}, G{g * ux, g * uy};
  bool up = upright(c);
  Pt pos = s;
  // The start point is turned about the middle of the first character's cell, so a turned
  // character stays in its cell.
  if (!near(c, 0)) {
    double h = size / 2;
    Pt m{s.x + h * ux - h * uy, s.y + h * uy + h * ux};
    double rx = s.x - m.x, ry = s.y - m.y;
    pos = {m.x + rx * std::cos(c) - ry * std::sin(c), m.y + rx * std::sin(c) + ry * std::cos(c)};
  }
  double ta = normalize(a + c);
  for (size_t i = 0; i < text.size(); ++i) {
    bool full = qor::is_lead(uint8_t(text[i])) && i + 1 < text.size();
    std::string ch = text.substr(i, full ? 2 : 1);
    if (full) ++i;
    Pt at = pos;
    if (!full && font >= 10 && !up) {
      // A turned half-width character has a whole cell to itself; a quarter of the size on each
      // side centres it.
      at.x += size / 4 * std::cos(ta);
      at.y += size / 4 * std::sin(ta);
    }
    draw(ch, at, ta);
    bool whole_step = full || font < 10 || !up;
    pos.x += (whole_step ? S.x : S.x / 2) + G.x;
    pos.y += (whole_step ? S.y : S.y / 2) + G.y;
  }
}

void Painter::circled(const Element& e) {
  double size = e.f64(10);
  Pt c{e.f64(38), e.f64(46)};
  double ang = e.f64(54);
  int16_t font = e.i16(8);
  circle(thin(), c, size / 2);
  if (e.text.empty()) return;
  Counts cnt = count(e.text);
  double N = cnt.half + cnt.full;
  // The mean character width in cells: 1 for all full-width, 0.5 for all half-width. The return on
  // empty text above keeps N from being zero.
  double O = font < 10 ? 1 : 1 - (cnt.half * 0.5) / N;
  // For full-width text the diagonal of the text box becomes three quarters of the circle's
  // diameter: two characters in a circle of 10 give 7.5 / sqrt(5) = 3.354.
  double P = 0.75 * size / std::sqrt(O * (O * N * N + 1));
  double H = O * N * P / 2;
  double ca = std::cos(ang), sa = std::sin(ang);
  // The ends lie H to either side of the centre along the text and half a character below it,
  // which centres the box on the circle.
  Pt s{c.x - H * ca + P / 2 * sa, c.y - H * sa - P / 2 * ca};
  Pt en{c.x + H * ca + P / 2 * sa, c.y + H * sa - P / 2 * ca};
  string_at(e, P, s, en, 0, font);
}

}  // namespace drw2meta

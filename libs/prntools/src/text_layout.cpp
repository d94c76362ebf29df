// Text helpers of the outline-font layout: the 80-byte cut, full-width
// forms, the centred string's base line and the equal-pitch, proportional
// and cell layouts.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "prntools/text_raster.h"
#include "qcore/text.h"

namespace {

// Full-width forms of 0x20..0x7E and of 0xA0..0xDF, two bytes each.
const char kAscii[] =
    "　！”＃＄％＆’（）＊＋，－．／０１２３４５６７８９：；＜＝＞？"
    "＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ［￥］＾＿"
    "‘ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝～";
const char kKana[] =
    "　。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソ"
    "タチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
static_assert(sizeof(kAscii) == 95 * 2 + 1);
static_assert(sizeof(kKana) == 64 * 2 + 1);

bool lead(uint8_t c) { return qor::is_lead(c); }

// The character at text[i] into ch (1 or 2 bytes and a terminator); the
// index of the next one.
size_t take_char(const char* text, size_t i, char ch[3]) {
  const bool dbl = lead(static_cast<uint8_t>(text[i])) && text[i + 1] != 0;
  ch[0] = text[i];
  ch[1] = dbl ? text[i + 1] : 0;
  ch[2] = 0;
  return i + (dbl ? 2 : 1);
}

constexpr double kTwoPi = 6.28318530717958647692;

double into_turn(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

}  // namespace

extern "C" {

int32_t TqdText_Cut80(const char* text, int32_t length, char* out) {
  if (text == nullptr || length <= 0) {
    if (out) out[0] = 0;
    return 0;
  }
  const std::string_view s(text, static_cast<size_t>(length));
  const size_t n = qor::safe_cut(s, 80);
  std::memcpy(out, text, n);
  out[n] = 0;
  return static_cast<int32_t>(n);
}

void TqdText_FullWidth(uint8_t c, char* out3) {
  const char* src = "　";
  if (c >= 0x20 && c <= 0x7E) src = kAscii + 2 * (c - 0x20);
  else if (c >= 0xA0 && c <= 0xDF) src = kKana + 2 * (c - 0xA0);
  else if (c == 0xFE) src = "ヰ";
  else if (c == 0xFF) src = "ヱ";
  out3[0] = src[0];
  out3[1] = src[1];
  out3[2] = 0;
}

void TqdText_Count(const char* text, int32_t* chars, int32_t* singles) {
  int32_t n = 0, s = 0;
  for (size_t i = 0; text[i] != 0; ++i, ++n) {
    if (lead(static_cast<uint8_t>(text[i])) && text[i + 1] != 0) ++i;
    else ++s;
  }
  *chars = n;
  *singles = s;
}

void TqdText_CentredBaseLine(double x, double y, double angle, double size, int32_t n, int32_t s,
                             int32_t half_singles, double line[4], double* height) {
  const double o = (half_singles && n > 0) ? 1.0 - 0.5 * s / n : 1.0;
  const double h = 0.75 * std::sqrt(size * size / (o * (o * n * n + 1)));
  const double a = o * n * h / 2;
  const double c = std::cos(angle), sn = std::sin(angle);
  line[0] = x - a * c + (h / 2) * sn;
  line[1] = y - a * sn - (h / 2) * c;
  line[2] = x + a * c + (h / 2) * sn;
  line[3] = y + a * sn - (h / 2) * c;
  *height = h;
}

int32_t TqdText_EqualPitch(double width, double height, double rho, const double line[4], const char* text,
                           TqdCharRecord* out, int32_t capacity) {
  if (text == nullptr || line == nullptr) return -19060;
  if (width <= 0.00001 || height <= 0.00001) return -19061;
  int32_t n = 0, s = 0;
  TqdText_Count(text, &n, &s);
  if (n == 0) return -19064;
  const double r = width / height, H = height;
  const double dx = line[2] - line[0], dy = line[3] - line[1];
  const double L = std::hypot(dx, dy), th = std::atan2(dy, dx);
  const double ct = std::cos(th), st = std::sin(th), cr = std::cos(rho), sr = std::sin(rho);
  const double g = n >= 2 ? (L - n * H) / (n - 1) : 0.0;
  int32_t k = 0;
  for (size_t i = 0; text[i] != 0 && k < capacity; ++k) {
    TqdCharRecord& c = out[k];
    std::memset(&c, 0, sizeof c);
    i = take_char(text, i, c.ch);
    const bool dbl = c.ch[1] != 0;
    const double w = (dbl ? H : H / 2) * r;
    const double off = k * g + (H - w) / 2 + k * H;
    double px = line[0] + off * ct, py = line[1] + off * st;
    // Turn the corner about the cell's centre by rho.
    const double cx = px + (w / 2) * ct - (H / 2) * st, cy = py + (w / 2) * st + (H / 2) * ct;
    const double vx = px - cx, vy = py - cy;
    c.x = cx + vx * cr - vy * sr;
    c.y = cy + vx * sr + vy * cr;
    c.angle = th + rho;
    c.width = w;
    c.height = H;
  }
  return k;
}

int32_t TqdText_Proportional(const char* face, double width, double height, double slant, const double line[4],
                             const char* text, TqdCharRecord* out, int32_t capacity) {
  if (text == nullptr || line == nullptr) return -9732;
  if (std::fabs(width) <= 0.00001 || std::fabs(height) <= 0.00001) return -9733;
  int32_t n = 0, s = 0;
  TqdText_Count(text, &n, &s);
  if (n == 0) return -9734;
  if (n > capacity) n = capacity;
  // The measuring font works in whole units: lengths below 100 are scaled
  // up by a power of ten and the measures scaled back.
  double scale = 1;
  while (std::min(std::fabs(width), std::fabs(height)) * scale < 100) scale *= 10;
  const bool measured = face != nullptr && face[0] != 0;
  TqdLogFont font{};
  if (measured) {
    const double h = std::round(height * scale);
    font.height = h < 1 ? 1 : static_cast<int32_t>(h);
    font.width = static_cast<int32_t>(std::round(width * scale / 2));
    font.weight = 400;
    font.italic = into_turn(slant) >= 0.00001 ? 1 : 0;
    std::strncpy(font.face, face, sizeof font.face - 1);
  }
  double T = 0;
  size_t i = 0;
  for (int32_t k = 0; k < n; ++k) {
    TqdCharRecord& c = out[k];
    std::memset(&c, 0, sizeof c);
    i = take_char(text, i, c.ch);
    if (measured) {
      double cx = 0, cy = 0;
      if (TqdText_MeasureChar(&font, c.ch, &cx, &cy) != 0) return -9873;
      c.width = cx / scale;
      c.height = cy / scale;
    } else {
      c.width = c.ch[1] != 0 ? width : width / 2;
      c.height = height;
    }
    T += c.width;
  }
  const double dx = line[2] - line[0], dy = line[3] - line[1];
  const double L = std::hypot(dx, dy), th = std::atan2(dy, dx);
  const double g = n >= 2 ? (L - T) / (n - 1) : 0.0;
  double u = 0;
  for (int32_t k = 0; k < n; ++k) {
    TqdCharRecord& c = out[k];
    if (u + c.width > L) u = L - c.width;
    if (u < 0) u = 0;
    c.x = line[0] + u * std::cos(th);
    c.y = line[1] + u * std::sin(th);
    c.angle = th;
    u += c.width + g;
  }
  return n;
}

int32_t TqdText_Cell(double width, double height, double rho, int32_t flag, const double line[4], const char* text,
                     TqdCharRecord* out, int32_t capacity) {
  if (text == nullptr || line == nullptr) return -1;
  int32_t n = 0, s = 0;
  TqdText_Count(text, &n, &s);
  if (n == 0) return -2;
  if (n > capacity) n = capacity;
  const double H = height, W = width, r = height != 0 ? width / height : 0;
  const bool upright = std::fabs(rho) <= 0.00001;
  const double dx = line[2] - line[0], dy = line[3] - line[1];
  const double L = std::hypot(dx, dy);
  const double th = into_turn(std::atan2(dy, dx));
  rho = upright ? 0 : into_turn(rho);
  const double ct = std::cos(th), st = std::sin(th);
  // Cells and advances; T the text's length so counted.
  double T = 0;
  size_t i = 0;
  for (int32_t k = 0; k < n; ++k) {
    char ch[3];
    i = take_char(text, i, ch);
    const bool half = flag == 1 && ch[1] == 0;
    T += (half && upright) ? W / 2 : W;
  }
  const double g = n >= 2 ? (L - T) / (n - 1) : 0.0;
  double px = line[0], py = line[1];
  if (!upright) {
    const double cx = px + (H / 2) * ct - (H / 2) * st, cy = py + (H / 2) * st + (H / 2) * ct;
    const double vx = px - cx, vy = py - cy;
    px = cx + vx * std::cos(rho) - vy * std::sin(rho);
    py = cy + vx * std::sin(rho) + vy * std::cos(rho);
  }
  const double a = th + rho;
  i = 0;
  for (int32_t k = 0; k < n; ++k) {
    TqdCharRecord& c = out[k];
    std::memset(&c, 0, sizeof c);
    i = take_char(text, i, c.ch);
    const bool half = flag == 1 && c.ch[1] == 0;
    c.x = px;
    c.y = py;
    if (half && !upright) {
      c.x += (H / 4) * std::cos(a);
      c.y += (H / 4) * std::sin(a);
    }
    c.angle = a;
    c.width = (half ? H / 2 : H) * r;
    c.height = H;
    const double step = ((half && upright) ? W / 2 : W) + g;
    px += step * ct;
    py += step * st;
  }
  return n;
}

}  // extern "C"

// Text helpers of the outline-font layout: the 80-byte cut, full-width
// forms, the centred string's base line and the equal-pitch cells.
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
    const bool dbl = lead(static_cast<uint8_t>(text[i])) && text[i + 1] != 0;
    c.ch[0] = text[i];
    if (dbl) c.ch[1] = text[i + 1];
    i += dbl ? 2 : 1;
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

}  // extern "C"

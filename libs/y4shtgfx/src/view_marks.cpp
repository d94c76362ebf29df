// The paper, grid, centre lines, printable-area marks and rulers of the
// editor's view.
#include <cmath>
#include <string>

#include "measure.h"
#include "y4cdocio/y4cdocio.h"
#include "y4shtgfx/y4shtgfx.h"

using namespace shtgfx;

namespace {

bool zoom_ok(double z) { return z > 0 && z <= 1000; }

void line(Port& p, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  p.move_to(x1, y1);
  p.line_to(x2, y2);
}

// The ruler's step in 0.1 mm: a round number near 15 dots.
int32_t ruler_step(double zoom) {
  int32_t s = DotTomm(zoom, 15, nullptr);
  if (s > 0) {
    int32_t g = int32_t(std::trunc(std::log10(double(s))));
    int32_t p = int32_t(std::lround(std::pow(10.0, g)));
    int32_t m = int32_t(std::lround(double(s) / p));
    s = (m > 4 ? 5 : 1) * p;
  }
  return s;
}

// Draws its own background, ticks and labels with tools that live only for this call. They are
// created after the early returns, so the single free_tools at the end covers every path that made
// a pen or font.
void ruler(SHTDC dc, double zoom, int32_t height, int32_t width, int32_t offset, int32_t start, int32_t end,
           bool horizontal) {
  if (!dc || !zoom_ok(zoom)) return;
  Port& p = *static_cast<Port*>(dc);
  const int32_t s = ruler_step(zoom);
  // Steps finer than 1 mm draw nothing, not even the background. At zoom 5 the step would be 5, so
  // the ruler is left out.
  if (s <= 9) return;
  // a ruler of more ticks than any screen shows is not drawn
  if (int64_t(end) / s - int64_t(start) / s > 100000) return;
  DrawTools t;
  p.fill_rect(0, 0, width, height, 0xFFFFFF);
  use_pen(t, p, 1, 1, 0);
  // The label size is computed at zoom 1.0 and so does not follow the view's zoom. The reference
  // stays valid for the loop because no other font is requested from t.
  const FontSpec& f = use_font(t, p, "ＭＳ ゴシック", -ptToDot(1.0, 60), 0, 1, 0, 0);
  p.set_bk_transparent(true);
  p.set_text_colour(0);
  // Counting in whole steps keeps the ticks on round paper positions wherever the view starts.
  // Each position is converted from the start afresh, so rounding errors do not add up.
  for (int64_t k = start / s; k <= end / s; ++k) {
    int32_t pos = 0;
    mmToDot(zoom, int32_t(k * s - start), &pos);
    pos += offset;
    const bool tenth = k % 10 == 0;
    const int32_t len = tenth ? 8 : 4;
    if (horizontal) line(p, pos, height - len, pos, height);
    else line(p, width - len, pos, width, pos);
    if (!tenth) continue;
    // Units of 0.1 mm divided by 100 give centimetres. Labels stand only at every tenth tick and
    // the step is at least 10, so the division is exact: step 50 and k 10 give 5.
    std::string label = std::to_string(k * s / 100);
    double w = 0;
    for (char c : label) w += char_advance(f, std::string(1, c));
    // The font was requested with a negative height, so the sign is turned to get the label's
    // height. The label is centred on its tick.
    int32_t lw = int32_t(std::lround(w)), lh = -f.height;
    int32_t x = horizontal ? pos - lw / 2 : width - len - lw;
    int32_t y = horizontal ? height - len - lh : pos - lh / 2;
    for (char c : label) {
      p.text(x, y, std::string(1, c));
      x += int32_t(std::lround(char_advance(f, std::string(1, c))));
    }
  }
  free_tools(t);
}

}  // namespace

extern "C" {

// Besides drawing, moves x and y from the paper's corner to the inside of its top and left
// margins. That happens on every call that returns 0, even when the flag or a missing dc
// suppresses the drawing; on a return of 1 they are unchanged.
int32_t DspPaper(SHTDC dc, GfxContext* context, int32_t flag, const double* zoom, int32_t* x, int32_t* y,
                 CdaDoc* doc) {
  CdaDocInf inf{};
  if (CdaGetDocInf(doc, &inf) != 0) return 1;
  if (!x || !y) return 1;
  if (flag == 0 && dc && context && zoom && zoom_ok(*zoom)) {
    Port& p = *static_cast<Port*>(dc);
    const int32_t W = inf.paper_width, H = inf.paper_height;
    int32_t l, t, r, b;
    pzTomz(*zoom, *x, *y, &l, &t);
    pzTomz(*zoom, *x + W, *y + H, &r, &b);
    // The shadow is a twenty-fifth of the paper's size on each axis: 500 dots wide gives a strip
    // of 20. Two strips, right and below, are offset by that amount.
    int32_t sx = int32_t(std::lround((r - l) / 25.0)), sy = int32_t(std::lround((b - t) / 25.0));
    p.fill_rect(r, t + sy, r + sx, b + sy, 0x808080);
    p.fill_rect(l + sx, b, r + sx, b + sy, 0x808080);
    p.fill_rect(l, t, r, b, 0xFFFFFF);
    use_pen(context->tools, p, 1, 1, 0);
    // With the null brush the rectangle draws only the border and leaves the white fill in place.
    use_null_brush(context->tools, p);
    p.rectangle(l, t, r, b);
  }
  *y += inf.margin_top;
  *x += inf.margin_left;
  return 0;
}

void GDrawGrid(SHTDC dc, GfxContext* context, double zoom, int32_t x, int32_t y, int32_t width, int32_t height,
               int32_t pitch) {
  if (!dc || !context || !zoom_ok(zoom) || pitch <= 0) return;
  Port& p = *static_cast<Port*>(dc);
  use_pen(context->tools, p, 3, 1, 0x02FFDAAC);
  // at most a few thousand lines whatever the pitch
  if (width / pitch > 4000 || height / pitch > 4000) return;
  // Lines run from the left edge in whole pitches, so width 100 and pitch 30 give lines at 0, 30,
  // 60 and 90 and none at 100. Each is converted from paper units separately, which keeps rounding
  // from building up across the grid.
  for (int32_t k = 0; k <= width / pitch; ++k) {
    int32_t ax, ay, bx, by;
    pzTomz(zoom, x + k * pitch, y, &ax, &ay);
    pzTomz(zoom, x + k * pitch, y + height, &bx, &by);
    line(p, ax, ay, bx, by);
  }
  for (int32_t k = 0; k <= height / pitch; ++k) {
    int32_t ax, ay, bx, by;
    pzTomz(zoom, x, y + k * pitch, &ax, &ay);
    pzTomz(zoom, x + width, y + k * pitch, &bx, &by);
    line(p, ax, ay, bx, by);
  }
}

void GDrawCenterLine(SHTDC dc, GfxContext* context, double zoom, int32_t x, int32_t y, int32_t width,
                     int32_t height) {
  if (!dc || !context || !zoom_ok(zoom)) return;
  Port& p = *static_cast<Port*>(dc);
  use_pen(context->tools, p, 4, 1, 0xFF00FF);
  int32_t l, t, r, b;
  pzTomz(zoom, x, y, &l, &t);
  pzTomz(zoom, x + width, y + height, &r, &b);
  // The middle is taken from the converted edges in dots, so it fits the rectangle as drawn on the
  // screen.
  line(p, l, (t + b) / 2, r, (t + b) / 2);
  line(p, (l + r) / 2, t, (l + r) / 2, b);
}

// Takes the four edges, not a size. Each corner is an angle with arms of 10 mm, 38 dots at zoom 1.
void GDrawPaperOffSet(SHTDC dc, GfxContext* context, double zoom, int32_t left, int32_t top, int32_t right,
                      int32_t bottom) {
  if (!dc || !context || !zoom_ok(zoom)) return;
  Port& p = *static_cast<Port*>(dc);
  use_pen(context->tools, p, 1, 2, 0x808080);
  int32_t l, t, r, b, a;
  pzTomz(zoom, left, top, &l, &t);
  pzTomz(zoom, right, bottom, &r, &b);
  mmToDot(zoom, 100, &a);
  // The helper leaves the current point at the corner, and the following line_to draws the second
  // arm from there; the order matters.
  line(p, l, t + a, l, t), p.line_to(l + a, t);
  line(p, r - a, t, r, t), p.line_to(r, t + a);
  line(p, r, b - a, r, b), p.line_to(r - a, b);
  line(p, l + a, b, l, b), p.line_to(l, b - a);
}

// Ticks grow leftwards from the right edge with labels to their left; the horizontal ruler has
// them rising from the bottom edge with labels above.
void GDrawVMeasure(SHTDC dc, int32_t, double zoom, int32_t height, int32_t width, int32_t offset, int32_t start,
                   int32_t end) {
  ruler(dc, zoom, height, width, offset, start, end, false);
}

void GDrawHMeasure(SHTDC dc, int32_t, double zoom, int32_t height, int32_t width, int32_t offset, int32_t start,
                   int32_t end) {
  ruler(dc, zoom, height, width, offset, start, end, true);
}

}  // extern "C"

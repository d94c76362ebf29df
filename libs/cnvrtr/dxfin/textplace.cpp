#include "dxfin/drawcalls.h"
#include "dxfin/textplace.h"

#include <cmath>

#include "cnvgeom/cnvgeom.h"
#include "dxfin/strbuf.h"
#include "y4dbcal/fonts.h"

namespace cnvrtr::dxfin {
namespace {

constexpr double kTol = 1e-5;

// (x0 + len, y0) turned about (x0, y0) by `ang`.
void along(double x0, double y0, double len, double ang, double& x, double& y) {
  x = x0 + len;
  y = y0;
  cnvgeom::GM_PLOT(x0, y0, x, y, ang);
}

}  // namespace

void STRING_HAITI(uint8_t* dbcb, int16_t font, double dir, std::string_view moji, bool tate, double ascl,
                  double hscl, int16_t g71, int16_t g72, int16_t g73, double& siz, double& sx, double& sy,
                  double& ex, double& ey) {
  const double pi = cnvgeom::kGeoPi;
  siz = std::fabs(siz);
  double rot = dir;
  if (tate) rot = dir + 3.0 * pi / 2.0;
  const double hs = draw::font_half(dbcb, font) ? hscl / 2.0 : hscl;
  const double len = tate ? text_vertical_length(moji, siz) : text_horizontal_length(moji, siz, 1.0, hs, ascl);
  const double back = (g71 & 2) ? -len : len;

  switch (g72) {
    case 1:
    case 4: {
      const double ax = ex, ay = ey;
      sx = ax - len / 2.0;
      sy = ay;
      cnvgeom::GM_PLOT(ax, ay, sx, sy, rot);
      along(sx, sy, len, rot, ex, ey);
      break;
    }
    case 0:
      if (g73 == 0) {
        ex = sx;
        ey = sy;
      }
      sx = ex;
      sy = ey;
      along(sx, sy, back, rot, ex, ey);
      break;
    case 2:
      sx = ex - back;
      sy = ey;
      cnvgeom::GM_PLOT(ex, ey, sx, sy, rot);
      break;
    default:  // aligned, fit: the two points are the base line
      break;
  }

  double shift = 0.0;
  if (g73 == 2) shift = -siz / 2.0;
  if (g73 == 3) shift = -siz;
  if (g71 & 4) shift = -shift;
  if (shift != 0.0) cnvgeom::GM_LMOV(sx, sy, ex, ey, shift);
}

void MTEXTHAITI(uint8_t* dbcb, std::string_view moji, int16_t atach, int16_t drw_dir, bool tategaki, int16_t font,
                double siz, double ascl, double hscl, double& dir, double& sx, double& sy, double& ex, double& ey) {
  const double pi = cnvgeom::kGeoPi;
  // A drawing direction the file leaves out (group 72 is optional) or
  // that has no meaning is left to right, the DXF default; kept as it came
  // the base line would run to the direction vector's tip, or have no
  // length at all, and the text would be lost.
  if (drw_dir < 1 || drw_dir > 5) drw_dir = 1;
  if (drw_dir == 5) drw_dir = tategaki ? 3 : 1;
  const bool upright = drw_dir == 3 || drw_dir == 4;
  const double hs = !upright && draw::font_half(dbcb, font) ? hscl / 2.0 : hscl;
  const double len = text_horizontal_length(moji, siz, 1.0, hs, ascl);
  const double phi = std::hypot(ex - sx, ey - sy) > kTol ? cnvgeom::ATAN(ex - sx, ey - sy) : 0.0;
  const double w = upright ? siz : len, h = upright ? len : siz;
  // An attachment outside 1..9 (group 71 missing or damaged) is placed at
  // the top left, the DXF default.
  if (atach < 1 || atach > 9) atach = 1;

  const int row = (atach - 1) / 3, col = (atach - 1) % 3;
  double top = sy, bottom = sy - h;
  if (row == 1) {
    top = sy + h / 2.0;
    bottom = sy - h / 2.0;
  } else if (row == 2) {
    top = sy + h;
    bottom = sy;
  }
  double left = sx, right = sx + w;
  if (col == 1) {
    left = sx - w / 2.0;
    right = sx + w / 2.0;
  } else if (col == 2) {
    left = sx - w;
    right = sx;
  }
  double lt[2] = {left, top}, rt[2] = {right, top}, lb[2] = {left, bottom}, rb[2] = {right, bottom};
  if (std::fabs(phi) > kTol) {
    for (double* p : {lt, rt, lb, rb}) cnvgeom::GM_PLOT(sx, sy, p[0], p[1], phi);
  }
  auto set = [&](const double* a, const double* b, double d) {
    sx = a[0];
    sy = a[1];
    ex = b[0];
    ey = b[1];
    dir = d;
  };
  switch (drw_dir) {
    case 1: set(lb, rb, 0.0); break;
    case 2: set(rt, lt, pi); break;
    case 3: set(lt, lb, pi / 2.0); break;
    default: set(rb, rt, 3.0 * pi / 2.0); break;  // 4
  }
}

}  // namespace cnvrtr::dxfin

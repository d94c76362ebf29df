// Raster layers in the view: the images painted under the elements at
// every redraw (the visible part copied from the full image, or from the
// reduced copy when the full one would need more pixels than the size
// limit), their frames on top, and the raster pick that finds the nearest
// set pixel of a monochrome image.
#include <algorithm>
#include <cmath>

#include "raster_ops.h"
#include "y4cad_di/y4cad_di.h"
#include "y4newosg/y4newosg.h"
#include "y4nubexd/y4nubexd.h"

namespace dbeng {

namespace {

// The view window as (x, y, w, h) from its two corners.
void window_rect(const double w[4], double out[4]) {
  out[0] = std::min(w[0], w[2]);
  out[1] = std::min(w[1], w[3]);
  out[2] = std::fabs(w[2] - w[0]);
  out[3] = std::fabs(w[3] - w[1]);
}

int32_t clamp_px(double v, int32_t hi) {
  if (!(v > 0)) return 0;
  if (v > hi) return hi;
  return int32_t(std::lround(v));
}

}  // namespace

// One raster into the view (RASTER_DRAW); `second` copies to the second
// surface too.
static void raster_draw_one(Engine& e, RasterEntry& r, bool second, const double win[4]) {
  if (!r.loaded || !r.image()) return;
  const RasterRect pr = raster_place(r);
  if (!pr.placed) return;
  const double placed[4] = {pr.x, pr.y, pr.w, pr.h};
  double wr[4], vis[4];
  window_rect(win, wr);
  if (!raster_rect_meet(placed, wr, vis)) return;
  if (!(r.nat_w > 0) || !(r.nat_h > 0)) return;

  RasterImage* img = r.full.get();
  int32_t iw = r.w, ih = r.h;
  // image pixels of the visible part (y counted from the bottom row)
  auto span = [&](int32_t w, int32_t h, int32_t s[4]) {
    const double kx = w / r.nat_w / r.scale2, ky = h / r.nat_h / r.scale1;
    s[0] = clamp_px((vis[0] - r.ox) * kx, w - 1);
    s[1] = clamp_px((vis[1] - r.oy) * ky, h - 1);
    s[2] = clamp_px((vis[0] + vis[2] - r.ox) * kx, w);
    s[3] = clamp_px((vis[1] + vis[3] - r.oy) * ky, h);
  };
  int32_t s[4];
  span(iw, ih, s);
  if ((s[2] - s[0] > kRasterSizeLimit || s[3] - s[1] > kRasterSizeLimit) && r.reduced) {
    img = r.reduced.get();
    iw = r.rw;
    ih = r.rh;
    span(iw, ih, s);
  }
  int32_t sw = s[2] - s[0], sh = s[3] - s[1];
  if (sw < 1 || sh < 1) return;
  // window pixels of the visible part
  double x0 = vis[0], y0 = vis[1] + vis[3], x1 = vis[0] + vis[2], y1 = vis[1];
  e.vo_world_to_window(x0, y0);
  e.vo_world_to_window(x1, y1);
  int32_t dx = int32_t(std::lround(std::min(x0, x1))), dy = int32_t(std::lround(std::min(y0, y1)));
  int32_t dw = int32_t(std::lround(std::fabs(x1 - x0))), dh = int32_t(std::lround(std::fabs(y1 - y0)));
  if (dw < 1 || dh < 1) return;
  int32_t ch = 0, cw = 0;
  e.vo_client_size(ch, cw);
  if (cw > 0 && dw > cw) {
    sw = std::max(1, int32_t(std::lround(double(sw) * cw / dw)));
    dw = cw;
  }
  if (ch > 0 && dh > ch) {
    sh = std::max(1, int32_t(std::lround(double(sh) * ch / dh)));
    dh = ch;
  }
  const int32_t surface = img->surface_get();
  if (surface == 0) return;
  // the surface holds the top row first
  const int32_t sy_top = ih - (s[1] + sh);
  const int type = RasterOps::window_type();
  uint8_t cr = r.r, cg = r.g, cb = r.b;
  if (type == 0 || type > 2) {
    if (cr == 0 && cg == 0 && cb == 0) cr = cg = cb = 128;
  } else if (type == 1) {
    if (cr == 255 && cg == 255 && cb == 255) cr = cg = cb = 0;
  } else {
    cr = cg = cb = 0;
  }
  const ViewState& v = e.view_state();
  auto copy = [&](int32_t target) {
    if (target == 0) return;
    if (r.colour_kind == 1) {
      OSG_PLANECHANGE4MONO2COLORRGB(cr, cg, cb);
      if (r.mono) OSG_BITBLT2(surface, target, s[0], sy_top, sw, sh, dx, dy, dw, dh, true);
      else if (type == 0) OSG_BITBLT(surface, target, s[0], sy_top, sw, sh, dx, dy, dw, dh);
      else OSG_BITBLTCOLOR(surface, target, s[0], sy_top, sw, sh, dx, dy, dw, dh);
    } else {
      OSG_BITBLTCOLOR(surface, target, s[0], sy_top, sw, sh, dx, dy, dw, dh);
    }
  };
  copy(v.rec.surface);
  if (second) copy(v.rec.other);
}

// RASTER_FRAME_DRAW: the placed rectangle's outline when it meets the window.
static void raster_frame_one(Engine& e, const RasterEntry& r, const double win[4]) {
  if (!r.loaded) return;
  const RasterRect pr = raster_place(r);
  if (!pr.placed) return;
  const double placed[4] = {pr.x, pr.y, pr.w, pr.h};
  double wr[4], vis[4];
  window_rect(win, wr);
  if (!raster_rect_meet(placed, wr, vis)) return;
  if (std::fabs(r.angle) < 1e-15) {
    e.vo_line_fixed(pr.x, pr.y, pr.x + pr.w, pr.y);
    e.vo_line_fixed(pr.x + pr.w, pr.y, pr.x + pr.w, pr.y + pr.h);
    e.vo_line_fixed(pr.x + pr.w, pr.y + pr.h, pr.x, pr.y + pr.h);
    e.vo_line_fixed(pr.x, pr.y + pr.h, pr.x, pr.y);
  } else {
    e.vo_rect_rotated(pr.x, pr.y, pr.w, pr.h, std::sin(r.angle), std::cos(r.angle));
  }
}

void Engine::raster_draw_all(bool frames) {
  if (cfg_.db_only || !vo_.open || !raster_) return;
  RasterLayers& t = *raster_;
  if (!t.on || laydisp_.raster == 0) return;
  double w[4];
  vo_disp_get(w[0], w[1], w[2], w[3]);
  for (RasterEntry& r : t.table) {
    if (frames) raster_frame_one(*this, r, w);
    else raster_draw_one(*this, r, false, w);
  }
}

// Commands -60 (frame), -59 (image, also on the second surface) and -58.
void RasterOps::view_command(Engine& e, int16_t code, int32_t number) {
  if (e.config().db_only || !e.view_state().open) return;
  RasterLayers& t = e.raster_layers();
  if (!t.on) return;
  RasterEntry* r = RasterOps::entry_of(e, RasterOps::element_id(number));
  if (!r) return;
  double w[4];
  e.vo_disp_get(w[0], w[1], w[2], w[3]);
  e.vo_batch_begin();
  if (code == -60) raster_frame_one(e, *r, w);
  else if (e.laydisp_.raster != 0) raster_draw_one(e, *r, code == -59, w);
  e.vo_batch_end();
}

bool Engine::raster_pick(double& x, double& y, double radius) {
  if (cfg_.db_only || !raster_ || !raster_->on) return false;
  if (SYSTEMSTATUS() % 10 == 0) return false;
  RasterLayers& t = *raster_;
  for (size_t k = t.table.size(); k-- > 0;) {
    RasterEntry& r = t.table[k];
    if (!r.loaded || r.colour_kind != 1 || !r.image()) continue;
    const RasterRect pr = raster_place(r);
    if (!pr.placed) continue;
    // the pick circle against the placed rectangle
    const double cx = std::clamp(x, pr.x, pr.x + pr.w), cy = std::clamp(y, pr.y, pr.y + pr.h);
    if ((cx - x) * (cx - x) + (cy - y) * (cy - y) > radius * radius) continue;
    const double smaller = std::min(r.scale1, r.scale2);
    if (!(smaller > 0)) continue;
    const int32_t px = raster_len_to_pixel((x - r.ox) / r.scale2, r.res_x());
    const int32_t py = raster_len_to_pixel((y - r.oy) / r.scale1, r.res_y());
    const int32_t pr_ = std::max(1, raster_len_to_pixel(radius / smaller, r.res_x()));
    RasterImage& img = *r.full;
    const int32_t surface = img.surface_get();
    if (surface == 0) continue;
    const uint32_t paper = img.pal[r.white_entry == 2 ? 1 : 0];
    int32_t fx = 0, fy = 0;
    // the surface counts rows from the top
    if (DBENG_RASTER_PICK(surface, paper, px, img.h - 1 - py, pr_, &fx, &fy) != 0) continue;
    fy = img.h - 1 - fy;
    x = raster_pixel_to_len(fx, r.res_x()) * r.scale2 + r.ox;
    y = raster_pixel_to_len(fy, r.res_y()) * r.scale1 + r.oy;
    return true;
  }
  return false;
}

}  // namespace dbeng

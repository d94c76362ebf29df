// Editing and export of monochrome raster images: erase lists of fill
// boundaries (at most 512 areas) filled with the background brush, pixel
// rectangles filled with the brush the image holds, and images written to
// bitmap, TIFF or JPEG files whole, clipped, or all monochrome rasters
// composed into one image.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "bmp_file.h"
#include "pick.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "raster_ops.h"
#include "y4newosg/y4newosg.h"

namespace dbeng {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;
// Pixels per metre, used for a composition when the front entry is not a background image (id 0)
// with its own nonzero resolutions. 100 mm then gives 100 * 11811 / 1000, rounded to 1181 pixels.
constexpr int32_t kComposeRes = 11811;
// Chords per arc or circle. An arc gives 65 points because both ends count, a circle 64.
constexpr int kArcSteps = 64;

using Ring = std::vector<std::array<double, 2>>;

// Drawing point to image pixels (y up) of an image of w x h pixels.
struct ToPixel {
  const RasterEntry& r;
  // The size comes from the image being painted, not from the entry, so the same drawing point can
  // be mapped onto the full image and onto the reduced copy.
  int32_t w, h;
  std::array<double, 2> operator()(double x, double y) const {
    // scale2 belongs to the width and scale1 to the height. With ox 10, nat_w 100, scale2 2 and w
    // 1000, x = 110 gives 100 * 1000 / 100 / 2 = 500. Callers must have checked that nat_w and
    // nat_h are above zero, since both are divisors.
    return {(x - r.ox) * w / r.nat_w / r.scale2, (y - r.oy) * h / r.nat_h / r.scale1};
  }
  double len(double l) const { return l * w / r.nat_w / r.scale2; }
};

// The listed areas as rings of one path: segments, arcs and polyline
// points run on from part to part; a circle is a ring of its own.
std::vector<Ring> area_rings(const std::vector<std::array<uint8_t, 50>>& parts, const ToPixel& to) {
  std::vector<Ring> rings;
  // Collects the points of all parts that are not circles, in list order, into a single ring.
  Ring cur;
  auto add = [&](double x, double y) {
    const auto p = to(x, y);
    // Segments that share an end point would give the vertex twice; an exact repeat of the last
    // point is dropped.
    if (cur.empty() || cur.back() != p) cur.push_back(p);
  };
  for (const auto& part : parts) {
    const uint8_t* b = part.data();
    // A record is a 16-bit kind followed by up to six unaligned doubles from byte 2: 2 + 6 * 8 =
    // 50 bytes.
    auto v = [&](int k) { return qor::ld_f64(b + 2 + 8 * k); };
    switch (qor::ld_i16(b)) {
      case 2: add(v(0), v(1)); add(v(2), v(3)); break;
      case 6: add(v(0), v(1)); break;
      case 3: {
        const double p[6] = {v(0), v(1), v(2), v(3), v(4), v(5)};
        double cx, cy, rr;
        circle_through_3(p, cx, cy, rr);
        // Without a usable radius (the negated test also catches NaN) the arc becomes the straight
        // line from its start to its end.
        if (!(rr > 0)) {
          add(p[0], p[1]);
          add(p[4], p[5]);
          break;
        }
        const double a0 = std::atan2(p[1] - cy, p[0] - cx), am = std::atan2(p[3] - cy, p[2] - cx);
        const double a1 = std::atan2(p[5] - cy, p[4] - cx);
        // the turn from the start through the middle point to the end
        auto ccw = [](double from, double to) {
          double d = to - from;
          while (d < 0) d += 2 * M_PI;
          while (d >= 2 * M_PI) d -= 2 * M_PI;
          return d;
        };
        double sweep = ccw(a0, a1);
        // If the middle point lies beyond the end when turning counter-clockwise, the arc runs the
        // other way. Start 0, end 90 and middle 180 degrees: 180 > 90, so the sweep becomes 90 -
        // 360 = -270 and passes through 180.
        if (ccw(a0, am) > sweep) sweep -= 2 * M_PI;
        for (int k = 0; k <= kArcSteps; ++k) {
          const double a = a0 + sweep * k / kArcSteps;
          add(cx + rr * std::cos(a), cy + rr * std::sin(a));
        }
        break;
      }
      case 4: {
        // Built apart from cur, so a circle listed between two segments does not break the outline
        // they form.
        Ring c;
        for (int k = 0; k < kArcSteps; ++k) {
          const double a = 2 * M_PI * k / kArcSteps;
          c.push_back(to(v(0) + v(2) * std::cos(a), v(1) + v(2) * std::sin(a)));
        }
        rings.push_back(std::move(c));
        break;
      }
      default: break;
    }
  }
  // Fewer than three points enclose no area and are dropped.
  if (cur.size() >= 3) rings.push_back(std::move(cur));
  return rings;
}

// The pixel rectangle (corners rounded) as one ring.
Ring pixel_box(double x0, double y0, double x1, double y1) {
  const double a = std::round(x0), b = std::round(y0), c = std::round(x1), d = std::round(y1);
  return {{a, b}, {c, b}, {c, d}, {a, d}};
}

// -1 no entry, 1 no image (filling: or not loaded), 2 not monochrome, 0.
int16_t entry_state(RasterEntry* r, bool need_loaded) {
  if (!r) return -1;
  // A missing image is reported before the colour kind is looked at, so a colour raster without an
  // image gives 1, not 2.
  if (!r->image() || (need_loaded && !r->loaded)) return 1;
  if (r->colour_kind != 1) return 2;
  return 0;
}

}  // namespace

bool RasterOps::write_image(const RasterImage& img, const std::string& name, int16_t white_entry, int32_t xres,
                            int32_t yres, uint8_t tiff, bool inv_first, bool inv_second) {
  // The image goes to the writer as black and white: pixels of the paper
  // index white, the others black.
  const uint8_t paper = white_entry == 2 ? 1 : 0;
  BmpImage out;
  out.info.width = img.w;
  out.info.height = img.h;
  out.info.bits = 1;
  out.argb.resize(size_t(img.w) * size_t(img.h));
  for (int32_t y = 0; y < img.h; ++y) {
    // Image rows count from the bottom, the output's from the top: with a height of 100, row 0
    // goes to row 99.
    uint32_t* row = out.argb.data() + size_t(img.h - 1 - y) * size_t(img.w);
    for (int32_t x = 0; x < img.w; ++x) row[x] = img.idx[img.at(x, y)] == paper ? 0xFFFFFFFFu : 0xFF000000u;
  }
  const int32_t surface = bmp_surface_make(out);
  if (surface == 0) return false;
  BmpOutOptions opt;
  opt.jpeg_quality = 0;
  opt.colour_bits = 1;
  opt.tiff = tiff != 0;
  const bool ok = bmp_write(name, surface, 1, white_entry, xres, yres, opt, inv_first, inv_second);
  // The surface is made for this one write and is released whether or not the write succeeded.
  osgw_surface_destroy(surface);
  return ok;
}

namespace {

// Writes an image of an entry as it is held (no inversion).
int16_t write_entry_image(const RasterImage& img, const RasterEntry& r, const std::string& name, uint8_t option) {
  group_message("ﾗｽﾀｰを出力中です");
  const bool ok = RasterOps::write_image(img, name, r.white_entry, r.xres, r.yres, option, true, false);
  group_message("");
  return ok ? 0 : -1;
}

}  // namespace

// -65: RASTER_ERASE_START
static int16_t erase_start(Engine& e, int32_t number) {
  RasterLayers& t = e.raster_layers();
  const int32_t id = RasterOps::element_id(number);
  const int16_t s = entry_state(RasterOps::entry_of(e, id), false);
  // The old list goes even when the new raster is refused. The entry then stays empty, and -66 and
  // -67 have nothing to work on.
  t.erase.clear();
  t.erase_entry.reset();
  // The id is kept rather than a pointer, because the table can change before -67 looks the entry
  // up again.
  if (s == 0) t.erase_entry = id;
  return s;
}

// -67: RASTER_ERASE_RUN
static void erase_run(Engine& e) {
  RasterLayers& t = e.raster_layers();
  RasterEntry* r = t.erase_entry ? RasterOps::entry_of(e, *t.erase_entry) : nullptr;
  if (r && r->image() && r->nat_w > 0 && r->nat_h > 0) {
    // RASTER_BRUSH_SELECT: the background brush stays selected in the image afterwards
    const uint32_t brush = RasterOps::window_type() != 0 ? kWhite : kBlack;
    // The view draws from either copy depending on the zoom, so both are painted. The rings are
    // worked out anew for each, as their pixel sizes differ.
    for (RasterImage* img : {r->full.get(), r->reduced.get()}) {
      if (!img) continue;
      img->brush = brush;
      img->fill_path(area_rings(t.erase, ToPixel{*r, img->w, img->h}));
    }
  }
  // The list is used up even if nothing was painted; a further erase has to begin with -65.
  t.erase.clear();
  t.erase_entry.reset();
}

// -61: RASTER_RECT_FILL
static int16_t rect_fill(Engine& e, int32_t number, const uint8_t clip26[26]) {
  RasterLayers& t = e.raster_layers();
  RasterEntry* r = RasterOps::entry_of(e, RasterOps::element_id(number));
  const int16_t s = entry_state(r, true);
  if (s != 0) return s;
  if (!(r->nat_w > 0) || !(r->nat_h > 0)) return 0;
  const RasterClip clip = raster_clip_to_len(clip26, r->xres, r->yres);
  const RasterRect pr = raster_place(true, clip, r->ox, r->oy, r->nat_w, r->nat_h, r->angle, r->scale1, r->scale2);
  if (!pr.placed) return 0;
  const double a[4] = {pr.x, pr.y, pr.w, pr.h};
  // The extent of the whole image in drawing units, to which the rectangle is cut before it is
  // turned into pixels.
  const double whole[4] = {r->ox, r->oy, r->nat_w * r->scale2, r->nat_h * r->scale1};
  double m[4];
  if (!raster_rect_meet(a, whole, m)) return 0;
  t.trans[0] = r->r;
  t.trans[1] = r->g;
  t.trans[2] = r->b;
  for (RasterImage* img : {r->full.get(), r->reduced.get()}) {
    if (!img) continue;
    const ToPixel to{*r, img->w, img->h};
    const auto p0 = to(m[0], m[1]), p1 = to(m[0] + m[2], m[1] + m[3]);
    // No brush is chosen here: the fill uses the one each image holds, which is the background
    // brush after an erase run.
    img->fill_path({pixel_box(p0[0], p0[1], p1[0], p1[1])});
  }
  return 0;
}

// -62 and -68: RASTER_WRITE and RASTER_WRITE_CLIPPED
static int16_t write(Engine& e, int32_t number, const std::string& name, uint8_t option, bool clipped) {
  RasterEntry* r = RasterOps::entry_of(e, RasterOps::element_id(number));
  const int16_t s = entry_state(r, false);
  if (s != 0) return s;
  const RasterImage& img = *r->full;
  // Only a rectangle clip is cut out; with no clip or a circle the whole image is written.
  if (!clipped || r->clip.kind != 0) return write_entry_image(img, *r, name, option);
  int32_t x0 = raster_len_to_pixel(r->clip.v[0], r->res_x()), y0 = raster_len_to_pixel(r->clip.v[1], r->res_y());
  int32_t x1 = raster_len_to_pixel(r->clip.v[2], r->res_x()), y1 = raster_len_to_pixel(r->clip.v[3], r->res_y());
  // The two clip corners may come in either order.
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  // One pixel of margin on each side, kept inside the image: a clip from 100 to 200 becomes 99 to
  // 201.
  x0 = std::max(0, x0 - 1);
  y0 = std::max(0, y0 - 1);
  x1 = std::min(img.w, x1 + 1);
  y1 = std::min(img.h, y1 + 1);
  RasterImage part;
  // The new image is one pixel larger each way than the span: 99 to 201 is a span of 102 and a
  // width of 103. An empty span and a failed allocation both give 3.
  if (x1 <= x0 || y1 <= y0 || !part.make(x1 - x0 + 1, y1 - y0 + 1, true)) return 3;
  std::memcpy(part.pal, img.pal, sizeof part.pal);
  // the source span stretched onto the whole new image
  const int32_t sw = x1 - x0, sh = y1 - y0;
  for (int32_t y = 0; y < part.h; ++y) {
    const int32_t sy = std::min(img.h - 1, y0 + int32_t(int64_t(y) * sh / part.h));
    for (int32_t x = 0; x < part.w; ++x) {
      // With span 102 and width 103, x = 0 and x = 1 both read x0, and x = 102 reads x0 + 101. The
      // product is taken in 64 bits so that it cannot overflow.
      const int32_t sx = std::min(img.w - 1, x0 + int32_t(int64_t(x) * sw / part.w));
      part.idx[part.at(x, y)] = img.idx[img.at(sx, sy)];
    }
  }
  return write_entry_image(part, *r, name, option);
}

// -63: RASTER_COMPOSE
static int16_t compose(Engine& e, const std::string& name, uint8_t option) {
  RasterLayers& t = e.raster_layers();
  if (t.table.size() < 2) return -1;
  std::vector<RasterEntry*> mono;
  // The size tests protect the divisions in ToPixel. The pointers stay valid because the table is
  // not resized during the composition.
  for (RasterEntry& r : t.table)
    if (r.loaded && r.image() && r.colour_kind == 1 && r.nat_w > 0 && r.nat_h > 0) mono.push_back(&r);
  if (mono.size() < 2) return 2;
  double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
  bool any = false;
  for (RasterEntry* r : mono) {
    const RasterRect pr = raster_place(*r);
    // A circle clip makes no rectangle, so such a raster neither widens the bounds nor is copied
    // below.
    if (!pr.placed) continue;
    any = true;
    lo[0] = std::min(lo[0], pr.x);
    lo[1] = std::min(lo[1], pr.y);
    hi[0] = std::max(hi[0], pr.x + pr.w);
    hi[1] = std::max(hi[1], pr.y + pr.h);
  }
  if (!any) return 1;
  const RasterEntry& first = t.table.front();
  int32_t xres = kComposeRes, yres = kComposeRes;
  if (first.id == 0 && first.xres != 0 && first.yres != 0) {
    xres = first.xres;
    yres = first.yres;
  }
  const double fw = std::round((hi[0] - lo[0]) * xres / 1000), fh = std::round((hi[1] - lo[1]) * yres / 1000);
  RasterImage out;
  // The range is tested on the doubles, before the conversion to int32_t, so an oversized or NaN
  // extent is refused instead of converted.
  if (!(fw >= 1 && fh >= 1 && fw < 32768 && fh < 32768) || !out.make(int32_t(fw), int32_t(fh), true)) return 1;
  group_message("ﾗｽﾀｰを合成中です");
  // index 1 is the paper of the composed image (made so throughout, the
  // whole-image fill of RASTER_MONO_BRUSH_SELECT)
  bool second_white = false;
  for (RasterEntry* r : mono) {
    if (r->white_entry == 2) second_white = true;
    const RasterRect pr = raster_place(*r);
    if (!pr.placed) continue;
    const double box[4] = {lo[0], lo[1], hi[0], hi[1]};
    // The rectangle is passed as its diagonal, from the lower left to the upper right corner; the
    // clipped ends give the corners of the part to copy.
    const double seg[4] = {pr.x, pr.y, pr.x + pr.w, pr.y + pr.h};
    double part[4];
    if (!segment_clip_box(box, seg, part)) continue;
    const RasterImage& img = *r->full;
    const uint8_t paper = r->white_entry == 2 ? 1 : 0;
    const int32_t dx0 = int32_t(std::lround((part[0] - lo[0]) * xres / 1000));
    const int32_t dy0 = int32_t(std::lround((part[1] - lo[1]) * yres / 1000));
    const int32_t dx1 = int32_t(std::lround((part[2] - lo[0]) * xres / 1000));
    const int32_t dy1 = int32_t(std::lround((part[3] - lo[1]) * yres / 1000));
    const ToPixel to{*r, img.w, img.h};
    const auto s0 = to(part[0], part[1]), s1 = to(part[2], part[3]);
    // When dy1 is not above dy0 the loop does not run, so the division by dy1 - dy0 never meets
    // zero; the columns work alike.
    for (int32_t y = std::max(0, dy0); y < std::min(out.h, dy1); ++y) {
      // Samples at the pixel centre. For 100 target rows over 50 source rows, y = 10 gives 50 *
      // 10.5 / 100 = 5.25, which is row 5.
      const double fy = s0[1] + (s1[1] - s0[1]) * (y - dy0 + 0.5) / double(dy1 - dy0);
      const int32_t sy = std::clamp(int32_t(std::floor(fy)), 0, img.h - 1);
      for (int32_t x = std::max(0, dx0); x < std::min(out.w, dx1); ++x) {
        const double fx = s0[0] + (s1[0] - s0[0]) * (x - dx0 + 0.5) / double(dx1 - dx0);
        const int32_t sx = std::clamp(int32_t(std::floor(fx)), 0, img.w - 1);
        // Paper is written as well as ink, so where rasters overlap the later one in the table
        // replaces the earlier.
        out.idx[out.at(x, y)] = img.idx[img.at(sx, sy)] == paper ? 1 : 0;
      }
    }
  }
  // write_image reads index 1 as paper only for white entry 2 and index 0 otherwise, hence the
  // swap of all indexes for entry 1.
  const int16_t white_entry = second_white ? 2 : 1;
  // the paper of the composed image is its index 1: written as the white entry
  if (white_entry == 1)
    for (uint8_t& v : out.idx) v ^= 1;
  group_message("");
  group_message("ﾗｽﾀｰを出力中です");
  const bool ok = RasterOps::write_image(out, name, white_entry, xres, yres, option, true, false);
  group_message("");
  return ok ? 0 : -1;
}

// Receives the codes that Engine::raster_command does not handle itself. Arguments and results
// share the block b, and an unknown code leaves it unchanged.
void raster_edit_command(Engine& e, int16_t code, uint8_t* b) {
  switch (code) {
    case -65: qor::st_i16(b + 340, erase_start(e, qor::ld_i32(b + 286))); break;
    // -66: RASTER_ERASE_ADD
    case -66: {
      RasterLayers& t = e.raster_layers();
      // Without a started erase, or once 512 areas are listed, the record is dropped and the
      // caller gets no sign of it.
      if (t.erase_entry && t.erase.size() < size_t(kEraseMax)) {
        std::array<uint8_t, 50> rec;
        std::memcpy(rec.data(), b + 290, 50);
        t.erase.push_back(rec);
      }
      break;
    }
    case -67: erase_run(e); break;
    case -61: qor::st_i16(b + 316, rect_fill(e, qor::ld_i32(b + 286), b + 290)); break;
    case -62:
    case -68:
      qor::st_i16(b + 547, write(e, qor::ld_i32(b + 286), std::string(qor::pstr_view(b + 290)), b[546], code == -68));
      break;
    case -63: qor::st_i16(b + 543, compose(e, std::string(qor::pstr_view(b + 286)), b[542])); break;
    default: break;
  }
}

}  // namespace dbeng

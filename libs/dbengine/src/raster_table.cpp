// The raster-layer table: entries made and removed by loads, the placement
// of a raster in the drawing, raster elements met by element drawing and
// at drawing open, colour changes, reloads and the reorder of the table.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "qcore/record.h"
#include "qcore/text.h"
#include "raster_ops.h"
#include "bmp_file.h"
#include "pick.h"

namespace dbeng {

// ------------------------------------------------------------ geometry

double raster_pixel_to_len(double a, int32_t res) {
  // A resolution of 0 stands for unknown and gives length 0 instead of a division by zero.
  // Resolution is in pixels per metre and the result in millimetres: 300 pixels at 11811 give
  // about 25.4.
  if (a == 0 || res == 0) return 0;
  return a * 1000.0 / res;
}

// The inverse of raster_pixel_to_len, rounded to the nearest pixel: 25.4 at 11811 gives 299.9994,
// so 300.
int32_t raster_len_to_pixel(double l, int32_t res) {
  if (std::fabs(l) <= 1e-5) return 0;
  const double v = std::round(l * 0.001 * res);
  // The negated test also catches NaN, for which each comparison is false, and keeps the cast
  // below within the int32_t range.
  if (!(std::fabs(v) < 2e9)) return 0;
  return int32_t(v);
}

// Decodes the packed clip of an element record: a 16-bit kind, then 32-bit values from byte 2 on.
// Kind 0 holds pixel values, alternating x and y, converted with the matching resolution. Kind 1
// values are taken over unscaled, and any other kind leaves the default values in place.
RasterClip raster_clip_to_len(const uint8_t clip[26], int32_t xres, int32_t yres) {
  RasterClip c;
  c.kind = qor::ld_i16(clip);
  if (c.kind == 0) {
    c.v[0] = raster_pixel_to_len(qor::ld_i32(clip + 2), xres);
    c.v[1] = raster_pixel_to_len(qor::ld_i32(clip + 6), yres);
    c.v[2] = raster_pixel_to_len(qor::ld_i32(clip + 10), xres);
    c.v[3] = raster_pixel_to_len(qor::ld_i32(clip + 14), yres);
  } else if (c.kind == 1) {
    c.v[0] = qor::ld_i32(clip + 2);
    c.v[1] = qor::ld_i32(clip + 6);
    c.v[2] = qor::ld_i32(clip + 10);
  }
  return c;
}

// Across the whole function scale2 goes with x and width, scale1 with y and height. An unclipped
// image of 100 by 50 with scale2 = 2 and scale1 = 1 is placed 200 wide and 50 high.
RasterRect raster_place(bool clip_on, const RasterClip& clip, double ox, double oy, double nat_w, double nat_h,
                        double angle, double scale1, double scale2) {
  RasterRect out;
  if (!clip_on || (clip.kind != 0 && clip.kind != 1)) {
    out = {ox, oy, nat_w * scale2, nat_h * scale1, true};
    return out;
  }
  // A circle clip gives no rectangle: the raster counts as not placed.
  if (clip.kind == 1) return out;
  const double box[4] = {0, 0, nat_w, nat_h};
  // The clip's two corners are handled as the ends of a diagonal, which is cut to the image's
  // natural box. When nothing of it is left, the result stays not placed.
  const double seg[4] = {clip.v[0], clip.v[1], clip.v[2], clip.v[3]};
  double part[4];
  if (!segment_clip_box(box, seg, part)) return out;
  const double x = part[0], y = part[1];
  const double w = part[2] - part[0], h = part[3] - part[1];
  const double c = std::cos(angle), s = std::sin(angle);
  // Only the corner is rotated; width and height stay along the image's own axes. With angle 0, x
  // = 10, scale2 = 2 and ox = 5 the corner lands at 25.
  out.x = c * scale2 * x - s * scale2 * y + ox;
  out.y = s * scale1 * x + c * scale1 * y + oy;
  out.w = w * scale2;
  out.h = h * scale1;
  out.placed = true;
  return out;
}

// Rectangles are x, y, width, height. {0,0,10,10} and {5,5,10,10} meet in {5,5,5,5}; rectangles
// that merely touch along an edge do not meet, and out is then left unchanged.
bool raster_rect_meet(const double a[4], const double b[4], double out[4]) {
  const double x0 = std::max(a[0], b[0]), y0 = std::max(a[1], b[1]);
  const double x1 = std::min(a[0] + a[2], b[0] + b[2]), y1 = std::min(a[1] + a[3], b[1] + b[3]);
  if (!(x1 > x0) || !(y1 > y0)) return false;
  out[0] = x0;
  out[1] = y0;
  out[2] = x1 - x0;
  out[3] = y1 - y0;
  return true;
}

// ------------------------------------------------------------ the table

RasterLayers& Engine::raster_layers() {
  // Made on first use, so callers never need to test for a missing table.
  if (!raster_) raster_ = std::make_shared<RasterLayers>();
  return *raster_;
}

void Engine::raster_table_init(uint8_t open_mode) {
  // Freeing comes first because it puts a fresh table in place, which would discard an on flag set
  // earlier.
  raster_table_free();
  RasterLayers& t = raster_layers();
  t.on = open_mode >= 1 && open_mode <= 5;
}

void Engine::raster_table_free() {
  if (!raster_) return;
  // Images are shared pointers, so each entry lets go of its own before the table object is
  // replaced. A RasterLayers reference taken before this call no longer refers to the engine's
  // table.
  for (RasterEntry& r : raster_->table) RasterOps::release(r);
  raster_ = std::make_shared<RasterLayers>();
}

// RASTER_FIND: the index 1..count of an id, 0 when absent.
int32_t RasterOps::find(Engine& e, int32_t id) {
  // Negative ids are never found; 0 is a valid id.
  if (id < 0) return 0;
  const auto& t = e.raster_layers().table;
  for (size_t k = 0; k < t.size(); ++k)
    if (t[k].id == id) return int32_t(k + 1);
  return 0;
}

RasterEntry* RasterOps::entry_of(Engine& e, int32_t id) {
  const int32_t n = find(e, id);
  // The pointer goes straight into the table's vector, so it must not be kept across a load, which
  // can insert, append or erase entries.
  return n > 0 ? &e.raster_layers().table[size_t(n - 1)] : nullptr;
}

// Zero and negative numbers pass through unchanged, so 0 still reaches the entry that load keeps
// at the front.
int32_t RasterOps::element_id(int32_t number) { return number > 0 ? Engine::id_conv(number, 1) : number; }

bool RasterOps::entry_flags_get(Engine& e, int32_t n, uint8_t& ropt1, uint8_t& ropt2, int16_t& rval) {
  const auto& t = e.raster_layers().table;
  if (n < 1 || n > int32_t(t.size())) return false;
  const RasterEntry& en = t[size_t(n - 1)];
  ropt1 = en.ropt1;
  ropt2 = en.ropt2;
  rval = en.rval;
  return true;
}

// The entry stays in the table with its placement; with loaded cleared, size_get and
// raster_refresh pass over it.
void RasterOps::release(RasterEntry& r) {
  r.full.reset();
  r.reduced.reset();
  r.loaded = false;
}

bool RasterOps::load(Engine& e, const std::string& name, int32_t id, double ox, double oy, const RasterClip& clip,
                     uint8_t mono, uint8_t r, uint8_t g, uint8_t b, double scale1, double scale2, double angle,
                     uint8_t invert) {
  RasterLayers& t = e.raster_layers();
  t.trans[0] = r;
  t.trans[1] = g;
  t.trans[2] = b;
  int32_t n = find(e, id);
  bool done = false;
  // A full table refuses new ids, but an id already present can still be loaded again.
  if (n == 0 && int(t.table.size()) < kRasterMax) {
    RasterEntry fresh;
    fresh.id = id;
    if (id == 0) {
      // Id 0 goes to the front, which moves every other entry up by one index; other ids are
      // appended.
      t.table.insert(t.table.begin(), std::move(fresh));
      n = 1;
    } else {
      t.table.push_back(std::move(fresh));
      n = int32_t(t.table.size());
    }
  }
  if (n > 0) {
    RasterEntry& en = t.table[size_t(n - 1)];
    if (t.on) {
      // The old images are let go before the new file is read, so the entry does not hold both
      // sets at once.
      if (en.loaded) release(en);
      // The file is read into a separate entry, which replaces the table's one only when the read
      // succeeds.
      RasterEntry work;
      work.name = name;
      work.id = id;
      work.ropt1 = t.ropt1;
      work.ropt2 = t.ropt2;
      work.rval = t.rval;
      work.angle = angle;
      work.mono = mono;
      // A rotated raster is read for its header data only, so it gets its size and resolution but
      // no images.
      if (!name.empty() && read(e, work, std::fabs(angle) >= 1e-15)) {
        work.ox = ox;
        work.oy = oy;
        work.clip = clip;
        work.r = r;
        work.g = g;
        work.b = b;
        work.scale1 = scale1;
        work.scale2 = scale2;
        work.invert = invert;
        work.loaded = true;
        en = std::move(work);
        done = true;
      } else {
        // A failed read removes the entry even if it was loaded before; raster_element relies on
        // this to drop an element by passing an empty name. The reference en is invalid after the
        // erase.
        t.table.erase(t.table.begin() + (n - 1));
      }
    }
  }
  // The read options serve one load only. They return to their defaults whatever the outcome, so a
  // caller must set them before each load.
  t.ropt1 = 1;
  t.ropt2 = 0;
  t.rval = 0;
  return done;
}

// RASTER_COLOR_SET.
void RasterOps::color_set(Engine& e, int32_t id, double ox, double oy, const RasterClip& clip, uint8_t mono,
                          uint8_t r, uint8_t g, uint8_t b, double scale1, double scale2, double angle,
                          uint8_t invert) {
  const int32_t n = find(e, id);
  if (n == 0) return;
  RasterLayers& t = e.raster_layers();
  RasterEntry& en = t.table[size_t(n - 1)];
  // Compared before the fields are overwritten. A new colour or angle needs the file read again,
  // the angle because it decides between a full and a header-only read; position, clip and scale
  // do not.
  const bool changed = en.r != r || en.g != g || en.b != b || en.angle != angle;
  en.ox = ox;
  en.oy = oy;
  en.clip = clip;
  en.mono = mono;
  en.r = r;
  en.g = g;
  en.b = b;
  en.scale1 = scale1;
  en.scale2 = scale2;
  en.angle = angle;
  en.invert = invert;
  t.trans[0] = r;
  t.trans[1] = g;
  t.trans[2] = b;
  if (changed) e.raster_refresh(n);
}

// Reads the file again for entry n, or for all entries when n is 0; an index outside the table
// does nothing. Placement, clip, scales and colour are kept, and just the data that comes from the
// file is replaced.
void Engine::raster_refresh(int32_t n) {
  RasterLayers& t = raster_layers();
  if (!t.on) return;
  auto one = [&](RasterEntry& en) {
    if (!en.loaded) return;
    t.trans[0] = en.r;
    t.trans[1] = en.g;
    t.trans[2] = en.b;
    RasterEntry work;
    work.name = en.name;
    work.id = en.id;
    // The options come from the entry itself, not from the table's one-time values, so the image
    // is read as it was at its load.
    work.ropt1 = en.ropt1;
    work.ropt2 = en.ropt2;
    work.rval = en.rval;
    work.angle = en.angle;
    work.mono = en.mono;
    en.full.reset();
    en.reduced.reset();
    if (RasterOps::read(*this, work, std::fabs(en.angle) >= 1e-15)) {
      en.full = work.full;
      en.reduced = work.reduced;
      en.xres = work.xres;
      en.yres = work.yres;
      en.src_xres = work.src_xres;
      en.src_yres = work.src_yres;
      en.nat_w = work.nat_w;
      en.nat_h = work.nat_h;
      en.colour_kind = work.colour_kind;
      en.w = work.w;
      en.h = work.h;
      en.rw = work.rw;
      en.rh = work.rh;
      en.white_entry = work.white_entry;
    }
  };
  if (n == 0) {
    for (RasterEntry& en : t.table) one(en);
  } else if (n >= 1 && n <= int32_t(t.table.size())) {
    one(t.table[size_t(n - 1)]);
  }
}

// ------------------------------------------------------------ raster elements

void Engine::raster_element(int32_t id, const uint8_t* rec, int32_t len) {
  if (cfg_.db_only || len < 8 + kRasterBodySize) return;
  RasterLayers& t = raster_layers();
  if (!t.on) return;
  const uint8_t* body = rec + 8;
  // The length is bounded because the name field may fill its space without a terminating zero.
  const std::string name(reinterpret_cast<const char*>(body + kRasterNameOff),
                         strnlen(reinterpret_cast<const char*>(body + kRasterNameOff), 257));
  const int32_t n = RasterOps::find(*this, id);
  Entry de{};
  prm_entry_get(id, de);
  const bool deleted = (de.deleted & 1) != 0;
  if (n > 0 && (deleted || name.empty())) {
    // the entry's images are released and the load fails: the entry goes
    RasterOps::load(*this, std::string(), id, 0, 0, RasterClip{}, 0, 0, 0, 0, 1, 1, 0, 0);
    return;
  }
  // When the file cannot be found, an entry that already exists is left as it was.
  if (deleted || name.empty() || !RasterOps::file_exists(name)) return;
  int32_t xres = 0, yres = 0;
  // For a TIFF or JPEG not yet loaded this leaves both resolutions at 0, so the pixel positions
  // below come out as 0 until they are taken again after the load.
  RasterOps::size_get(*this, name, xres, yres);
  double sclh = qor::ld_f64(body + 38), sclw = qor::ld_f64(body + 46);
  const double ang = qor::ld_f64(body + 54);
  if (!std::isfinite(sclh) || !std::isfinite(sclw) || !std::isfinite(ang)) return;
  double ox, oy;
  const std::string upper = qor::upper_sjis(name);
  const bool metafile = upper.find(".EMF") != std::string::npos || upper.find(".WMF") != std::string::npos;
  if (metafile) {
    ox = qor::ld_i32(body) / 100.0;
    oy = qor::ld_i32(body + 4) / 100.0;
    int32_t pw = 0, ph = 0;
    if (meta_size_get(name, pw, ph) && pw > 0 && ph > 0) {
      // For a metafile the stored scales are divided by the picture's size in hundredths: 200 with
      // pw = 10000 becomes 200 / 100 = 2.
      sclw /= pw / 100.0;
      sclh /= ph / 100.0;
    }
  } else {
    ox = raster_pixel_to_len(qor::ld_i32(body), xres);
    oy = raster_pixel_to_len(qor::ld_i32(body + 4), yres);
  }
  const RasterClip clip = raster_clip_to_len(body + 8, xres, yres);
  const uint8_t mono = body[34], r = body[35], g = body[36], b = body[37];
  // An element already in the table gets its new placement and colour without a load of its own.
  if (n > 0) {
    RasterOps::color_set(*this, id, ox, oy, clip, mono, r, g, b, sclh, sclw, ang, 0);
    return;
  }
  if (!RasterOps::load(*this, name, id, ox, oy, clip, mono, r, g, b, sclh, sclw, ang, 0) || metafile) return;
  // A converted source's resolution is known only after its load: the
  // pixel placement and clip are taken again with it.
  RasterEntry* en = RasterOps::entry_of(*this, id);
  if (en && (en->res_x() != xres || en->res_y() != yres)) {
    en->ox = raster_pixel_to_len(qor::ld_i32(body), en->res_x());
    en->oy = raster_pixel_to_len(qor::ld_i32(body + 4), en->res_y());
    en->clip = raster_clip_to_len(body + 8, en->res_x(), en->res_y());
  }
}

void Engine::raster_open_load() {
  RasterLayers& t = raster_layers();
  if (!t.on || cfg_.db_only) return;
  const int want = qor::ld_u16(image_ + 270);
  if (want <= 0) return;
  // With a background image the first element found takes option entry 2, otherwise entry 1.
  int k = image_[0] == 1 ? 1 : 0;  // the background image is raster 1
  int found = 0;
  const int32_t last = prm_last_id();
  for (int32_t id = 1; id <= last && found < want; ++id) {
    // Ids that are multiples of 128 are never read as elements.
    if (id % 128 == 0) continue;
    Entry e{};
    prm_entry_get(id, e);
    if (e.page == 0 || (e.deleted & 1) || (e.kind != 20 && e.kind != -20) || e.layer < 0) continue;
    if (e.len < 8 + kRasterBodySize) continue;
    std::vector<uint8_t> rec(size_t(8 + kRasterBodySize));
    int32_t p = e.page, o = e.off;
    area_read(p, o, int32_t(rec.size()), rec.data(), 3);
    // Counted before the load, so an element whose file is missing still uses up its option entry
    // and the following ones keep theirs.
    ++found;
    ++k;
    if (k <= kRasterEntries) {
      t.ropt1 = ropt_[k][0];
      t.ropt2 = ropt_[k][1];
      t.rval = ropt_[k][2];
    }
    raster_element(id, rec.data(), int32_t(rec.size()));
    // Reset here too, because raster_element can return before any load has done so, and these
    // options would then carry over to a later element beyond the option table.
    t.ropt1 = 1;
    t.ropt2 = 0;
    t.rval = 0;
  }
}

// Entry n of the raster-option table takes the read options and read value
// of raster entry n, so that the next open reads each image as it was
// read; entries past the table's count keep what they hold.
void Engine::raster_opt_refresh() {
  // Both tables are numbered from 1, and the smaller size bounds the copy.
  const int32_t count = std::min<int32_t>(int32_t(raster_layers().table.size()), kRasterEntries);
  for (int32_t n = 1; n <= count; ++n) {
    uint8_t a = 1, b = 0;
    int16_t v = 0;
    if (!RasterOps::entry_flags_get(*this, n, a, b, v)) continue;
    ropt_[n][0] = a;
    ropt_[n][1] = b;
    ropt_[n][2] = uint8_t(v);
  }
}

}  // namespace dbeng

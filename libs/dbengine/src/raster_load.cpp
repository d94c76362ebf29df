// Reading a raster's image: the file tested, TIFF and JPEG sources
// converted to a bitmap by PICXLATE first, the bitmap read (bmp_file.h)
// into the image and, for a large image, a reduced copy made; the image's
// colour table set from the transparent colour; errors logged to
// "DBENG.LOG" when that file exists.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "bmp_file.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "raster_ops.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4newosg/y4newosg.h"
#include "y4nubexd/y4nubexd.h"
#include "y4window/y4window.h"

namespace dbeng {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

uint32_t rgb_of(uint8_t r, uint8_t g, uint8_t b) { return uint32_t(r) << 16 | uint32_t(g) << 8 | b; }

std::string upper(std::string_view s) { return qor::upper_sjis(s); }

// A work-file name of the base system.
std::string work_name() {
  uint8_t n[256] = {};
  GET_WFNM(n);
  return std::string(qor::pstr_view(n));
}

void file_delete(const std::string& name) {
  uint8_t n[256];
  qor::pstr_set(n, name, 255);
  FILEDEL(n);
}

// The extension of a name (".TIF"), empty when it has none.
std::string extension_of(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot < qor::name_start(name)) return {};
  return name.substr(dot);
}

// PICXLATE run on `source` into the bitmap `target`; its exit code, -1 when
// it could not be started. The names travel as arguments of their own.
int run_converter(const std::string& exe, const std::string& source, const std::string& target, uint8_t ropt1,
                  uint8_t ropt2, int16_t rval) {
  std::vector<std::string> argv{exe, source, target};
  if (!ropt1) argv.push_back("/d");
  if (ropt2) argv.push_back("/t" + std::to_string(rval));
  return qor::proc::run(argv);
}

// The source resolution PICXLATE logged in the log folder of the
// workspace (dots per inch) in pixels per metre; 0 when it logged none.
int32_t logged_resolution() {
  const qor::HostPath at = qor::host_path(qor::dirs::folder(44) + "PICXLATE.LOG");
  std::error_code ec;
  if (!at.ok() || !fs::exists(at.path, ec)) return 0;
  const int dpi = qor::ini::get_int(at.path, "PICXLATE_LOG", "SOURCE", 0);
  return dpi > 0 ? int32_t(std::lround(dpi / 25.4 * 1000)) : 0;
}

}  // namespace

// ------------------------------------------------------------ images

RasterImage::~RasterImage() {
  if (surface != 0) osgw_surface_destroy(surface);
}

// RASTER_SURFACE_CREATE.
bool RasterImage::make(int32_t width, int32_t height, bool monochrome) {
  if (width < 1 || height < 1 || int64_t(width) * height > kBmpMaxPixels) return false;
  w = width;
  h = height;
  mono = monochrome;
  try {
    if (mono) idx.assign(size_t(w) * size_t(h), 1);
    else rgb.assign(size_t(w) * size_t(h), kWhite);
  } catch (const std::bad_alloc&) {
    idx.clear();
    rgb.clear();
    return false;
  }
  surface_stale = true;
  return true;
}

uint8_t RasterImage::nearest(uint32_t c) const {
  auto d = [&](uint32_t p) {
    const int dr = int(p >> 16 & 0xFF) - int(c >> 16 & 0xFF), dg = int(p >> 8 & 0xFF) - int(c >> 8 & 0xFF);
    const int db = int(p & 0xFF) - int(c & 0xFF);
    return dr * dr + dg * dg + db * db;
  };
  return d(pal[1]) < d(pal[0]) ? 1 : 0;
}

void RasterImage::fill_path(const std::vector<std::vector<std::array<double, 2>>>& rings) {
  // Scan lines through the pixel centres; nonzero winding over all rings.
  struct Edge {
    double x0, y0, x1, y1;
    int dir;
  };
  std::vector<Edge> edges;
  double ylo = 1e300, yhi = -1e300;
  for (const auto& ring : rings) {
    const size_t n = ring.size();
    if (n < 3) continue;
    for (size_t k = 0; k < n; ++k) {
      const auto& a = ring[k];
      const auto& b = ring[(k + 1) % n];
      if (!std::isfinite(a[0]) || !std::isfinite(a[1]) || !std::isfinite(b[0]) || !std::isfinite(b[1])) return;
      if (a[1] == b[1]) continue;
      edges.push_back(a[1] < b[1] ? Edge{a[0], a[1], b[0], b[1], 1} : Edge{b[0], b[1], a[0], a[1], -1});
      ylo = std::min({ylo, a[1], b[1]});
      yhi = std::max({yhi, a[1], b[1]});
    }
  }
  if (edges.empty()) return;
  const int32_t r0 = std::max<int32_t>(0, int32_t(std::floor(std::max(ylo, -1.0))));
  const int32_t r1 = std::min<int32_t>(h - 1, int32_t(std::ceil(std::min(yhi, double(h)))));
  const uint8_t index = nearest(brush);
  std::vector<std::pair<double, int>> xs;
  for (int32_t row = r0; row <= r1; ++row) {
    const double yc = row + 0.5;
    xs.clear();
    for (const Edge& e : edges) {
      if (yc < e.y0 || yc >= e.y1) continue;
      xs.push_back({e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir});
    }
    std::sort(xs.begin(), xs.end());
    int wind = 0;
    for (size_t k = 0; k + 1 < xs.size(); ++k) {
      wind += xs[k].second;
      if (wind == 0) continue;
      const int32_t c0 = std::max<int32_t>(0, int32_t(std::ceil(std::max(xs[k].first - 0.5, -1.0))));
      const int32_t c1 = std::min<int32_t>(w - 1, int32_t(std::floor(std::min(xs[k + 1].first - 0.5, double(w)))));
      for (int32_t c = c0; c <= c1; ++c) {
        if (mono) idx[at(c, row)] = index;
        else rgb[at(c, row)] = brush;
      }
    }
  }
  surface_stale = true;
}

int32_t RasterImage::surface_get() {
  if (!surface_stale && surface != 0) return surface;
  if (surface != 0) osgw_surface_destroy(surface);
  surface = 0;
  BmpImage img;
  img.info.width = w;
  img.info.height = h;
  img.info.bits = mono ? 1 : 24;
  try {
    img.argb.resize(size_t(w) * size_t(h));
  } catch (const std::bad_alloc&) {
    return 0;
  }
  for (int32_t y = 0; y < h; ++y) {
    uint32_t* out = img.argb.data() + size_t(h - 1 - y) * size_t(w);
    for (int32_t x = 0; x < w; ++x) out[x] = 0xFF000000u | colour(x, y);
  }
  surface = bmp_surface_make(img);
  surface_stale = surface == 0;
  return surface;
}

// ------------------------------------------------------------ reading

int RasterOps::window_type() { return GETWINDOWCOLORTYPE(); }

// RASTER_FILE_EXISTS.
bool RasterOps::file_exists(const std::string& name) {
  if (name.size() >= 2 && name[0] == '\\' && name[1] == '\\') return false;  // no network names here
  auto hp = qor::host_path(name);
  if (!hp.ok()) return false;
  std::error_code ec;
  return fs::is_regular_file(hp.path, ec);
}

// RASTER_SIZE_GET.
bool RasterOps::size_get(Engine& e, const std::string& name, int32_t& xres, int32_t& yres) {
  xres = yres = 0;
  for (const RasterEntry& r : e.raster_layers().table) {
    if (r.name == name && r.loaded) {
      xres = r.res_x();
      yres = r.res_y();
      return true;
    }
  }
  const std::string up = upper(name);
  if (up.find(".TIF") != std::string::npos || up.find(".JPG") != std::string::npos) {
    // a converted source: its logged resolution is known after its load
    return false;
  }
  return bmp_resolution_read(name, xres, yres) == BmpError::Ok;
}

// RASTER_LOG_WRITE.
void RasterOps::log_write(const char* text, int32_t code) {
  auto hp = qor::host_path("DBENG.LOG");
  if (!hp.ok()) return;
  std::error_code ec;
  if (!fs::is_regular_file(hp.path, ec)) return;
  FILE* f = std::fopen(hp.path.c_str(), "ab");
  if (!f) return;
  std::string line = std::string("proc:[") + text + "] gRasterErr:[" + std::to_string(code) + "]\r\n";
  std::fwrite(line.data(), 1, line.size(), f);
  std::fclose(f);
}

namespace {

// The colour table of a new monochrome image: the file's two entries, so
// the image shows as the file does (ink on white paper); the element's
// colour reaches the view as the plane colour of the copy. Answers the
// file's white entry (2 when its second entry is white, else 1).
int16_t mono_table(RasterImage& img, const BmpInfo& info) {
  uint32_t f0 = 0x000000, f1 = kWhite;
  if (info.palette.size() >= 2) {
    f0 = rgb_of(info.palette[0].r, info.palette[0].g, info.palette[0].b);
    f1 = rgb_of(info.palette[1].r, info.palette[1].g, info.palette[1].b);
  }
  img.pal[0] = f0;
  img.pal[1] = f1;
  return f1 == kWhite ? 2 : 1;
}

// The reduced copy: a monochrome pixel keeps the 0 bits of its block (so
// thin dark lines stay), a colour pixel takes the block's first pixel.
void reduce(const RasterImage& src, RasterImage& dst) {
  const int32_t fx = std::max(1, src.w / dst.w), fy = std::max(1, src.h / dst.h);
  for (int32_t y = 0; y < dst.h; ++y) {
    for (int32_t x = 0; x < dst.w; ++x) {
      const int32_t sx = std::min(src.w - 1, x * src.w / dst.w), sy = std::min(src.h - 1, y * src.h / dst.h);
      if (src.mono) {
        uint8_t v = 1;
        for (int32_t j = 0; j < fy && v && sy + j < src.h; ++j)
          for (int32_t i = 0; i < fx && v && sx + i < src.w; ++i) v &= src.idx[src.at(sx + i, sy + j)];
        dst.idx[dst.at(x, y)] = v;
      } else {
        dst.rgb[dst.at(x, y)] = src.rgb[src.at(sx, sy)];
      }
    }
  }
  dst.surface_stale = true;
}

}  // namespace

bool RasterOps::read(Engine& e, RasterEntry& r, bool info_only) {
  RasterLayers& t = e.raster_layers();
  t.last_error = 0;
  if (!file_exists(r.name)) return false;

  // A TIFF or JPEG source goes through PICXLATE into a work bitmap first
  // (RASTER_CONVERT), deleted once read (RASTER_TEMP_DELETE).
  std::string file = r.name, temp;
  const std::string up = upper(r.name);
  if (up.find(".TIF") != std::string::npos || up.find(".JPG") != std::string::npos) {
    const std::string exe = converter_path("Tqd", "C:\\Qor\\Tqd\\", "PICXLATE.EXE");
    if (exe.empty()) return false;
    temp = work_name();
    group_message(up.find(".TIF") != std::string::npos ? "TIFFﾌｧｲﾙを変換中です" : "JPEGﾌｧｲﾙを変換中です");
    int rc = run_converter(exe, r.name, temp, r.ropt1, r.ropt2, r.rval);
    if (rc == 14) {
      // retry from the work drive: a copy of the source under a fresh
      // work-file name, converted, and only that copy deleted
      const std::string copy = work_name() + extension_of(r.name);
      uint8_t s[256], d[256];
      qor::pstr_set(s, r.name, 255);
      qor::pstr_set(d, copy, 255);
      int32_t res = -1;
      FILECOPY(s, d, &res);
      rc = res == 0 ? run_converter(exe, copy, temp, r.ropt1, r.ropt2, r.rval) : -1;
      if (res == 0) file_delete(copy);
    }
    group_message("");
    if (rc != 0) {
      file_delete(temp);
      return false;
    }
    r.src_xres = r.src_yres = logged_resolution();
    file = temp;
  }
  auto done = [&](bool ok) {
    if (!temp.empty()) file_delete(temp);
    return ok;
  };

  BmpImage bmp;
  BmpError err = info_only ? bmp_info_read(file, bmp.info) : bmp_read(file, bmp);
  if (err == BmpError::Ok && !info_only && bmp.argb.size() != size_t(bmp.info.width) * size_t(bmp.info.height))
    err = BmpError::TooLarge;
  if (err != BmpError::Ok) {
    t.last_error = bmp_raster_error(err);
    if (t.last_error != 0) log_write("RASTERLAYERPSLINKING : 1", t.last_error);
    return done(false);
  }
  const BmpInfo& info = bmp.info;
  r.w = info.width;
  r.h = info.height;
  r.xres = info.xres;
  r.yres = info.yres;
  r.colour_kind = info.colour_kind();
  r.nat_w = r.res_x() ? r.w * 1000.0 / r.res_x() : info.natural_w;
  r.nat_h = r.res_y() ? r.h * 1000.0 / r.res_y() : info.natural_h;
  r.white_entry = info.white_entry();
  r.rw = r.rh = 0;
  if (info_only) return done(true);

  if (r.w > kRasterSizeLimit || r.h > kRasterSizeLimit) {
    const int32_t factor = std::max(r.w, r.h) / kRasterSizeLimit + 1;
    r.rw = std::max(1, r.w / factor);
    r.rh = std::max(1, r.h / factor);
  }
  const bool mono = r.colour_kind == 1;
  auto full = std::make_shared<RasterImage>();
  std::shared_ptr<RasterImage> small;
  bool made = full->make(r.w, r.h, mono);
  if (made && r.rw > 0) {
    small = std::make_shared<RasterImage>();
    made = small->make(r.rw, r.rh, mono);
  }
  if (!made) {
    t.last_error = -1;
    log_write("RASTERLAYERPSLINKING : 1", t.last_error);
    return done(false);
  }
  group_message("ﾗｽﾀｰを読み込み中です");
  if (mono) {
    r.white_entry = mono_table(*full, info);
    const uint32_t f0 = info.palette.empty() ? 0 : rgb_of(info.palette[0].r, info.palette[0].g, info.palette[0].b);
    for (int32_t y = 0; y < r.h; ++y) {
      const uint32_t* row = bmp.argb.data() + size_t(r.h - 1 - y) * size_t(r.w);
      uint8_t* out = full->idx.data() + size_t(y) * size_t(r.w);
      for (int32_t x = 0; x < r.w; ++x) out[x] = (row[x] & 0xFFFFFF) == f0 ? 0 : 1;
    }
    if (small) std::memcpy(small->pal, full->pal, sizeof full->pal);
  } else {
    for (int32_t y = 0; y < r.h; ++y) {
      const uint32_t* row = bmp.argb.data() + size_t(r.h - 1 - y) * size_t(r.w);
      uint32_t* out = full->rgb.data() + size_t(y) * size_t(r.w);
      for (int32_t x = 0; x < r.w; ++x) out[x] = row[x] & 0xFFFFFF;
    }
  }
  bmp.argb.clear();
  bmp.argb.shrink_to_fit();
  group_message("");
  if (small) {
    group_message("ﾗｽﾀｰを変換中です");
    reduce(*full, *small);
    group_message("");
  }
  r.full = std::move(full);
  r.reduced = std::move(small);
  return done(true);
}

}  // namespace dbeng

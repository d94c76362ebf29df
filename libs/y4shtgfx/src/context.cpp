// The drawing context and the picture calls.
#include <cmath>
#include <cstring>
#include <new>

#include "pictures.h"
#include "metafile/device.h"
#include "metafile/player.h"
#include "qcore/record.h"
#include "y4shtgfx/y4shtgfx.h"

using namespace shtgfx;

extern "C" {

// On failure `*context` is left null: when the cache cannot be made, the new context is deleted
// again, so the caller never holds one without a cache.
int32_t SHTGFX_Init(GfxContext** context) {
  if (!context) return -1;
  *context = new (std::nothrow) GfxContext;
  if (!*context) return -1;
  (*context)->cache = new (std::nothrow) PictureCache;
  if (!(*context)->cache) {
    delete *context;
    *context = nullptr;
    return -1;
  }
  return 0;
}

// Null is accepted. The tools are a member of the context, so their port objects are released
// before the context itself is deleted.
void SHTGFX_Term(GfxContext* context) {
  if (!context) return;
  delete context->cache;
  free_tools(context->tools);
  delete context;
}

void CDMonochromeSet(GfxContext* context, int32_t flag) {
  if (context) context->monochrome = flag;
}

void ResetDrawCounter(GfxContext* context) {
  if (context) std::memset(context->counters, 0, sizeof context->counters);
}

// Copies all kCounters values, so `counters` needs room for that many; a null argument leaves it
// untouched.
void GetDrawCounter(GfxContext* context, int32_t* counters) {
  if (context && counters) std::memcpy(counters, context->counters, sizeof context->counters);
}

// Both outputs are cleared before the arguments are checked. The kind is stored even when no
// picture was made, so a result of 1 can come with a non-zero kind. The picture belongs to the
// context's cache and must not be used after SHTGFX_Term.
int32_t CDLoadGrpFileInf(GfxContext* context, const char* path, int32_t* kind, const Picture** graphic) {
  if (graphic) *graphic = nullptr;
  if (kind) *kind = 0;
  if (!context || !context->cache || !path) return 1;
  int32_t k = 0;
  const Picture* p = load_picture(*context->cache, path, context->monochrome, &k);
  if (kind) *kind = k;
  if (graphic) *graphic = p;
  return k != 0 && p ? 0 : 1;
}

// Reads header bytes 72 to 87, so at least 88 must be present. At 96 dots per inch, a device of 5
// by 4 pixels per mm turns 1000 x 1000 into 1323 x 1058.
void GrpChgGetMetaSize(const uint8_t* h, int32_t* width, int32_t* height) {
  if (!h || !width || !height) return;
  // device size in pixels at 72, in millimetres at 80 of the header
  double px = qor::ld_i32(h + 72), py = qor::ld_i32(h + 76), mx = qor::ld_i32(h + 80), my = qor::ld_i32(h + 84);
  if (px <= 0 || py <= 0 || mx <= 0 || my <= 0) return;
  double rx = px / mx, ry = py / my;
  // Densities within 1 percent of each other count as square pixels and leave the size alone.
  if (std::fabs(rx / ry - 1) <= 0.01) return;
  double s = metafile::RefDevice::current().logpixelsy / 25.4;
  *width = int32_t(std::lround(*width / (s / rx)));
  *height = int32_t(std::lround(*height / (s / ry)));
}

// Scales by the inverse ratio to GrpChgGetMetaSize: a denser axis shrinks here and grows there.
void GrpChgPutMetaSize(SHTDC, int32_t* width, int32_t* height) {
  if (!width || !height) return;
  metafile::RefDevice d = metafile::RefDevice::current();
  double e = d.px_per_mm_x(), f = d.px_per_mm_y();
  if (std::fabs(e / f - 1) <= 0.01) return;
  *width = int32_t(std::lround(*width * (3.7795275590551181 / e)));
  *height = int32_t(std::lround(*height * (3.7795275590551181 / f)));
}

int32_t CDLoadGrpFile(GfxContext* context, const char* path, int32_t* width, int32_t* height) {
  int32_t kind = 0;
  const Picture* p = nullptr;
  int32_t rc = CDLoadGrpFileInf(context, path, &kind, &p);
  // On an error the caller's width and height stay unwritten.
  if (rc != 0 || !p) return rc;
  int32_t w = 0, h = 0;
  if (p->bitmap) {
    w = p->width, h = p->height;
    if (p->plain_header) {
      int32_t def = p->bits == 24 ? 2953 : 11811;
      // Resolutions are pixels per metre, hence the factor 10000 to 0.1 mm: 600 pixels at 11811
      // give 508, or 50.8 mm.
      int32_t xr = p->xres > 0 ? p->xres : def, yr = p->yres > 0 ? p->yres : def;
      w = int32_t(std::lround(double(w) / xr * 10000));
      h = int32_t(std::lround(double(h) / yr * 10000));
    } else {
      DotTomm(1.0, w, &w);
      DotTomm(1.0, h, &h);
    }
  } else if (p->meta.size() >= 88 && qor::ld_u32(p->meta.data()) == 1) {
    const uint8_t* hd = reinterpret_cast<const uint8_t*>(p->meta.data());
    w = std::abs(qor::ld_i32(hd + 32) - qor::ld_i32(hd + 24));
    h = std::abs(qor::ld_i32(hd + 36) - qor::ld_i32(hd + 28));
    GrpChgGetMetaSize(hd, &w, &h);
    // The frame is in 0.01 mm; dividing after the correction keeps the last digit for its
    // rounding.
    w /= 10, h /= 10;
  } else {
    // a Windows metafile: the size its frame gives on the reference device
    metafile::Meta m;
    // If parsing fails, the size stays 0 x 0 and the result is still 0.
    if (metafile::parse_wmf(p->meta, m)) {
      DotTomm(1.0, int32_t(std::lround(std::fabs(m.lx1 - m.lx0))), &w);
      DotTomm(1.0, int32_t(std::lround(std::fabs(m.ly1 - m.ly0))), &h);
    }
  }
  if (width) *width = w;
  if (height) *height = h;
  return 0;
}

}  // extern "C"

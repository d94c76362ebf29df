// Metafiles as raster images: information, size on the window's device
// and playing, through the metafile server stand-in (Y4MFSERV). A ".WMF"
// name is converted by the server, every other metafile opened as an
// enhanced one.
#include <cmath>
#include <cstdlib>
#include <string>

#include "bmp_file.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4mfserv/y4mfserv.h"
#include "y4newosg/y4newosg.h"

namespace dbeng {

namespace {

// An open metafile handle, deleted at the end of the scope.
struct MetaHandle {
  int32_t h = 0;
  explicit MetaHandle(std::string_view name) {
    const std::string n(name);
    if (qor::upper_sjis(n).find(".WMF") != std::string::npos) {
      if (GETEMFHANDLEFROMWMF(n.c_str(), &h) != 1) h = 0;
    } else {
      h = mfs_enh_open(n.c_str());
    }
  }
  ~MetaHandle() {
    if (h != 0) mfs_enh_delete(h);
  }
  MetaHandle(const MetaHandle&) = delete;
  MetaHandle& operator=(const MetaHandle&) = delete;
};

}  // namespace

bool meta_size_get(std::string_view name, int32_t& w, int32_t& h) {
  MetaHandle m(name);
  uint8_t hd[88];
  if (m.h == 0 || !mfs_enh_header(m.h, hd)) return false;
  w = std::abs(qor::ld_i32(hd + 32) - qor::ld_i32(hd + 24));
  h = std::abs(qor::ld_i32(hd + 36) - qor::ld_i32(hd + 28));
  GETMETASIZEONDEVICE(0, qor::ld_i32(hd + 72), qor::ld_i32(hd + 76), qor::ld_i32(hd + 80), qor::ld_i32(hd + 84), &w, &h);
  return true;
}

// Resolution: reference device pixels per millimetre × 1000; natural size:
// the frame's size on the device / 100; the pixel size: the natural size
// at that resolution.
BmpError meta_info_read(std::string_view name, BmpInfo& info) {
  uint8_t hd[88];
  {
    MetaHandle m(name);
    if (m.h == 0 || !mfs_enh_header(m.h, hd)) return BmpError::NotFound;
  }
  const int32_t px = qor::ld_i32(hd + 72), py = qor::ld_i32(hd + 76), mx = qor::ld_i32(hd + 80),
                my = qor::ld_i32(hd + 84);
  if (px <= 0 || py <= 0 || mx <= 0 || my <= 0) return BmpError::BadHeader;
  int32_t w = 0, h = 0;
  if (!meta_size_get(name, w, h)) return BmpError::NotFound;
  info = BmpInfo{};
  info.metafile = true;
  info.bits = 24;
  info.xres = int32_t(std::lround(double(px) / mx * 1000.0));
  info.yres = int32_t(std::lround(double(py) / my * 1000.0));
  info.natural_w = w / 100.0;
  info.natural_h = h / 100.0;
  const double pw = std::round(info.natural_w * info.xres / 1000.0), ph = std::round(info.natural_h * info.yres / 1000.0);
  if (pw > 32767 || ph > 32767 || pw * ph > double(kBmpMaxPixels)) return BmpError::TooLarge;
  info.width = std::max<int32_t>(1, int32_t(pw));
  info.height = std::max<int32_t>(1, int32_t(ph));
  return BmpError::Ok;
}

BmpError meta_play(std::string_view name, int32_t surface, int32_t x, int32_t y, int32_t w, int32_t h) {
  MetaHandle m(name);
  if (m.h == 0) return BmpError::NotFound;
  if (w <= 0 || h <= 0) return BmpError::Ok;
  return mfs_enh_play(m.h, surface, x, y, x + w - 1, y + h - 1) ? BmpError::Ok : BmpError::NotFound;
}

BmpError meta_read(std::string_view name, BmpImage& image) {
  BmpInfo info;
  if (BmpError e = meta_info_read(name, info); e != BmpError::Ok) return e;
  const int32_t s = osgw_surface_create(info.width, info.height);
  if (s == 0) return BmpError::TooLarge;
  BmpError e = meta_play(name, s, 0, 0, info.width, info.height);
  if (e == BmpError::Ok) {
    image.argb.assign(size_t(info.width) * size_t(info.height), 0);
    osgw_surface_get_argb(s, 0, 0, info.width, info.height, image.argb.data(), info.width);
    image.info = std::move(info);
  }
  osgw_surface_destroy(s);
  return e;
}

}  // namespace dbeng

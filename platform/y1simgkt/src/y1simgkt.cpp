// Nearest-pixel rescaling of a bitmap file through the bitmap codec.
#include "y1simgkt/y1simgkt.h"

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "bmpcodec/bmp_codec.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"

namespace {

bool read_file(const qor::fs::path& p, std::vector<uint8_t>* out) {
  std::ifstream f(p, std::ios::binary);
  if (!f) return false;
  out->assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return !f.bad();
}

bool write_whole(const qor::fs::path& p, const std::vector<uint8_t>& bytes) {
  return qor::replace_whole(p, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), ".scl");
}

int32_t side(int32_t n, double scale) {
  double v = std::round(n * scale);
  return v < 1 ? 1 : v > 32767 ? -1 : static_cast<int32_t>(v);
}

}  // namespace

extern "C" int32_t ImageScaleChange(const char* src, const char* dst, double scale_x, double scale_y) {
  if (!src || !dst || !(scale_x > 0) || !(scale_y > 0)) return -1;
  qor::HostPath in = qor::host_path(src), out = qor::host_path(dst);
  if (!in.ok() || !out.ok()) return -2;
  std::vector<uint8_t> bytes;
  dbeng::BmpImage image;
  if (!read_file(in.path, &bytes) || dbeng::bmp_parse(bytes.data(), bytes.size(), image) != dbeng::BmpError::Ok)
    return -2;
  const dbeng::BmpInfo& info = image.info;
  int32_t w = side(info.width, scale_x), h = side(info.height, scale_y);
  if (w < 0 || h < 0 || int64_t(w) * h > dbeng::kBmpMaxPixels) return -1;
  std::vector<uint32_t> argb(size_t(w) * size_t(h));
  for (int32_t y = 0; y < h; ++y) {
    int32_t sy = std::min(info.height - 1, static_cast<int32_t>((y + 0.5) / scale_y));
    for (int32_t x = 0; x < w; ++x) {
      int32_t sx = std::min(info.width - 1, static_cast<int32_t>((x + 0.5) / scale_x));
      argb[size_t(y) * size_t(w) + size_t(x)] = image.at(sx, sy);
    }
  }
  std::vector<uint8_t> result;
  if ((info.bits == 1 || info.bits == 8) && !info.palette.empty()) {
    std::map<uint32_t, uint8_t> entry;
    for (size_t i = info.palette.size(); i-- > 0;) {
      const dbeng::BmpRgb& c = info.palette[i];
      entry[0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b] = static_cast<uint8_t>(i);
    }
    std::vector<uint8_t> index(argb.size());
    for (size_t i = 0; i < argb.size(); ++i) index[i] = entry[argb[i] | 0xFF000000u];
    if (info.bits == 1) {
      int16_t white = info.white_entry();
      std::vector<bool> is_white(index.size());
      for (size_t i = 0; i < index.size(); ++i) is_white[i] = index[i] + 1 == white;
      result = dbeng::bmp_encode_mono(w, h, white, info.xres, info.yres, is_white);
    } else {
      result = dbeng::bmp_encode_8(w, h, info.xres, info.yres, info.palette, index);
    }
  } else {
    result = dbeng::bmp_encode_24(w, h, info.xres, info.yres, argb);
  }
  return write_whole(out.path, result) ? 0 : -3;
}

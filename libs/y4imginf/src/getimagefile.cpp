// GETIMAGEFILE and GETIMAGEFILE2: the picture file read whole, its header
// measured, dots per inch turned into pixels per metre; a file whose name
// says bitmap takes its resolution from the bitmap's own header fields
// (assumed by its depth when they are 0).
#include <y4imginf/image_header.h>
#include <y4imginf/y4imginf.h>

#include <bmpcodec/bmp_codec.h>
#include <qcore/paths.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Pixels per metre from dots per inch, given as the whole dots per inch of
// a 16-bit field: (dpi x 1000) x 0.03937007874015748.
double pixels_per_metre(double dpi) {
  if (!(dpi > 0)) return 0.0;
  const double whole = std::min(std::round(dpi), 32767.0);
  return static_cast<double>(static_cast<int32_t>(whole * 1000.0)) * 0.03937007874015748;
}

// The three characters after the first "." of the path are "BMP" or "bmp".
bool named_bitmap(const std::string& path) {
  const size_t dot = path.find('.');
  if (dot == std::string::npos) return false;
  const std::string ext = path.substr(dot + 1, 3);
  return ext == "BMP" || ext == "bmp";
}

bool read_file(const char* path, std::vector<uint8_t>& bytes) {
  const qor::HostPath host = qor::host_path(path);
  if (!host.ok()) return false;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(host.path, ec)) return false;
  std::ifstream in(host.path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

uint8_t measure(int32_t* bits, double* flag, double* height, double* width, double* vertical, double* horizontal,
                const char* path) {
  if (!flag || !height || !width || !vertical || !horizontal || !path) return 0;
  std::vector<uint8_t> file;
  y4img::ImageHeader h;
  if (!read_file(path, file) || !y4img::read_image_header(file.data(), file.size(), h)) return 0;
  *flag = 1.0;
  if (bits) *bits = h.bits;
  *horizontal = pixels_per_metre(h.xdpi);
  *vertical = pixels_per_metre(h.ydpi);
  *height = h.height;
  *width = h.width;
  if (!named_bitmap(path)) return 1;
  // The bitmap's own fields, read only once its header has been checked.
  *horizontal = 0.0;
  *vertical = 0.0;
  dbeng::BmpHeadFields f;
  if (dbeng::bmp_head_fields(file.data(), file.size(), file.size(), f) != dbeng::BmpError::Ok) return 0;
  *horizontal = static_cast<uint32_t>(f.xres);
  *vertical = static_cast<uint32_t>(f.yres);
  if (f.xres == 0 || f.yres == 0) {
    *flag = 0.0;
    if (f.bits == 1 || f.bits == 4 || f.bits == 8) *horizontal = *vertical = dbeng::kBmpDefaultRes;
    else if (f.bits == 16 || f.bits == 24 || f.bits == 32) *horizontal = *vertical = dbeng::kBmpDefaultRes24;
  }
  return 1;
}

}  // namespace

extern "C" {

uint8_t GETIMAGEFILE(double* flag, double* height, double* width, double* vertical_resolution,
                     double* horizontal_resolution, const char* path) {
  return measure(nullptr, flag, height, width, vertical_resolution, horizontal_resolution, path);
}

uint8_t GETIMAGEFILE2(int32_t* bits, double* flag, double* height, double* width, double* vertical_resolution,
                      double* horizontal_resolution, const char* path) {
  if (!bits) return 0;
  return measure(bits, flag, height, width, vertical_resolution, horizontal_resolution, path);
}
}

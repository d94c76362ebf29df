// PICXLATE: a TIFF or JPEG picture to a Windows bitmap.
//
//   PICXLATE source target [/d] [/tN]
//
// Names are suite paths (code page 932), each one argument; an argument
// that starts with "/" is an option. The kind of
// the source is taken from its first bytes. The bitmap keeps the source's
// depth: a bilevel picture gives 1 bit, an 8-bit grey one 8 bits with a
// grey table, anything else 24 bits; /d writes 24 bits whatever the
// source; /tN writes a monochrome bitmap, pixels darker than N (0..255,
// else 128) black. The bitmap's resolution is the source's.
//
// The source's resolution in dots per inch goes to "PICXLATE.LOG" in the
// log folder (folder 44) of the workspace, never beside the converter
// (section PICXLATE_LOG, entry SOURCE; 0 when the source gives none or
// cannot be read).
//
// Exit codes: 0 done; 1 bad arguments; 2 source missing or unreadable;
// 3 not a TIFF or JPEG picture that can be read, or too large; 4 target
// not written (an older target stays as it was); 5 the resolution could
// not be logged (no target written); 14 the source name is longer than the 127 bytes the
// converter takes: retry with a copy of it on the work drive.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <tiffio.h>

#include "bmpcodec/bmp_codec.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/usage.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxName = 127;

struct Picture {
  int32_t w = 0, h = 0;
  int bits = 24;       // 1, 8 (grey) or 24
  double dpi = 0;      // 0: none given
  std::vector<uint32_t> argb;  // top row first
};

bool size_ok(uint64_t w, uint64_t h) {
  return w > 0 && h > 0 && w <= 32767 && h <= 32767 && w * h <= uint64_t(dbeng::kBmpMaxPixels);
}

bool read_tiff(const fs::path& file, Picture& p) {
  TIFFSetWarningHandler(nullptr);
  TIFFSetErrorHandler(nullptr);
  TIFF* t = TIFFOpen(file.c_str(), "r");
  if (!t) return false;
  uint32_t w = 0, h = 0;
  uint16_t bps = 1, spp = 1, unit = RESUNIT_INCH, photo = 0;
  float xres = 0;
  TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
  TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &bps);
  TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &spp);
  TIFFGetFieldDefaulted(t, TIFFTAG_RESOLUTIONUNIT, &unit);
  TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &photo);
  bool ok = size_ok(w, h);
  if (ok) {
    std::vector<uint32_t> rgba(size_t(w) * h);
    ok = TIFFReadRGBAImageOriented(t, w, h, rgba.data(), ORIENTATION_TOPLEFT, 0) == 1;
    if (ok) {
      p.w = int32_t(w);
      p.h = int32_t(h);
      p.argb.resize(rgba.size());
      for (size_t k = 0; k < rgba.size(); ++k)
        p.argb[k] = 0xFF000000u | TIFFGetR(rgba[k]) << 16 | TIFFGetG(rgba[k]) << 8 | TIFFGetB(rgba[k]);
      const bool grey = spp == 1 && (photo == PHOTOMETRIC_MINISBLACK || photo == PHOTOMETRIC_MINISWHITE);
      p.bits = spp == 1 && bps == 1 ? 1 : grey && bps == 8 ? 8 : 24;
      if (TIFFGetField(t, TIFFTAG_XRESOLUTION, &xres) == 1 && xres > 0)
        p.dpi = unit == RESUNIT_CENTIMETER ? xres * 2.54 : unit == RESUNIT_INCH ? xres : 0;
    }
  }
  TIFFClose(t);
  return ok;
}

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

void jpeg_fail(j_common_ptr c) { std::longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1); }

bool read_jpeg(const fs::path& file, Picture& p) {
  FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return false;
  jpeg_decompress_struct d;
  JpegError err;
  std::vector<uint8_t> line;
  d.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpeg_fail;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&d);
    std::fclose(f);
    return false;
  }
  jpeg_create_decompress(&d);
  jpeg_stdio_src(&d, f);
  jpeg_read_header(&d, TRUE);
  const bool grey = d.jpeg_color_space == JCS_GRAYSCALE;
  d.out_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  if (!size_ok(d.image_width, d.image_height)) {
    jpeg_destroy_decompress(&d);
    std::fclose(f);
    return false;
  }
  jpeg_start_decompress(&d);
  p.w = int32_t(d.output_width);
  p.h = int32_t(d.output_height);
  p.bits = grey ? 8 : 24;
  if (d.density_unit == 1) p.dpi = d.X_density;
  else if (d.density_unit == 2) p.dpi = d.X_density * 2.54;
  p.argb.assign(size_t(p.w) * size_t(p.h), 0);
  line.resize(size_t(d.output_width) * size_t(d.output_components));
  while (d.output_scanline < d.output_height) {
    JSAMPROW row = line.data();
    const size_t y = d.output_scanline;
    jpeg_read_scanlines(&d, &row, 1);
    for (size_t x = 0; x < size_t(p.w); ++x) {
      const uint8_t* s = line.data() + x * size_t(d.output_components);
      const uint32_t r = s[0], g = grey ? s[0] : s[1], b = grey ? s[0] : s[2];
      p.argb[y * size_t(p.w) + x] = 0xFF000000u | r << 16 | g << 8 | b;
    }
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  std::fclose(f);
  return true;
}

uint32_t lum(uint32_t p) { return (((p >> 16) & 0xFF) * 299 + ((p >> 8) & 0xFF) * 587 + (p & 0xFF) * 114) / 1000; }

std::vector<uint8_t> encode(const Picture& p, bool direct, int threshold) {
  const int32_t res = p.dpi > 0 ? int32_t(p.dpi / 0.0254 + 0.5) : 0;
  if (threshold >= 0 || (p.bits == 1 && !direct)) {
    const uint32_t cut = threshold >= 0 ? uint32_t(threshold) : 128;
    std::vector<bool> white(p.argb.size());
    for (size_t k = 0; k < p.argb.size(); ++k) white[k] = lum(p.argb[k]) >= cut;
    return dbeng::bmp_encode_mono(p.w, p.h, 2, res, res, white);
  }
  if (p.bits == 8 && !direct) {
    std::vector<dbeng::BmpRgb> table(256);
    for (int k = 0; k < 256; ++k) table[size_t(k)] = {uint8_t(k), uint8_t(k), uint8_t(k)};
    std::vector<uint8_t> index(p.argb.size());
    for (size_t k = 0; k < p.argb.size(); ++k) index[k] = uint8_t(p.argb[k] & 0xFF);
    return dbeng::bmp_encode_8(p.w, p.h, res, res, table, index);
  }
  return dbeng::bmp_encode_24(p.w, p.h, res, res, p.argb);
}

// False when the log cannot be written.
bool log_source(double dpi) {
  const qor::HostPath at = qor::host_path(qor::dirs::folder(44) + "PICXLATE.LOG");
  if (!at.ok()) return false;
  const std::string v = std::to_string(int(dpi + 0.5));
  return qor::ini::write_string(at.path, "PICXLATE_LOG", "SOURCE", v.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: PICXLATE source target [/d] [/tN]\n"
      "Converts the TIFF or JPEG picture source into the Windows bitmap target\n"
      "(suite paths), keeping the source's depth; /d writes 24 bits whatever the\n"
      "source, /tN a monochrome bitmap with pixels darker than N (0 to 255) black.\n"
      "The engine starts it for raster layers; RASTCONV is the same program under\n"
      "the name the sheet graphics start.\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  std::vector<std::string> names;
  bool direct = false;
  int threshold = -1;
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    if (a == "/d" || a == "/D") {
      direct = true;
    } else if (a.size() >= 2 && a[0] == '/' && (a[1] == 't' || a[1] == 'T')) {
      std::string v = a.substr(2);
      char* end = nullptr;
      const long n = std::strtol(v.c_str(), &end, 10);
      threshold = !v.empty() && *end == 0 && n >= 0 && n <= 255 ? int(n) : 128;
    } else if (!a.empty() && a[0] == '/') {
      qor::usage_error("PICXLATE", "unknown option " + a);
      return 1;
    } else {
      names.push_back(a);
    }
  }
  if (names.size() != 2) {
    qor::usage_error("PICXLATE", "a source and a target are needed");
    return 1;
  }
  log_source(0);
  if (names[0].size() > kMaxName) return 14;
  qor::HostPath src = qor::host_path(names[0]), dst = qor::host_path(names[1]);
  std::error_code ec;
  if (!src.ok() || !fs::is_regular_file(src.path, ec)) return 2;
  unsigned char magic[4] = {};
  {
    std::ifstream in(src.path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(magic), 4)) return 2;
  }
  Picture p;
  const bool tiff = (magic[0] == 'I' && magic[1] == 'I' && magic[2] == 42) || (magic[0] == 'M' && magic[1] == 'M' && magic[3] == 42);
  const bool jpeg = magic[0] == 0xFF && magic[1] == 0xD8;
  if (!(tiff ? read_tiff(src.path, p) : jpeg ? read_jpeg(src.path, p) : false)) return 3;
  // The engine takes the resolution from the log: without it the bitmap
  // would be placed at another one's scale.
  if (!log_source(p.dpi)) return 5;
  const std::vector<uint8_t> bmp = encode(p, direct, threshold);
  if (!dst.ok() || bmp.empty()) return 4;
  const std::string_view bytes(reinterpret_cast<const char*>(bmp.data()), bmp.size());
  return qor::replace_whole(dst.path, bytes, ".part") ? 0 : 4;
}

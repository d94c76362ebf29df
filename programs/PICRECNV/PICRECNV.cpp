// PICRECNV: a Windows bitmap to a TIFF or JPEG picture.
//
//   PICRECNV source target [/Qn] [27 | 3] [/Cb]
//
// Names are suite paths (code page 932), each one argument. A target
// ending in ".JPG" (any case) is written as JPEG, any other as TIFF.
//   /Qn   JPEG quality step n = 0..8: quality 100 - 10 n (default 75)
//   27    TIFF, monochrome, CCITT group 4 compression (the colour bits
//         count as 1)
//   3     TIFF with LZW compression (the default)
//   /Cb   colour bits of the picture: 1 (black and white, pixels darker
//         than half black), 8 (grey) or 24 (colour); without it the
//         bitmap's own (1 for a 1-bit bitmap, else 24)
// The picture takes the bitmap's resolution in dots per inch.
//
// Exit codes: 0 done; 1 bad arguments; 2 source missing or unreadable;
// 3 not a bitmap that can be read; 4 target not written (an older target
// stays as it was).
#include <csetjmp>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <jpeglib.h>
#include <tiffio.h>

#include "bmpcodec/bmp_codec.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qcore/usage.h"

namespace {

namespace fs = std::filesystem;

uint8_t lum(uint32_t p) {
  return uint8_t((((p >> 16) & 0xFF) * 299 + ((p >> 8) & 0xFF) * 587 + (p & 0xFF) * 114) / 1000);
}

// The writers take a descriptor of their own, which they close.
bool write_tiff(int fd, const fs::path& file, const dbeng::BmpImage& img, int bits, bool g4, double dpi) {
  TIFFSetWarningHandler(nullptr);
  TIFFSetErrorHandler(nullptr);
  TIFF* t = TIFFFdOpen(fd, file.c_str(), "w");
  if (!t) {
    ::close(fd);
    return false;
  }
  const uint32_t w = uint32_t(img.info.width), h = uint32_t(img.info.height);
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, w);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, h);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, uint16_t(bits == 24 ? 3 : 1));
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(bits == 1 ? 1 : 8));
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC,
               uint16_t(bits == 24 ? PHOTOMETRIC_RGB : bits == 1 ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_MINISBLACK));
  TIFFSetField(t, TIFFTAG_COMPRESSION, uint16_t(g4 ? COMPRESSION_CCITTFAX4 : COMPRESSION_LZW));
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
  if (dpi > 0) {
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, uint16_t(RESUNIT_INCH));
    TIFFSetField(t, TIFFTAG_XRESOLUTION, float(dpi));
    TIFFSetField(t, TIFFTAG_YRESOLUTION, float(dpi));
  }
  const tmsize_t line = bits == 1 ? (w + 7) / 8 : tmsize_t(w) * (bits == 24 ? 3 : 1);
  std::vector<uint8_t> row(static_cast<size_t>(line));
  bool ok = true;
  for (uint32_t y = 0; y < h && ok; ++y) {
    std::fill(row.begin(), row.end(), 0);
    for (uint32_t x = 0; x < w; ++x) {
      const uint32_t p = img.argb[size_t(y) * w + x];
      if (bits == 1) {
        if (lum(p) < 128) row[x >> 3] |= uint8_t(0x80 >> (x & 7));  // min-is-white: 1 is black
      } else if (bits == 8) {
        row[x] = lum(p);
      } else {
        row[3 * x] = uint8_t(p >> 16), row[3 * x + 1] = uint8_t(p >> 8), row[3 * x + 2] = uint8_t(p);
      }
    }
    ok = TIFFWriteScanline(t, row.data(), y, 0) == 1;
  }
  // The last strip and the directory are written here.
  ok = ok && TIFFFlush(t) == 1;
  TIFFClose(t);
  return ok;
}

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

void jpeg_fail(j_common_ptr c) { std::longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1); }

bool write_jpeg(int fd, const dbeng::BmpImage& img, bool grey, int quality, double dpi) {
  FILE* f = ::fdopen(fd, "wb");
  if (!f) {
    ::close(fd);
    return false;
  }
  jpeg_compress_struct c;
  JpegError err;
  std::vector<uint8_t> row(size_t(img.info.width) * 3);
  c.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpeg_fail;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&c);
    std::fclose(f);
    return false;
  }
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, f);
  c.image_width = JDIMENSION(img.info.width);
  c.image_height = JDIMENSION(img.info.height);
  c.input_components = grey ? 1 : 3;
  c.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  if (dpi > 0) {
    c.density_unit = 1;
    c.X_density = c.Y_density = UINT16(dpi + 0.5);
  }
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    const size_t y = c.next_scanline;
    for (size_t x = 0; x < size_t(img.info.width); ++x) {
      const uint32_t p = img.argb[y * size_t(img.info.width) + x];
      if (grey) row[x] = lum(p);
      else row[3 * x] = uint8_t(p >> 16), row[3 * x + 1] = uint8_t(p >> 8), row[3 * x + 2] = uint8_t(p);
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  const bool ok = std::fflush(f) == 0 && !std::ferror(f);
  return std::fclose(f) == 0 && ok;
}

// The picture goes to a temporary beside the target, which it replaces
// only when complete: a failed write leaves an older target as it was.
bool write_picture(const fs::path& file, bool jpeg, const dbeng::BmpImage& img, int bits, bool g4, int quality,
                   double dpi) {
  qor::FileReplacement out;
  if (!out.begin(file, ".part")) return false;
  const int fd = ::dup(out.fd());
  if (fd < 0) return false;
  const bool ok = jpeg ? write_jpeg(fd, img, bits != 24, quality, dpi) : write_tiff(fd, file, img, bits, g4, dpi);
  return ok && out.commit();
}

}  // namespace

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: PICRECNV source target [/Qn] [27 | 3] [/C1 | /C8 | /C24]\n"
      "Converts the Windows bitmap source into a TIFF picture, or a JPEG one when\n"
      "target ends in .JPG (suite paths); /Qn: JPEG quality 100 - 10 n (n 0 to 8);\n"
      "27: a monochrome TIFF with group 4 compression; 3: LZW compression (the\n"
      "default); /Cb: the colour bits (1, 8 or 24).\n"
      "The engine starts it when it writes a raster under a .TIF or .JPG name.\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  std::vector<std::string> names;
  int quality = 75, bits = 0;
  bool g4 = false;
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    if (a.size() == 3 && a[0] == '/' && (a[1] == 'Q' || a[1] == 'q') && a[2] >= '0' && a[2] <= '8') {
      quality = 100 - 10 * (a[2] - '0');
    } else if (a == "/C1" || a == "/C8" || a == "/C24" || a == "/c1" || a == "/c8" || a == "/c24") {
      bits = std::stoi(a.substr(2));
    } else if (a == "27") {
      g4 = true;
    } else if (a == "3") {
      g4 = false;
    } else if (!a.empty() && a[0] == '/') {
      qor::usage_error("PICRECNV", "unknown option " + a);
      return 1;
    } else {
      names.push_back(a);
    }
  }
  if (names.size() != 2) {
    qor::usage_error("PICRECNV", "a source and a target are needed");
    return 1;
  }
  qor::HostPath src = qor::host_path(names[0]), dst = qor::host_path(names[1]);
  std::error_code ec;
  if (!src.ok() || !fs::is_regular_file(src.path, ec)) return 2;
  std::ifstream in(src.path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  if (!in.good() && !in.eof()) return 2;
  dbeng::BmpImage img;
  if (dbeng::bmp_parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), img) != dbeng::BmpError::Ok)
    return 3;
  if (!dst.ok()) return 4;
  // Dots per inch are whole numbers; pixels per metre were rounded from them.
  const double dpi = std::round(img.info.xres * 0.0254);
  if (bits == 0) bits = img.info.bits == 1 ? 1 : 24;
  if (g4) bits = 1;
  const std::string up = qor::upper_sjis(names[1]);
  const bool jpeg = up.size() >= 4 && up.compare(up.size() - 4, 4, ".JPG") == 0;
  return write_picture(dst.path, jpeg, img, bits, g4, quality, dpi) ? 0 : 4;
}

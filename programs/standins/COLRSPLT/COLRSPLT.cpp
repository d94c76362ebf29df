// COLRSPLT, the colour separation of the print system:
//   COLRSPLT parameter-file
// reads the 13-line parameter file the rasteriser writes (SRC path, the
// area's two corners, CMY path, resolution, ...) and writes the area of
// the SRC bitmap as a 24-bit CMY bitmap: every pixel's cyan, magenta and
// yellow ink either laid or not (each of red, green and blue below 128
// lays its ink), so the result holds the eight colours inks can make.
// Exit codes: 0 done, 1 bad arguments or parameter file, 2 SRC unreadable,
// 3 the CMY file not written.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "prntools/bitmap.h"
#include "qcore/paths.h"
#include "qcore/usage.h"

namespace {

int fail(int code, const char* what, const std::string& detail) {
  std::fprintf(stderr, "COLRSPLT: %s [%s]\n", what, detail.c_str());
  return code;
}

uint32_t colour_at(const TqdBmpDesc& d, const uint8_t* row, int32_t x) {
  switch (d.header.bit_count) {
    case 24: return row[3 * x] | (row[3 * x + 1] << 8) | (static_cast<uint32_t>(row[3 * x + 2]) << 16);
    case 8: {
      const TqdRgbQuad& q = d.table[row[x]];
      return q.blue | (q.green << 8) | (static_cast<uint32_t>(q.red) << 16);
    }
    case 4: {
      const TqdRgbQuad& q = d.table[(x & 1) ? row[x >> 1] & 15 : row[x >> 1] >> 4];
      return q.blue | (q.green << 8) | (static_cast<uint32_t>(q.red) << 16);
    }
    default: {
      const TqdRgbQuad& q = d.table[(row[x >> 3] >> (7 - (x & 7))) & 1];
      return q.blue | (q.green << 8) | (static_cast<uint32_t>(q.red) << 16);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: COLRSPLT PARAMETER-FILE\n"
      "COLRSPLT: the colour separation of the print system.\n"
      "Reads: the 13-line parameter file the rasteriser writes and the SRC bitmap it\n"
      "names.\n"
      "Writes: the area of the SRC bitmap as a 24-bit CMY bitmap to the file it\n"
      "names.\n"
      "The print system starts it; paths are suite paths of the workspace\n"
      "(QOR_WORKSPACE).\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  if (argc != 2) {
    qor::usage_error("COLRSPLT", "one parameter file is wanted");
    return 1;
  }
  auto hp = qor::host_path(argv[1]);
  std::ifstream in(hp.ok() ? hp.path : std::filesystem::path(), std::ios::binary);
  if (!in) return fail(1, "parameter file not found", argv[1]);
  std::vector<std::string> lines;
  for (std::string l; lines.size() < 13 && std::getline(in, l);) lines.push_back(l);
  if (lines.size() < 6) return fail(1, "parameter file too short", argv[1]);
  long x0 = 0, y0 = 0, x1 = 0, y1 = 0, res = 0;
  if (std::sscanf(lines[1].c_str(), "%ld %ld", &x0, &y0) != 2 || std::sscanf(lines[2].c_str(), "%ld %ld", &x1, &y1) != 2 ||
      std::sscanf(lines[4].c_str(), "%ld", &res) != 1)
    return fail(1, "parameter file unreadable", argv[1]);
  uint8_t* px = nullptr;
  TqdBmpDesc d{};
  if (TqdBmp_ReadWhole(lines[0].c_str(), &px, &d) != 0) return fail(2, "SRC unreadable", lines[0]);
  if (TqdBmp_CheckFormat(&d) != 0) {
    TqdBmp_Free(px);
    return fail(2, "SRC of a format not handled", lines[0]);
  }
  TqdRect r{};
  const TqdPoint a{static_cast<int32_t>(x0), static_cast<int32_t>(y0)}, b{static_cast<int32_t>(x1), static_cast<int32_t>(y1)};
  if (TqdBmp_ClipRect(&d, &a, &b, &r) != 0) {
    TqdBmp_Free(px);
    return fail(1, "area outside the SRC bitmap", lines[0]);
  }
  TqdBmpDesc out{};
  out.header = {40, r.to.x - r.from.x + 1, r.to.y - r.from.y + 1, 1, 24, 0, 0, static_cast<int32_t>(res),
                static_cast<int32_t>(res), 0, 0};
  const int64_t in_row = TqdBmp_RowBytes(d.header.width, d.header.bit_count);
  const int64_t out_row = TqdBmp_RowBytes(out.header.width, 24);
  std::vector<uint8_t> cmy(static_cast<size_t>(out_row * out.header.height), 0);
  for (int32_t y = 0; y < out.header.height; ++y) {
    const uint8_t* src = px + (r.from.y + y) * in_row;
    uint8_t* dst = cmy.data() + y * out_row;
    for (int32_t x = 0; x < out.header.width; ++x) {
      const uint32_t c = colour_at(d, src, r.from.x + x);
      dst[3 * x] = (c & 0xFF) < 128 ? 0 : 255;
      dst[3 * x + 1] = ((c >> 8) & 0xFF) < 128 ? 0 : 255;
      dst[3 * x + 2] = ((c >> 16) & 0xFF) < 128 ? 0 : 255;
    }
  }
  TqdBmp_Free(px);
  if (TqdBmp_WriteFile(&out, cmy.data(), lines[3].c_str()) != 0) return fail(3, "CMY not written", lines[3]);
  return 0;
}

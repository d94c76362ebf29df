// The rasteriser's parameter file and tile plan.
#include "prntools/raster_run.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qcore/text.h"

namespace {

// Trims blanks, tabs and ideographic spaces (0x81 0x40) on both sides,
// never splitting a double-byte character.
std::string trim_field(const std::string& s) {
  size_t b = 0;
  for (;;) {
    if (b < s.size() && (s[b] == ' ' || s[b] == '\t')) ++b;
    else if (b + 1 < s.size() && static_cast<uint8_t>(s[b]) == 0x81 && s[b + 1] == 0x40) b += 2;
    else break;
  }
  // Walk the rest by characters, remembering where the last kept one ends.
  size_t end = b;
  for (size_t i = b; i < s.size();) {
    const bool dbl = qor::is_lead(static_cast<uint8_t>(s[i])) && i + 1 < s.size();
    const bool space = s[i] == ' ' || s[i] == '\t' || (dbl && static_cast<uint8_t>(s[i]) == 0x81 && s[i + 1] == 0x40);
    i += dbl ? 2 : 1;
    if (!space) end = i;
  }
  return s.substr(b, end - b);
}

void copy_text(char* dst, size_t cap, const std::string& s) {
  const size_t n = qor::safe_cut(s, cap - 1);
  std::memcpy(dst, s.data(), n);
  dst[n] = 0;
}

std::string strip_line_end(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

}  // namespace

extern "C" {

int32_t TqdRaster_ReadParams(const char* path, TqdRasterParams* out) {
  std::memset(out, 0, sizeof *out);
  auto hp = qor::host_path(path ? path : "");
  std::ifstream in(hp.ok() ? hp.path : std::filesystem::path(), std::ios::binary);
  if (!in) return 0;
  std::string line;
  if (std::getline(in, line)) copy_text(out->bitmap, sizeof out->bitmap, strip_line_end(line));
  if (std::getline(in, line)) {
    long x = 0, y = 0;
    if (std::sscanf(line.c_str(), " %ld %ld", &x, &y) == 2) {
      out->off_x = static_cast<int32_t>(x);
      out->off_y = static_cast<int32_t>(y);
    }
  }
  if (std::getline(in, line)) {
    line = strip_line_end(line.substr(0, 1000));
    std::vector<std::string> fields;
    size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && line[i] == ',') ++i;
      const size_t start = i;
      // Commas are single bytes; a second byte is never one.
      while (i < line.size() && line[i] != ',') i += (qor::is_lead(static_cast<uint8_t>(line[i])) && i + 1 < line.size()) ? 2 : 1;
      if (i > start) fields.push_back(trim_field(line.substr(start, i - start)));
    }
    // A field the line lacks reads as the last one it has.
    const auto field = [&](size_t n) -> std::string {
      if (fields.empty()) return {};
      return fields[std::min(n, fields.size()) - 1];
    };
    const auto num = [&](size_t n) { return static_cast<int32_t>(std::strtol(field(n).c_str(), nullptr, 10)); };
    out->mode = num(1);
    copy_text(out->pass.text2, sizeof out->pass.text2, field(2));
    out->pass.int3 = num(3);
    copy_text(out->pass.text4, sizeof out->pass.text4, field(4));
    out->pass.int5 = num(5);
    out->pass.int6 = num(6);
    out->pass.int7 = num(7);
    copy_text(out->pass.text8, sizeof out->pass.text8, field(8));
    out->pass.int9 = num(9);
  }
  return 1;
}

void TqdRaster_TileCounts(int32_t width, int32_t height, int32_t* across, int32_t* down) {
  *across = width > 0 ? (width + kTqdTileSide - 1) / kTqdTileSide : 0;
  *down = height > 0 ? (height + kTqdTileSide - 1) / kTqdTileSide : 0;
}

void TqdRaster_TilePlan(int32_t width, int32_t height, int32_t c, int32_t r, int32_t mode, int32_t colours,
                        TqdTile* t) {
  t->margin = mode == 1 ? 10 : 0;
  t->x1 = std::min(kTqdTileSide, width - c * kTqdTileSide) - 1;
  t->y1 = std::min(kTqdTileSide, height - r * kTqdTileSide) - 1;
  t->width = t->x1 + 2 * t->margin + 1;
  t->height = t->y1 + 2 * t->margin + 1;
  const int32_t k = std::max(colours, 1) + 1;
  t->bits = k == 2 ? 1 : k <= 256 ? 8 : 24;
}

}  // extern "C"

// Pictures of sheet pages and their cache: bitmaps, metafiles, drawings
// (through DRW2META) and TIFF and JPEG pictures (through RASTCONV).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace shtgfx {

struct Picture {
  int32_t kind = 0;
  bool bitmap = false;              // pixels, else a metafile
  int32_t width = 0, height = 0;    // pixels of a bitmap
  std::vector<uint32_t> argb;       // 0xFFRRGGBB, top row first
  int32_t xres = 0, yres = 0;       // pixels per metre as the file gives them (0: none)
  int32_t bits = 0;
  bool plain_header = false;        // "BM", one plane, no compression
  std::string meta;                 // metafile bytes
};

struct PictureCache {
  static constexpr size_t kEntries = 50;
  struct Entry {
    std::string key;      // the whole host path
    int64_t mtime = 0;    // modification time (ns)
    std::shared_ptr<Picture> picture;  // null when the load failed
  };
  std::vector<Entry> entries;  // oldest first
  int32_t monochrome = 0;
};

// The kind of a file name by its extension.
int32_t picture_kind(const std::string& path);
// Finds or loads a picture; null when it cannot be shown.
const Picture* load_picture(PictureCache& cache, const std::string& path, int32_t monochrome, int32_t* kind);

}  // namespace shtgfx

// The pattern bitmaps of the image library of the program folder.

#include <cstring>
#include <string>

#include "conditions.h"
#include "metafile/lookup.h"
#include "qcore/paths.h"
#include "y1stqd/pattern_bitmap.h"

namespace gdimet {

namespace {

// Looked for by full path in the program folder, not through the loader's search path.
constexpr const char* kImageLibrary = "liby1simgtl.so";

}  // namespace

// Both libraries are loaded anew on each call, so an image library that appears later is found by
// the next one.
bool library_pattern(int32_t b, uint16_t rows[8]) {
  metafile::Loaded common(metafile::kCommonLibrary);
  using DirFn = int32_t (*)(char*);
  auto dir_fn = common.get<DirFn>("QorIni_GetProgramDir");
  if (!dir_fn) return false;
  char dir[metafile::kCommonBuffer + 1] = {};
  dir_fn(dir);
  // The extra last byte is set to zero after the call, so the folder name ends within the buffer.
  dir[metafile::kCommonBuffer] = '\0';
  const qor::HostPath folder = qor::host_path(dir);
  if (!folder.ok()) return false;
  const qor::fs::path file = folder.path / kImageLibrary;
  std::error_code ec;
  if (!qor::fs::is_regular_file(file, ec)) return false;
  metafile::Loaded image(file.c_str());
  using PatFn = const VelmarBitmap* (*)(int32_t, int32_t);
  auto fn = image.get<PatFn>("Velmar_MakeBetaPatHBM");
  const VelmarBitmap* bm = fn ? fn(b, b) : nullptr;
  // Any other size is refused, as the caller's array holds exactly eight rows.
  if (!bm || bm->width != 8 || bm->height != 8) return false;
  // copied before the library goes
  std::memcpy(rows, bm->rows, sizeof bm->rows);
  return true;
}

}  // namespace gdimet

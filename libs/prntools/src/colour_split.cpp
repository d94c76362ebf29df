// The colour-separated paste through COLRSPLT and its temporary files.
#include "prntools/colour_split.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "prntools/prntools.h"
#include "qcore/paths.h"
#include "qcore/process.h"

namespace {

// Errors are dropped on purpose of the error_code overload: clean-up must not change the result
// the caller is about to return.
void remove_suite(const char* path) {
  auto hp = qor::host_path(path);
  std::error_code ec;
  if (hp.ok()) std::filesystem::remove(hp.path, ec);
}

// This program's own folder.
std::string own_folder() {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : p.parent_path().string();
}

}  // namespace

extern "C" {

// Returns 1 with the name in `out`, which must hold 260 bytes, or 0. The file already exists,
// empty, on success, so the caller has to remove it even if it never writes to it.
int32_t TqdSplit_TempFile(const char* extension, char* out) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    char name[260];
    if (TqdDos_TempFileName(name, extension) != 1) return 0;
    auto hp = qor::host_path(name);
    if (!hp.ok()) return 0;
    std::error_code ec;
    std::filesystem::create_directories(hp.path.parent_path(), ec);
    // O_EXCL makes the open fail when the name is already taken, and the loop then asks for
    // another; without it two runs could share one file.
    const int fd = ::open(hp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      std::snprintf(out, 260, "%s", name);
      return 1;
    }
  }
  return 0;
}

// Values are told apart only by their place in the text, so the order of the lines matters. A null
// pass writes a zeroed one in its place. Returns 0 when written, 1 on failure.
int32_t TqdSplit_WritePrm(const char* prm_path, const char* src_path, int32_t x1, int32_t y1, const char* cmy_path,
                          int32_t resolution, const TqdSplitPass* pass) {
  auto hp = qor::host_path(prm_path ? prm_path : "");
  if (!hp.ok() || src_path == nullptr || cmy_path == nullptr) return 1;
  FILE* f = std::fopen(hp.path.c_str(), "w");
  if (f == nullptr) return 1;
  static const TqdSplitPass kNone{};
  const TqdSplitPass& p = pass ? *pass : kNone;
  std::fprintf(f, "%s\n%ld %ld\n%ld %ld\n%s\n%ld\n%ld\n", src_path, 0L, 0L, static_cast<long>(x1),
               static_cast<long>(y1), cmy_path, static_cast<long>(resolution), 1L);
  std::fprintf(f, "%s\n%ld %s\n%ld\n%ld\n%ld\n%s\n%ld\n", p.text2, static_cast<long>(p.int3), p.text4,
               static_cast<long>(p.int5), static_cast<long>(p.int6), static_cast<long>(p.int7), p.text8,
               static_cast<long>(p.int9));
  // Buffered text may fail only when it is flushed, so both results count. In the return below
  // fclose stands first, so the file is closed even when the flush failed.
  const bool ok = std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
  return (std::fclose(f) == 0 && ok) ? 0 : 1;
}

// Owns the parameter file: it is removed after the run whatever the outcome, and the program's own
// result is passed on. The two image files stay the caller's to remove.
int32_t TqdSplit_RunColrsplit(const char* cmy_path, int32_t resolution, const char* src_path, int32_t x1, int32_t y1,
                              const TqdSplitPass* pass) {
  char prm[260];
  if (TqdSplit_TempFile(".PRM", prm) != 1) return 1;
  if (TqdSplit_WritePrm(prm, src_path, x1, y1, cmy_path, resolution, pass) != 0) {
    remove_suite(prm);
    return 1;
  }
  const std::string exe = own_folder() + "/COLRSPLT";
  // The parameter file's suite path is the only argument.
  const int rc = qor::proc::run({exe, prm});
  remove_suite(prm);
  return rc;
}

// Crops the tile with a border into one temporary file, has COLRSPLT turn that into a second, and
// pastes its inner part. A scale near 0 or a rectangle outside the tile is nothing to do and
// returns 0.
int32_t TqdSplit_Paste(const char* dest_path, const TqdPoint* pos, const char* tile_path, const TqdPoint* from,
                       const TqdPoint* to, double scale_x, double scale_y, int32_t transparent,
                       const TqdSplitPass* pass) {
  if (std::fabs(scale_x) <= 0.00001 || std::fabs(scale_y) <= 0.00001) return 0;
  TqdBmpDesc tile{};
  int32_t rc = TqdBmp_ReadDesc(tile_path, &tile);
  if (rc != 0) return rc;
  TqdRect r{};
  if (TqdBmp_ClipRect(&tile, from, to, &r) != 0) return 0;
  const int32_t cw = r.to.x - r.from.x + 1, ch = r.to.y - r.from.y + 1;
  // The border is 10 pixels, or less where the tile begins: from.x = 4 gives left = 4 and a window
  // from 0. On the far sides 10 are added without a check, as the crop clips to the tile.
  const int32_t left = std::min(10, r.from.x), bottom = std::min(10, r.from.y);
  const TqdPoint wf{r.from.x - left, r.from.y - bottom}, wt{r.to.x + 10, r.to.y + 10};
  char src[260], cmy[260];
  if (TqdSplit_TempFile(".SRC", src) != 1) return -2;
  if ((rc = TqdBmp_Crop(src, &wf, &wt, tile_path)) != 0) {
    remove_suite(src);
    return rc;
  }
  // The resolution the rasteriser works with is written into the file.
  TqdBmpDesc sd{};
  int32_t xr = 0, yr = 0;
  if ((rc = TqdBmp_ReadDesc(src, &sd)) != 0) {
    remove_suite(src);
    return rc;
  }
  TqdBmp_WorkResolution(&sd, &xr, &yr);
  TqdBmp_SetResolution(src, xr, yr);
  // Both scale factors the same (the rasteriser passes 1.0 and 1.0): no
  // rescaling.
  const double sx = std::fabs(scale_x - scale_y) > 0.00001 ? 1.0 : scale_x;
  // A scale common to both directions is passed on through the resolution: 600 at 0.5 gives 300.
  // Factors that differ leave xr as it is.
  const long res = std::lround(xr * sx);
  if (res < 1) {
    remove_suite(src);
    return -3;
  }
  if (TqdSplit_TempFile(".CMY", cmy) != 1) {
    remove_suite(src);
    return -2;
  }
  // The corner is the last pixel, hence the - 1. It comes from the cropped file's header, as the
  // crop may have cut the border.
  rc = TqdSplit_RunColrsplit(cmy, static_cast<int32_t>(res), src, sd.header.width - 1, sd.header.height - 1, pass);
  remove_suite(src);
  if (rc != 0) {
    remove_suite(cmy);
    return -2;
  }
  // The inner part, without the border.
  const TqdPoint in_from{static_cast<int32_t>(std::lround(left * scale_x)),
                         static_cast<int32_t>(std::lround(bottom * scale_y))};
  // Inclusive corners again: with left = 10, cw = 50 and a scale of 2 the inner part starts at 20,
  // is 100 wide and ends at 119.
  const TqdPoint in_to{in_from.x + static_cast<int32_t>(std::lround(cw * scale_x)) - 1,
                       in_from.y + static_cast<int32_t>(std::lround(ch * scale_y)) - 1};
  static const TqdRgbQuad kWhite{255, 255, 255, 0};
  rc = TqdBmp_PasteFile(dest_path, pos, cmy, &in_from, &in_to, transparent ? &kWhite : nullptr, nullptr, 0);
  remove_suite(cmy);
  // A paste that failed fails the tile (it was once reported as done).
  return rc == 0 ? 0 : -2;
}

}  // extern "C"

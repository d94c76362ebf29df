// Colour-separated paste: a tile cut out with a border of 10 pixels, handed
// to the colour-separation program COLRSPLT with a 13-line parameter file,
// and COLRSPLT's result pasted into the output bitmap with white as the
// transparent colour; and the temporary files of that hand-off.
#pragma once

#include <cstdint>

#include "prntools/bitmap.h"

extern "C" {

// The values the rasteriser's parameter line 3 passes through to
// COLRSPLT (its fields 2 to 9).
struct TqdSplitPass {
  char text2[260];
  int32_t int3;
  char text4[260];
  int32_t int5, int6, int7;
  char text8[260];
  int32_t int9;
};

// A new, empty temporary file with the extension (".OLN", ".SRC", ".CMY",
// ".PRM") in the print system's temporary folder: 1 and its name, or 0
// when none could be made in 20 attempts.
int32_t TqdSplit_TempFile(const char* extension, char* out);
// Writes the parameter file: 0, or 1 when it cannot be written.
int32_t TqdSplit_WritePrm(const char* prm_path, const char* src_path, int32_t x1, int32_t y1, const char* cmy_path,
                          int32_t resolution, const TqdSplitPass* pass);
// Runs COLRSPLT from this program's folder over the whole SRC bitmap
// (corners (0, 0) and (x1, y1)): its exit code; -1 when it cannot be
// started; 1 when the parameter file cannot be written.
int32_t TqdSplit_RunColrsplit(const char* cmy_path, int32_t resolution, const char* src_path, int32_t x1, int32_t y1,
                              const TqdSplitPass* pass);
// The colour-separated paste of a tile file's rectangle at `pos` (scale
// 1.0 both ways in the rasteriser): 0 when done or nothing is to be done;
// -2 COLRSPLT failed (or its result could not be pasted); -3 resolution
// below 1; bitmap codes otherwise.
int32_t TqdSplit_Paste(const char* dest_path, const TqdPoint* pos, const char* tile_path, const TqdPoint* from,
                       const TqdPoint* to, double scale_x, double scale_y, int32_t transparent,
                       const TqdSplitPass* pass);

}  // extern "C"

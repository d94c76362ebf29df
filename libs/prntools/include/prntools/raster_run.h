// The rasteriser's run parameters and tile plan: the three-line parameter
// file, the tiles of 4500 × 4500 pixels over the output bitmap, each
// tile's margin and depth.
#pragma once

#include <cstdint>

#include "prntools/bitmap.h"
#include "prntools/colour_split.h"

extern "C" {

struct TqdRasterParams {
  char bitmap[260];    // line 1: the output bitmap
  int32_t off_x, off_y;  // line 2: origin offset in pixels
  int32_t mode;        // line 3 field 1: 0 direct, 1 colour-separated
  TqdSplitPass pass;   // line 3 fields 2 .. 9
};

// Reads the parameter file: 1 when it was opened, else 0 with everything
// empty or 0. Line 3's fields are the runs between commas (runs of commas
// are one separator), trimmed of blanks, tabs and ideographic spaces; a
// field the line does not have reads as the last one it has.
int32_t TqdRaster_ReadParams(const char* path, TqdRasterParams* out);

constexpr int32_t kTqdTileSide = 4500;

struct TqdTile {
  int32_t x1, y1;   // the tile's last pixel (x0 = y0 = 0)
  int32_t margin;   // 10 in colour-separated output, else 0
  int32_t width, height;  // of the tile bitmap, margins included
  int32_t bits;     // 1 for one colour, 8 up to 255, else 24
};
// Tiles across and down the bitmap (0 for an empty side).
void TqdRaster_TileCounts(int32_t width, int32_t height, int32_t* across, int32_t* down);
// Tile (c, r) of a bitmap of width × height for `colours` colours.
void TqdRaster_TilePlan(int32_t width, int32_t height, int32_t c, int32_t r, int32_t mode, int32_t colours,
                        TqdTile* tile);

}  // extern "C"

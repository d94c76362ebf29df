// The rasteriser's run: three arguments (print database, parameter file,
// printing sheet), the colour pass over the print database, then tile by
// tile and colour by colour the texts drawn into a memory bitmap and
// pasted into the page bitmap, directly or through COLRSPLT.
//
// Exit codes: 0 done (also when the sheet does not enable raster text or
// nothing is drawn); 1 fewer than three arguments; 2 a file missing; 3 no
// print database; 4 the page bitmap named by the parameter file cannot be
// read; 5 the printing sheet cannot be read; -1 the device ledger or a
// tile bitmap; 6 the page bitmap is one of the files read (the same file
// under another name); 99 a tile not pasted; 9999 the print database not
// opened.
// What a person would have been shown goes to the monitor pipe and to
// standard error as one line; nothing waits for an answer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "prntools/colours.h"
#include "prntools/raster_run.h"
#include "prntools/text_fonts.h"

namespace prnrastr {

inline constexpr int kOutputIsInput = 6;

// The state of a run.
struct RasterJob {
  std::string database, params_path, sheet_path;
  TqdRasterParams params{};
  uint8_t sheet[kTqdSheetSize] = {};
  uint8_t ledger[1024] = {};
  int32_t device_id = 0;
  TqdBmpInfoHeader page{};  // the page bitmap's information header
  int32_t x_pels = 0, y_pels = 0;
  TqdColourTable* colours = nullptr;
  bool measured_layout = false;  // else the cell layout
  bool installed_check = false;  // the database's extension level "STEP"
  // The outline font list, loaded at its first use (tried again while
  // the file is missing).
  std::vector<TqdOutlineFont> outline_fonts;
  bool outline_loaded = false;
  // The current tile.
  int32_t c = 0, r = 0;
  TqdTile tile{};
};

// The colour pass: every outline-font text the sheet prints, recorded
// under its colour. 0 done; 1 the per-element file missing or unreadable;
// 2 the print database not opened; 3 no sheet.
int32_t colour_pass(RasterJob* job);

// The bitmap of the current tile for n colours (null when it cannot be
// made); TqdBmp_DeleteMem frees it.
TqdMemBitmap* make_tile(const RasterJob& job, int32_t n);

// Draws the texts of colour i into the tile bitmap: 1 when a character
// was drawn, else 0.
int32_t draw_texts(RasterJob* job, TqdMemBitmap* tile, int32_t i);

// A message of the run: one trace line to the monitor pipe and standard
// error.
void message(const std::string& text);
// A message box with its caption: the trace and standard error, as
// "caption: text" (a second line of the text on a line of its own).
void message_box(const std::string& caption, const std::string& text);

int run(const std::vector<std::string>& args);

}  // namespace prnrastr

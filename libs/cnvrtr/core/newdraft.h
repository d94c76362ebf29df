// The new drawing maker: turns an open, empty drawing into a new drawing
// (names, paper, view field 1 and layer 1, mode information from the
// template file, version 250), draws the paper frame, and removes the X
// build's template at the end of a run.
//
// Mode-information template: 2048 bytes, the drawing's mode information
// byte for byte. Standard build: folder 200 + "MODEINFM.BIN" (older
// product's system) or "MODEINFD.BIN"; X build: folder 8 + "MODEINF.BIN".
// A missing template is written with the built-in values; one shorter than
// 2048 bytes is not used (the built-in values are, and the file is left).
#pragma once

#include <cstdint>
#include <string>

#include "qcore/record.h"

namespace cnvrtr {

inline constexpr int kModeInfSize = 2048;
inline constexpr int16_t MD_LAYNO_ADRS = 512;
inline constexpr int16_t MD_LEAFNO_ADRS = 514;
inline constexpr int16_t NEW_ARROW_ADDR1 = 1040;
inline constexpr int16_t NEW_ARROW_ADDR2 = 1104;

// The paper frame as DB_PUT stores it: a closed polyline of five points.
struct QOR_PACKED POLY_REC {
  int16_t kind;  // 6
  int16_t lay;
  int16_t zuban;
  int16_t lid;
  int16_t fid;
  double x1, y1, x2, y2, x3, y3, x4, y4;
  double X0, Y0;
};
QOR_RECORD(POLY_REC, 90);
QOR_OFFSET(POLY_REC, x1, 10);
QOR_OFFSET(POLY_REC, X0, 74);

// Makes the open, empty drawing a new drawing on paper of height h and
// width w (millimetres).
void NEW_ZUMEN_SETTING(uint8_t* dbcb, double h, double w);
// Stores the paper frame (0, h), (0, 0), (w, 0), (w, h), (0, h) as one
// polyline at the head of the drawing and moves past it.
void ZUWAKUPOLYLINEPUT(uint8_t* dbcb, double h, double w);
// X build: deletes folder 8 + "MODEINF.BIN" when it exists; nothing in the
// standard build.
void DEL_MODEINF_BIN();

// The template's suite path for the build the module is linked into.
std::string modeinf_template_name();
// The built-in mode information (what a missing template is written with).
void MAKE_MODEINF_DEFAULTS(uint8_t* bin);

}  // namespace cnvrtr

// The bench-mark annotation: the learned settings, the symbol's four lines,
// its two texts, and their writing as one named group in one undo unit.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "qcore/record.h"

namespace bmelvnot {

// The learned settings (38 bytes in "GR_STUDY.FIL").
struct QOR_PACKED Settings {
  double kbm_height = 3.0;   // KBM text height
  double elev_height = 3.0;  // elevation text height
  double sym_height = 1.5;
  double sym_width = 1.5;
  int16_t kbm_pen = 1, elev_pen = 2, sym_pen = 3;
};
QOR_RECORD(Settings, 38);

inline constexpr int16_t kStudyKey = 2160;

void STUDY_GET(Settings& s);  // the defaults when none is stored
void STUDY_PUT(const Settings& s);

struct Segment {
  double x1, y1, x2, y2;
};
// The symbol at (x, y) of width w and height h: the two slants, the stem,
// the top bar.
std::array<Segment, 4> symbol_lines(double x, double y, double w, double h);
// "H = 12.300" and "KBM 3" (code page 932); "KBM-3" padded to 16.
std::string elevation_text(double elevation);
std::string kbm_text(int32_t number);
std::string group_name(int32_t number);

// Writes the annotation of bench mark `number` at the drawing point (x, y)
// as the group "KBM-n" (replacing an earlier one) in one undo unit.
void DB_WRITE(int32_t number, double x, double y, double elevation, const Settings& s);
// Draws (true) or erases the symbol as temporary lines.
void TEMP_WRITE(bool draw, double x, double y, const Settings& s);

}  // namespace bmelvnot

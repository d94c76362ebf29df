// The coordinate input window "座標入力" shared by the run inputs of the
// point service (the new-point run, the revision run and the exported twin
// that takes the run as two entity names): its text and colours, opening
// and closing, the decimal and Z modes, the pick check and the input of the
// points of one run.
#pragma once

#include <cstdint>
#include <string>

#include "y4appkit/nmrec.h"
#include "y4appkit/records.h"
#include "y4conlib/y4conlib.h"

namespace appkit::zhy {

// Study of the window modes: byte 0 Z input on, byte 1 seven decimals.
inline constexpr int16_t kModeStudy = 6150;

struct Modes {
  bool z_on = true;
  bool seven = false;  // X and Y with 7 decimals, else 4
  int32_t decimals() const { return seven ? 7 : 4; }
};
Modes read_modes();
void save_modes(const Modes& m);

// One window with its open mark.
struct Window {
  CCB ccb{};
  bool not_open = true;
  bool fromto = false;  // the twin's colours of row 0
  int16_t boxes = 0, name_box = 0;
  std::string glyph;    // the Z glyph of the last opening (4 bytes)
};

// The five rows of the window as shown (text and colour digits, code page
// 932 bytes).
struct Rows {
  std::string text[5], colours[5];
};
Rows window_rows(int32_t naming_mode, bool seven, bool fromto, const std::string& glyph);
// The Z glyph from the package "A:ZHYINPUT.PAT" (4 code bytes).
std::string z_glyph();

void open(Window& w, int32_t naming_mode, const Modes& m);
void close(Window& w, int32_t naming_mode);
void show_decimals(Window& w, const Modes& m);
void show_z(Window& w, bool on);

// Pick check: the picked place as a coordinate record; `record` tells that
// a point's whole coordinate record was taken. False when the pick fails.
bool pick_check(CCB* ccb, void* edb, COD_REC* at, bool* record);
// The pick error window; the input goes on.
void pick_error();

// The three procedures over the window.
enum class Kind { Make, Revise, FromTo };

struct RunArgs {
  Kind kind = Kind::Make;
  void* edb = nullptr;
  int32_t jk = 0, mode = 0;
  int32_t first_no = 0, last_no = 0;
  std::string first_name, last_name;  // name parts, up to 16
  Window* window = nullptr;
  Modes* modes = nullptr;
};
struct RunResult {
  int32_t fip1 = 0, fip2 = 0;
  bool any = false;
  bool ended = false;  // left with key 7 or 8
  int32_t last_no = 0;
  std::string last_name;  // number and name part of the last point done
};
RunResult run(const RunArgs& a);

}  // namespace appkit::zhy

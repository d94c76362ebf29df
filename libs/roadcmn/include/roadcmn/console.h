// The console kit of the road programs: the program's console record, the
// console and rubber-band common areas, the main window with up to two
// nested windows, colours, typed display and popups.
//
// Positions are (row, column) from 0; widths count bytes of code page 932
// text. Texts are length-prefixed and taken as at most 80 bytes. Colour
// codes 0..7 of the programs map to console colours 4, 5, 1, 2, 1, 3, 1, 1
// (any other code to 1): 3 is the colour of keyed fields, 7 the normal
// colour, 6 the colour while a popup is installed, 1 the choice-box texts.
#pragma once

#include <cstdint>

#include "y4conlib/y4conlib.h"

namespace road {

// A choice box: up to five texts (capacity 26) cycled by clicks.
struct ChoiceBox {
  bool active = false;
  bool registered = false;
  int16_t code = 0;
  uint8_t current = 0;  // 1..count
  uint8_t count = 0;
  uint8_t row = 0, first_column = 0, last_column = 0;
  uint8_t texts[5][27] = {};
};

struct ChoiceTable {
  ChoiceBox boxes[10];
  int16_t hit_id = 0;
  bool registered = false;
};

struct ValueEntry {
  uint8_t row = 0, first_column = 0, last_column = 0;
  int32_t value = 0;
};

struct ValueList {
  bool active = false;
  uint8_t count = 0;
  ValueEntry entries[10];
};

struct ValueTable {
  ValueList lists[10];
  int16_t hit_id = 0;
  bool registered = false;
  uint8_t current = 0;
};

// Hit codes: choice box i answers -31100 - i; entry i (1..10) of the
// current value list -31200 - (i - 1).
inline constexpr int32_t kChoiceCode = -31100;
inline constexpr int32_t kValueCode = -31200;
// The popup item "ＳｔｅｐＵＮＤＯ" that DSP_OPEN installs; APINT_CHK turns it
// into one undo step and key 31.
inline constexpr int32_t kStepUndoKey = -623;
inline constexpr int32_t kStepUndoDone = 31;

inline constexpr int kListCells = 1560;

// The console common area: the program-wide variables of the kit.
struct ConsoleArea {
  bool drag_pending = false;
  double drag_x = 0, drag_y = 0;
  uint8_t drag_kind = 0;
  ChoiceTable hit3_save;
  ValueTable hit4_save;
  int32_t window_count = 0;  // 0 none, 1 main window, 2 or 3 with nested windows
  ChoiceTable hit3_table;
  ValueTable hit4_table;
  CCB box_ccb{};             // the confirmation box
  bool box_open = false;
  double pick_x = 0, pick_y = 0;  // the last pick point after correction
  double pick_aux = 0;
  double layer_rate[2] = {1.0, 1.0};  // 1000 / the two scales of the current layer
  uint8_t ncon_rows = 0;
  uint8_t ncon_stride = 0;
  char ncon_colours[kListCells + 1] = {};  // indexed from 1
  char ncon_text[kListCells + 1] = {};
  int32_t road_input_words[2] = {};
  int32_t now_layer = 0;
  double raw_pick_x = 0, raw_pick_y = 0;  // before correction
  bool console_open = false;
};

// The rubber-band common area.
struct RubberArea {
  bool base_set = false;   // the shift constraint applies
  bool rubber_on = false;  // a base-point rubber band or a drag runs
  double base_x = 0, base_y = 0;
};

// The program's console record and the two common areas.
CCB& program_ccb();
ConsoleArea& OSCRTCMN();
RubberArea& RABRGCMN();
// Back to the state of a program that has opened nothing (for tests).
void reset_console_kit();

// Console colour of a colour code.
int32_t console_colour(int32_t code);

void DSP_OPEN(int16_t width, int16_t height);
void DSP_CLOSE();
void DSP2OPEN(int32_t width, int32_t height);
void DSP2CLOSE();
void COLORSET(uint8_t code);
void OCTDISP(int32_t row, int32_t column, const uint8_t* text);
void OCTCDISP(uint8_t colour, int32_t row, int32_t column, const uint8_t* text);
void DISPINTG(int32_t row, int32_t column, int32_t width, int32_t value);
void DISPCINTG(uint8_t colour, int32_t row, int32_t column, int32_t width, int32_t value);
void DISPREAL(int32_t row, int32_t column, int32_t places, int32_t decimals, double value);
void DISPCREAL(uint8_t colour, int32_t row, int32_t column, int32_t places, int32_t decimals,
               double value);
void OCTPCLR(int32_t row1, int32_t column1, int32_t row2, int32_t column2);
void DISP_TITLE(const uint8_t* text);
// A one-item popup with the text (first 20 bytes) centred in 20 bytes.
void PULL_DOWN_MENU_SET(const uint8_t* text, int32_t id);
// -623 becomes one undo step of the program's drawing and key 31.
void APINT_CHK(int32_t& key);
// Closes the confirmation box.
void KAKUCLOSE();
// Starts a drag (Y4RABDRG's VO_DRAGS0) with the shift reading off.
void VO_DRAGS(uint8_t* dbcb, int32_t kind, double x, double y);

}  // namespace road

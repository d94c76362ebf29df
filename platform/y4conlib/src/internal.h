// Inside the console library: the window model, the state every call shares
// and the helpers the calls' files use together.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "y4conlib/console.h"
#include "y4conlib/y4conlib.h"

namespace qor::con::detail {

constexpr size_t kLogLimit = 200000;  // lines of the call log kept in memory

struct Cell {
  uint8_t b = ' ';
  char colour = '1';
  uint8_t attr = 0;
  uint8_t kind = 0;  // 0 single, 1 lead, 2 trail
  char back = '0';   // background colour
};

struct HitBox {
  int l1, c1, l2, c2;
  std::string text;
  int32_t code;
};

struct HitGroup {
  int window = 0;
  bool awake = false;
  std::vector<HitBox> boxes;
};

struct PopupItem {
  std::string text;
  int32_t code;
};

struct Window {
  int id = 0;
  bool device = false;
  int lines = 0, columns = 0;
  std::vector<Cell> cells;
  int line = 0, col = 0;  // cursor
  int colour = -1, attr = 0;
  std::string title, labels;
  bool has_mode = false;
  ConModeRec mode{};
  std::vector<ConButton> buttons;
  std::vector<PopupItem> popup;
  bool popup_on = true;
  int pcur[3] = {1, 2, 4};
  int type = 0, pick_op = 1, shift_read = 1, qtool = 0;
  int32_t status = 0;
  double px = 0, py = 0, pr = 0;
  ClickHandler on_click;  // see qor::con::on_click

  Cell* at(int l, int c) {
    if (l < 0 || c < 0 || l >= lines || c >= columns) return nullptr;
    return &cells[static_cast<size_t>(l) * columns + c];
  }
};

class State final : public Console {
 public:
  std::recursive_mutex mu;
  std::map<int, Window> windows;
  int next_window = 1;
  std::map<int, HitGroup> groups;
  int next_group = 1;
  std::string pending_labels;
  int pattern_index = 1;
  double grid = 1.0;
  int main_lines = 25, main_cols = 80;
  int ionly = 0;
  std::unique_ptr<Backend> backend;
  std::vector<std::string> log, snaps;
  // Glyphs of user-defined characters (VIOSETFONT): 30 rows of 4 bytes.
  std::map<uint16_t, std::vector<uint8_t>> glyphs;
  int end_count = 0;
  bool env_read = false;
  std::string record;

  void read_env() {
    if (env_read) return;
    env_read = true;
    if (const char* r = std::getenv("QOR_CONSOLE_RECORD"); r && *r) record = r;
  }
  void append_record(const std::string& text) {
    if (record.empty()) return;
    std::ofstream(record, std::ios::app | std::ios::binary) << text;
  }
  void add_log(std::string line) {
    read_env();
    append_record(line + "\n");
    if (log.size() >= kLogLimit)  // a long-running task keeps the newer half
      log.erase(log.begin(), log.begin() + static_cast<long>(kLogLimit / 2));
    log.push_back(std::move(line));
  }

  // Console hooks for the back end.
  void take_snapshot(std::string_view name) override;
  void choose_pattern(int index) override { pattern_index = index; }
  void set_grid(double pitch) override { grid = pitch; }
  void set_main_window(int lines, int columns) override {
    main_lines = lines;
    main_cols = columns;
  }
  void note(std::string_view text) override { add_log("# " + std::string(text)); }
};

using Lock = std::lock_guard<std::recursive_mutex>;

// The one state of the process, made on first use.
State& st();

// ------------------------------------------------------------ text helpers

// Text for the call log: UTF-8 in double quotes, with \r \n \" \\.
std::string quote(std::string_view cp932);
std::string fmt(double v);
// The text of a length-prefixed string, at most `cap` bytes.
std::string pstr_of(const uint8_t* p, size_t cap = 255);

// ---------------------------------------------------------------- windows

// Number of the window a block names, or 0.
int ccb_window(const void* ccb);
Window* win(const CCB* ccb);
// "#n" of the window a block names for the call log, "#-" for none.
std::string wname(const CCB* ccb);
Window& open_window(CCB* ccb, int columns, int lines, bool device);
char colour_char(int colour);
// Blank the other half of a double-byte character the cell holds half of.
void clear_half(Window& w, int l, int c);
// Write text at the cursor and move it on.
void write_text(Window& w, std::string_view t);
void write_at(Window& w, int line, int col, std::string_view t);

// ------------------------------------------------------------------ input

// The typed value's check and store: true when accepted.
using Accept = bool (*)(void* ctx, Window& w, const std::string& typed);

// Wait for the user's input and end the field; returns the status.
int32_t read_input(CCB* ccb, const char* name, const std::string& args, FieldKind kind,
                   int width, Accept accept, void* ctx);

// A small window waiting for a key (a message or a question): its text
// noted for the session's host (message_note.cpp).
void note_message_window(Window& w);

// The box of an awake group of the window at line, column, or null.
const HitBox* hit_at(int window, int line, int col);

// ----------------------------------------------------------------- fields

// The text cut to `width` bytes, never in a double-byte character, and
// blank padded to it.
std::string fit(std::string_view t, int width);
// A coordinate as the pair field shows it.
std::string xy_text(double v);

}  // namespace qor::con::detail

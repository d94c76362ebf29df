// The link between a task's console and the host's window (`qorhost run
// NAME --window`): the console draws its screen of cells as the terminal
// does and sends it whole whenever it has drawn it (each wait and each
// key that changes it); the window sends back the user's
// keys as the terminal's bytes, and picks in the host's view as drawing
// points. One stream socket, inherited by the task: QOR_CONSOLE=window and
// QOR_CONSOLE_FD=N. Every message is a type byte, a 32-bit little-endian
// length and that many bytes.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qor::con::link {

enum Type : uint8_t {
  kScreen = 'S',  // console -> window: a Screen
  kBell = 'B',    // console -> window: the error sound (no bytes)
  kKeys = 'K',    // window -> console: one key's (or click's) bytes as a terminal sends them
  kPick = 'P',    // window -> console: a Pick
  kFollow = 'F',  // console -> window: "1" the pointer's moves asked for, "0" no more
  kMove = 'M',    // window -> console: a Pick (radius 0) where the pointer moved to
};

// The most a message may carry (a screen of 200 x 400 cells and its glyphs
// fits many times).
constexpr uint32_t kMaxMessage = 16u << 20;

struct Cell {
  std::string utf8;  // empty for the second cell of a wide character
  uint8_t cells = 1;  // cells the character covers (1 or 2)
  char fg = '1', bg = '0';  // colour digits of the console's window model
  bool bold = false, reverse = false;
  uint16_t user = 0;  // a user-defined character drawn from its glyph
};

struct Screen {
  int lines = 0, columns = 0;
  int caret_line = -1, caret_column = -1;  // -1: no typing place
  std::vector<Cell> cells;                 // lines x columns
  // The installed glyphs of the user-defined characters on the screen: one
  // text row per pixel row, '#' set.
  std::map<uint16_t, std::vector<std::string>> glyphs;
};

struct Pick {
  double x = 0, y = 0, radius = 0;  // the drawing point and the pick radius, drawing units
  bool shift = false;
};

std::string encode(const Screen& s);
bool decode(const std::string& bytes, Screen& s);
std::string encode(const Pick& p);
bool decode(const std::string& bytes, Pick& p);

// One whole message; false when the other side has gone or a write fails.
bool send(int fd, uint8_t type, const std::string& bytes);
// One whole message (waits for it); false at the end of the stream or on a
// message that is not whole or too long.
bool receive(int fd, uint8_t& type, std::string& bytes);

}  // namespace qor::con::link

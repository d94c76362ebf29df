// The interactive back ends' common part: the windows laid out on a screen
// of cells, the user's keys and mouse taken as the console's actions (the
// key table of keys.cpp), and, with QOR_CONSOLE_SAVE_SCRIPT, every action
// saved as a script line. A device gives the screen and the input: the
// process's terminal (terminal.cpp) or the host's window (window.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "y4conlib/console.h"

namespace qor::con::detail {

// How a cell is drawn: the colour digits of the window model ('0' to '9')
// and the attributes.
struct CellStyle {
  char fg = '1', bg = '0';
  bool bold = false, reverse = false;
};

// One character as the screen shows it, in exactly `cells` cells. `user`
// is the code of a user-defined character drawn from its installed glyph
// (`utf8` then holds a stand-in for a screen of text only).
struct Glyph {
  std::string utf8;
  int cells = 1;
  uint16_t user = 0;
};

class Device {
 public:
  virtual ~Device() = default;
  // False when the screen cannot be had: the input ends.
  virtual bool start() = 0;
  virtual int lines() const = 0;
  virtual int columns() const = 0;
  // True when the screen has changed its size since it was last drawn (the
  // back end draws again); resize_if_asked, called before each drawing,
  // takes the new size.
  virtual bool resized() const { return false; }
  virtual void resize_if_asked() {}
  virtual void clear() = 0;
  virtual void put(int row, int col, const Glyph& g, const CellStyle& style) = 0;
  // Where the typing goes.
  virtual void caret(int row, int col) = 0;
  virtual void show() = 0;
  virtual void bell() = 0;
  virtual void flush() = 0;
  // The next input: a byte (0 to 255), kIdle when none came for a while,
  // kGone when the input has ended, kEvent with `ev` an action the device
  // takes whole (a pick in the host's view), kNothing for something that is
  // no input (a resize).
  static constexpr int kIdle = -1, kGone = -2, kEvent = -3, kNothing = -4;
  virtual int read(InputEvent& ev) = 0;
};

// The back end over a device.
std::unique_ptr<Backend> screen_backend(std::unique_ptr<Device> device);

// The process's character type set to UTF-8 (the environment's locale, else
// C.UTF-8) for the glyphs' widths.
void use_utf8_locale();

// One code page 932 character (1 or 2 bytes) as a screen shows it.
Glyph glyph(std::string_view ch);

}  // namespace qor::con::detail

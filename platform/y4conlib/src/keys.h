// Terminal input read as the console's actions: key sequences, UTF-8
// characters and mouse reports, one byte at a time (table in
// docs/console-scripts.md, "Terminal").
#pragma once

#include <cstdint>
#include <string>

namespace qor::con::detail {

struct KeyToken {
  enum class Kind : uint8_t {
    None,       // nothing complete yet, or a byte that means nothing
    Code,       // a key that ends the input with `code`
    Text,       // one character typed (UTF-8 in `text`)
    Erase,      // Backspace: the last character typed goes
    Clear,      // Ctrl-U: everything typed goes
    Pick,       // the pick prompt (`shift` for the shift pick)
    Menu,       // the popup menu
    Mouse,      // a mouse press: `button` 0 left, 2 right; `row`, `col` from 0
    Bad,        // input refused (invalid UTF-8, an unknown sequence)
  };
  Kind kind = Kind::None;
  int32_t code = 0;
  std::string text;
  bool shift = false;
  int button = 0, row = 0, col = 0;
};

class KeyDecoder {
 public:
  // One byte read; true with `t` when it completes a token.
  bool feed(uint8_t b, KeyToken& t);
  // No byte came for a while: a lone Esc is the cancel key, a sequence left
  // unfinished is refused. True with `t` when that gives a token.
  bool idle(KeyToken& t);
  bool pending() const { return !buf_.empty(); }

 private:
  bool sequence(KeyToken& t);
  bool utf8(KeyToken& t);
  std::string buf_;
};

}  // namespace qor::con::detail

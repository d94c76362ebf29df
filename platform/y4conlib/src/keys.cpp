// Terminal input decoded: escape sequences of the keys, SGR and X10 mouse
// reports, and UTF-8 characters checked byte by byte.
#include "keys.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qor::con::detail {

namespace {

using K = KeyToken::Kind;

struct Seq {
  const char* bytes;
  K kind;
  int32_t code;
  bool shift;
};

// Escape sequences as xterm-like terminals (and tmux) send them.
const Seq kSeqs[] = {
    {"\033[A", K::Code, 1, false},   {"\033OA", K::Code, 1, false},     // up
    {"\033[D", K::Code, 2, false},   {"\033OD", K::Code, 2, false},     // left
    {"\033[B", K::Code, 3, false},   {"\033OB", K::Code, 3, false},     // down
    {"\033[C", K::Code, 4, false},   {"\033OC", K::Code, 4, false},     // right
    {"\033[1;2D", K::Code, 19, false}, {"\033[1;2C", K::Code, 20, false},  // shift left, right
    {"\033[5~", K::Code, 10, false}, {"\033[6~", K::Code, 11, false},   // PageUp, PageDown
    {"\033[1~", K::Code, 12, false}, {"\033[7~", K::Code, 12, false},   // Home
    {"\033[H", K::Code, 12, false},  {"\033OH", K::Code, 12, false},
    {"\033[4~", K::Code, 13, false}, {"\033[8~", K::Code, 13, false},   // End
    {"\033[F", K::Code, 13, false},  {"\033OF", K::Code, 13, false},
    {"\033OQ", K::Code, 18, false},  {"\033[12~", K::Code, 18, false},  // F2
    {"\033[15~", K::Code, 5, false},                                    // F5
    {"\033[17~", K::Pick, 0, false}, {"\033[17;2~", K::Pick, 0, true},  // F6, shift F6
    {"\033[19~", K::Code, 8, false},                                    // F8
    {"\033[20~", K::Code, -10001, false},                               // F9
    {"\033[21~", K::Menu, 0, false},                                    // F10
    {"\033[23~", K::Code, -32701, false}, {"\033[24~", K::Code, -32702, false},  // F11, F12
};

}  // namespace

bool KeyDecoder::feed(uint8_t b, KeyToken& t) {
  t = KeyToken{};
  if (buf_.empty()) {
    if (b == 0x1B) {
      buf_.assign(1, '\033');
      return false;
    }
    if (b >= 0x80) {
      buf_.push_back(static_cast<char>(b));
      return utf8(t);
    }
    switch (b) {
      case '\r': case '\n': t.kind = K::Code; t.code = 0; return true;
      case '\t': t.kind = K::Code; t.code = 9; return true;
      case 0x7F: case 0x08: t.kind = K::Erase; return true;
      case 0x15: t.kind = K::Clear; return true;
      default: break;
    }
    if (b < 0x20) return false;  // other control keys mean nothing
    t.kind = K::Text;
    t.text.assign(1, static_cast<char>(b));
    return true;
  }
  if (buf_[0] != '\033') {
    if ((b & 0xC0) != 0x80) {  // a lead byte without its continuation: both go
      buf_.clear();
      t.kind = K::Bad;
      return true;
    }
    buf_.push_back(static_cast<char>(b));
    return utf8(t);
  }
  if (buf_ == "\033" && b == 0x1B) {  // Esc Esc: the first one was the key
    t.kind = K::Code;
    t.code = 7;
    return true;
  }
  buf_.push_back(static_cast<char>(b));
  return sequence(t);
}

bool KeyDecoder::utf8(KeyToken& t) {
  auto u = [&](size_t i) { return static_cast<uint8_t>(buf_[i]); };
  uint8_t lead = u(0);
  size_t need = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
              : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  bool bad = need == 0;
  if (!bad && buf_.size() >= 2) {  // overlong forms and surrogates
    uint8_t c = u(1);
    bad = (lead == 0xE0 && c < 0xA0) || (lead == 0xED && c > 0x9F) ||
          (lead == 0xF0 && c < 0x90) || (lead == 0xF4 && c > 0x8F);
  }
  if (bad) {
    buf_.clear();
    t.kind = K::Bad;
    return true;
  }
  if (buf_.size() < need) return false;
  t.kind = K::Text;
  t.text = buf_;
  buf_.clear();
  return true;
}

bool KeyDecoder::sequence(KeyToken& t) {
  size_t n = buf_.size();
  if (n == 2) {
    if (buf_[1] == '[' || buf_[1] == 'O') return false;
    buf_.clear();  // Alt with a key: nothing
    t.kind = K::Bad;
    return true;
  }
  if (buf_[1] == 'O') {  // SS3 and one byte
    for (auto& s : kSeqs)
      if (buf_ == s.bytes) {
        t.kind = s.kind;
        t.code = s.code;
        t.shift = s.shift;
        buf_.clear();
        return true;
      }
    buf_.clear();
    t.kind = K::Bad;
    return true;
  }
  // CSI: X10 mouse report "\033[M" and three bytes.
  if (buf_[2] == 'M' && n >= 3) {
    if (n < 6) return false;
    int cb = static_cast<uint8_t>(buf_[3]) - 32, cx = static_cast<uint8_t>(buf_[4]) - 33,
        cy = static_cast<uint8_t>(buf_[5]) - 33;
    buf_.clear();
    if ((cb & 3) == 3 || (cb & 96) || cx < 0 || cy < 0) return false;  // release, motion, wheel
    t.kind = K::Mouse;
    t.button = cb & 3;
    t.row = cy;
    t.col = cx;
    return true;
  }
  uint8_t last = static_cast<uint8_t>(buf_.back());
  if (n > 3 && buf_.size() > 32) {  // no sequence is this long
    buf_.clear();
    t.kind = K::Bad;
    return true;
  }
  if (last < 0x40 || last > 0x7E || (n == 3 && last == '<')) return false;  // not ended yet
  std::string s;
  s.swap(buf_);
  if (s[2] == '<') {  // SGR mouse "\033[<b;x;yM", "m" on release
    int cb = 0, cx = 0, cy = 0;
    if (std::sscanf(s.c_str() + 3, "%d;%d;%d", &cb, &cx, &cy) != 3) {
      t.kind = K::Bad;
      return true;
    }
    if (last != 'M' || (cb & 3) == 3 || (cb & 96) || cx < 1 || cy < 1) return false;
    t.kind = K::Mouse;
    t.button = cb & 3;
    t.row = cy - 1;
    t.col = cx - 1;
    return true;
  }
  for (auto& q : kSeqs)
    if (s == q.bytes) {
      t.kind = q.kind;
      t.code = q.code;
      t.shift = q.shift;
      return true;
    }
  t.kind = K::Bad;
  return true;
}

bool KeyDecoder::idle(KeyToken& t) {
  t = KeyToken{};
  if (buf_.empty()) return false;
  bool esc = buf_ == "\033";
  buf_.clear();
  t.kind = esc ? K::Code : K::Bad;
  t.code = esc ? 7 : 0;
  return true;
}

}  // namespace qor::con::detail

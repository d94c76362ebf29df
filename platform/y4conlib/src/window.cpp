// The window device of the interactive back end (screen.h): the screen of
// cells sent to the host's window over the inherited socket at each wait,
// the window's keys, clicks and picks read from it (y4conlib/window_link.h).
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <deque>
#include <string>

#include "screen.h"
#include "y4conlib/window_link.h"

namespace qor::con {

namespace link {

namespace {

// Low byte first whatever the host's own order: 258 (0x102) goes out as 02 01 00 00.
void put_u32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put_u16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}
// The double's bits travel as a 64-bit integer, so the value arrives exactly, without passing
// through text.
void put_f64(std::string& out, double v) {
  uint64_t u;
  std::memcpy(&u, &v, 8);
  for (int i = 0; i < 8; ++i) out += static_cast<char>((u >> (8 * i)) & 0xFF);
}

// A cursor over a message. It holds a reference, so the string must outlive it. A read that would
// pass the end returns false, but a multi-byte read may already have consumed some bytes by then,
// so a failure means giving up the message.
class Reader {
 public:
  explicit Reader(const std::string& b) : b_(b) {}
  bool u8(uint8_t& v) {
    if (p_ + 1 > b_.size()) return false;
    v = static_cast<uint8_t>(b_[p_++]);
    return true;
  }
  bool u16(uint16_t& v) {
    uint8_t a, b;
    if (!u8(a) || !u8(b)) return false;
    v = static_cast<uint16_t>(a | (b << 8));
    return true;
  }
  bool u32(uint32_t& v) {
    v = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t c;
      if (!u8(c)) return false;
      v |= uint32_t(c) << (8 * i);
    }
    return true;
  }
  bool f64(double& v) {
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i) {
      uint8_t c;
      if (!u8(c)) return false;
      u |= uint64_t(c) << (8 * i);
    }
    std::memcpy(&v, &u, 8);
    return true;
  }
  bool text(std::string& s, size_t n) {
    if (p_ + n > b_.size()) return false;
    s.assign(b_, p_, n);
    p_ += n;
    return true;
  }
  bool done() const { return p_ == b_.size(); }

 private:
  const std::string& b_;
  size_t p_ = 0;
};

// The most lines and columns a screen may have.
constexpr uint32_t kMaxSide = 1000;

}  // namespace

// The order of fields here is the format, and decode must read it in step. No cell count is sent:
// the reader works it out as lines times columns, so cells must hold exactly that many. A negative
// caret goes out as its two's complement and comes back through int32_t.
std::string encode(const Screen& s) {
  std::string out;
  put_u32(out, static_cast<uint32_t>(s.lines));
  put_u32(out, static_cast<uint32_t>(s.columns));
  put_u32(out, static_cast<uint32_t>(s.caret_line));
  put_u32(out, static_cast<uint32_t>(s.caret_column));
  for (const Cell& c : s.cells) {
    out += static_cast<char>(c.utf8.size());
    out += c.utf8;
    out += static_cast<char>(c.cells);
    out += c.fg;
    out += c.bg;
    // Bit 0 is bold and bit 1 reverse, so a cell with both sends 3.
    out += static_cast<char>((c.bold ? 1 : 0) | (c.reverse ? 2 : 0));
    put_u16(out, c.user);
  }
  put_u32(out, static_cast<uint32_t>(s.glyphs.size()));
  for (const auto& [code, rows] : s.glyphs) {
    put_u16(out, code);
    put_u32(out, static_cast<uint32_t>(rows.size()));
    for (const auto& r : rows) {
      out += static_cast<char>(r.size());
      out += r;
    }
  }
  return out;
}

// On false, s may be partly filled and must not be used.
bool decode(const std::string& bytes, Screen& s) {
  Reader r(bytes);
  uint32_t lines, columns, cl, cc;
  if (!r.u32(lines) || !r.u32(columns) || !r.u32(cl) || !r.u32(cc)) return false;
  // Checked before the resize below, so a header can ask for no more than 1000 x 1000 cells.
  if (lines > kMaxSide || columns > kMaxSide) return false;
  s = Screen{};
  s.lines = static_cast<int>(lines);
  s.columns = static_cast<int>(columns);
  s.caret_line = static_cast<int32_t>(cl);
  s.caret_column = static_cast<int32_t>(cc);
  s.cells.resize(size_t(lines) * columns);
  for (Cell& c : s.cells) {
    uint8_t n, cells, fg, bg, attr;
    if (!r.u8(n) || !r.text(c.utf8, n) || !r.u8(cells) || !r.u8(fg) || !r.u8(bg) || !r.u8(attr) ||
        !r.u16(c.user))
      return false;
    c.cells = cells;
    c.fg = static_cast<char>(fg);
    c.bg = static_cast<char>(bg);
    c.bold = attr & 1;
    c.reverse = attr & 2;
  }
  uint32_t count;
  if (!r.u32(count)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    uint16_t code;
    uint32_t rows;
    if (!r.u16(code) || !r.u32(rows) || rows > 256) return false;
    auto& g = s.glyphs[code];
    for (uint32_t k = 0; k < rows; ++k) {
      uint8_t n;
      std::string row;
      if (!r.u8(n) || !r.text(row, n)) return false;
      g.push_back(std::move(row));
    }
  }
  // Bytes left over make the message invalid too.
  return r.done();
}

std::string encode(const Pick& p) {
  std::string out;
  put_f64(out, p.x);
  put_f64(out, p.y);
  put_f64(out, p.radius);
  out += static_cast<char>(p.shift ? 1 : 0);
  return out;
}

// A pick is exactly 25 bytes: three doubles and the shift byte. NaN, infinities and a negative
// radius are refused, so callers get numbers they can compute with.
bool decode(const std::string& bytes, Pick& p) {
  Reader r(bytes);
  uint8_t shift;
  if (!r.f64(p.x) || !r.f64(p.y) || !r.f64(p.radius) || !r.u8(shift) || !r.done()) return false;
  p.shift = shift != 0;
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.radius) && p.radius >= 0;
}

namespace {

// A stream socket may take only part of the data, so this loops until all is sent. MSG_NOSIGNAL
// turns a closed peer into a false result instead of a SIGPIPE that would end the process.
bool write_all(int fd, const char* p, size_t n) {
  while (n > 0) {
    const ssize_t k = ::send(fd, p, n, MSG_NOSIGNAL);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return false;
    p += k;
    n -= static_cast<size_t>(k);
  }
  return true;
}

bool read_all(int fd, char* p, size_t n) {
  while (n > 0) {
    const ssize_t k = ::read(fd, p, n);
    if (k < 0 && errno == EINTR) continue;
    // Zero is the end of the stream; before n bytes have come it counts as a failure.
    if (k <= 0) return false;
    p += k;
    n -= static_cast<size_t>(k);
  }
  return true;
}

}  // namespace

// One type byte, four length bytes, then the body; an empty body is just the five-byte head. An
// oversized message is refused before anything is written, so the stream stays in step.
bool send(int fd, uint8_t type, const std::string& bytes) {
  if (bytes.size() > kMaxMessage) return false;
  std::string head(1, static_cast<char>(type));
  put_u32(head, static_cast<uint32_t>(bytes.size()));
  return write_all(fd, head.data(), head.size()) && write_all(fd, bytes.data(), bytes.size());
}

bool receive(int fd, uint8_t& type, std::string& bytes) {
  char head[5];
  if (!read_all(fd, head, 5)) return false;
  type = static_cast<uint8_t>(head[0]);
  uint32_t n = 0;
  for (int i = 0; i < 4; ++i) n |= uint32_t(static_cast<uint8_t>(head[1 + i])) << (8 * i);
  // Tested before the buffer grows. After this return the body is still unread, so the stream
  // can't be used for further messages; WindowDevice::read treats it as gone.
  if (n > kMaxMessage) return false;
  bytes.resize(n);
  return read_all(fd, bytes.data(), n);
}

}  // namespace link

namespace {
// Atomic, so it can be set on one thread while the device reads it on another without the state's
// lock.
std::atomic<PointerFollower> g_follower{nullptr};
}  // namespace

void follow_pointer(PointerFollower follower) { g_follower = follower; }
PointerFollower pointer_follower() { return g_follower; }

namespace detail {

namespace {

// Bytes of the UTF-8 character at `at`, and the characters of a text.
int char_bytes(const std::string& s, int at) {
  // The lead byte gives the length: 0xE3 means 3. A stray continuation byte counts as 1 and a
  // cut-off character ends with the string, so loops over a text always move on.
  const uint8_t b = static_cast<uint8_t>(s[size_t(at)]);
  const int n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
  return std::min(n, int(s.size()) - at);
}
int chars(const std::string& s) {
  int n = 0;
  for (int at = 0; at < int(s.size()); at += char_bytes(s, at)) ++n;
  return n;
}

// Collects a screen in memory between clear and show, and turns messages from the socket into key
// bytes and events. It owns the descriptor. Once gone_ is set it stays set, and read reports kGone
// after the queued keys are used up.
class WindowDevice : public Device {
 public:
  explicit WindowDevice(int fd) : fd_(fd) {}
  ~WindowDevice() override {
    if (fd_ >= 0) ::close(fd_);
  }

  bool start() override {
    // Keeps programs started by this process from inheriting the socket; the call also fails on a
    // descriptor that isn't open.
    if (fd_ < 0 || ::fcntl(fd_, F_SETFD, FD_CLOEXEC) != 0) return false;
    use_utf8_locale();
    return true;
  }

  int lines() const override { return lines_; }
  int columns() const override { return columns_; }

  // Changes the size but not the cells. clear must run before the next put, because cell() indexes
  // with the new columns_. A console of 25 lines gives 26 here.
  void resize_if_asked() override {
    int l = 25, c = 80;
    main_window_size(l, c);
    lines_ = std::max(l + 1, 2);  // and the status line
    columns_ = std::max(c, 1);
  }

  void clear() override {
    screen_ = link::Screen{};
    screen_.lines = lines_;
    screen_.columns = columns_;
    screen_.cells.assign(size_t(lines_) * size_t(columns_), link::Cell{" "});
  }

  void put(int row, int col, const Glyph& g, const CellStyle& s) override {
    if (row < 0 || row >= lines_ || col < 0) return;
    if (g.cells < 0) {  // a whole line of UTF-8 text, one character a cell
      for (int c = 0; c < columns_; ++c) cell(row, c) = link::Cell{" "};
      for (int i = 0; i < int(g.utf8.size()) && col < columns_;) {
        const int n = char_bytes(g.utf8, i);
        put(row, col++, Glyph{g.utf8.substr(size_t(i), size_t(n)), 1, 0}, s);
        i += n;
      }
      return;
    }
    // A glyph that would cross the right edge is dropped whole.
    if (col + g.cells > columns_) return;
    // As many characters as cells means each is narrow: "AB" over 2 cells is split, while one wide
    // character over 2 cells goes on below as a single glyph.
    if (!g.user && g.cells > 1 && chars(g.utf8) == g.cells) {  // a run of narrow characters, one a cell
      for (int k = 0, at = 0; k < g.cells; ++k) {
        const int n = char_bytes(g.utf8, at);
        put(row, col + k, Glyph{g.utf8.substr(size_t(at), size_t(n)), 1, 0}, s);
        at += n;
      }
      return;
    }
    link::Cell& c = cell(row, col);
    c = link::Cell{g.utf8, static_cast<uint8_t>(g.cells), s.fg, s.bg, s.bold, s.reverse, g.user};
    // clear empties the glyph table, so each screen carries the patterns it uses, each one once.
    if (g.user && !screen_.glyphs.count(g.user)) screen_.glyphs[g.user] = user_glyph(g.user);
    // The cells a wide glyph covers hold no text and a width of 0, but keep its style.
    for (int k = 1; k < g.cells; ++k) {
      link::Cell& t = cell(row, col + k);
      t = link::Cell{"", 0, s.fg, s.bg, s.bold, s.reverse, 0};
    }
  }

  void caret(int row, int col) override {
    screen_.caret_line = row;
    screen_.caret_column = col;
  }

  void show() override {
    if (!link::send(fd_, link::kScreen, link::encode(screen_))) gone_ = true;
    ask_for_moves();
  }

  void bell() override {
    if (!gone_ && !link::send(fd_, link::kBell, "")) gone_ = true;
  }

  void flush() override {
    keys_.clear();
    key_ended_ = false;
  }

  // Queued bytes go out first, then one kIdle to mark the end of the key, and only then is the
  // socket looked at. Keys that arrived before the link was lost are therefore still delivered.
  int read(InputEvent& ev) override {
    for (;;) {
      if (!keys_.empty()) {
        const int b = static_cast<uint8_t>(keys_.front());
        keys_.pop_front();
        return b;
      }
      if (key_ended_) {  // one key a message: a lone Esc is the Esc key at once
        key_ended_ = false;
        return kIdle;
      }
      if (gone_) return kGone;
      ask_for_moves();
      struct pollfd p{fd_, POLLIN, 0};
      const int r = ::poll(&p, 1, 50);
      if (r < 0 && errno == EINTR) continue;
      if (r == 0) return kIdle;
      uint8_t type = 0;
      std::string bytes;
      if (r < 0 || !link::receive(fd_, type, bytes)) {
        gone_ = true;
        return kGone;
      }
      if (type == link::kKeys) {
        keys_.insert(keys_.end(), bytes.begin(), bytes.end());
        // An empty message holds no key, so it must not cause a kIdle.
        key_ended_ = !bytes.empty();
      } else if (type == link::kPick) {
        link::Pick pk;
        if (!link::decode(bytes, pk)) continue;
        ev = InputEvent{};
        ev.kind = InputEvent::Kind::Pick;
        ev.x = pk.x;
        ev.y = pk.y;
        ev.radius = pk.radius;
        ev.shift = pk.shift;
        return kEvent;
      } else if (type == link::kMove) {
        link::Pick pk;
        if (!link::decode(bytes, pk)) continue;
        // Moves are handed to the follower here and never returned as events. The pointer is
        // loaded once, so the one tested is the one called even if it's changed meanwhile.
        if (const PointerFollower f = pointer_follower()) f(pk.x, pk.y);
      }
    }
  }

 private:
  // Tells the window whether the pointer's moves are wanted, when that
  // changed.
  void ask_for_moves() {
    // following_ holds what the window was last told, so a message goes out only on a change. It
    // starts false: nothing is sent until a follower is set.
    const bool want = pointer_follower() != nullptr;
    if (gone_ || want == following_) return;
    following_ = want;
    if (!link::send(fd_, link::kFollow, want ? "1" : "0")) gone_ = true;
  }

  // No bounds check: put tests row and column before coming here.
  link::Cell& cell(int row, int col) { return screen_.cells[size_t(row) * size_t(columns_) + size_t(col)]; }

  int fd_;
  bool gone_ = false, key_ended_ = false, following_ = false;
  int lines_ = 26, columns_ = 80;
  link::Screen screen_;
  std::deque<char> keys_;
};

}  // namespace

}  // namespace detail

// The device takes over fd and closes it when destroyed.
std::unique_ptr<Backend> window_backend(int fd) {
  return detail::screen_backend(std::make_unique<detail::WindowDevice>(fd));
}

}  // namespace qor::con

// The whole-file check of the DXF reader: whether the file holds the pair
// (0, "EOF") by the pair rule, its parts walked on threads of their own.
#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "dxfin/line_rule.h"
#include "dxfin/pairs.h"
#include "qcore/paths.h"

namespace cnvrtr::dxfin {

namespace {

using rule::ChunkLines;
using rule::code_in_range;
using rule::code_number;
using rule::reads_eof;
using rule::short_code;
using rule::stripped_line;

// The whole-file check walks the pair rule over the lines of parts of the
// file, each part on a thread of its own. Where a part starts within the
// pairs is known only once the parts before it are walked, so a part is
// walked from both places its first line can have: as a code line and as
// the value of a pair (the two walks soon meet, at the first line that is
// no group code, and go on as one).
enum WalkState : uint8_t { kAtCode, kAtValue, kAtValue0 };  // kAtValue0: the value of code 0

struct PartWalk {
  bool ok = false;         // the part was read to its end
  bool lines = false;      // it has lines
  bool first_eof = false;  // its first line, read as a value, is "EOF"
  bool found[2] = {};      // (0, "EOF") met: walked from a code line / from a value
  WalkState end[2] = {kAtCode, kAtCode};
};

// A line as the pair rule may read it, each reading made once: as a code
// line (0 no group code, 1 code 0, 2 another code) and as a value.
class LineAs {
 public:
  LineAs(std::string_view body, bool cr, std::string& line, std::string& text)
      : body_(body), cr_(cr), line_(line), text_(text) {}
  int code_kind() {
    if (kind_ < 0) {
      int32_t number = 0;
      const int digits = short_code(body_, cr_, &number);
      bool is_code = digits > 0;  // a line of blanks: the code "" is no group code
      if (digits < 0) {
        stripped_line(body_, cr_, line_, text_);
        is_code = code_in_range(text_);
        if (is_code) number = code_number(text_);
      }
      kind_ = !is_code ? 0 : static_cast<int16_t>(number) == 0 ? 1 : 2;
    }
    return kind_;
  }
  bool is_eof() {
    if (eof_ < 0) eof_ = reads_eof(body_, cr_, line_, text_) ? 1 : 0;
    return eof_ == 1;
  }

 private:
  std::string_view body_;
  bool cr_;
  std::string& line_;
  std::string& text_;
  int8_t kind_ = -1, eof_ = -1;
};

// One line of a walk: true when it is the value "EOF" of code 0.
bool walk_step(WalkState& st, LineAs& l) {
  if (st == kAtCode) {
    const int k = l.code_kind();
    st = k == 0 ? kAtCode : k == 1 ? kAtValue0 : kAtValue;
    return false;
  }
  const bool met = st == kAtValue0 && l.is_eof();
  st = kAtCode;
  return met;
}

// The lines of [begin, end) of the file `host` walked from a code line and
// (`both`) from a value.
PartWalk walk_part(const char* host, int64_t begin, int64_t end, bool both) {
  PartWalk w;
  ChunkLines f;
  if (!f.open_range(host, begin, end)) return w;
  std::string line, text;
  std::string_view body;
  bool cr = false;
  size_t bytes = 0;
  WalkState st[2] = {kAtCode, kAtCode};
  bool joined = !both;  // the walks go on as one
  while (f.next(&body, &cr, &bytes)) {
    LineAs l(body, cr, line, text);
    if (!w.lines) {
      w.lines = true;
      if (both) {  // the walk from a value takes the first line as one
        w.first_eof = l.is_eof();
        walk_step(st[0], l);
        joined = st[0] == st[1];
        continue;
      }
    }
    if (joined) {
      if (walk_step(st[0], l)) {
        w.found[0] = w.found[1] = true;
        break;  // whole, wherever the part starts
      }
      continue;
    }
    w.found[0] = walk_step(st[0], l) || w.found[0];
    w.found[1] = walk_step(st[1], l) || w.found[1];
    joined = st[0] == st[1];
  }
  if (joined) st[1] = st[0];
  w.ok = w.found[0] && w.found[1] ? true : !f.cut_short();
  w.end[0] = st[0];
  w.end[1] = st[1];
  return w;
}

constexpr int64_t kPartMin = int64_t(256) << 10;  // the least bytes worth a thread
constexpr unsigned kPartsMax = 8;
unsigned g_whole_parts = 0;  // the parts asked for (tests), 0: by size and cores

// The start of the first line at or after `at` in the file (its size when
// none starts there).
int64_t line_start(int fd, int64_t at, int64_t size) {
  char buf[4096];
  for (int64_t pos = at - 1; pos < size;) {
    const ssize_t got = ::pread(fd, buf, sizeof buf, pos);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return size;
    if (const void* nl = std::memchr(buf, '\n', static_cast<size_t>(got)))
      return pos + (static_cast<const char*>(nl) - buf) + 1;
    pos += got;
  }
  return size;
}

}  // namespace

void dxf_whole_parts(unsigned parts) { g_whole_parts = parts; }

bool DXF_FILE_WHOLE(const std::string& name) {
  // The pair rule with only what it needs to find (0, "EOF"): the code of
  // each pair, and the value of those of code 0.
  qor::HostPath hp = qor::host_path(name);
  if (!hp.ok()) return false;
  const char* host = hp.path.c_str();
  const int fd = ::open(host, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat sb {};
  const int64_t size = ::fstat(fd, &sb) == 0 ? static_cast<int64_t>(sb.st_size) : 0;
  const unsigned cores = std::max(1u, std::min(std::thread::hardware_concurrency(), kPartsMax));
  const size_t parts = g_whole_parts > 0 ? g_whole_parts
                                          : static_cast<size_t>(std::clamp<int64_t>(size / kPartMin, 1, cores));
  // The parts start at line starts; the last reads to the file's end.
  std::vector<int64_t> at(parts + 1, 0);
  for (size_t k = 1; k < parts; ++k) at[k] = line_start(fd, size * static_cast<int64_t>(k) / static_cast<int64_t>(parts), size);
  ::close(fd);
  at[parts] = std::numeric_limits<int64_t>::max();
  std::vector<PartWalk> walks(parts);
  std::vector<std::thread> threads;
  for (size_t k = 1; k < parts; ++k) {
    auto walk = [&, k] { walks[k] = walk_part(host, at[k], at[k + 1], true); };
    try {
      threads.emplace_back(walk);
    } catch (const std::system_error&) {
      walk();  // no thread: walked here
    }
  }
  walks[0] = walk_part(host, 0, at[1], false);
  for (std::thread& t : threads) t.join();
  // The parts in their order, each from where the one before it left off.
  WalkState st = kAtCode;
  for (const PartWalk& w : walks) {
    if (!w.lines) {
      if (!w.ok) return false;
      continue;
    }
    const int from = st == kAtCode ? 0 : 1;
    if ((st == kAtValue0 && w.first_eof) || w.found[from]) return true;
    if (!w.ok) return false;
    st = w.end[from];
  }
  return false;
}

}  // namespace cnvrtr::dxfin

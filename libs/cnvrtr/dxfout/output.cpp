// The DXF writer's output layer: buffered file, section work files, group
// writers, handles, flags and the progress of the join.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "cnvtext/cnvtext.h"
#include "core/entry.h"
#include "core/logfile.h"
#include "core/progress.h"
#include "core/workfile.h"
#include "dxfout/output.h"
#include "qcore/text.h"
#include "y4nubexd/y4nubexd.h"

namespace cnvrtr::dxfout {

namespace {

constexpr size_t kLineMax = 255;  // one write: text and CR LF
// The bytes gathered before a write to the file: large, so that a file of
// hundreds of megabytes costs few system calls (the join's pieces keep
// kWriteBuf, the step of its progress).
constexpr size_t kOutBuf = size_t(256) << 10;
constexpr const char kCrLf[] = "\r\n";

struct OutFile {
  int32_t handle = 0;
  bool open = false;
  int32_t failure = 0;  // first failed write since the open
  std::unique_ptr<char[]> buf;  // kOutBuf bytes, `used` of them gathered
  size_t used = 0;
};

OutFile g_out;
std::string* g_sink = nullptr;

// Process-wide: handles continue from one conversion to the next.
int32_t g_handle_no = 100;
bool g_dwg = false;
double g_progress = 0.0;
int32_t g_level = 0;

const char* const kSectionFile[] = {"HEADERS.WFP", "TABLES.WFP", "BLOCKS.WFP", "ENTITIES.WFP",
                                    "OBJECTS.WFP"};

// Bytes written to the open file; a failure is remembered.
int32_t write_out(const char* data, size_t n) {
  if (n == 0 || !g_out.open) return 0;
  const int32_t rc = PAS_WRITE(g_out.handle, data, static_cast<int32_t>(n));
  if (rc != 0 && g_out.failure == 0) g_out.failure = rc;
  return rc;
}

int32_t flush_buffer() {
  const size_t n = g_out.used;
  g_out.used = 0;
  return write_out(g_out.buf.get(), n);
}

void gather(int32_t& rtn, std::string_view bytes) {
  if (bytes.size() > kOutBuf - g_out.used) {
    const int32_t rc = flush_buffer();
    if (rtn == 0) rtn = rc;
  }
  if (bytes.size() >= kOutBuf) {
    // More than the buffer holds: written as it stands.
    const int32_t rc = write_out(bytes.data(), bytes.size());
    if (rtn == 0) rtn = rc;
    return;
  }
  if (bytes.empty()) return;
  if (!g_out.buf) g_out.buf = std::make_unique<char[]>(kOutBuf);
  std::memcpy(g_out.buf.get() + g_out.used, bytes.data(), bytes.size());
  g_out.used += bytes.size();
  if (g_out.used == kOutBuf) {
    const int32_t rc = flush_buffer();
    if (rtn == 0) rtn = rc;
  }
}

// The room of one group of at most `most` bytes (below the buffer's size):
// at the buffer's end, flushed first when it lacks the room, or `local`
// while a capture is on. done() keeps the bytes written up to `end`.
class GroupRoom {
 public:
  GroupRoom(int32_t& rtn, char* local, size_t most) : rtn_(rtn) {
    rtn_ = 0;
    if (g_sink) {
      at_ = local;
      return;
    }
    if (kOutBuf - g_out.used < most) rtn_ = flush_buffer();
    if (!g_out.buf) g_out.buf = std::make_unique<char[]>(kOutBuf);
    at_ = g_out.buf.get() + g_out.used;
  }
  char* at() const { return at_; }
  void done(const char* end) {
    const auto n = static_cast<size_t>(end - at_);
    if (g_sink) g_sink->append(at_, n);
    else g_out.used += n;
  }

 private:
  int32_t& rtn_;
  char* at_ = nullptr;
};

void append(int32_t& rtn, std::string_view bytes, std::string_view more = {}) {
  rtn = 0;
  if (g_sink) {
    *g_sink += bytes;
    *g_sink += more;
    return;
  }
  gather(rtn, bytes);
  gather(rtn, more);
}

}  // namespace

// ------------------------------------------------------------ flags, progress

void DXFOBUFF_SETDWGFLAG(bool dwgflag) { g_dwg = dwgflag; }
bool DXFOBUFF_GETDWGFLAG() { return g_dwg; }

void reset_join_progress() {
  g_progress = 0.0;
  g_level = 0;
}

void DXFOBUFF_PROCESSDISPLAY(double per) {
  g_progress += per;
  if (!PROCESSDISPLAY()) return;
  const auto level = static_cast<int32_t>(g_progress + 0.5);
  if (level != g_level) {
    g_level = level;
    PROCESSMESSAGEDISPLAY(level);
  }
}

// ------------------------------------------------------------ files

std::string GET_SECTION_FNAM(int section) {
  qor::PStr dir;
  TEMPDIRECTORYGET(dir.raw());
  if (section < HEADERS || section > OBJECTS) return {};
  return dir.str() + kSectionFile[section];
}

void DXF_FILE_WRITE_START(int32_t& rtn, int open, const std::string& fnam) {
  if (g_out.open) PAS_CLOSE(g_out.handle);
  g_out.handle = 0;
  g_out.open = false;
  g_out.failure = 0;
  g_out.used = 0;  // its room is kept from one file to the next
  qor::PStr name(fnam);
  switch (open) {
    case 1: rtn = PAS_RESET(&g_out.handle, name.raw()); break;
    case 2: rtn = PAS_REWRITE(&g_out.handle, name.raw()); break;
    default: rtn = PAS_APPEND(&g_out.handle, name.raw()); break;
  }
  g_out.open = rtn == 0;
  // Writes into a file that never opened are lost: remembered as failed.
  if (!g_out.open) g_out.failure = rtn;
}

void DXF_FILE_SECTION_WRITE_START(int32_t& rtn, int section) {
  const std::string fnam = GET_SECTION_FNAM(section);
  qor::PStr name(fnam);
  if (L_FSTAT(name.raw())) FILEDEL(name.raw());
  DXF_FILE_WRITE_START(rtn, 2, fnam);
}

void DXF_FILE_SECTION_WRITE_START2(int32_t& rtn, int section) {
  DXF_FILE_WRITE_START(rtn, 3, GET_SECTION_FNAM(section));
}

void DXF_FILE_WRITE(int32_t& rtn, std::string_view data) {
  // What fits goes to the buffer as it stands, its line end after it.
  if (data.size() > kLineMax - 2) data = data.substr(0, qor::safe_cut(data, kLineMax - 2));
  append(rtn, data, kCrLf);
}

void DXF_FILE_WRITE_RAW(int32_t& rtn, std::string_view bytes) { append(rtn, bytes); }

void DXF_FILE_WRITE_END(int32_t& rtn) {
  flush_buffer();
  int32_t rc = 0;
  if (g_out.open) {
    rc = PAS_CLOSE(g_out.handle);
    g_out.open = false;
  }
  rtn = g_out.failure != 0 ? g_out.failure : rc;
}

int32_t file_failure() { return g_out.failure; }

void capture(std::string* sink) { g_sink = sink; }

// ------------------------------------------------------------ groups

namespace {
// "  0" .. "999": the numbers below 1000 right-aligned in three, and
// "000" .. "999" with their zeros.
struct Threes {
  char blank[1000][3];
  char zero[1000][3];
};
constexpr Threes make_threes() {
  Threes t{};
  for (int v = 0; v < 1000; ++v) {
    const char d[3] = {char('0' + v / 100), char('0' + v / 10 % 10), char('0' + v % 10)};
    for (int i = 0; i < 3; ++i) {
      t.zero[v][i] = d[i];
      t.blank[v][i] = (i == 0 && v < 100) || (i == 1 && v < 10) ? ' ' : d[i];
    }
  }
  return t;
}
constexpr Threes kThrees = make_threes();

// printf's "%<width>d": the digits right-aligned in `width`, written at
// `p` (at most 11 bytes wider than `width`); the end.
char* right_aligned_at(char* p, int32_t value, size_t width) {
  // Group codes and the integers of groups are mostly small.
  if (value >= 0 && value < 1000 && (width == 3 || width == 6)) {
    if (width == 6) {
      std::memcpy(p, "   ", 3);
      p += 3;
    }
    std::memcpy(p, kThrees.blank[value], 3);
    return p + 3;
  }
  if (width == 6 && value >= 1000 && value < 1000000) {
    std::memcpy(p, kThrees.blank[value / 1000], 3);
    std::memcpy(p + 3, kThrees.zero[value % 1000], 3);
    return p + 6;
  }
  char b[16];
  const auto r = std::to_chars(b, b + sizeof b, value);
  const size_t n = static_cast<size_t>(r.ptr - b);
  for (size_t k = n; k < width; ++k) *p++ = ' ';
  std::memcpy(p, b, n);
  return p + n;
}

void append_right_aligned(std::string& out, int32_t value, size_t width) {
  char b[32];
  out.append(b, static_cast<size_t>(right_aligned_at(b, value, width) - b));
}

std::string right_aligned(int32_t value, size_t width) {
  std::string out;
  append_right_aligned(out, value, width);
  return out;
}

char* crlf_at(char* p) {
  p[0] = '\r';
  p[1] = '\n';
  return p + 2;
}

// A real with the conditions' decimals (REAL_TO_STR's text, at most 80
// bytes; it holds no blanks) written at `p`, which has room for 80; the end.
char* real_at(char* p, double value) {
  const auto keta = static_cast<int16_t>(std::clamp(GETDXFREALKETA(), 0, 9));
  if (const size_t n = cnvtext::real_chars(0, keta, value, p)) return p + n;
  std::string t;
  cnvtext::real_text(0, keta, value, t);
  const size_t n = std::min<size_t>(t.size(), 80);
  std::memcpy(p, t.data(), n);
  return p + n;
}

// A group's code line (the code right-aligned in three, CR LF) at `p`.
char* code_at(char* p, int code) { return crlf_at(right_aligned_at(p, code, 3)); }

// Room for a code line, a real and their line ends, twice (a point).
constexpr size_t kGroupRoom = 2 * (16 + 2 + 80 + 2);
static_assert(kGroupRoom <= kLineMax - 2, "a point's groups are never cut");
}  // namespace

std::string GRPSTR3(int code) { return right_aligned(code, 3); }

void append_group(std::string& out, int code, std::string_view value) {
  char g[kLineMax + 32];
  char* p = code_at(g, code);
  if (value.size() > kLineMax) {
    out.append(g, static_cast<size_t>(p - g));
    out += value;
    out += kCrLf;
    return;
  }
  std::memcpy(p, value.data(), value.size());
  p = crlf_at(p + value.size());
  out.append(g, static_cast<size_t>(p - g));
}

void append_group(std::string& out, int code, double value) {
  char g[kGroupRoom];
  char* p = crlf_at(real_at(code_at(g, code), value));
  out.append(g, static_cast<size_t>(p - g));
}

void append_group(std::string& out, int code, int32_t value) {
  char g[kGroupRoom];
  char* p = crlf_at(right_aligned_at(code_at(g, code), value, 6));
  out.append(g, static_cast<size_t>(p - g));
}

std::string GRPSTR6(int32_t value) { return right_aligned(value, 6); }

std::string real_str(double value) {
  char b[80];
  return std::string(b, real_at(b, value));
}

void put_str(int32_t& rtn, int code, std::string_view value) {
  char g[kLineMax + 32];
  char* p = code_at(g, code);
  const size_t head = static_cast<size_t>(p - g);
  if (head + value.size() > kLineMax - 2) {
    // Cut to the line's room at a character boundary.
    std::string whole(g, head);
    whole += value;
    DXF_FILE_WRITE(rtn, whole);
    return;
  }
  GroupRoom room(rtn, g, kLineMax + 32);
  p = room.at();
  if (p != g) {
    std::memcpy(p, g, head);
  }
  p += head;
  std::memcpy(p, value.data(), value.size());
  room.done(crlf_at(p + value.size()));
}

void put_int(int32_t& rtn, int code, int32_t value) {
  char g[kGroupRoom];
  GroupRoom room(rtn, g, kGroupRoom);
  room.done(crlf_at(right_aligned_at(code_at(room.at(), code), value, 6)));
}

void put_real(int32_t& rtn, int code, double value) {
  char g[kGroupRoom];
  GroupRoom room(rtn, g, kGroupRoom);
  room.done(crlf_at(real_at(code_at(room.at(), code), value)));
}

void put_point(int32_t& rtn, int gx, int gy, double x, double y) {
  char g[kGroupRoom];
  GroupRoom room(rtn, g, kGroupRoom);
  char* p = crlf_at(real_at(code_at(room.at(), gx), x));
  room.done(crlf_at(real_at(code_at(p, gy), y)));
}

// ------------------------------------------------------------ handles

void HANDLENOPUT(int32_t& rtn) {
  if (GETDXFVERSION() <= kAC1009) return;
  ++g_handle_no;
  put_str(rtn, 5, HANDLENOTO16STR(g_handle_no));
}

int32_t NEXTHANDLENOGET() { return ++g_handle_no; }

int32_t NOWHANDLENOGET() { return g_handle_no; }

void set_handle_no(int32_t no) { g_handle_no = no; }

std::string HANDLENOTO16STR(int32_t no) {
  if (no == 0 || no == -1) return {};
  char b[16];
  char* e = std::to_chars(b, b + sizeof b, static_cast<uint32_t>(no), 16).ptr;
  for (char* p = b; p != e; ++p)
    if (*p >= 'a' && *p <= 'f') *p = static_cast<char>(*p - 'a' + 'A');
  return std::string(b, e);
}

}  // namespace cnvrtr::dxfout

// The DXF writer's output layer: buffered file, section work files, group
// writers, handles, flags and the progress of the join.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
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
  std::string buf;
};

OutFile g_out;
std::string* g_sink = nullptr;

// Process-wide: handles continue from one conversion to the next.
int32_t g_handle_no = 100;
bool g_valid = false;
bool g_dwg = false;
double g_progress = 0.0;
int32_t g_level = 0;

const char* const kSectionFile[] = {"HEADERS.WFP", "TABLES.WFP", "BLOCKS.WFP", "ENTITIES.WFP",
                                    "OBJECTS.WFP"};

int32_t flush_buffer() {
  if (g_out.buf.empty()) return 0;
  int32_t rc = 0;
  if (g_out.open) {
    rc = PAS_WRITE(g_out.handle, g_out.buf.data(), static_cast<int32_t>(g_out.buf.size()));
    if (rc != 0 && g_out.failure == 0) g_out.failure = rc;
  }
  g_out.buf.clear();
  return rc;
}

void append(int32_t& rtn, std::string_view bytes, std::string_view more = {}) {
  rtn = 0;
  if (g_sink) {
    *g_sink += bytes;
    *g_sink += more;
    return;
  }
  if (g_out.buf.size() + bytes.size() + more.size() > kOutBuf) rtn = flush_buffer();
  g_out.buf += bytes;
  g_out.buf += more;
  if (g_out.buf.size() >= kOutBuf) {
    const int32_t rc = flush_buffer();
    if (rtn == 0) rtn = rc;
  }
}

}  // namespace

// ------------------------------------------------------------ flags, progress

void DXFOBUFF_SETDWGFLAG(bool dwgflag) { g_dwg = dwgflag; }
bool DXFOBUFF_GETDWGFLAG() { return g_dwg; }
void SETVALIDFLG(bool valid) { g_valid = valid; }
bool GETVALIDFLG() { return g_valid; }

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
  g_out.buf.clear();  // its room is kept from one file to the next
  g_out.buf.reserve(kOutBuf);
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
// printf's "%<width>d": the digits right-aligned in `width`, appended.
void append_right_aligned(std::string& out, int32_t value, size_t width) {
  char b[16];
  const auto r = std::to_chars(b, b + sizeof b, value);
  const size_t n = static_cast<size_t>(r.ptr - b);
  if (n < width) out.append(width - n, ' ');
  out.append(b, n);
}

std::string right_aligned(int32_t value, size_t width) {
  std::string out;
  append_right_aligned(out, value, width);
  return out;
}

// A real with the conditions' decimals (REAL_TO_STR's text, at most 80
// bytes; it holds no blanks), appended.
void append_real(std::string& out, double value) {
  static thread_local std::string t;
  cnvtext::real_text(0, static_cast<int16_t>(std::clamp(GETDXFREALKETA(), 0, 9)), value, t);
  out.append(t, 0, std::min<size_t>(t.size(), 80));
}

// One group in `g`: the code line, CR LF, the value.
std::string& group(int code) {
  static thread_local std::string g;  // its room is used again group after group
  g.clear();
  append_right_aligned(g, code, 3);
  g += kCrLf;
  return g;
}
}  // namespace

std::string GRPSTR3(int code) { return right_aligned(code, 3); }

void append_group(std::string& out, int code, std::string_view value) {
  append_right_aligned(out, code, 3);
  out += kCrLf;
  out += value;
  out += kCrLf;
}

void append_group(std::string& out, int code, double value) {
  append_right_aligned(out, code, 3);
  out += kCrLf;
  append_real(out, value);
  out += kCrLf;
}

std::string GRPSTR6(int32_t value) { return right_aligned(value, 6); }

std::string real_str(double value) {
  std::string s;
  append_real(s, value);
  return s;
}

void put_str(int32_t& rtn, int code, std::string_view value) {
  std::string& g = group(code);
  g += value;
  DXF_FILE_WRITE(rtn, g);
}

void put_int(int32_t& rtn, int code, int32_t value) {
  std::string& g = group(code);
  append_right_aligned(g, value, 6);
  DXF_FILE_WRITE(rtn, g);
}

void put_real(int32_t& rtn, int code, double value) {
  std::string& g = group(code);
  append_real(g, value);
  DXF_FILE_WRITE(rtn, g);
}

void put_point(int32_t& rtn, int gx, int gy, double x, double y) {
  std::string& g = group(gx);
  append_real(g, x);
  g += kCrLf;
  append_right_aligned(g, gy, 3);
  g += kCrLf;
  append_real(g, y);
  DXF_FILE_WRITE(rtn, g);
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
  const auto r = std::to_chars(b, b + sizeof b, static_cast<uint32_t>(no), 16);
  std::string out(b, r.ptr);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace cnvrtr::dxfout

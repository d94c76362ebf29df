// TUF reader: the run's text file, read line by line through the base
// system's byte-file calls.
#include <algorithm>
#include <string>

#include "qcore/text.h"
#include "tuf/format.h"
#include "tuf/reader.h"
#include "y4nubexd/y4nubexd.h"

namespace cnvrtr::tufin {

namespace {

constexpr int32_t kChunk = 64 * 1024;

struct Text {
  qor::PStr name;
  bool open = false;
  int32_t handle = 0;
  int64_t size = 0;      // FSIZE
  int64_t fetched = 0;   // bytes taken from the file into buf
  int64_t consumed = 0;  // bytes of the lines handed out
  std::string buf;
  size_t pos = 0;
  bool log_cuts = false;
  bool ended = true;  // the last line read had its line end
};

Text g_text;

// Tops the buffer up; false when nothing is left in the file.
bool fill() {
  if (!g_text.open || g_text.fetched >= g_text.size) return false;
  const auto n = static_cast<int32_t>(std::min<int64_t>(kChunk, g_text.size - g_text.fetched));
  std::string chunk(static_cast<size_t>(n), '\0');
  if (PAS_READ(g_text.handle, chunk.data(), n) != 0) {
    // A file that shrank under us: what was read stands, the rest is gone.
    g_text.fetched = g_text.size;
    return false;
  }
  g_text.fetched += n;
  g_text.buf.erase(0, g_text.pos);
  g_text.pos = 0;
  g_text.buf += chunk;
  return true;
}

}  // namespace

bool text_open(const std::string& suite_name) {
  text_close();
  g_text.name = qor::PStr(suite_name);
  const int32_t size = FILESIZE(&g_text.name.len);
  if (size < 0 || PAS_RESET(&g_text.handle, &g_text.name.len) != 0) return false;
  g_text.open = true;
  g_text.size = size;
  return true;
}

void text_reset() {
  if (!g_text.open) return;
  PAS_SEEK(g_text.handle, 0);
  g_text.fetched = 0;
  g_text.consumed = 0;
  g_text.buf.clear();
  g_text.pos = 0;
}

void text_close() {
  if (g_text.open) PAS_CLOSE(g_text.handle);
  g_text = Text{};
}

void log_cuts(bool on) { g_text.log_cuts = on; }

bool at_end() { return !g_text.open || (g_text.pos >= g_text.buf.size() && g_text.fetched >= g_text.size); }

int64_t bytes_read() { return g_text.consumed; }

bool line_ended() { return g_text.ended; }

bool read_line(std::string& line) {
  line.clear();
  if (at_end()) return false;
  size_t nl = g_text.buf.find('\n', g_text.pos);
  while (nl == std::string::npos && fill()) nl = g_text.buf.find('\n', g_text.pos);
  const size_t end = nl == std::string::npos ? g_text.buf.size() : nl;
  std::string raw = g_text.buf.substr(g_text.pos, end - g_text.pos);
  g_text.consumed += static_cast<int64_t>(end - g_text.pos) + (nl == std::string::npos ? 0 : 1);
  g_text.pos = nl == std::string::npos ? end : nl + 1;
  g_text.ended = nl != std::string::npos;
  if (!raw.empty() && raw.back() == '\r') raw.pop_back();
  if (raw.size() > tuf::kLineMax) {
    const size_t keep = qor::safe_cut(raw, tuf::kLineMax);
    if (g_text.log_cuts) log_record(kLogLongLine, "TUF: line over 255 bytes, the rest not read", raw);
    raw.resize(keep);
  }
  line = std::move(raw);
  return true;
}

void trim(std::string& st) {
  const size_t first = st.find_first_not_of(' ');
  if (first == std::string::npos) {
    st.clear();
    return;
  }
  const size_t last = st.find_last_not_of(' ');
  st = st.substr(first, last - first + 1);
}

bool LINESTRING_SET(std::string& st) {
  trim(st);
  while (st.empty()) {
    if (!read_line(st)) return false;
    trim(st);
  }
  return true;
}

}  // namespace cnvrtr::tufin

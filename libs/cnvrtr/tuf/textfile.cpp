// The TUF file of a run: lines written with CR LF through the base
// system's file calls, buffered.
#include <string>

#include "core/logfile.h"
#include "qcore/text.h"
#include "tuf/format.h"
#include "y4nubexd/y4nubexd.h"

namespace cnvrtr::tuf {

namespace {

constexpr int32_t kLineCut = 30011;  // log code of a line cut at kLineMax
// Bytes gathered before a write. The test comes after a line is added, so the buffer can exceed
// this by part of a line.
constexpr size_t kFlushAt = 64 * 1024;

struct TextFile {
  int32_t handle = 0;
  bool open = false;
  bool failed = false;
  std::string buffer;
  // Not owned. While set it takes the lines instead of the file, and the string must outlive its
  // use here.
  std::string* sink = nullptr;
};

TextFile g_file;

// After a failed write `failed` stays set and later buffers are dropped unwritten; the caller
// learns of it from close().
void flush() {
  if (g_file.buffer.empty()) return;
  if (g_file.open && !g_file.failed) {
    const auto n = static_cast<int32_t>(g_file.buffer.size());
    if (PAS_WRITE(g_file.handle, g_file.buffer.data(), n) != 0) g_file.failed = true;
  }
  g_file.buffer.clear();
}

}  // namespace

// The answer counts the line as cut plus its line end, even when neither sink nor file is there to
// take it.
int32_t write_line(std::string_view line) {
  std::string out(line);
  if (out.size() > kLineMax) {
    out.resize(qor::safe_cut(out, kLineMax));
    qor::PStr msg("TUF: line cut at 255 bytes: " + out.substr(0, 40));
    LOGOUT(kLineCut, &msg.len);
  }
  out += kLineEnd;
  if (g_file.sink) {
    *g_file.sink += out;
  } else if (g_file.open) {
    g_file.buffer += out;
    if (g_file.buffer.size() >= kFlushAt) flush();
  }
  return static_cast<int32_t>(out.size());
}

bool create(const std::string& suite_name) {
  if (g_file.open) close();
  // Clears handle, buffer and failure state for the new file but carries the sink over.
  g_file = TextFile{0, false, false, {}, g_file.sink};
  qor::PStr name(suite_name);
  if (PAS_REWRITE(&g_file.handle, &name.len) != 0) return false;
  g_file.open = true;
  return true;
}

bool close() {
  if (!g_file.open) return !g_file.failed;
  // Must come before `open` is cleared, since flush writes only to an open file and would
  // otherwise discard the last lines.
  flush();
  if (PAS_CLOSE(g_file.handle) != 0) g_file.failed = true;
  g_file.open = false;
  return !g_file.failed;
}

bool is_open() { return g_file.open || g_file.sink != nullptr; }

void capture(std::string* sink) { g_file.sink = sink; }

}  // namespace cnvrtr::tuf

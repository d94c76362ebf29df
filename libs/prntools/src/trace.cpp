// Trace lines to the print system's monitor pipe.
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "prntools/pipe.h"
#include "prntools/prntools.h"
#include "qcore/clock.h"
#include "qcore/text.h"

namespace {
constexpr int64_t kBusyWaitMs = 2000;
}  // namespace

extern "C" int32_t TqdTrace(const char* format, ...) {
  char line[260];
  if (format == nullptr) return -1;
  va_list ap;
  va_start(ap, format);
  int n = std::vsnprintf(line, sizeof line, format, ap);
  va_end(ap);
  if (n < 0) return -1;
  // A cut line never ends in the first byte of a character.
  size_t len = std::strlen(line);
  if (len > 0 && qor::byte_kind(std::string_view(line, len), len - 1) != qor::ByteKind::Trail &&
      qor::is_lead(static_cast<uint8_t>(line[len - 1])))
    line[--len] = '\0';
  // A monitor whose queue is full is busy, not gone: the line waits for
  // it, at most 2 s. Nobody listening drops the line at once.
  int64_t deadline = qor::now_ms() + kBusyWaitMs;
  int fd = -1;
  for (;;) {
    errno = 0;
    fd = prntools::pipe_open("\\PIPE\\DBGPRT\\TQDMON", true);
    if (fd >= 0 || errno != EAGAIN || qor::now_ms() >= deadline) break;
    qor::sleep_ms(5);
  }
  if (fd < 0) return -1;
  bool ok = prntools::pipe_write(fd, line, len + 1);
  prntools::pipe_close(fd);
  return ok ? static_cast<int32_t>(len) : -1;
}

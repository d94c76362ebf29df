// The client's pipe transport over the print tools' local-socket pipes.
#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "dbpipe/dbpipe.h"
#include "prntools/pipe.h"
#include "qcore/clock.h"
#include "qcore/record.h"

namespace {

// A listener whose queue is full answers "try again": the client waits for
// it, but no longer than this.
constexpr int64_t kBusyWaitMs = 30000;

}  // namespace

extern "C" {

int32_t Open_Client_IPC(uint8_t* ctx, const char* pipe_name) {
  if (ctx == nullptr || pipe_name == nullptr) return dbpipe::kNoPipe;
  size_t n = std::strlen(pipe_name);
  // With its terminator, a name of 80 bytes just fills the 81-byte field in the context.
  if (n > 80) return dbpipe::kNoPipe;
  int64_t deadline = qor::now_ms() + kBusyWaitMs;
  int fd = -1;
  for (;;) {
    // Cleared so that an EAGAIN left by an earlier call cannot cause a retry.
    errno = 0;
    fd = prntools::pipe_open(pipe_name, true);
    if (fd >= 0 || errno != EAGAIN || qor::now_ms() >= deadline) break;
    qor::sleep_ms(50);
  }
  if (fd < 0) return dbpipe::kNoPipe;
  // Back to blocking mode, so that later reads and writes wait for the manager instead of failing
  // with EAGAIN.
  int fl = ::fcntl(fd, F_GETFL);
  ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  // The caller may pass the context's own name field; clearing it first would then wipe the name
  // before the copy.
  if (ctx + dbpipe::kCtxPipeName != reinterpret_cast<const uint8_t*>(pipe_name)) {
    std::memset(ctx + dbpipe::kCtxPipeName, 0, 81);
    std::memcpy(ctx + dbpipe::kCtxPipeName, pipe_name, n);
  }
  qor::st_i32(ctx + dbpipe::kCtxHandle, fd);
  qor::st_i32(ctx + dbpipe::kCtxLength, dbpipe::kRequestBytes);
  return 0;
}

int32_t Client_Send(uint8_t* ctx, const void* block, int32_t length) {
  int fd = qor::ld_i32(ctx + dbpipe::kCtxHandle);
  if (length < 0 || length > 0xFFFF) return -1;
  return prntools::pipe_write(fd, block, static_cast<size_t>(length)) ? 0 : -1;
}

int32_t Client_Receive(uint8_t* ctx, void* block, int32_t length) {
  int fd = qor::ld_i32(ctx + dbpipe::kCtxHandle);
  if (length < 0) return -1;
  long n = prntools::pipe_read(fd, block, static_cast<size_t>(length));
  // A reply cut short, say 100 bytes before the other end closes, counts as a failure.
  return n == length ? 0 : -1;
}

int32_t Close_Client_IPC(uint8_t* ctx) {
  int fd = qor::ld_i32(ctx + dbpipe::kCtxHandle);
  // A zeroed context holds handle 0, which is not closed here; the -1 stored below makes a second
  // close harmless.
  if (fd > 0) prntools::pipe_close(fd);
  qor::st_i32(ctx + dbpipe::kCtxHandle, -1);
  return 0;
}

}

// The first page of each open table file mapped for reading, so that a call
// sees whether the header changed without a system call. A file cut to
// nothing under the mapping would make the read of it fault (SIGBUS): the
// fault handler puts a page of zeros in its place and marks the mapping
// dead, so that the header is read with pread again and the cut file is
// reported like any other that cannot be read. Faults elsewhere go to the
// handler that was there before.
#include "rdb_internal.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace rdb {

namespace {

constexpr int kSlots = 64;  // tables mapped at once; others read by pread
std::atomic<uintptr_t> g_base[kSlots];
std::atomic<bool> g_dead[kSlots];
size_t g_len = 0;
struct sigaction g_previous{};

void on_sigbus(int sig, siginfo_t* info, void* context) {
  const auto at = reinterpret_cast<uintptr_t>(info ? info->si_addr : nullptr);
  for (int i = 0; i < kSlots; ++i) {
    const uintptr_t b = g_base[i].load(std::memory_order_acquire);
    if (b != 0 && at >= b && at < b + g_len) {
      // Zeros in place of the page; the read that faulted runs again.
      ::mmap(reinterpret_cast<void*>(b), g_len, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
      g_dead[i].store(true, std::memory_order_release);
      return;
    }
  }
  if (g_previous.sa_flags & SA_SIGINFO) {
    if (g_previous.sa_sigaction) g_previous.sa_sigaction(sig, info, context);
    return;
  }
  if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN && g_previous.sa_handler) {
    g_previous.sa_handler(sig);
    return;
  }
  // The default action (a fault cannot be ignored): the fault comes again
  // without this handler.
  struct sigaction dfl{};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(SIGBUS, &dfl, nullptr);
}

bool install_handler() {
  static const bool ok = [] {
    const long page = ::sysconf(_SC_PAGESIZE);
    g_len = page > 0 ? static_cast<size_t>(page) : 4096;
    struct sigaction sa{};
    sa.sa_sigaction = on_sigbus;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    return ::sigaction(SIGBUS, &sa, &g_previous) == 0;
  }();
  return ok;
}

}  // namespace

void map_head(Table& t) {
  if (!install_handler()) return;
  for (int i = 0; i < kSlots; ++i) {
    if (g_base[i].load(std::memory_order_relaxed) != 0) continue;
    void* m = ::mmap(nullptr, g_len, PROT_READ, MAP_SHARED, t.fd, 0);
    if (m == MAP_FAILED) return;
    g_dead[i].store(false, std::memory_order_relaxed);
    g_base[i].store(reinterpret_cast<uintptr_t>(m), std::memory_order_release);
    t.head_slot = i;
    return;
  }
}

void unmap_head(Table& t) {
  if (t.head_slot < 0) return;
  const uintptr_t b = g_base[t.head_slot].load(std::memory_order_relaxed);
  g_base[t.head_slot].store(0, std::memory_order_release);
  ::munmap(reinterpret_cast<void*>(b), g_len);
  t.head_slot = -1;
}

bool mapped_head(const Table& t, uint8_t head[32]) {
  if (t.head_slot < 0) return false;
  const auto* p = reinterpret_cast<const uint8_t*>(g_base[t.head_slot].load(std::memory_order_relaxed));
  std::memcpy(head, p, 32);
  std::atomic_thread_fence(std::memory_order_acquire);  // the record reads come after it
  return !g_dead[t.head_slot].load(std::memory_order_acquire);
}

}  // namespace rdb

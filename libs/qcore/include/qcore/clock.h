// Monotonic time for timeouts and measurements. The standard <chrono> header
// cannot be compiled under the code page 932 execution character set (one of
// its unit names has no code page 932 form), so suite code uses these.
#pragma once

#include <time.h>

#include <cstdint>

namespace qor {

inline int64_t now_ns() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

inline int64_t now_ms() { return now_ns() / 1'000'000; }

// Sleeps for `ms` milliseconds (interrupted sleeps continue).
inline void sleep_ms(int64_t ms) {
  struct timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1'000'000};
  while (nanosleep(&ts, &ts) != 0) {
  }
}

}  // namespace qor

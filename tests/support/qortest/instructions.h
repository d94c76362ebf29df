// The instructions this thread runs in user space, from the processor's
// own counter (perf_event_open), for benchmarks that give a cost per
// element beside a ratio: the count does not depend on the machine's load.
// Where the counter is not allowed or not there, the counter is invalid
// and reads 0.
#pragma once

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace qortest {

class InstructionCounter {
 public:
  InstructionCounter() {
    perf_event_attr a;
    std::memset(&a, 0, sizeof a);
    a.type = PERF_TYPE_HARDWARE;
    a.size = sizeof a;
    a.config = PERF_COUNT_HW_INSTRUCTIONS;
    a.disabled = 1;
    a.exclude_kernel = 1;
    a.exclude_hv = 1;
    fd_ = int(::syscall(SYS_perf_event_open, &a, 0, -1, -1, 0));
    if (fd_ >= 0) {
      ::ioctl(fd_, PERF_EVENT_IOC_RESET, 0);
      ::ioctl(fd_, PERF_EVENT_IOC_ENABLE, 0);
    }
  }
  ~InstructionCounter() {
    if (fd_ >= 0) ::close(fd_);
  }
  InstructionCounter(const InstructionCounter&) = delete;
  InstructionCounter& operator=(const InstructionCounter&) = delete;

  bool valid() const { return fd_ >= 0; }
  // The instructions counted so far.
  uint64_t read() const {
    uint64_t v = 0;
    if (fd_ < 0 || ::read(fd_, &v, sizeof v) != ssize_t(sizeof v)) return 0;
    return v;
  }

 private:
  int fd_ = -1;
};

}  // namespace qortest

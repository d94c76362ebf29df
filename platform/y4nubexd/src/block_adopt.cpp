// Control blocks handed from one task to another: each component that owns
// such a block (a link record first) makes a received one usable in this
// process and releases it again.
#include <mutex>
#include <vector>

#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace nubex {

namespace {

std::mutex& adopters_mu() {
  static std::mutex m;
  return m;
}
std::vector<BlockAdopter>& adopters() {
  static std::vector<BlockAdopter> v;
  return v;
}

int32_t run(::TCB* tcb, bool set) {
  std::vector<BlockAdopter> list;
  {
    std::lock_guard<std::mutex> lock(adopters_mu());
    list = adopters();
  }
  int32_t status = 4;
  if (tcb) {
    for (const auto& a : list) {
      const int32_t r = a(tcb, set);
      if (r >= 0) {
        status = r;
        break;
      }
    }
    tcb->RC = int16_t(status);
  }
  return status;
}

}  // namespace

void add_block_adopter(BlockAdopter adopter) {
  std::lock_guard<std::mutex> lock(adopters_mu());
  adopters().push_back(std::move(adopter));
}

}  // namespace nubex

extern "C" {

int32_t TCB_SET(TCB* tcb) { return nubex::run(tcb, true); }
int32_t TCB_UNSET(TCB* tcb) { return nubex::run(tcb, false); }

}  // extern "C"

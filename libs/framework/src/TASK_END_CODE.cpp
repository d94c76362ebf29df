// The exit code of a single run, apart from the start-up so that modules
// that set it link without the start-up's hooks.
#include <atomic>

#include "framework/framework.h"

namespace {

std::atomic<int> g_end_code{0};

}  // namespace

extern "C" void TASK_END_CODE(int code) { g_end_code = code; }

extern "C" int TASK_END_CODE_OF_RUN() { return g_end_code; }

// The paper register: each call recorded in the session's log.
#include "y4tqdap/y4tqdap.h"

#include <unistd.h>

#include <atomic>
#include <string>

#include "qcore/run_log.h"

namespace {

std::atomic<int32_t> g_count{0};

void log(const std::string& line) { qor::append_run_log(y4tqdap::kLogName, line); }

}  // namespace

extern "C" {

int32_t TQDAP_PAPER_IDPEGISTSTART(int32_t mode, int32_t device, int32_t* context) {
  const int32_t c = int32_t((::getpid() % 2000000) * 1000 + (++g_count % 1000));
  if (context != nullptr) *context = c;
  log("TQDAP_PAPER_IDPEGISTSTART " + std::to_string(mode) + " " + std::to_string(device) + " " +
      std::to_string(c));
  return 0;
}

int32_t TQDAP_PAPER_IDPEGIST(int32_t sheet, int32_t context) {
  log("TQDAP_PAPER_IDPEGIST " + std::to_string(sheet) + " " + std::to_string(context));
  return 0;
}

int32_t TQDAP_PAPER_IDPEGISTEND(int32_t context) {
  log("TQDAP_PAPER_IDPEGISTEND " + std::to_string(context));
  return 0;
}

}  // extern "C"

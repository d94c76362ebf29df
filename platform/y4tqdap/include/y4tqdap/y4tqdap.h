// Y4TQDAP, the paper register of the print system: a recording stand-in.
// Every call appends one line to the session's log `run/y4tqdap.log` and
// answers 0 (done):
//
//   TQDAP_PAPER_IDPEGISTSTART <mode> <device> <context>
//   TQDAP_PAPER_IDPEGIST <sheet> <context>
//   TQDAP_PAPER_IDPEGISTEND <context>
//
// A registration hands out a context number of its own (the process id
// times 1000 plus a count, so two processes never share one); the start
// stores it in the caller's variable.
#pragma once

#include <cstdint>

extern "C" {

int32_t TQDAP_PAPER_IDPEGISTSTART(int32_t mode, int32_t device, int32_t* context);
int32_t TQDAP_PAPER_IDPEGIST(int32_t sheet, int32_t context);
int32_t TQDAP_PAPER_IDPEGISTEND(int32_t context);

}  // extern "C"

namespace y4tqdap {
inline constexpr const char* kLogName = "y4tqdap.log";
}  // namespace y4tqdap

// Y4TQDAP, the paper register of the print system: a recording stand-in.
// Every call appends one line to the session's log `run/y4tqdap.log` and
// answers 0 (done) unless said otherwise below:
//
//   TQDAP_PAPER_IDPEGISTSTART <mode> <device> <context>
//   TQDAP_PAPER_IDPEGIST <sheet> <context>
//   TQDAP_PAPER_IDPEGISTEND <context>
//   TQDAP_TEXTPAPER_FILEPEGIST <job> <mode> <size> <v1> .. <v5> <title>
//
// A registration hands out a context number of its own (the process id
// times 1000 plus a count, so two processes never share one); the start
// stores it in the caller's variable.
//
// A text file handed over with TQDAP_TEXTPAPER_FILEPEGIST is copied into the
// session's spool folder (run/spool/) before the call answers, so the
// caller may delete its file at once. The copy is named after the job
// (`T<pid>_<count>.TXT`); its title goes to the log in UTF-8.
#pragma once

#include <cstdint>

extern "C" {

int32_t TQDAP_PAPER_IDPEGISTSTART(int32_t mode, int32_t device, int32_t* context);
int32_t TQDAP_PAPER_IDPEGIST(int32_t sheet, int32_t context);
int32_t TQDAP_PAPER_IDPEGISTEND(int32_t context);
// Registers a text file (suite path) for printing under a title (both
// length-prefixed); `mode`, `size` and the five further values belong to
// the print system and are logged as given. `result`: 0 taken; 1 the file
// cannot be read; 2 the spool copy failed. The answer is the result too.
int32_t TQDAP_TEXTPAPER_FILEPEGIST(const uint8_t* title, const uint8_t* file, int32_t mode, double size,
                                   int32_t v1, int32_t v2, int32_t v3, int32_t v4, int32_t v5,
                                   int32_t* result);

}  // extern "C"

namespace y4tqdap {
inline constexpr const char* kLogName = "y4tqdap.log";
inline constexpr const char* kSpoolFolder = "spool";  // under the run folder
}  // namespace y4tqdap

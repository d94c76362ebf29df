// OPTPICK, stand-in of the selection program: it receives the 128-byte
// start message on its task channel, appends it to "C:\TEMP\OPTPICK.LOG"
// (the message's bytes as they came, 128 to a start) and ends. Nothing is
// answered; a start without a whole message appends nothing.
#include <cstdint>
#include <cstdio>

#include "qcore/paths.h"
#include "qcore/usage.h"
#include "y4nubexd/y4nubexd.h"
#include "y4nubexd/nubex.h"

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("OPTPICK",
                                      "a stand-in of the selection program: notes its start message.",
                                      "Writes: C:\\TEMP\\OPTPICK.LOG of the workspace.")))
    return 0;
  if (nubex::refuse_bare_start("OPTPICK")) return 2;
  TCB channel{};
  if (CTSKOPN(&channel) != 0) return 1;
  uint8_t message[128] = {};
  if (C_RECV(&channel, message, sizeof message) != 0) return 1;
  const qor::HostPath log = qor::host_path("C:\\TEMP\\OPTPICK.LOG");
  if (!log.ok()) return 1;
  std::FILE* f = std::fopen(log.path.c_str(), "ab");
  if (!f) return 1;
  const bool whole = std::fwrite(message, 1, sizeof message, f) == sizeof message;
  return std::fclose(f) == 0 && whole ? 0 : 1;
}

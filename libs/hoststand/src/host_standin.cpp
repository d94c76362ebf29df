// Stand-in of a host program that the library runs as a task (field book,
// coordinates, trial). It answers the wake-work-sleep protocol: every
// message on its channel is an int16,
//   -1  wake: nothing is answered
//    1  work once: answered with the int16 0
//   -2  sleep: answered with the int16 0, except by the trial host, whose
//       sleep waits for no answer; the starter closes the channel next
// and the program ends when its channel ends. Every value received is
// written to the call log (QOR_CALL_LOG) as "<program> <value>".
//
// With QOR_HOST_HOLD set, the work command is not answered: the program
// writes "<program> holding <process id>" and waits for its channel to end
// (a host that never answers, for tests of its starter).
#include "hoststand/host_standin.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/outside.h"
#include "qcore/usage.h"
#include "y4nubexd/y4nubexd.h"
#include "y4nubexd/nubex.h"

namespace hoststand {

int run(int argc, char** argv, const char* program, bool sleep_answered) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage(program,
                                      "a stand-in of a host program that the library runs as a task (field "
                                      "book, coordinates, trial).",
                                      "Writes: its calls to the call log of the workspace.")))
    return 0;
  if (nubex::refuse_bare_start(program)) return 2;
  TCB channel{};
  if (CTSKOPN(&channel) != 0) return 1;
  const bool hold = std::getenv("QOR_HOST_HOLD") != nullptr;
  for (;;) {
    int16_t value = 0;
    if (C_RECV(&channel, &value, 2) != 0) break;
    fw::call_log(program, std::to_string(value).c_str());
    if (value == 1 && hold) {
      fw::call_log(program, ("holding " + std::to_string(::getpid())).c_str());
      while (C_RECV(&channel, &value, 2) == 0) {
      }
      break;
    }
    if (value == 1 || (value == -2 && sleep_answered)) {
      const int16_t done = 0;
      C_SEND(&channel, &done, 2);
    }
  }
  return 0;
}

}  // namespace hoststand

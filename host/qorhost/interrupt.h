// Stopping the host with SIGINT or SIGTERM. `serve` ends its serving when
// one arrives; every other command is ended from a thread of its own,
// whatever the host is waiting for (a task's answer, a converter at work):
// the host ends the processes it started, writes nothing back (the lent
// drawing keeps its last whole save, as after an interrupted run) and exits
// with 128 + the signal.
#pragma once

#include <functional>

namespace qorhost {

// Installs the handlers of both signals.
void catch_stop_signals();
// The signal that asked the host to stop, 0 while none has.
int stop_signal();
// From here on a stop signal ends the run as above; `stop` ends what the
// host started. Calling it again replaces `stop`.
void end_run_on_stop(std::function<void()> stop);
// When a stop signal has arrived, waits for the thread that ends the run
// (the host must not go on to write anything back); returns otherwise.
void hold_if_stopping();

}  // namespace qorhost

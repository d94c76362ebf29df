// Library side of the host tasks: the trial host (not exported) and the
// answer wait.
#pragma once

#include <cstdint>

namespace appkit {

// The trial host "A:TRIALHST.EXE": woken like the others; its sleep sends
// -2 and closes the task without waiting for an answer.
int32_t wakeup_study();
int32_t sleep_study();

// How long a host answer is waited for, in ms (default 30 minutes: a host
// may hold an interactive job). Answers the previous value.
int set_host_answer_wait(int ms);
int host_answer_wait();

}  // namespace appkit

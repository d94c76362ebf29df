// The end of a task the host started: its channel closed, then a wait for
// the process, which is ended by the host when it does not end in time.
#pragma once

#include <sys/types.h>

struct TCB;

namespace qorhost {

// Prints how the task ended; answers its exit code, or -1 when the host had
// to end it.
int end_task(TCB* channel, pid_t pid, int wait_ms);

}  // namespace qorhost

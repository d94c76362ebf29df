// The body of the stand-ins of the host programs that the library runs as
// tasks (field book FBOOKHST, coordinates XYPTHOST, trial TRIALHST): each
// program's main is a call of `run` with its name.
#pragma once

namespace hoststand {

// Answers the wake-work-sleep protocol on the task channel until the
// channel ends; `program` names the host in its usage text and call log.
// `sleep_answered` false: the sleep command waits for no answer (the trial
// host). Returns the program's exit status.
int run(int argc, char** argv, const char* program, bool sleep_answered);

}  // namespace hoststand

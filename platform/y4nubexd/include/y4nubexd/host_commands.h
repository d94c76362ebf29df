// Commands a task runs by number (COMMAND_EXEC) and the host answers.
#pragma once

#include "y4nubexd/nubex.h"

namespace nubex {

// The handler of a task under a host: the command goes to the server
// "Nubex" (message 41 and the 4 code bytes) and its 32-bit answer is the
// result; -1 when no server answers. TASKH2_START installs it in a task of
// a host's session (QOR_SESSION set) that has no handler of its own.
CommandHandler host_command_handler();
// What the server "Nubex" of this process answers to a command (41 and the
// 4 code bytes, a 32-bit answer): the host's measuring commands; -1
// without an answerer.
void set_command_answerer(CommandHandler answerer);

}  // namespace nubex

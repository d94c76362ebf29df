// The task's console and the host's view in a window (`run NAME --window`):
// the window library is loaded only then, so that no other run loads Qt.
#pragma once

#include <functional>
#include <string>

namespace qorhost {

// Loads the window library and asks whether a window can be shown; false
// with the reason.
bool window_ready(std::string& why);
// Runs `body` beside the window (window_ready first); its result. The
// toolkit's runtime folder goes into the run folder of `workspace` (a host
// path) when that folder is there.
int run_in_window(const std::string& title, const std::string& workspace, std::function<int()> body);
// A socket for the task's console: QOR_CONSOLE=window and QOR_CONSOLE_FD
// set for the task, the host's end handed to the window. False when no
// socket could be made.
bool lend_console_socket();
// After the task has started: the host's copy of the task's end closed and
// the variables taken back.
void console_socket_lent();

}  // namespace qorhost

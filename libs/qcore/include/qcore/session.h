// The host session this process belongs to. A host (qorhost) of a session
// sets QOR_SESSION ("<pid>-<start>", qcore/owner.h) for itself and every
// process below it; the state of that session (system memory, the task
// table, shared blocks, the operation records' server state, the drawing
// windows) lives in a folder of its own under the workspace's run folder,
// so two hosts of one workspace never see each other's. A process outside
// any session (`qorhost serve`, a test, a tool) keeps the workspace's own
// state in the run folder itself.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace qor {

// QOR_SESSION of this process; empty outside a session.
std::string session_key();

// Sets this process's QOR_SESSION (nullptr or "" takes it away) and counts
// the change, so that layers that keep what they made for a session
// (nubex's mapping of its state) see it without reading the environment at
// every call. Code of the suite changes QOR_SESSION only through it.
void set_session_key(const char* key);
// Counts the changes made through set_session_key.
uint64_t session_generation();

// The folder of the session's state: run/sessions/<key> in a session,
// else run/ itself; empty while no workspace is open. Not made here.
std::filesystem::path session_run_dir();

// The file `name` of the session's folder; empty while no workspace is
// open.
std::filesystem::path session_log_path(const std::string& name);
// One line appended to that file with one write (lines of several
// processes never mix); false when it was not written whole.
bool append_session_log(const std::string& name, const std::string& line);

// The messages the session's tasks waited on a key for (an error, a
// warning, a question), one a line: the process id, a tab, the window's
// text in UTF-8. The console notes them (in a session only); the host
// shows the last one when a task fails.
inline constexpr const char* kMessageLog = "messages.log";

}  // namespace qor

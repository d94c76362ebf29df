#include "task_window.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "qcore/library.h"
#include "qcore/window_runtime.h"

namespace qorhost {

namespace {

using Ready = int (*)(char*, int);
using Run = int (*)(const char*, int (*)(void*), void*, void (*)());
using Attach = void (*)(int);

Ready g_ready = nullptr;
Run g_run = nullptr;
Attach g_attach = nullptr;
int g_task_end = -1;

int call_body(void* arg) { return (*static_cast<std::function<int()>*>(arg))(); }

// Closing the window stops the host as SIGTERM does: the task is ended
// and nothing half done is written back.
void on_close() { ::kill(::getpid(), SIGTERM); }

}  // namespace

bool window_ready(std::string& why) {
  void* lib = qor::open_library("libconwindow.so");
  if (lib) {
    g_ready = reinterpret_cast<Ready>(::dlsym(lib, "conwindow_display_available"));
    g_run = reinterpret_cast<Run>(::dlsym(lib, "conwindow_run"));
    g_attach = reinterpret_cast<Attach>(::dlsym(lib, "conwindow_attach_console"));
  }
  if (!g_ready || !g_run || !g_attach) {
    const char* e = ::dlerror();
    why = std::string("the window library cannot be loaded") + (e ? std::string(" (") + e + ")" : "");
    return false;
  }
  char buf[256] = {};
  if (g_ready(buf, sizeof buf)) return true;
  why = buf;
  return false;
}

int run_in_window(const std::string& title, const std::string& workspace, std::function<int()> body) {
  // The toolkit's folder inside the workspace (opened by `body` later).
  qor::use_window_runtime_dir(std::filesystem::path(workspace) / "run");
  return g_run(title.c_str(), call_body, &body, on_close);
}

bool lend_console_socket() {
  int sv[2];
  if (!g_attach || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) return false;
  // the task's end stays open across its exec
  if (::fcntl(sv[1], F_SETFD, 0) != 0) {
    ::close(sv[0]);
    ::close(sv[1]);
    return false;
  }
  ::setenv("QOR_CONSOLE", "window", 1);
  ::setenv("QOR_CONSOLE_FD", std::to_string(sv[1]).c_str(), 1);
  g_task_end = sv[1];
  g_attach(sv[0]);
  return true;
}

void console_socket_lent() {
  if (g_task_end >= 0) ::close(g_task_end);
  g_task_end = -1;
  ::unsetenv("QOR_CONSOLE_FD");
}

}  // namespace qorhost

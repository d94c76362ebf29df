/*
 * Turns SIGINT and SIGTERM into an end of the process outside the handler. The handler only stores
 * the signal number in an atomic; a detached thread polls it every 20 ms, runs the callback
 * registered last and exits with 128 plus the signal. Code that reaches hold_if_stopping meanwhile
 * parks until that exit.
 */
#include "interrupt.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

namespace qorhost {

namespace {

std::atomic<int> g_signal{0};
std::mutex g_mu;
std::function<void()> g_stop;
bool g_watching = false;

void on_signal(int sig) {
  int none = 0;
  // Only the first signal is kept: the exchange fails once the value is no longer 0.
  g_signal.compare_exchange_strong(none, sig);
}

}  // namespace

void catch_stop_signals() {
  struct sigaction sa{};
  sa.sa_handler = on_signal;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

int stop_signal() { return g_signal.load(); }

void end_run_on_stop(std::function<void()> stop) {
  std::lock_guard lk(g_mu);
  g_stop = std::move(stop);
  if (g_watching) return;
  g_watching = true;
  std::thread([] {
    while (g_signal.load() == 0) ::usleep(20000);
    const int sig = g_signal.load();
    std::fflush(stdout);
    std::fprintf(stderr, "qorhost: stopped by signal %d\n", sig);
    std::function<void()> stop;
    {
      std::lock_guard lk(g_mu);
      stop = g_stop;
    }
    if (stop) stop();
    std::fflush(stdout);
    std::fflush(stderr);
    // No destructor runs: nothing half done is written back.
    ::_exit(128 + sig);
  }).detach();
}

void hold_if_stopping() {
  if (g_signal.load() == 0) return;
  {
    std::lock_guard lk(g_mu);
    if (!g_watching) return;
  }
  for (;;) ::pause();
}

}  // namespace qorhost

// Host tasks run for the cut-in codes (field book, coordinates), the trial
// host's wake and sleep, and the point-reference mode words.
#include <string>

#include "console/console_internal.h"
#include "y4appkit/testsupport/host_tasks_internal.h"
#include "y4appkit/host_tasks.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

constexpr int16_t kWake = -1;
constexpr int16_t kWork = 1;
constexpr int16_t kSleep = -2;
constexpr int32_t kInvalid = 4;

int g_answer_wait_ms = 30 * 60 * 1000;

struct Host {
  const char* program;  // 15 characters
  TCB tcb{};
  bool open = false;
};

Host g_fieldbook{"A:FBOOKHST.EXE ", {}, false};
Host g_coord{"A:XYPTHOST.EXE ", {}, false};
Host g_trial{"A:TRIALHST.EXE ", {}, false};

std::string& runs() {
  static std::string r;
  return r;
}

void close(Host& h) {
  if (h.open) TSKCLS(&h.tcb);
  h.open = false;
}

// Any failure closes the host: what it answers later is not waited for.
int32_t fail(Host& h, int32_t status) {
  close(h);
  return status;
}

int32_t send(Host& h, int16_t value) {
  if (!h.open) return kInvalid;
  const int32_t rc = P_SEND(&h.tcb, &value, 2);
  return rc == 0 ? 0 : fail(h, rc);
}

// One 2-byte answer, its value not looked at.
int32_t answer(Host& h) {
  if (!h.open) return kInvalid;
  nubex::Bytes m;
  const int32_t rc = nubex::receive(&h.tcb, m, g_answer_wait_ms);
  if (rc != 0) return fail(h, rc);
  return m.size() == 2 ? 0 : fail(h, 3);
}

int32_t wake(Host& h) {
  close(h);  // a host left open by an earlier failure is let go
  const int32_t rc = TSKOPEN(&h.tcb, h.program, " ");
  if (rc != 0) return rc;
  h.open = true;
  return send(h, kWake);
}

int32_t sleep(Host& h, bool answered) {
  int32_t rc = send(h, kSleep);
  if (rc == 0 && answered) rc = answer(h);
  close(h);
  return rc;
}

int32_t run_once(Host& h) {
  int32_t rc = wake(h);
  if (rc == 0) rc = send(h, kWork);
  if (rc == 0) rc = answer(h);
  if (rc != 0) return fail(h, rc);
  return sleep(h, true);
}

int32_t g_ref_mode = 0;
int32_t g_ref_point_making = 0;

}  // namespace

namespace appkit {

std::string helper_runs() { return runs(); }
void clear_helper_runs() { runs().clear(); }

int32_t wakeup_study() { return wake(g_trial); }
int32_t sleep_study() { return sleep(g_trial, false); }

int set_host_answer_wait(int ms) {
  const int was = g_answer_wait_ms;
  g_answer_wait_ms = ms;
  return was;
}

int host_answer_wait() { return g_answer_wait_ms; }

int32_t ref_mode() { return g_ref_mode; }
int32_t ref_point_making() { return g_ref_point_making; }
void set_ref_mode(int32_t mode) { g_ref_mode = mode; }

}  // namespace appkit

extern "C" {

int32_t AP_YACHOU_TASK(void) {
  runs() += 'Y';
  return run_once(g_fieldbook);
}

int32_t AP_ZAHYO_TASK(void) {
  runs() += 'Z';
  return run_once(g_coord);
}

int32_t WAKEUP_YACHOU(void) { return wake(g_fieldbook); }
int32_t SLEEP_YACHOU(void) { return sleep(g_fieldbook, true); }
int32_t WAKEUP_ZAHYO(void) { return wake(g_coord); }
int32_t SLEEP_ZAHYO(void) { return sleep(g_coord, true); }

void STT_REF_JPS(int32_t mode) {
  g_ref_mode = mode;
  ON_REF_PMAKE();
}

void END_REF_JPS(void) {}

void ON_REF_PMAKE(void) { g_ref_point_making = 0; }
void OFF_REF_PMAKE(void) { g_ref_point_making = 1; }

}  // extern "C"

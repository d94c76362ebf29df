// The window library's calls on the host's view: the window matrix kept in
// the session's shared state by the drawing-database interface, handed back
// to the view through a link of its own to the host's drawing.
#include "y4windca/y4windca.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "qcore/call_log.h"
#include "qcore/paths.h"
#include "qcore/run_log.h"
#include "qcore/session_windows.h"
#include "qcore/text.h"
#include "y4dbcal/y4dbcal.h"

namespace y4windca {

namespace {

qor::CallLog g_log;
std::string g_current;
// The temporary viewer: switched on, and the drawing and title of its
// open window.
bool g_tmp_on = false;
std::string g_tmp_drawing;
std::string g_tmp_title;

// The host's windows: the lent drawing, then those taken by the tasks.
int window_count() { return int(qor::session_windows().size()); }

void note(const char* name) {
  if (g_log.on()) g_log.note(name);
}

// The record turned over between the window's frame (y up from the lower
// edge) and the engine's (rows from the upper edge): the second row of the
// matrix reflected about the window's middle line. Its own inverse.
DBCAL_VO_WMATRIX turned(const DBCAL_VO_WMATRIX& in) {
  DBCAL_VO_WMATRIX r = in;
  const double flip = 2 * in.part[1] + in.part[3];
  r.m[3] = -in.m[3];
  r.m[4] = -in.m[4];
  r.m[5] = flip - in.m[5];
  return r;
}

// A control block linked to the host's drawing for the life of one call.
class HostView {
 public:
  HostView() {
    uint8_t name[81] = {};
    linked_ = CURRENT_DB_LINK(dbcb_, name) == 1;
  }
  ~HostView() {
    if (linked_) CURRENT_DB_UNLINK(dbcb_);
  }
  HostView(const HostView&) = delete;
  HostView& operator=(const HostView&) = delete;
  bool ok() const { return linked_; }
  uint8_t* dbcb() { return dbcb_; }

 private:
  uint8_t dbcb_[kDbcalDbcbSize] = {};
  bool linked_ = false;
};

void redraw() {
  HostView v;
  if (v.ok()) VO_REFRESH(v.dbcb());
}

}  // namespace

std::string current_window_drawing() { return g_current; }

void call_log_on() { g_log.start(); }
void call_log_off() { g_log.stop(); }
std::vector<std::string> call_log() { return g_log.lines(); }

}  // namespace y4windca

using namespace y4windca;

extern "C" {

bool INFMTX(uint8_t*, int32_t kind, DBCAL_VO_WMATRIX* record) {
  note("INFMTX");
  DBCAL_VO_WMATRIX kept{};
  if (kind != 61 || !record || !y4dbcal::host_wmatrix(kept)) return false;
  *record = turned(kept);
  return true;
}

void SETMTX(uint8_t*, const DBCAL_VO_WMATRIX* record) {
  note("SETMTX");
  if (!record || record->tag != 61) return;
  const DBCAL_VO_WMATRIX engine = turned(*record);
  HostView v;
  if (v.ok()) SET_VO_WMATRIX(v.dbcb(), &engine);
}

void WND_REFRESH(uint8_t*) {
  note("WND_REFRESH");
  redraw();
}

void PIC_WND_REFRESH2(uint8_t*) {
  note("PIC_WND_REFRESH2");
  DBCAL_VO_WMATRIX kept{};
  if (!y4dbcal::host_wmatrix(kept)) return;
  HostView v;
  if (!v.ok()) return;
  double paper[4] = {};
  GET_PSIZE(v.dbcb(), &paper[0], &paper[1], &paper[2], &paper[3]);
  DBCAL_VO_WMATRIX whole{};
  if (!y4dbcal::wmatrix_paper(whole, paper, int32_t(kept.part[2]), int32_t(kept.part[3]))) return;
  SET_VO_WMATRIX(v.dbcb(), &whole);
  VO_REFRESH(v.dbcb());
}

void MODE_DSP_REFRESH(uint8_t*) {
  note("MODE_DSP_REFRESH");
  redraw();
}

int32_t REP_WND_OPEN_STATUS(void) {
  note("REP_WND_OPEN_STATUS");
  return window_count() >= kMaxDrawingWindows ? 1 : 0;
}

bool PIC_WINDOW_OPEN(uint8_t*, const uint8_t* name) {
  note("PIC_WINDOW_OPEN");
  if (!name || !qor::Workspace::is_open()) return false;
  const std::string path = qor::full_suite_path(qor::pstr_view(name));
  if (path.empty() || window_count() >= kMaxDrawingWindows) return false;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(qor::host_path(path).path, ec)) return false;
  qor::append_session_log(kWindowList, qor::cp932_to_utf8(path));
  g_current = path;
  return true;
}

}  // extern "C"

namespace y4windca {

std::string tmp_viewer_drawing() { return g_tmp_drawing; }
std::string tmp_viewer_title() { return g_tmp_title; }

}  // namespace y4windca

extern "C" {

void TMP_VIEWER_FLIP(int32_t on) {
  note("TMP_VIEWER_FLIP");
  g_tmp_on = on != 0;
  if (!g_tmp_on) g_tmp_drawing.clear(), g_tmp_title.clear();
}

int32_t REP_WND_OPEN_STATUS2(void) {
  note("REP_WND_OPEN_STATUS2");
  return g_tmp_drawing.empty() ? 0 : 2;
}

bool TMP_WINDOW_OPEN_LONG(uint8_t*, const uint8_t* title, const uint8_t* name) {
  note("TMP_WINDOW_OPEN_LONG");
  if (!g_tmp_on || !name || !qor::Workspace::is_open()) return false;
  const std::string path = qor::full_suite_path(qor::pstr_view(name));
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(qor::host_path(path).path, ec)) return false;
  g_tmp_drawing = path;
  g_tmp_title = title ? std::string(qor::pstr_view(title)) : std::string();
  return true;
}

void TMP_WINDOW_CLOSE(uint8_t*) {
  note("TMP_WINDOW_CLOSE");
  g_tmp_drawing.clear();
  g_tmp_title.clear();
}

}  // extern "C"

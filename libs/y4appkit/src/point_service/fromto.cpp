// The exported twin of the new-point run: the run given as two entity
// names (FROMTO_ZAHYOU_INP) or as numbers and name parts with a
// number-and-name record (FROM_TO_ZHY_INPUT), and the window routines of
// this module.
#include <cstring>

#include "clients/appkit_clients.h"
#include "point_service/coord_window.h"
#include "qcore/text.h"
#include "y4appkit/enames.h"
#include "y4appkit/point_service.h"

namespace {

using namespace appkit::zhy;

Window g_window = [] {
  Window w;
  w.fromto = true;
  return w;
}();
Modes g_modes;

}  // namespace

extern "C" {

void ZHY_WND_INIT(void) { g_window.not_open = true; }

void ZHY_WND_OPEN(CCB* ccb, int32_t mode) {
  if (!g_window.not_open) return;
  open(g_window, mode, g_modes);
  *ccb = g_window.ccb;
}

void ZHY_WND_CLOSE(CCB* ccb, int32_t mode) {
  if (g_window.not_open) return;
  g_window.ccb = *ccb;
  close(g_window, mode);
}

void FROM_TO_ZHY_INPUT(void* edb, const NMREC* rec, int32_t first_no, int32_t last_no,
                       const uint8_t* first_name, const uint8_t* last_name, int32_t* last_done,
                       uint8_t* last_part, int32_t* fip1, int32_t* fip2, bool* ended) {
  NMREC r;
  std::memcpy(&r, rec, sizeof r);
  *fip1 = *fip2 = 0;
  *ended = false;
  g_modes = read_modes();
  ZHY_WND_INIT();
  RunArgs a;
  a.kind = Kind::FromTo;
  a.edb = edb;
  a.jk = r.JK;
  a.mode = r.sense;
  a.first_no = first_no;
  a.last_no = last_no;
  a.first_name = std::string(qor::pstr_view(first_name));
  a.last_name = std::string(qor::pstr_view(last_name));
  a.window = &g_window;
  a.modes = &g_modes;
  const RunResult out = run(a);
  close(g_window, r.sense);
  save_modes(g_modes);
  *fip1 = out.fip1;
  *fip2 = out.fip2;
  *ended = out.ended;
  if (out.any) {
    *last_done = out.last_no;
    qor::pstr_set(last_part, out.last_name, 16);
  }
}

void FROMTO_ZAHYOU_INP(uint8_t* first, uint8_t* last, int32_t* result) {
  constexpr int32_t kPointKind = 111;
  NMREC rec{};
  int32_t app_mode = 0, sense = 0;
  SET_NONM_JSENSE(kPointKind, &app_mode, &sense);
  rec.mode = int16_t(app_mode);
  rec.JK = int16_t(kPointKind);
  rec.FK = 1;
  rec.sense = int16_t(sense);
  int32_t n1 = 0, n2 = 0;
  uint8_t p1[17] = {}, p2[17] = {};
  GET_NO_FM_ENAME(first, &n1);
  GET_NO_FM_ENAME(last, &n2);
  GET_NM_FM_ENAME(first, p1);
  GET_NM_FM_ENAME(last, p2);
  int32_t done_no = 0, fip1 = 0, fip2 = 0;
  uint8_t done_part[17] = {};
  bool ended = false;
  FROM_TO_ZHY_INPUT(appkit::kept_edb(), &rec, n1, n2, p1, p2, &done_no, done_part, &fip1, &fip2,
                    &ended);
  if (!ended) {
    *result = 0;
  } else if (fip1 == 0) {
    *result = 1;
    first[0] = 0;
    last[0] = 0;
  } else if (fip1 == fip2) {
    *result = 2;
    last[0] = 0;
  } else {
    *result = 3;
    MAKE_ENM_FM_NUMNAM(1, done_no, done_part, last);
  }
}

}  // extern "C"

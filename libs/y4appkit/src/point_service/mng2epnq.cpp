// The run inputs of the point service: new points of a run (request 1) and
// the revision of the points of a run (request 7), both in the coordinate
// input window of this module.
#include "point_service/coord_window.h"
#include "qcore/text.h"
#include "y4appkit/point_service.h"

namespace {

using namespace appkit::zhy;

Window g_window;  // the window of this module, with its open mark

void PZHY_WND_INIT() { g_window.not_open = true; }
void PZHY_WND_CLOSE(int32_t mode) { close(g_window, mode); }

void run_window(Kind kind, void* edb, int32_t jk, int32_t mode, int32_t first_no,
                int32_t last_no, const uint8_t* first_name, const uint8_t* last_name,
                int32_t* fip1, int32_t* fip2, uint8_t* result) {
  *result = 0;
  *fip1 = *fip2 = 0;
  Modes modes = read_modes();
  PZHY_WND_INIT();
  RunArgs a;
  a.kind = kind;
  a.edb = edb;
  a.jk = jk;
  a.mode = mode;
  a.first_no = first_no;
  a.last_no = last_no;
  a.first_name = std::string(qor::pstr_view(first_name));
  a.last_name = std::string(qor::pstr_view(last_name));
  a.window = &g_window;
  a.modes = &modes;
  const RunResult r = run(a);
  PZHY_WND_CLOSE(mode);
  if (kind == Kind::Make) save_modes(modes);  // a revision's choices are not kept
  *fip1 = r.fip1;
  *fip2 = r.fip2;
  *result = r.any ? 1 : 0;
}

}  // namespace

extern "C" {

void ZHY_PNT_INPUT(void* edb, int32_t jk, int32_t mode, int32_t first_no, int32_t last_no,
                   const uint8_t* first_name, const uint8_t* last_name, int32_t* fip1,
                   int32_t* fip2, uint8_t* result) {
  run_window(Kind::Make, edb, jk, mode, first_no, last_no, first_name, last_name, fip1, fip2,
             result);
}

// PWR_INPUT (module PWR2EPNM).
void PWR_INPUT(void* edb, int32_t jk, int32_t mode, int32_t first_no, int32_t last_no,
               const uint8_t* first_name, const uint8_t* last_name, int32_t* fip1,
               int32_t* fip2, uint8_t* result) {
  run_window(Kind::Revise, edb, jk, mode, first_no, last_no, first_name, last_name, fip1, fip2,
             result);
}

}  // extern "C"

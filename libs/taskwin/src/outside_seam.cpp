// The stand-in for the outside libraries these modules call.
#include <cstdio>
#include <string>

#include "qcore/text.h"
#include "taskwin/outside.h"
#include "y4cad_de/y4cad_de.h"
#include "y4cad_ge/y4cad_ge.h"
#include "y4dbcal/pick.h"
#include "y4gf_cpp/y4gf_cpp.h"
#include "y4nubexd/y4nubexd.h"

namespace taskwin {

// Picking is the drawing-database interface's.
void Outside::pic_prm(uint8_t* dbcb, double x, double y, double radius, int32_t* element) {
  PIC_PRM(dbcb, x, y, radius, element);
}
// The element is input and output: ST_CHK hands in the current one and goes on until it becomes
// -1.
void Outside::pic_next_sp(uint8_t* dbcb, int32_t* element) { PIC_NEXT_SP(dbcb, element); }
void Outside::db_seek(uint8_t*, int32_t) {}
void Outside::db_read(uint8_t*, uint8_t*) {}
void Outside::db_get(uint8_t*, void*, int32_t) {}
void Outside::pic_pnt(uint8_t* dbcb, double x, double y, double radius, int32_t* kind, double* x_out,
                      double* y_out) {
  PIC_PNT(dbcb, x, y, radius, kind, x_out, y_out);
}
// Primitive input and geometry are Y4CAD_DE's and Y4CAD_GE's.
void Outside::inp_prm_get(uint8_t* dbcb, double x, double y, double radius, int32_t* candidate,
                          int32_t* kind) {
  // READ_PRM passes the same candidate back in to move on to the next element.
  INP_PRM_GET(dbcb, x, y, radius, candidate, kind);
}
void Outside::prm_shap_get(uint8_t* dbcb, int32_t element, double x, double y, double radius,
                           SHAPREC* shape) {
  PRM_SHAP_GET(dbcb, element, x, y, radius, shape);
}
void Outside::prm_leng_get(double* first, double* second, int32_t mode, const SHAPREC* shape) {
  // INP_LEN reads the length from second with mode 1; INP_ANG reads dx and dy from first and
  // second with mode 5.
  PRM_LENG_GET(first, second, mode, shape);
}
// The order is dy, then dx, as in std::atan2.
double Outside::gm_atan2(double dy, double dx) { return GM_ATAN2(dy, dx); }

void Outside::unit_to_unit_str(int32_t unit, uint8_t* text7) {
  // The base system's unit text.
  UNITTOUNITSTR(unit, text7);
}

int32_t Outside::font_dialog(int32_t owner_window, char* name1, char* name2) {
  // The operating system's font dialog.
  return CALLGETFNT_CPP(owner_window, name1, name2);
}

namespace {
Outside standin;
Outside* current = &standin;
}  // namespace

Outside& outside() { return *current; }
// The object is neither copied nor owned. Whoever installs one must keep it alive until another,
// or null, is set.
void set_outside(Outside* o) { current = o ? o : &standin; }

}  // namespace taskwin

// The stand-in for the outside libraries these modules call.
#include <cmath>
#include <cstdio>
#include <string>

#include "qcore/text.h"
#include "taskwin/outside.h"
#include "y4dbcal/pick.h"
#include "y4nubexd/y4nubexd.h"

namespace taskwin {

// Picking is the drawing-database interface's.
void Outside::pic_prm(uint8_t* dbcb, double x, double y, double radius, int32_t* element) {
  PIC_PRM(dbcb, x, y, radius, element);
}
void Outside::pic_next_sp(uint8_t* dbcb, int32_t* element) { PIC_NEXT_SP(dbcb, element); }
void Outside::db_seek(uint8_t*, int32_t) {}
void Outside::db_read(uint8_t*, uint8_t*) {}
void Outside::db_get(uint8_t*, void*, int32_t) {}
void Outside::pic_pnt(uint8_t* dbcb, double x, double y, double radius, int32_t* kind, double* x_out,
                      double* y_out) {
  PIC_PNT(dbcb, x, y, radius, kind, x_out, y_out);
}
void Outside::inp_prm_get(uint8_t*, double, double, double, int32_t* candidate, int32_t*) {
  if (candidate) *candidate = -1;
}
void Outside::prm_shap_get(uint8_t*, int32_t, double, double, double, CadShape*) {}
void Outside::prm_leng_get(double*, double*, int32_t, const CadShape*) {}

double Outside::gm_atan2(double dy, double dx) {
  constexpr double pi = 3.14159265358979323846;
  if (std::fabs(dx) > 0.00001) {
    double t = std::atan(dy / dx);
    if (dx < 0) t = dy < 0 ? t - pi : t + pi;
    return t;
  }
  return dy < 0 ? -pi / 2 : pi / 2;
}

void Outside::unit_to_unit_str(int32_t unit, uint8_t* text7) {
  // The base system's unit text.
  UNITTOUNITSTR(unit, text7);
}

int32_t Outside::font_dialog(int32_t, char*, char*) { return 1; }

namespace {
Outside standin;
Outside* current = &standin;
}  // namespace

Outside& outside() { return *current; }
void set_outside(Outside* o) { current = o ? o : &standin; }

}  // namespace taskwin

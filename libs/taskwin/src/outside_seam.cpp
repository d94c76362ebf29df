// The stand-in for the outside libraries these modules call.
#include <cmath>
#include <cstdio>
#include <string>

#include "qcore/text.h"
#include "taskwin/outside.h"

namespace taskwin {

void Outside::pic_prm(uint8_t*, double, double, double, int32_t* element) {
  if (element) *element = -1;
}
void Outside::pic_next_sp(uint8_t*, int32_t* element) {
  if (element) *element = -1;
}
void Outside::db_seek(uint8_t*, int32_t) {}
void Outside::db_read(uint8_t*, uint8_t*) {}
void Outside::db_get(uint8_t*, void*, int32_t) {}
void Outside::pic_pnt(uint8_t*, double, double, double, int32_t*, double*, double*) {}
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
  if (!text7) return;
  long long n = unit;
  const char* units = "KMG";
  int u = 0;
  while ((n >= 10000 || n <= -10000) && u < 2) {
    n /= 1024;
    ++u;
  }
  std::string t = std::to_string(n) + units[u];
  if (t.size() < 7) t.insert(0, 7 - t.size(), ' ');
  qor::pstr_set(text7, t.substr(0, 7), 7);
}

int32_t Outside::font_dialog(int32_t, char*, char*) { return 1; }

namespace {
Outside standin;
Outside* current = &standin;
}  // namespace

Outside& outside() { return *current; }
void set_outside(Outside* o) { current = o ? o : &standin; }

}  // namespace taskwin

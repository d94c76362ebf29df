// Sheet frames of the layout drawn into the task's drawing: per sheet a
// named set of a polyline frame and its label "Z[nn]", rewritten in place
// when the set is already there.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "qcore/record.h"
#include "qcore/text.h"
#include "seikaset/seikaset.h"
#include "y4dbcal/elements.h"
#include "y4dbcal/layerdata.h"
#include "y4dbcal/y4dbcal.h"
#include "zkaku_internal.h"

namespace {

constexpr int16_t kLayer = 2000;
constexpr double kHalfPi = 1.5707963267948968;
constexpr int32_t kSetHead = 60;  // a set element's bytes before its members

std::string two_digits(int32_t z) {
  std::string d = std::to_string(z);
  return z >= 0 && z < 10 ? "0" + d : d;
}

void put_i16(std::string& b, int16_t v) { b.append(reinterpret_cast<const char*>(&v), 2); }
void put_f64(std::string& b, double v) { b.append(reinterpret_cast<const char*>(&v), 8); }

// The bytes of element `id` from its kind on; empty when it is not there.
std::string element_bytes(uint8_t* dbcb, int32_t id) {
  if (id <= 0) return {};
  DB_SEEK(dbcb, id);
  int32_t at = 0;
  if (DB_RTN(dbcb, &at) != 0) return {};
  int16_t rest = 0;
  DB_REST_RECORD(dbcb, &rest);
  std::string b(static_cast<size_t>(rest > 0 ? rest : 0), '\0');
  if (rest > 0) DB_GET(dbcb, b.data(), rest);
  return b;
}

// Writes an element in place when `id` still names one, else at the end;
// answers its number.
int32_t write_element(uint8_t* dbcb, int32_t id, const std::string& bytes) {
  if (element_bytes(dbcb, id).empty()) {
    DB_EOF(dbcb);
    DB_RTN(dbcb, &id);
  } else {
    DB_SEEK(dbcb, id);
  }
  DB_PUT(dbcb, bytes.data(), static_cast<int16_t>(bytes.size()));
  DB_SKP(dbcb);
  return id;
}

void moved(double x, double y, double d, double a, double* u, double* v) { G_PNT_VECTOR(x, y, d, a, u, v); }

}  // namespace

extern "C" void MKD_PNAME_FM_ZNO(int32_t z, uint8_t* name17) {
  qor::pstr_set(name17, "図郭[" + two_digits(z) + "]" + std::string(8, ' '), 16);
}

extern "C" void MKD_PNAME_FM_ZNO2(int32_t z, uint8_t* name17) { qor::pstr_set(name17, "Z[" + two_digits(z) + "]", 16); }

extern "C" int32_t MKD_ZNO_FM_PNAME(const uint8_t* name) {
  const std::string_view n = qor::pstr_view(name);
  const std::string_view mark = "図郭[";
  if (n.find(mark) == std::string_view::npos || n.size() < 7) return -1;
  const char a = n[5], b = n[6];
  if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
  return (a - '0') * 10 + (b - '0');
}

extern "C" void WRT_ZUKAKU_PRM(int32_t z, double x0, double y0, double scale, double angle, double w, double h) {
  uint8_t* dbcb = seika_drawing();
  if (dbcb == nullptr) return;
  int16_t vf = 0;
  DB_ZUBAN_GET(dbcb, &vf);
  double ox = x0, oy = y0, sx = 1, sy = 1;
  TRNEP2(dbcb, vf, x0, y0, &ox, &oy);
  if (vf > 0) {
    DBCAL_VFIELD f{};
    uint8_t star = 0;
    REP_VFIELD2(dbcb, vf, &star, &f);
    const double fsx = qor::ld_f64(f.block + 16), fsy = qor::ld_f64(f.block + 24), r = qor::ld_f64(f.block + 32);
    if (std::isfinite(fsx) && std::isfinite(fsy) && std::isfinite(r) && fsx != 0 && fsy != 0) {
      sx = fsx, sy = fsy;
      angle += r;
    }
  }
  const double W = w * scale * sx * 0.001, H = h * scale * sy * 0.001;
  double p[5][2] = {{ox, oy}};
  moved(ox, oy, W, angle, &p[1][0], &p[1][1]);
  moved(p[1][0], p[1][1], H, angle + kHalfPi, &p[2][0], &p[2][1]);
  moved(ox, oy, H, angle + kHalfPi, &p[3][0], &p[3][1]);
  p[4][0] = ox, p[4][1] = oy;
  // The label runs along the frame's bottom side from its lowest left corner.
  int from = 0, to = 1;
  if (W > 0 && H <= 0) from = 3, to = 2;
  else if (W <= 0 && H > 0) from = 1, to = 0;
  else if (W <= 0 && H <= 0) from = 2, to = 3;
  const double la = G_INCLINE_P2(p[from][0], p[from][1], p[to][0], p[to][1]);
  double side = 0;
  G_LENG_P2(p[from][0], p[from][1], p[to][0], p[to][1], &side);
  const double height = side * 0.1;
  uint8_t label[17] = {};
  MKD_PNAME_FM_ZNO2(z, label);
  const std::string text(qor::pstr_view(label));
  double sx0 = 0, sy0 = 0, ex = 0, ey = 0;
  moved(p[from][0], p[from][1], 1.0, la + 0.7, &sx0, &sy0);
  moved(sx0, sy0, height * static_cast<double>(text.size()), la, &ex, &ey);

  std::string frame;
  put_i16(frame, 6);
  put_i16(frame, kLayer);
  put_i16(frame, vf);
  put_i16(frame, ATT_LINE(dbcb, 1, 1, 0, 0, 0));
  put_i16(frame, ATT_FACE(dbcb, 1, 0));
  for (const auto& c : p) {
    put_f64(frame, c[0]);
    put_f64(frame, c[1]);
  }
  std::string str;
  put_i16(str, 7);
  put_i16(str, kLayer);
  put_i16(str, vf);
  put_i16(str, ATT_SYMB(dbcb, 1, 0, height));
  for (double v : {sx0, sy0, ex, ey, 0.0}) put_f64(str, v);
  put_i16(str, static_cast<int16_t>(text.size()));
  str += text;

  uint8_t name[17] = {};
  MKD_PNAME_FM_ZNO(z, name);
  int32_t set = -1;
  SCH_SET_NAME(dbcb, name, &set);
  std::string head = set > 0 ? element_bytes(dbcb, set) : std::string();
  if (head.size() >= kSetHead + 8) {
    // The set is there: its two members are rewritten, the set's member
    // list too when one of them had to be written anew.
    const int32_t m1 = qor::ld_i32(reinterpret_cast<const uint8_t*>(head.data()) + kSetHead);
    const int32_t m2 = qor::ld_i32(reinterpret_cast<const uint8_t*>(head.data()) + kSetHead + 4);
    const int32_t n1 = write_element(dbcb, m1, frame);
    const int32_t n2 = write_element(dbcb, m2, str);
    if (n1 != m1 || n2 != m2) {
      qor::st_i32(reinterpret_cast<uint8_t*>(head.data()) + kSetHead, n1);
      qor::st_i32(reinterpret_cast<uint8_t*>(head.data()) + kSetHead + 4, n2);
      write_element(dbcb, set, head);
    }
    return;
  }
  const int32_t first = write_element(dbcb, -1, frame);
  const int32_t last = write_element(dbcb, -1, str);
  DB_PRMSET_MAKE(dbcb, 0, name, 0, first, last, 0);
}

extern "C" void DEL_ZUKAKU_PRM(int32_t z) {
  uint8_t* dbcb = seika_drawing();
  if (dbcb == nullptr) return;
  uint8_t name[17] = {};
  MKD_PNAME_FM_ZNO(z, name);
  int32_t set = -1;
  SCH_SET_NAME(dbcb, name, &set);
  if (set > 0) DB_PRMSET_DEL(dbcb, set);
}

// The check column (GET_TEN_ZOKU2): how far a check point lies from its
// computed place, or how far a check measurement is from the distance of
// the set-up's two points, in whole millimetres.
#include <cmath>
#include <string>

#include "radtrav/radtrav.h"
#include "qcore/text.h"
#include "survcalc/tisten.h"
#include "y4appkit/blocks.h"
#include "y4appkit/enames.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4appkit/survey.h"

namespace radtrav {

int32_t point_figure(const uint8_t* name, double* x, double* y) {
  uint8_t edb[1536];
  GET_EBD(edb);
  int32_t jid = 0, fk = 0, fip = 0, op = 0;
  RDA_INF_FM_ENM(edb, 101, name, &jid, &fk, &fip, &op);
  if (jid == 0 || fip == 0) return 0;
  COD_REC c{};
  RD_FDB_PNT(edb, &fip, &c);
  if (fip > 0) {
    *x = c.x;
    *y = c.y;
  }
  return fip;
}

namespace {

// The attribute of a distance in metres: whole millimetres with blanks in
// front up to 3 characters, "999" for 4 or more, then "mm".
void millimetres(double metres, uint8_t* attribute) {
  double mm = metres * 1000.0;
  MAR_RTN(0, 1, &mm);
  std::string t = std::to_string(static_cast<long long>(mm));
  if (t.size() < 3) t.insert(0, 3 - t.size(), ' ');  // INT_CHG2
  if (t.size() >= 4) t = "999";
  t += "mm";
  qor::pstr_set(attribute, t, 6);
}

}  // namespace

void GET_TEN_ZOKU2(const uint8_t* point, const uint8_t* instrument, const uint8_t* backsight,
                   double row_x, double row_y, const Conditions& c, bool book,
                   uint8_t* attribute) {
  attribute[0] = 0;
  const uint8_t method = book ? 1 : c.coord_method;
  int32_t p = 0, i = 0, b = 0;
  GET_NO_FM_ENAME(point, &p);
  GET_NO_FM_ENAME(instrument, &i);
  GET_NO_FM_ENAME(backsight, &b);
  TS_TEN_STT();
  int32_t kind = 0;
  bool found = false;
  TS_TEN_CHK(p, i, b, &kind, &found);
  if (found && kind == 1) {
    double x = 0, y = 0;
    if (point_figure(point, &x, &y) > 0) {
      MAR_RTN(c.coord_digits, method, &x);
      MAR_RTN(c.coord_digits, method, &y);
      if (book) {
        MAR_RTN(c.coord_digits, method, &row_x);
        MAR_RTN(c.coord_digits, method, &row_y);
      }
      double d = 0, t = 0;
      LARECSUB(&row_x, &row_y, &x, &y, &d, &t);
      millimetres(d, attribute);
    }
  } else if (found && kind == 3) {
    int32_t ri = 0, rb = 0, rk = 0, status = 1;
    double rx = 0, ry = 0;
    TS_TEN_GET(p, &ri, &rb, &rk, &rx, &ry, &status);
    double xi = 0, yi = 0, xb = 0, yb = 0;
    if (status == 0 && rx != 0 && point_figure(instrument, &xi, &yi) > 0 &&
        point_figure(backsight, &xb, &yb) > 0) {
      for (double* v : {&xi, &yi, &xb, &yb}) MAR_RTN(c.coord_digits, method, v);
      double d = 0, t = 0;
      LARECSUB(&xi, &yi, &xb, &yb, &d, &t);
      millimetres(std::fabs(rx - d), attribute);
    }
  }
  TS_TEN_END();
}

}  // namespace radtrav

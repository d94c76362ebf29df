// The elements of a drawing as the DXF reader's tests compare them: kind,
// layer, pen, line kind, the coordinates of the kind (points and vertices
// in order) and the text of a string.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/shape.h"
#include "core/shape_io.h"
#include "qcore/text.h"
#include "y4dbcal/y4dbcal.h"

namespace cnvtest {

struct Elem {
  int16_t kind = 0, lay = 0, pen = 0, lno = 0;
  std::vector<double> v;
  std::string text;
};

inline std::vector<Elem> dump_elements(uint8_t* dbcb) {
  using namespace cnvrtr;
  std::vector<Elem> out;
  ::DB_HEAD(dbcb);
  for (;;) {
    int32_t num = 0;
    if (::DB_RTN(dbcb, &num) != 0) break;
    shape s{};
    if (cnvrtr::DB_READ_EX(dbcb, &s) == 0) {
      Elem e;
      e.kind = s.prm_kind;
      e.lay = s.line.layno;
      e.pen = s.line.penno;
      switch (e.kind) {
        case PKD_Point: e.v = {s.point.X, s.point.y}; break;
        case PKD_Line: e.v = {s.line.xs, s.line.ys, s.line.xe, s.line.ye}; e.lno = s.line.ltype.lno; break;
        case PKD_Arch: e.v = {s.arc.xs, s.arc.ys, s.arc.xt, s.arc.yt, s.arc.xe, s.arc.ye}; e.lno = s.arc.ltype.lno; break;
        case PKD_Circle: e.v = {s.circle.X, s.circle.y, s.circle.R}; e.lno = s.circle.ltype.lno; break;
        case PKD_STRING: e.v = {s.str.sx, s.str.sy, s.str.ex, s.str.ey, s.str.size}; break;
        case PKD_POLY: e.lno = s.poly.ltype.lno; break;
        default: break;
      }
      // The read leaves the cursor on the element's data.
      if (e.kind == PKD_STRING) {
        qor::PStr t;
        ::DB_STR_READ(dbcb, t.raw());
        e.text = t.str();
      } else if (e.kind == PKD_POLY) {
        double x = 0, y = 0;
        while (::DB_COORD_READ(dbcb, &x, &y) == 0) {
          e.v.push_back(x);
          e.v.push_back(y);
        }
      }
      out.push_back(e);
    }
    ::DB_SEEK(dbcb, num);
    ::DB_SKP(dbcb);
  }
  return out;
}

}  // namespace cnvtest

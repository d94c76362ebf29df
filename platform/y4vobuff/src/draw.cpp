// One figure drawn on the view through the view calls of the drawing
// interface, in a bracket of its own when asked.
#include <cmath>

#include "internal.h"
#include "qcore/text.h"
#include "y4dbcal/view.h"
#include "y4dbcal/y4dbcal.h"

namespace y4vobuff {

Shape Shape::moved(double dx, double dy) const {
  Shape s = *this;
  switch (kind) {
    case Line: case Rect: case Symbol:
      s.v[0] += dx, s.v[1] += dy, s.v[2] += dx, s.v[3] += dy;
      break;
    case Arc:
      for (int k = 0; k < 6; k += 2) s.v[k] += dx, s.v[k + 1] += dy;
      break;
    case Circle: case CSymbol:
      s.v[0] += dx, s.v[1] += dy;
      break;
    case Clothoid:
      s.v[1] += dx, s.v[2] += dy, s.v[5] += dx, s.v[6] += dy;
      break;
    case Entity: break;  // the drawing's elements stay where they are
  }
  return s;
}

namespace {

// The symbol attribute of a size: registered with the drawing as the
// library's own symbol output does (pen 1, font 1).
int16_t symbol_attr(uint8_t* dbcb, double size) {
  const int16_t a = ATT_SYMB(dbcb, 1, 1, size);
  return a > 0 ? a : 1;
}

void plain(uint8_t* dbcb, const Shape& s) {
  const int16_t layer = int16_t(s.layer), attr = int16_t(s.attr);
  const double* v = s.v;
  switch (s.kind) {
    case Shape::Line: VO_LINE(dbcb, layer, attr, v[0], v[1], v[2], v[3]); break;
    case Shape::Arc: VO_ARC(dbcb, layer, attr, v[0], v[1], v[2], v[3], v[4], v[5]); break;
    case Shape::Circle: VO_CIRCLE(dbcb, layer, attr, v[0], v[1], v[2]); break;
    case Shape::Clothoid: VO_CLOTHOID(dbcb, layer, attr, v); break;
    case Shape::Rect:
      VO_POLYS(dbcb, layer, attr, 0);
      VO_POLYM(dbcb, v[0], v[1]);
      VO_POLYM(dbcb, v[2], v[1]);
      VO_POLYM(dbcb, v[2], v[3]);
      VO_POLYM(dbcb, v[0], v[3]);
      VO_POLYM(dbcb, v[0], v[1]);
      VO_POLYE(dbcb);
      break;
    case Shape::Symbol: {
      uint8_t text[256];
      qor::pstr_set(text, s.text, 80);
      VO_SYMB(dbcb, layer, symbol_attr(dbcb, v[5]), v[0], v[1], v[2], v[3], v[4], text);
      break;
    }
    case Shape::CSymbol: {
      uint8_t text[256];
      qor::pstr_set(text, s.text, 80);
      VO_CSYMB(dbcb, layer, symbol_attr(dbcb, v[3]), v[0], v[1], v[2], text);
      break;
    }
    case Shape::Entity: EID_REFRESH_MDL(dbcb, s.id); break;
  }
}

}  // namespace

void draw(uint8_t* dbcb, const Shape& s, Bracket b) {
  if (b == Bracket::Colour) VO_COLOR_START(dbcb);
  if (b == Bracket::Erase) VO_ERASE_START(dbcb);
  plain(dbcb, s);
  if (b == Bracket::Colour) VO_COLOR_END(dbcb);
  if (b == Bracket::Erase) VO_ERASE_END(dbcb);
}

}  // namespace y4vobuff

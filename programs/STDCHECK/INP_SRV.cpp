// INP_SRV: the number inputs of the edit window (a colour, a line-width or
// a line-kind number typed, or taken from a picked element), the point
// input and the coordinate pair of the origin dialog. The area input is
// the template's (STD_PICK_AREA_POSITION).
#include <cstring>
#include <initializer_list>

#include "cmdtmpl/pick.h"
#include "dbsrv.h"
#include "dbsrv_prm.h"
#include "picksrv.h"
#include "qcore/record.h"
#include "stdwin.h"
#include "taskwin/taskwin.h"
#include "y4cad_mo/y4cad_mo.h"
#include "y4dbcal/pick.h"
#include "y4dbcal/y4dbcal.h"

namespace {

// Sets bit k for kind k, so {1, 2} gives 6. Kinds must lie in 0 to 31 to fit the 32-bit mask that
// INP_INT_PICK tests.
constexpr uint32_t bits(std::initializer_list<int> kinds) {
  uint32_t b = 0;
  for (int k : kinds) b |= 1u << k;
  return b;
}
// Kinds whose pen gives a colour or a width, and kinds with a line kind.
constexpr uint32_t kPenKinds =
    bits({1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 18, 19, 25, 26, 27, 29, 30, 31});
constexpr uint32_t kLineKinds = bits({2, 3, 4, 6, 10, 11, 12, 15, 16, 17, 18, 26, 27, 29, 30, 31});

enum class What { Colour, Width, Kind };

// The element's expanded record; false when it cannot be reached.
bool read_element(uint8_t* dbcb, int32_t element, DBCAL_ELEMENT* rec) {
  // The seek and the read run on c.b, not on the caller's dbcb, whose position other code may
  // still be using.
  stdcheck::DbcbCopy c(dbcb);
  return stdcheck::seek_element(c.b, element) && DB_READ_EX2(c.b, rec) >= 0;
}

// The value of a picked element: its pen's colour or width number, or its
// line kind when that is 0..4; false when it gives none.
bool picked_value(uint8_t* dbcb, int32_t element, What what, int32_t* value) {
  DBCAL_ELEMENT rec{};
  if (!read_element(dbcb, element, &rec)) return false;
  const uint8_t* b = reinterpret_cast<const uint8_t*>(&rec);
  if (what == What::Kind) {
    // Numbers outside 0 to 4 cannot be typed in this field either, so an element that carries one
    // gives no value.
    int16_t lno = qor::ld_i16(b + stdcheck::kPrmLtype);
    if (lno < 0 || lno > 4) return false;
    *value = lno;
    return true;
  }
  // Both start at -1, and the test below refuses numbers under 1, so a pen without a usable number
  // is reported as no value.
  int16_t width = -1, colour = -1;
  if (!DB_GET_PENINFO(dbcb, qor::ld_i16(b + stdcheck::kPrmPen), &width, &colour)) return false;
  int16_t v = what == What::Colour ? colour : width;
  if (v < 1) return false;
  *value = v;
  return true;
}

// Runs one input and turns its end into a code for the edit window: 200, 210 or 220 for a typed
// colour, width or line kind, and one more (201, 211, 221) for a picked one. Other codes pass
// through with *result unchanged.
void number_input(CCB* ccb, uint8_t* dbcb, int32_t row, int32_t column, int32_t digits, What what,
                  int32_t* result, int32_t* code) {
  const int32_t maximum = what == What::Colour ? 256 : what == What::Width ? 99 : 4;
  const int32_t minimum = what == What::Kind ? 0 : 1;
  const uint32_t kinds = what == What::Kind ? kLineKinds : kPenKinds;
  const int32_t typed = what == What::Colour ? 200 : what == What::Width ? 210 : 220;
  // A working copy, so a number the drawing does not know never reaches *result. It lives outside
  // the loop, so the retry starts from the number that was refused.
  int32_t value = *result;
  for (;;) {
    int32_t element = -1;
    INP_INT_PICK(ccb, dbcb, 2, row, column, minimum, maximum, digits, kinds, &value, &element, code);
    if (*code == 0) {
      // The range alone is not enough for colours and widths, which must also exist in this
      // drawing. Line kinds 0 to 4 need no such lookup.
      bool ok = what == What::Colour  ? DB_EXIST_COLOR(dbcb, int16_t(value))
                : what == What::Width ? DB_EXIST_WIDTH(dbcb, int16_t(value))
                                      : true;
      if (!ok) {
        ERROR_DISP(ccb, 0);
        continue;
      }
      *result = value;
      *code = typed;
      return;
    }
    if (*code == 6) {
      int32_t v = 0;
      // When the element yields no value, *code stays 6 and *result keeps its old number, which
      // lets the caller tell this from a successful pick.
      if (picked_value(dbcb, element, what, &v)) {
        *result = v;
        *code = typed + 1;
      }
      return;
    }
    return;
  }
}

}  // namespace

extern "C" {

void STD_PICK_AREA_POSITION(CCB* ccb, uint8_t* dbcb, bool first_given, double* x0, double* y0,
                            double* x1, double* y1, int32_t* code) {
  // The template function works on a CMCB, so one is put together from copies. The ccb part is
  // copied back afterwards; changes to the block's dbcb are dropped.
  CMCB block{};
  block.ccb = *ccb;
  std::memcpy(block.dbcb, dbcb, sizeof block.dbcb);
  PICK_AREA_POSITION(&block, first_given, x0, y0, x1, y1, code);
  *ccb = block.ccb;
}

// Repeats until the number lies in minimum to maximum, an element of an accepted kind is picked,
// or another key ends the input. *element is -1 unless a pick was accepted, and *value changes
// only for an accepted number.
void INP_INT_PICK(CCB* ccb, uint8_t* dbcb, int32_t pattern, int32_t row, int32_t column, int32_t minimum,
                  int32_t maximum, int32_t digits, uint32_t kinds, int32_t* value, int32_t* element,
                  int32_t* code) {
  stdcheck::PTN_CUR_SET(ccb, pattern);
  *element = -1;
  for (;;) {
    // Reloaded on each pass, so an out-of-range entry is forgotten and the field shows the last
    // good value again.
    int32_t v = *value;
    double x = 0, y = 0, r = 0;
    INPUT_I(ccb, row, column, digits, &v, &x, &y, &r, code);
    if (*code == 0) {
      if (v >= minimum && v <= maximum) {
        *value = v;
        return;
      }
      ERROR_DISP(ccb, 0);
      continue;
    }
    if (*code == 6) {
      int32_t found = -1;
      PIC_PRM(dbcb, x, y, r, &found);
      int16_t kind = -1;
      if (found != -1) {
        // Reads the first two bytes of the element, its kind, through a copy, so the search does
        // not move the caller's position.
        stdcheck::DbcbCopy c(dbcb);
        if (stdcheck::seek_element(c.b, found)) {
          uint8_t k[2] = {};
          DB_GET(c.b, k, 2);
          kind = qor::ld_i16(k);
        }
      }
      // The range test must come first: kind is -1 when nothing was found, and shifting a 32-bit
      // mask by a negative count or by 32 or more is undefined. A found element of kind 5 passes
      // the range test but is refused, as bit 5 is in neither mask.
      if (kind >= 0 && kind < 32 && (kinds >> kind & 1u)) {
        *element = found;
        return;
      }
      ERROR_DISP(ccb, 130);
      continue;
    }
    return;
  }
}

void INPUT_CLR_NO(CCB* ccb, uint8_t* dbcb, int32_t row, int32_t column, int32_t digits, int32_t* colour,
                  int32_t* code) {
  number_input(ccb, dbcb, row, column, digits, What::Colour, colour, code);
}

void INPUT_LWD_NO(CCB* ccb, uint8_t* dbcb, int32_t row, int32_t column, int32_t digits, int32_t* width,
                  int32_t* code) {
  number_input(ccb, dbcb, row, column, digits, What::Width, width, code);
}

void INPUT_LKD_NO(CCB* ccb, uint8_t* dbcb, int32_t row, int32_t column, int32_t digits, int32_t* kind,
                  int32_t* code) {
  number_input(ccb, dbcb, row, column, digits, What::Kind, kind, code);
}

// Writes *x and *y only for code 6; after another key the caller's point is unchanged.
void INPUT_PICK(CCB* ccb, uint8_t* dbcb, int32_t row, int32_t column, double* x, double* y, double* r,
                int32_t* code) {
  stdcheck::PTN_CUR_SET(ccb, 1);
  CON_LOCATE(ccb, row, column);
  GET_FUNCTION(ccb);
  double px = 0, py = 0;
  *code = CON_RTN2(ccb, &px, &py, r);
  int32_t mode = 1;
  GET_PCUR(ccb, &mode);
  if (*code != 6) return;
  // The cursor mode decides how the raw point is refined: 2 takes a point from the drawing's
  // elements, 4 a grid point, and other modes use the cursor position as it is.
  if (mode == 2) {
    CMCB block{};
    block.ccb = *ccb;
    std::memcpy(block.dbcb, dbcb, sizeof block.dbcb);
    PIC_CORD(&block, px, py, *r, x, y);
  } else if (mode == 4) {
    GRID_COORD(ccb, px, py, x, y);
  } else {
    *x = px;
    *y = py;
  }
}

void INP_BASE_XY(CCB* ccb, uint8_t* dbcb, int32_t row, int32_t column1, int32_t column2, bool second,
                 bool to_world, double* x, double* y, int32_t* code) {
  int32_t coord = 0;
  GET_MODE_COORD(dbcb, &coord);
  // In coordinate mode 1 the first field holds y. With x = 10 and y = 20, v becomes {20, 10}, and
  // the same swap at the end puts 10 back into x and 20 into y.
  const bool swap = coord == 1;
  double v[2] = {swap ? *y : *x, swap ? *x : *y};  // in the order of the fields
  stdcheck::PTN_CUR_SET(ccb, 1);
  int field = second ? 1 : 0;
  const int32_t columns[2] = {column1, column2};
  for (;;) {
    CON_LOCATE(ccb, row, columns[field]);
    double value = v[field];
    GET_REAL(ccb, &value, 7, 5, 0);
    double px = 0, py = 0, r = 0;
    *code = CON_RTN2(ccb, &px, &py, &r);
    // Confirming the first field moves on to the second; confirming the second ends the input with
    // both values.
    if (*code == 0) {
      v[field] = value;
      if (field == 0) {
        field = 1;
        continue;
      }
      break;
    }
    // Steps back to the first field, or stays there. The number being edited is not stored in v,
    // so the field shows its former value on return.
    if (*code == 2) {
      if (field == 1) field = 0;
      continue;
    }
    if (*code == 5) continue;
    if (*code == 6) {
      int32_t mode = 1;
      GET_PCUR(ccb, &mode);
      double qx = px, qy = py;
      if (mode == 2) {
        CMCB block{};
        block.ccb = *ccb;
        std::memcpy(block.dbcb, dbcb, sizeof block.dbcb);
        PIC_CORD(&block, px, py, r, &qx, &qy);
      } else if (mode == 4) {
        GRID_COORD(ccb, px, py, &qx, &qy);
      }
      // Converts the picked point with the transformation of the current layer. Typed numbers do
      // not pass through here and are taken as they are.
      if (to_world) {
        int32_t layer = 0;
        GET_MODE_LAYNO(dbcb, &layer);
        double wx = qx, wy = qy;
        TRNPW(dbcb, int16_t(layer), qx, qy, &wx, &wy);
        qx = wx;
        qy = wy;
      }
      // A pick fills both fields at once, whichever was active, and is reported as code 0 like a
      // typed pair.
      v[0] = swap ? qy : qx;
      v[1] = swap ? qx : qy;
      *code = 0;
      break;
    }
    // Leaves before *x and *y are written, so a first field that was already confirmed is dropped
    // as well.
    return;
  }
  *x = swap ? v[1] : v[0];
  *y = swap ? v[0] : v[1];
  // Shows both fields in their final form, since a pick changes values that were not typed into
  // them.
  for (int f = 0; f < 2; ++f) {
    CON_LOCATE(ccb, row, columns[f]);
    DSP_REAL(ccb, v[f], 7, 5, 0);
  }
}

}  // extern "C"

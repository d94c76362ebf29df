// The paper values of a drawing, value for value.
#include "y4squeez/paper_values.h"

#include "y4dbcal/y4dbcal.h"

namespace squeez {

// Each getter fills zeroed storage that its setter takes over at once, so a value the getter
// leaves untouched arrives as zero.
void copy_paper_values(uint8_t* s, uint8_t* t) {
  uint8_t name[17] = {};
  int16_t number = 0;
  GET_SYSNAM(s, name, &number);
  SET_SYSNAM(t, name, number);
  uint8_t paper[17] = {};
  number = 0;
  GET_PNAME(s, paper, &number);
  SET_PNAME(t, paper, number);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GET_PFRAME(s, &x1, &y1, &x2, &y2);
  SET_PFRAME(t, x1, y1, x2, y2);
  // Cleared again so that frame values cannot pass for the paper size.
  x1 = y1 = x2 = y2 = 0;
  GET_PSIZE(s, &x1, &y1, &x2, &y2);
  SET_PSIZE(t, x1, y1, x2, y2);
  uint8_t msg[61] = {};
  GET_PMSG(s, msg);
  SET_PMSG(t, msg);
  uint8_t sel[17] = {};
  GET_SELNAM(s, sel);
  SET_SELNAM(t, sel);
}

}  // namespace squeez

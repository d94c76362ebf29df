// Point numbers, packed angles and point accuracy codes of the field
// books' registration.
#include "fieldbook/registration.h"

#include <cmath>

#include "y4appkit/enames.h"
#include "y4appkit/lookups.h"
#include "y4appkit/survey.h"

namespace fieldbook {

int32_t number_of(const uint8_t* name) {
  int32_t n = 0;
  GET_NO_FM_ENAME(name, &n);
  return n;
}

double packed(double radians) {
  RAD_DEG(&radians);
  // Seconds to 0.1 ms first, so that a whole-second angle a rounding
  // error below it (39 59 59.9999999) packs as 40 00 00, not as 39.5960
  // once the table keeps its four decimals.
  radians = std::round(radians * 3600.0 * 1e4) / 1e4 / 3600.0;
  DEG_DMS(&radians);
  return radians / 10000.0;
}

void PUT_TEN_SEIDO(int32_t kind, int32_t number) {
  if (kind != 0 && kind != 1) return;
  TEN_REC rec{};
  int32_t status = 0;
  TEN_GET(number, &rec, &status);
  if (status != 0) rec = TEN_REC{};
  rec.number = number;
  rec.accuracy = kind == 0 ? 61 : 53;
  TEN_PUT(number, &rec, &status);
}

}  // namespace fieldbook

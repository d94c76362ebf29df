// Writing direction input: 0 (horizontal) or 1 (vertical), or the
// direction of a picked string.
#include <cmath>

#include "inp_srv.h"
#include "qcore/record.h"
#include "values.h"
#include "y4dbcal/y4dbcal.h"

namespace attrchng {

// The direction angle of a string (kind 7) or centred string (kind 8) in
// its compact record.
double string_direction(uint8_t* dbcb, int32_t pid) {
  DBCAL_COMPACT rec{};
  DB_SEEK(dbcb, pid);
  DB_READ(dbcb, &rec, 0);
  const auto* r = reinterpret_cast<const uint8_t*>(&rec);
  return qor::ld_f64(r + (rec.kind == 7 ? 50 : 34));
}

}  // namespace attrchng

extern "C" void INP_STDR(CMCB* cmcb, int32_t row, int32_t column, int32_t* direction,
                         int32_t* code) {
  attrchng::integer_input(
      cmcb, row, column, 1, attrchng::kinds_of({7, 8}), 0, 1,
      [](uint8_t* dbcb, int32_t pid, int32_t* out) {
        const double dir = attrchng::string_direction(dbcb, pid);
        *out = std::fabs(dir - 1.5707963267948966) <= 1e-5 ? 1 : 0;
        return true;
      },
      direction, code);
}

// Line kind input: 0 to 5, or the line-type number of a picked element
// when it is one of those.
#include "inp_srv.h"
#include "qcore/record.h"
#include "values.h"
#include "y4dbcal/y4dbcal.h"

extern "C" void INP_LKD2(CMCB* cmcb, int32_t row, int32_t column, int32_t* kind, int32_t* code) {
  attrchng::integer_input(
      cmcb, row, column, 1, attrchng::kinds_of({2, 3, 4, 6, 10, 11, 12, 17, 18, 26, 27, 30, 31}), 0, 5,
      [](uint8_t* dbcb, int32_t pid, int32_t* out) {
        DBCAL_ELEMENT rec{};
        DB_SEEK(dbcb, pid);
        if (DB_READ_EX2(dbcb, &rec) != 0) return false;
        const int16_t ltype = qor::ld_i16(reinterpret_cast<const uint8_t*>(&rec) + 8);
        if (ltype < 0 || ltype > 5) return false;
        *out = ltype;
        return true;
      },
      kind, code);
}

// Font number input of a font kind (0 standard, 1 extended): a font the
// drawing can use for that kind, or the font of a picked string.
#include "inp_srv.h"
#include "values.h"
#include "y4dbcal/fonts.h"
#include "y4dbcal/y4dbcal.h"

extern "C" void INP_STFN(CMCB* cmcb, int32_t row, int32_t column, int32_t font_kind,
                         int32_t* font, int32_t* code) {
  attrchng::ValueField f;
  f.integer = true;
  f.width = 3;
  f.pick = attrchng::kinds_of({7, 8});
  uint8_t* dbcb = cmcb->dbcb;
  const auto usable = [dbcb, font_kind](double n) {
    return n >= -32768 && n <= 32767 &&
           DB_QORFONTUSEOK(dbcb, static_cast<int16_t>(font_kind), static_cast<int16_t>(n)) != 0;
  };
  double v = *font;
  attrchng::value_input(
      cmcb, row, column, f, &v, usable,
      [&usable](uint8_t* db, int32_t pid, double* out) {
        int16_t pen = 0, number = 0;
        double size = 0;
        GET_ATT_SYMB(db, attrchng::attribute_number(db, pid), &pen, &number, &size);
        if (!usable(number)) return false;
        *out = number;
        return true;
      },
      code);
  *font = static_cast<int32_t>(v);
}

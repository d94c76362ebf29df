// The dictionary selection popup of a coded item.
#include <string>

#include "qcore/text.h"
#include "taskwin/taskwin.h"
#include "y4conlib/y4conlib.h"
#include "y4listct/form.h"
#include "y4listct/position.h"
#include "y4zvqsub/y4zvqsub.h"

namespace {

// Lets the user choose one code from the dictionary entries of a form item, by typing it on the
// bottom line or by hitting its row. POP_SEL checks the item's dictionary range, sizes a window
// from the first entry, and sends colours and texts as two separate buffers of matching lines. It
// then loops until a code is accepted or a closing key arrives.
void add_line(CCB* ccb, const std::string& line, void (*set)(CCB*, const uint8_t*)) {
  set(ccb, qor::PStr(line.substr(0, qor::safe_cut(line, 80))).raw());
}

}  // namespace

extern "C" bool POP_SEL(const FORM_TABLE* form, int32_t item, int32_t* code) {
  char kind = ' ';
  int32_t width = 0, decimals = 0, field_width = 0, first = 0, last = 0, column = 0;
  double unset = 0, lo = 0, hi = 0;
  FORM_GET(form, item, &kind, &width, &decimals, &field_width, &unset, &lo, &hi, &first, &last,
           &column);
  const int32_t n = last - first + 1;
  // Rejected before the window is opened, so nothing needs closing and code is left alone.
  if (n < 1 || n > kFormDicEntries || first < 1 || last > DIC_MAX_GET(form) || width < 1 ||
      width > 20)
    return false;
  int32_t first_code = 0;
  uint8_t text[81];
  DIC_GET(form, first, &first_code, text);
  // Number, colon and text: a first text of 9 bytes with width 3 gives 13, rounded up to an even
  // 14.
  int32_t w = text[0] + width + 1;
  if (w % 2 != 0) w += 1;

  CCB ccb{};
  CON_OPEN(&ccb, w, n + 1);
  DSP_TITLE(&ccb, qor::PStr("一覧選択").raw());

  BUFFER(&ccb);
  for (int32_t k = 0; k < n; ++k)
    add_line(&ccb, std::string(size_t(width + 1), '1') + std::string(size_t(w - width - 1), '5'),
             BUFFER_STR_SET);
  add_line(&ccb, "1" + std::string(size_t(width), '2') + "1", BUFFER_STR_SET);
  BUFFER_COLOR_OUT(&ccb, 0);

  BUFFER_NEW2(&ccb);
  for (int32_t k = 0; k < n; ++k) {
    int32_t entry_code = 0;
    uint8_t number[81];
    DIC_GET(form, first + k, &entry_code, text);
    RS_INTSTR(entry_code, width, number);
    add_line(&ccb,
             std::string(qor::pstr_view(number)) + ":" + std::string(qor::pstr_view(text)),
             BUFFER_STR_SET2);
  }
  add_line(&ccb, "[" + std::string(size_t(width), ' ') + "]", BUFFER_STR_SET2);
  BUFFER_STR_OUT(&ccb, 0);

  int16_t box = 0;
  GET_HITBOX_ID(&ccb, &box);
  // Row k answers -101 - k, which the loop below maps back to dictionary entry first + k.
  for (int32_t k = 0; k < n; ++k)
    SET_HIT_LIST(&ccb, box, k, 0, k, w, qor::PStr("").raw(), -101 - k);
  HIT_BOX_AWAKE(&ccb, box);

  int32_t key = 0;
  do {
    int32_t value = 0;
    IINT(&ccb, n, 1, width, &value, &key);
    if (key == 0) {
      if (FORM_DIC_CHK(form, item, value, text)) {
        *code = value;
        // Key 8 ends the loop with a true result, key 7 with false.
        key = 8;
      } else {
        BUZZER(&ccb);
        // Blanks the refused number; key is still 0, so the loop asks again.
        OMSG(&ccb, n, 1, qor::PStr(std::string(size_t(width), ' ')).raw());
      }
    } else if (key <= -101 && key >= -101 - (n - 1)) {
      int32_t picked = 0;
      DIC_GET(form, first + (-101 - key), &picked, text);
      *code = picked;
      key = 8;
    }
  } while (key != 7 && key != 8);
  CON_CLOSE(&ccb);
  return key == 8;
}

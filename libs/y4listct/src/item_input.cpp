// One item's value read from the user, checked and stored.
#include <algorithm>
#include <cstring>
#include <string>

#include "item_values.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "taskwin/taskwin.h"
#include "y4appkit/entity_input.h"
#include "y4listct/form.h"
#include "y4listct/position.h"
#include "y4listct/screen.h"
#include "y4zvqsub/y4zvqsub.h"
#include "zvq_calls.h"

namespace {

constexpr int32_t kListEntry = -401;  // the popup entry "一覧選択"

}  // namespace

extern "C" {

void CS_I_FLD_SP(uint8_t* edb, FORM_TABLE* form, LIST_SCREEN* /*screen*/, CCB* ccb, int32_t item,
                 int32_t line, int32_t column, int32_t* number, uint8_t* text80, double* real,
                 int32_t* date, uint8_t* point_name80, uint8_t* parcel_name80,
                 int32_t* point_number, int32_t* parcel_number, int32_t* key) {
  const y4listct::Item it = y4listct::item_of(form, item);
  const int32_t c = column != 0 ? column : it.column;
  switch (it.kind) {
    case 'N':
      IINT(ccb, line, c, it.width, number, key);
      break;
    case 'C':
      IMSG(ccb, line, c, it.width, false, text80, key);
      break;
    case 'R':
      IREL(ccb, line, c, it.width, it.decimals, real, key);
      break;
    case 'D':
      INPUT_DAY_SP(ccb, line, c, date, key);
      break;
    case 'K':
    case 'S':
    case 'I': {
      SET_POPUP_MENU(ccb, qor::PStr("一覧選択").raw(), kListEntry);
      IINT(ccb, line, c, it.width, number, key);
      CLR_POPUP_MENU(ccb);
      if (*key != kListEntry) break;
      int32_t code = *number;
      const bool picked = it.kind == 'K'   ? POP_SEL(form, item, &code)
                          : it.kind == 'S' ? WRK_LST(&code)
                                           : y4listct::zvq::kui_lst(&code);
      if (picked) {
        *number = code;
        OINT(ccb, line, c, it.width, *number);
        *key = 0;
      }
      break;
    }
    case 'P':
    case 'F': {
      uint8_t* name = it.kind == 'P' ? point_name80 : parcel_name80;
      int32_t* entity = it.kind == 'P' ? point_number : parcel_number;
      if (it.kind == 'P')
        CS_I_ENM(edb, ccb, line, c, 1, 1, 1, name, key);
      else
        CS_I_ENM(edb, ccb, line, c, 4, 37, 1, name, key);
      if (*key == 0) EDB_ENM_NUM(edb, name, entity);
      break;
    }
    default:
      *key = 7;  // an item of no known kind takes no input
      break;
  }
}

void CS_I_SEL(uint8_t* edb, FORM_TABLE* form, LIST_SCREEN* screen, CCB* ccb, int32_t* number,
              uint8_t* text80, double* real, int32_t* date, int32_t* point_number,
              int32_t* parcel_number, int32_t* key) {
  uint8_t point_name[81] = {}, parcel_name[81] = {};
  CS_I_FLD_SP(edb, form, screen, ccb, 1, screen->input_row, 13, number, text80, real, date,
              point_name, parcel_name, point_number, parcel_number, key);
}

void CS_I_FLD(uint8_t* edb, FORM_TABLE* form, LIST_SCREEN* screen, CCB* ccb, int32_t item,
              int32_t* number, uint8_t* text80, double* real, int32_t* date,
              uint8_t* point_name80, uint8_t* parcel_name80, int32_t* point_number,
              int32_t* parcel_number, int32_t* key) {
  CS_I_FLD_SP(edb, form, screen, ccb, item, screen->input_row, 0, number, text80, real, date,
              point_name80, parcel_name80, point_number, parcel_number, key);
}

void CS_I_FLD_IKA(uint8_t* edb, FORM_TABLE* form, LIST_SCREEN* screen, CCB* ccb, int32_t item,
                  int32_t line, int32_t column, int32_t* number, uint8_t* text80, double* real,
                  int32_t* date, uint8_t* point_name80, uint8_t* parcel_name80,
                  int32_t* point_number, int32_t* parcel_number, int32_t* key) {
  CS_I_FLD_SP(edb, form, screen, ccb, item, line, column, number, text80, real, date,
              point_name80, parcel_name80, point_number, parcel_number, key);
}

void NON_FUNCTION_CHK(bool* changed, const FORM_TABLE* form, const LIST_SCREEN* /*screen*/,
                      CCB* ccb, int32_t item, int32_t line, int32_t column, bool restore,
                      int32_t* number, const uint8_t* text80, double* real, int32_t* date,
                      int32_t* point_number, int32_t* parcel_number, ITEM_VALUES* values) {
  if (item < 1 || item > kFormItems) return;
  const y4listct::Item it = y4listct::item_of(form, item);
  const int32_t c = column != 0 ? column : it.column;
  uint8_t* slot = values->slots[item - 1];
  if (it.kind == 'C') {
    std::memset(slot, ' ', kItemSlot);
    const std::string_view t = qor::pstr_view(text80);
    std::memcpy(slot, t.data(), qor::safe_cut(t, kItemSlot));
    *changed = true;
    return;
  }
  if (it.kind == 'R') {
    if (y4listct::valid_real(it, *real)) {
      qor::st_f64(slot, *real);
      *changed = true;
      return;
    }
    BUZZER(ccb);
    if (restore) {
      *real = qor::ld_f64(slot);
      OREL(ccb, line, c, it.width, it.decimals, *real);
    }
    return;
  }
  int32_t* input = it.kind == 'D'   ? date
                   : it.kind == 'P' ? point_number
                   : it.kind == 'F' ? parcel_number
                                    : number;
  if (y4listct::valid_int(form, item, it, *input)) {
    qor::st_i32(slot, *input);
    *changed = true;
    uint8_t name[81] = {};
    if (it.kind == 'K') FORM_DIC_GET(form, item, *input, name);
    if (it.kind == 'S') WRK_CHK(*input, name);
    if (it.kind == 'I') y4listct::zvq::kui_chk(*input, name);
    if (it.kind == 'K' || it.kind == 'S' || it.kind == 'I') OMSG(ccb, line, c + it.width + 1, name);
    return;
  }
  BUZZER(ccb);
  if (restore && (it.kind == 'N' || it.kind == 'K' || it.kind == 'S' || it.kind == 'I')) {
    *input = qor::ld_i32(slot);
    OINT(ccb, line, c, it.width, *input);
  }
}

void NON_FUNCTION_CHK_SEL(bool* changed, const FORM_TABLE* form, const LIST_SCREEN* screen,
                          CCB* ccb, int32_t* number, const uint8_t* text80, double* real,
                          int32_t* date, int32_t* point_number, int32_t* parcel_number,
                          ITEM_VALUES* values) {
  NON_FUNCTION_CHK(changed, form, screen, ccb, 1, screen->input_row, 13, false, number, text80,
                   real, date, point_number, parcel_number, values);
}

void NON_FUNCTION_CHK_FLD(bool* changed, const FORM_TABLE* form, const LIST_SCREEN* screen,
                          CCB* ccb, int32_t item, int32_t* number, const uint8_t* text80,
                          double* real, int32_t* date, int32_t* point_number,
                          int32_t* parcel_number, ITEM_VALUES* values) {
  NON_FUNCTION_CHK(changed, form, screen, ccb, item, screen->input_row, 0, true, number, text80,
                   real, date, point_number, parcel_number, values);
}

void NON_FUNCTION_CHK_IKA(bool* changed, const FORM_TABLE* form, const LIST_SCREEN* screen,
                          CCB* ccb, int32_t item, int32_t line, int32_t column, bool restore,
                          int32_t* number, const uint8_t* text80, double* real, int32_t* date,
                          int32_t* point_number, int32_t* parcel_number, ITEM_VALUES* values) {
  NON_FUNCTION_CHK(changed, form, screen, ccb, item, line, column, restore, number, text80, real,
                   date, point_number, parcel_number, values);
}

}  // extern "C"

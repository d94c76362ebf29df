// The keyed input fields and the measured length.
#include "roadcmn/fields.h"

#include <algorithm>
#include <string>

#include "qcore/record.h"
#include "qcore/text.h"
#include "roadcmn/console.h"
#include "roadcmn/pick_fix.h"
#include "y4nubexd/nubex.h"

namespace road {
namespace {

constexpr int32_t kLengthSlot = 0xFC10;
constexpr size_t kTextCap = 80;

// Steps 3 to 5 of every field: the end key with its pick data, the undo
// step, the pick correction.
int32_t end_key(bool second_correction) {
  double x = 0, y = 0, aux = 0;
  int32_t key = CON_RTN2(&program_ccb(), &x, &y, &aux);
  APINT_CHK(key);
  if (second_correction)
    P_CRD_HOSEI2(key, x, y, aux);
  else
    P_CRD_HOSEI(key, x, y, aux);
  return key;
}

void code_field(int32_t row, int32_t column, int32_t& key, bool second) {
  COLORSET(3);
  CON_LOCATE(&program_ccb(), row, column);
  GET_FUNCTION(&program_ccb());
  key = end_key(second);
  HIT3_CHANGE(key);
  COLORSET(7);
}

}  // namespace

void GETM_LNG(double& value, bool& waiting) {
  uint8_t slot[9] = {};
  nubex::sysmem_take(kLengthSlot, slot, 9);
  waiting = (slot[0] & 1) != 0;
  if (waiting) value = qor::ld_f64(slot + 1);
}

void GET_REAL_AP(CCB* ccb, int32_t row, int32_t column, double& value, int32_t a, int32_t b, int32_t c) {
  bool waiting = false;
  GETM_LNG(value, waiting);
  int32_t k = 0;
  if (!waiting) {
    CON_LOCATE(ccb, row, column);
    GET_REAL(ccb, &value, a, b, c);
    k = CON_RTN(ccb);
  }
  if (k == 0) {
    CON_LOCATE(ccb, row, column);
    DSP_REAL(ccb, value, a, b, c);
  }
}

void KEYREAL(int32_t row, int32_t column, int32_t places, int32_t decimals, double& value, int32_t& key) {
  COLORSET(3);
  // The field starts from the value shown: Enter without typing keeps it.
  double work = value;
  GET_REAL_AP(&program_ccb(), row, column, work, places, decimals + 1, 0);
  key = end_key(false);
  if (key == 0)
    value = work;
  else
    HIT3_CHANGE(key);
  COLORSET(7);
}

void KEYSTRG(int32_t row, int32_t column, int32_t max_length, uint8_t* text, int32_t& key) {
  COLORSET(3);
  CON_LOCATE(&program_ccb(), row, column);
  const int32_t cap = std::clamp<int32_t>(max_length, 0, static_cast<int32_t>(kTextCap));
  int32_t length = cap;
  // The text shown is edited (Enter without typing keeps it) in a copy, so
  // that only key 0 stores.
  uint8_t work[256] = {};
  if (text != nullptr) {
    std::string_view shown = qor::pstr_view(text);
    qor::pstr_set(work, shown.substr(0, qor::safe_cut(shown, static_cast<size_t>(cap))), kTextCap);
  }
  GET_STRING_SCROOL(&program_ccb(), cap, &length, work);
  key = end_key(false);
  if (key == 0 && text != nullptr) {
    std::string_view typed = qor::pstr_view(work);
    typed = typed.substr(0, qor::safe_cut(typed, static_cast<size_t>(cap)));
    qor::pstr_set(text, typed, kTextCap);
  } else if (key != 0) {
    HIT3_CHANGE(key);
  }
  COLORSET(7);
}

void KEYINTG(int16_t row, int16_t column, int16_t width, int16_t& value, int16_t& key) {
  int32_t k = 0, work = 0;
  for (;;) {
    COLORSET(3);
    CON_LOCATE(&program_ccb(), row, column);
    work = value;  // Enter without typing keeps the value shown
    GET_INT(&program_ccb(), &work, width);
    k = end_key(false);
    // A value that does not fit 16 bits is asked again.
    if (k != 0 || (work >= INT16_MIN && work <= INT16_MAX)) break;
    BUZZER(&program_ccb());
  }
  if (k == 0) {
    value = static_cast<int16_t>(work);
  } else if (k >= kValueCode - 9 && k <= kValueCode) {
    int32_t v = value;
    HIT4_GET(k, v);
    if (k == 0) {
      value = static_cast<int16_t>(v);
      DISPCINTG(3, static_cast<uint8_t>(row), static_cast<uint8_t>(column), static_cast<uint8_t>(width), value);
    }
  } else {
    HIT3_CHANGE(k);
  }
  key = static_cast<int16_t>(k);
  COLORSET(7);
}

void KEYDMS(int32_t row, int32_t column, int32_t places, double& value, int32_t& key) {
  COLORSET(3);
  double work = value;
  CON_LOCATE(&program_ccb(), row, column);
  GET_DMS(&program_ccb(), &work, 10, places, 0);
  key = end_key(false);
  if (key == 0)
    value = work;
  else
    HIT3_CHANGE(key);
  COLORSET(7);
}

void KEYCODE(int32_t row, int32_t column, int32_t& key) { code_field(row, column, key, false); }
void KEYCODE2(int32_t row, int32_t column, int32_t& key) { code_field(row, column, key, true); }

}  // namespace road

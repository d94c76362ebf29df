// Item values: unset values, checks by kind and the screen texts.
#include "item_values.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "qcore/record.h"
#include "qcore/text.h"
#include "y4appkit/entity_input.h"
#include "y4appkit/enames.h"
#include "y4listct/form.h"
#include "y4listct/screen.h"
#include "y4nam_ma/y4nam_ma.h"
#include "y4zvqsub/y4zvqsub.h"
#include "zvq_calls.h"

namespace y4listct {

Item item_of(const FORM_TABLE* form, int32_t item) {
  Item it;
  FORM_GET(form, item, &it.kind, &it.width, &it.decimals, &it.field_width, &it.unset, &it.lo,
           &it.hi, &it.dic_first, &it.dic_last, &it.column);
  return it;
}

int32_t nearest(double x) {
  if (!std::isfinite(x)) return x > 0 ? INT32_MAX : INT32_MIN;
  return int32_t(std::clamp(std::round(x), -2147483648.0, 2147483647.0));
}

bool valid_int(const FORM_TABLE* form, int32_t item, const Item& it, int32_t v) {
  uint8_t name[81];
  switch (it.kind) {
    case 'N':
    case 'P':
    case 'F':
      return v != nearest(it.unset) && nearest(it.lo) <= v && v <= nearest(it.hi);
    case 'D':
      return nearest(it.lo) <= v && v <= nearest(it.hi);
    case 'K':
      return v != nearest(it.unset) && FORM_DIC_CHK(form, item, v, name);
    case 'S':
      return v != nearest(it.unset) && WRK_CHK(v, name);
    case 'I':
      return v != nearest(it.unset) && zvq::kui_chk(v, name);
    default:
      return false;
  }
}

bool valid_real(const Item& it, double v) {
  return std::fabs(v - it.unset) > 0.00001 && it.lo <= v && v <= it.hi;
}

void write_at(uint8_t* line80, int32_t c, const std::string& text) {
  const int32_t length = line80[0];
  if (c < 0 || c >= length) return;
  const size_t room = qor::safe_cut(text, size_t(length - c));
  std::memcpy(line80 + 1 + c, text.data(), room);
}

std::string parcel_for_list(const uint8_t* name80) {
  int32_t number = 0;
  uint8_t part[81] = {};
  GET_NO_FM_ENAME(name80, &number);
  GET_NM_FM_ENAME(name80, part);
  char digits[32];
  std::snprintf(digits, sizeof digits, "%5d", int(number));
  std::string s = std::string(digits) + ":" + std::string(qor::pstr_view(part));
  if (s.size() < 22) s.append(22 - s.size(), ' ');
  return s.substr(0, qor::safe_cut(s, 22));
}

}  // namespace y4listct

namespace {

using y4listct::Item;

std::string str(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

// The text of a valid value at window column c (and what goes after the
// code of K, S and I items); false when the value is not valid.
void value_text(uint8_t* edb, const FORM_TABLE* form, const ITEM_VALUES* values,
                uint8_t* line80, int32_t column, int32_t item, bool for_list) {
  const Item it = y4listct::item_of(form, item);
  if (it.kind == ' ' || item < 1 || item > kFormItems) return;
  const int32_t c = column != 0 ? column : it.column;
  const uint8_t* slot = values->slots[item - 1];
  uint8_t t[81];
  if (it.kind == 'C') {
    std::string s(reinterpret_cast<const char*>(slot), kItemSlot);
    s.resize(qor::safe_cut(s, size_t(std::clamp(it.width, 0, kItemSlot))));
    s.resize(size_t(std::clamp(it.width, 0, kItemSlot)), ' ');
    y4listct::write_at(line80, c, s);
    return;
  }
  if (it.kind == 'R') {
    const double v = qor::ld_f64(slot);
    if (!y4listct::valid_real(it, v)) return;
    REL_STR_MAKE(v, it.width, it.decimals, t);
    y4listct::write_at(line80, c, str(t));
    return;
  }
  const int32_t v = qor::ld_i32(slot);
  if (!y4listct::valid_int(form, item, it, v)) return;
  switch (it.kind) {
    case 'N':
    case 'K':
    case 'S':
    case 'I': {
      REL_STR_MAKE(v, it.width, 0, t);
      y4listct::write_at(line80, c, str(t));
      uint8_t name[81] = {};
      if (it.kind == 'K') FORM_DIC_GET(form, item, v, name);
      if (it.kind == 'S') WRK_CHK(v, name);
      if (it.kind == 'I') y4listct::zvq::kui_chk(v, name);
      if (it.kind != 'N') y4listct::write_at(line80, c + it.width + 1, str(name));
      break;
    }
    case 'D':
      DATE_MAKE(v, t);
      y4listct::write_at(line80, c, str(t));
      break;
    case 'P':
    case 'F': {
      uint8_t name[81] = {};
      if (edb) EDB_NUM_SRC0(edb, v, it.kind == 'P' ? 1 : 37, name);
      if (!for_list) {
        y4listct::zvq::enm_format(name, t);
        y4listct::write_at(line80, c, str(t));
      } else if (it.kind == 'P') {
        GET_ENAME_MAKE(name, 22, t);
        std::string s = str(t);
        y4listct::write_at(line80, c, s.substr(0, qor::safe_cut(s, 22)));
      } else {
        y4listct::write_at(line80, c, y4listct::parcel_for_list(name));
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

extern "C" {

void IBUFF_CLR(const FORM_TABLE* form, ITEM_VALUES* values) {
  for (int32_t i = 1; i <= std::min<int32_t>(FORM_MAX_GET(form), kFormItems); ++i) {
    const Item it = y4listct::item_of(form, i);
    uint8_t* slot = values->slots[i - 1];
    if (it.kind == 'C')
      std::memset(slot, ' ', kItemSlot);
    else if (it.kind == 'R')
      qor::st_f64(slot, it.unset);
    else
      qor::st_i32(slot, y4listct::nearest(it.unset));
  }
}

bool VAL_CHECK(const FORM_TABLE* form, int32_t item, const ITEM_VALUES* values) {
  if (item < 1 || item > kFormItems) return false;
  const Item it = y4listct::item_of(form, item);
  const uint8_t* slot = values->slots[item - 1];
  if (it.kind == 'C') return true;
  if (it.kind == 'R') return y4listct::valid_real(it, qor::ld_f64(slot));
  return y4listct::valid_int(form, item, it, qor::ld_i32(slot));
}

void MAKE_MSG(uint8_t* edb, const FORM_TABLE* form, const ITEM_VALUES* values, uint8_t* line80,
              int32_t column, int32_t item) {
  value_text(edb, form, values, line80, column, item, false);
}

void MAKE_MSG_LST(uint8_t* edb, const FORM_TABLE* form, const ITEM_VALUES* values,
                  uint8_t* line80, int32_t column, int32_t item) {
  value_text(edb, form, values, line80, column, item, true);
}

void MAKE_MSG_ALL(uint8_t* edb, const FORM_TABLE* form, const LIST_SCREEN* screen,
                  const ITEM_VALUES* values, uint8_t* line80) {
  MAKE_MSG(edb, form, values, line80, 0, 1);
  for (int32_t i = std::max<int32_t>(screen->first_visible, 2);
       i <= std::min<int32_t>(screen->last_visible, kFormItems); ++i)
    MAKE_MSG(edb, form, values, line80, 0, i);
}

}  // extern "C"

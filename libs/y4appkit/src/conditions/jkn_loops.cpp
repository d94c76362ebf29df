// Input loops of the calculation-condition window (module JKNINPUT): one
// field at a time with KEY_INT, the choice texts and the method list,
// until the loop passes its last field or a key ends it. A typed value is
// taken only with key 0 and only inside its range; otherwise the field is
// read again.
#include "y4appkit/cond_window.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"

namespace {

// One field read: the value typed (the current one when nothing was) and
// the key that ended it.
int32_t read(CCB* ccb, int32_t row, int32_t column, int32_t width, int32_t current,
             int32_t* value) {
  int32_t oprc = -1, key = 0;
  *value = current;
  KEY_INT(ccb, row, column, width, &oprc, value, &key);
  return key;
}

// The method field: the popup entry of the list is offered while it is read.
int32_t read_method(CCB* ccb, int32_t row, int32_t current, int32_t* value) {
  MKIND_POPUP_ON(ccb);
  const int32_t key = read(ccb, row, 34, 1, current, value);
  MKIND_POPUP_OFF(ccb);
  return key;
}

bool within(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

void take_method(CCB* ccb, int32_t row, int32_t value, int32_t* method) {
  *method = value;
  MKIND_DISP(ccb, row, 34, value);
}

void pick_method(CCB* ccb, int32_t row, int32_t* method) {
  int32_t m = *method;
  MKIND_SELECT(&m);
  *method = m;
  MKIND_DISP(ccb, row, 34, m);
}

}  // namespace

extern "C" {

void INP_WND_PER1(CCB* ccb, int32_t start, int32_t row, int32_t flag_min, int32_t flag_max,
                  int32_t* flag, int32_t digits_min, int32_t digits_max, int32_t* digits,
                  int32_t* method, int32_t* key) {
  int32_t s = start < 1 ? 1 : start;
  while (s <= 3) {
    int32_t v = 0, k = 0;
    if (s == 1) k = read(ccb, row, 17, 1, *flag, &v);
    if (s == 2) k = read(ccb, row + 1, 17, 3, *digits, &v);
    if (s == 3) k = read_method(ccb, row + 1, *method, &v);
    *key = k;
    if (k == kCondRounding || k == kCondFloating) {
      if (s != 1) {
        BUZZER(ccb);
        continue;
      }
      *flag = k == kCondRounding ? 1 : 2;
      CDSP_INT(ccb, 4, row, 17, 1, *flag);
      *key = 0;
      s = 2;
    } else if (k == kCondMethodList && s == 3) {
      pick_method(ccb, row + 1, method);
      *key = 0;
      s = 4;
    } else if (k == 0) {
      if (s == 1 && within(v, flag_min, flag_max)) {
        *flag = v;
        s = 2;
      } else if (s == 2 && within(v, digits_min, digits_max)) {
        *digits = v;
        s = 3;
      } else if (s == 3 && within(v, 1, 6)) {
        take_method(ccb, row + 1, v, method);
        s = 4;
      }
    } else if (k == 1) {
      if (s == 1) break;
      s = 1;
    } else if (k == 2) {
      if (s == 3) s = 2;
    } else if (k == 3) {
      if (s != 2) break;
      s = 3;
    } else {
      break;
    }
  }
}

void INP_WND_PER2(CCB* ccb, int32_t start, int32_t row, int32_t digits_min, int32_t digits_max,
                  int32_t* digits, int32_t* method, int32_t* key) {
  int32_t s = start < 1 ? 1 : start;
  while (s <= 2) {
    int32_t v = 0;
    const int32_t k = s == 1 ? read(ccb, row, 17, 3, *digits, &v) : read_method(ccb, row, *method, &v);
    *key = k;
    if (k == kCondMethodList) {
      // The key stays -301 here, unlike the other loops.
      pick_method(ccb, row, method);
      ++s;
    } else if (k == 0) {
      if (s == 1 && within(v, digits_min, digits_max)) {
        *digits = v;
        s = 2;
      } else if (s == 2 && within(v, 1, 6)) {
        take_method(ccb, row, v, method);
        s = 3;
      }
    } else if (k == 2) {
      if (s > 1) --s;
    } else {
      break;
    }
  }
}

void INP_WND_PER3(CCB* ccb, int32_t /*start*/, int32_t row, int32_t digits_min,
                  int32_t digits_max, int32_t* digits, int32_t* key) {
  for (;;) {
    int32_t v = 0;
    *key = read(ccb, row, 17, 1, *digits, &v);
    if (*key != 0) return;
    if (within(v, digits_min, digits_max)) {
      *digits = v;
      return;
    }
  }
}

void INP_WND_PER4(CCB* ccb, int32_t start, int32_t row, int32_t digits_min, int32_t digits_max,
                  int32_t* digits, int32_t* method, int32_t kind_min, int32_t kind_max,
                  int32_t* kind, int32_t* key) {
  int32_t s = start < 1 ? 1 : start;
  while (s <= 3) {
    int32_t v = 0, k = 0;
    if (s == 1) k = read(ccb, row, 17, 3, *digits, &v);
    if (s == 2) k = read_method(ccb, row, *method, &v);
    if (s == 3) k = read(ccb, row + 1, 17, 1, *kind, &v);
    *key = k;
    if (k == kCondHorizon || k == kCondZenith) {
      if (s != 3) {
        BUZZER(ccb);
        continue;
      }
      *kind = k == kCondHorizon ? 1 : 2;
      CDSP_INT(ccb, 4, row + 1, 17, 1, *kind);
      *key = 0;
      s = 4;
    } else if (k == kCondMethodList && s == 2) {
      pick_method(ccb, row, method);
      *key = 0;
      s = 3;
    } else if (k == 0) {
      if (s == 1 && within(v, digits_min, digits_max)) {
        *digits = v;
        s = 2;
      } else if (s == 2 && within(v, 1, 6)) {
        take_method(ccb, row, v, method);
        s = 3;
      } else if (s == 3 && within(v, kind_min, kind_max)) {
        *kind = v;
        s = 4;
      }
    } else if (k == 1) {
      if (s != 3) break;
      s = 1;
    } else if (k == 2) {
      if (s == 2) s = 1;
    } else if (k == 3) {
      if (s == 3) break;
      s = 3;
    } else {
      break;
    }
  }
}

}  // extern "C"

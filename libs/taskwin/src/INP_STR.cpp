// Scrolling text fields with pick of a string element.
#include <algorithm>
#include <string>

#include "taskwin/taskwin.h"
#include "conmods/twin.h"

namespace {

constexpr PrimKinds kTextKinds = 1u << 7 | 1u << 8;

std::string whole(std::string_view s, size_t n) {
  return std::string(s.substr(0, s.size() > n ? qor::safe_cut(s, n) : s.size()));
}

void show_field(CCB* ccb, int32_t line, int32_t column, int32_t shown, std::string_view text) {
  const size_t w = static_cast<size_t>(std::max(shown, 0));
  std::string t(text);
  if (t.size() < w) t.append(w - t.size(), ' ');
  t = whole(t, w);
  CON_ERASE(ccb, line, column, line, column + shown - 1);
  CON_LOCATE(ccb, line, column);
  DSP_STRING(ccb, static_cast<int32_t>(t.size()), t.data());
}

// The field on a text of capacity `cap`.
void text_field(CMCB* cmcb, int32_t line, int32_t column, int32_t max_length, int32_t shown,
                uint8_t* text, size_t cap, int32_t* status) {
  CCB* ccb = &cmcb->ccb;
  CON_SET_PICK_OP(ccb, 0);
  CHG_PCUR(ccb, 3, 3, 3);
  max_length = std::clamp(max_length, 0, static_cast<int32_t>(cap));
  const std::string old(TW_NS::text_arg(text, cap));
  std::string result = old;
  qor::PStr working(old);
  bool redraw = true;
  int32_t s = 0;
  for (;;) {
    CON_LOCATE(ccb, line, column);
    int32_t n = max_length;
    GET_STRING_SCROOL(ccb, shown, &n, working.raw());
    double x = 0, y = 0, radius = 0;
    s = CON_RTN2(ccb, &x, &y, &radius);
    if (s == 0) {
      n = std::clamp<int32_t>(n, 0, working.len);
      while (n > 0 && working.data[n - 1] == ' ') --n;
      if (n > 0) {
        result.assign(working.data, static_cast<size_t>(n));
        break;
      }
      // Nothing but blanks: the old text again, and read again.
      working = qor::PStr(old);
      show_field(ccb, line, column, shown, old);
      continue;
    }
    if (s == 6) {
      int32_t element = -1;
      bool found = false;
      READ_PRM(cmcb->dbcb, kTextKinds, x, y, radius, &element, &found);
      if (!found) continue;
      SHAPREC shape{};
      taskwin::outside().prm_shap_get(cmcb->dbcb, element, x, y, radius, &shape);
      result = whole(TW_NS::text_arg(reinterpret_cast<const uint8_t*>(&shape) + kShapTextAt, 80),
                     static_cast<size_t>(max_length));
      s = 0;
      break;
    }
    if (s == 5 || s == 8) redraw = false;
    break;  // the text unchanged
  }
  if (text) qor::pstr_set(text, result, cap);
  if (status) *status = s;
  if (redraw) show_field(ccb, line, column, shown, result);
}

}  // namespace

extern "C" {

void INP_STR80(CMCB* cmcb, int32_t line, int32_t column, int32_t max_length, int32_t shown,
               uint8_t* text80, int32_t* status) {
  text_field(cmcb, line, column, max_length, shown, text80, 80, status);
}

// The long form reads the typed text like the short one (its typing step
// used to be the empty INP_STR2, so it never took what was typed).
void INP_STR256(CMCB* cmcb, int32_t line, int32_t column, int32_t max_length, int32_t shown,
                uint8_t* text255, int32_t* status) {
  text_field(cmcb, line, column, max_length, shown, text255, 255, status);
}

void INP_STR2(CCB*, int32_t, int32_t*, uint8_t*) {}

}  // extern "C"

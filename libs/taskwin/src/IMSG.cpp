// Text field of a given width; a pick may take the text of a string element.
#include <algorithm>
#include <cstring>

#include "framework/framework.h"
#include "taskwin/taskwin.h"
#include "conmods/twin.h"

extern "C" void IMSG(CCB* ccb, int32_t line, int32_t column, int32_t width, bool unformatted,
                     uint8_t* text80, int32_t* status) {
  // The field and the text hold at most 80 characters.
  width = std::clamp(width, 0, 80);
  CHG_PCUR(ccb, 3, 3, 3);
  CON_LOCATE(ccb, line, column);
  int32_t n = width;
  char chars[256] = {};
  GET_STRING(ccb, &n, chars);  // the field starts empty
  double x = 0, y = 0, radius = 0;
  int32_t s = CON_RTN2(ccb, &x, &y, &radius);
  n = std::clamp(n, 0, width);
  if (s == 5) {
    if (!unformatted && text80) {
      text80[0] = 0;
      STFORMAT(text80, width);
      s = 0;
    }
  } else if (s == 0 || s == 18) {
    if (text80) {
      qor::pstr_set(text80, std::string_view(chars, static_cast<size_t>(n)), 80);
      if (!unformatted) STFORMAT(text80, width);
    }
  } else if (s == 6 && taskwin_prog::db_mode == 1) {
    uint8_t picked[81] = {};
    if (ST_CHK(DBCB, x, y, radius, picked)) {
      s = 0;
      STFORMAT(picked, width);
      if (text80) std::memcpy(text80, picked, static_cast<size_t>(picked[0]) + 1);
      TW_NS::o_msg(ccb, line, column, TW_NS::text_arg(picked, 80));
    }
  }
  if (status) *status = s;
}

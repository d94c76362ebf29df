// Console sample task. One window with an integer, a real, a text and an
// angle field (Enter, Tab or Down to the next field, Up back), then a list
// of three survey points to click, a point to pick, and the popup menu or
// the title button to end. It answers the starter with one message, a line
// per value it got (code page 932):
//   INT 42 / REAL 3.250 / TEXT ... / ANGLE 12°30'15 / HIT -102 /
//   PICK 6 10.5 20 0 / END -700
// Cancel (Esc) at any step answers what it has so far and "CANCEL".
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "qcore/text.h"
#include "qcore/usage.h"
#include "y4conlib/console.h"
#include "y4conlib/y4conlib.h"
#include "y4nubexd/y4nubexd.h"
#include "y4nubexd/nubex.h"

namespace {

struct P {
  uint8_t b[256] = {};
  explicit P(std::string_view s) {
    size_t n = std::min<size_t>(s.size(), 255);
    b[0] = static_cast<uint8_t>(n);
    std::memcpy(b + 1, s.data(), n);
  }
};

void text_at(CCB* c, int line, int col, std::string_view t) {
  CON_LOCATE(c, line, col);
  DSP_STRING(c, static_cast<int32_t>(t.size()), t.data());
}

std::string real_text(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

std::string g_answer;

void answer(TCB* tcb, bool linked, const std::string& last) {
  g_answer += last;
  if (linked) C_SEND(tcb, g_answer.data(), static_cast<int32_t>(g_answer.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("CONSAMPL",
                                      "a console sample task: a window of typed fields, a point list and a "
                                      "pick.",
                                      "Reads: the console. Writes: nothing.")))
    return 0;
  if (nubex::refuse_bare_start("CONSAMPL")) return 2;
  TCB tcb;
  bool linked = CTSKOPN(&tcb) == 0;

  CCB con{};
  SET_BUTTON_IMAGE(P("\xF4\xDC\xF4\xDD").b);  // the two title-bar buttons
  ConModeRec mode{};
  mode.move_mark = 1;
  mode.title_mark = 1;
  mode.base1 = 2;
  mode.base2 = 4;
  mode.close_mark = 10;
  mode.columns = 40;
  mode.lines = 12;
  CON_OPEN_MODE_SET(&con, &mode);
  DSP_TITLE(&con, P("コンソール見本").b);
  ConButtonTable buttons{};
  buttons.count = 2;
  buttons.entry[0] = {0, 2, -32701};
  buttons.entry[1] = {2, 2, -32702};
  SET_WINDOW_FUNCTION(&con, &buttons);

  text_at(&con, 0, 0, "整数  [      ]");
  text_at(&con, 1, 0, "実数  [           ]");
  text_at(&con, 2, 0, "名称  [                    ]");
  text_at(&con, 3, 0, "角度  [          ]");
  text_at(&con, 5, 0, "測点:");
  const char* points[3] = {"A-1 基準点", "B-2 補助点", "C-3 水準点"};
  int16_t group = 0;
  GET_HITBOX_ID(&con, &group);
  for (int i = 0; i < 3; ++i) {
    text_at(&con, 6 + i, 2, points[i]);
    SET_HIT_LIST(&con, group, 6 + i, 2, 6 + i, 13, P("").b, -101 - i);
  }
  HIT_BOX_AWAKE(&con, group);
  SET_POPUP_MENU(&con, P("登録").b, -700);
  SET_POPUP_MENU(&con, P("取消").b, -701);

  int32_t ival = 0;
  double rval = 0, angle = 0;
  char name[20];
  std::memset(name, ' ', sizeof name);
  int32_t name_len = 0;
  // The fields, moved through with the field keys.
  for (int field = 0; field < 4;) {
    int32_t len = 20;
    switch (field) {
      case 0: CON_LOCATE(&con, 0, 7); GET_INT(&con, &ival, 6); break;
      case 1: CON_LOCATE(&con, 1, 7); GET_REAL(&con, &rval, 7, 4, 0); break;
      case 2:
        CON_LOCATE(&con, 2, 7);
        GET_STRING(&con, &len, name);
        if (CON_RTN(&con) != 7) name_len = len;
        break;
      case 3: CON_LOCATE(&con, 3, 7); GET_DMS(&con, &angle, 10, 0, 0); break;
    }
    int32_t s = CON_RTN(&con);
    if (s == 7 || s == 8) {
      answer(&tcb, linked, "CANCEL\n");
      CON_CLOSE(&con);
      return 0;
    }
    if (s == 1) field = field > 0 ? field - 1 : 0;
    else if (s == 0 || s == 3 || s == 9 || s == 18) ++field;
  }
  g_answer = "INT " + std::to_string(ival) + "\nREAL " + real_text(rval) + "\nTEXT " +
             std::string(name, static_cast<size_t>(name_len)) + "\nANGLE " +
             qor::con::format_dms(angle, 0, 0, qor::con::DmsForm::Signed) + "\n";

  // A point of the list, then a point picked in the drawing.
  text_at(&con, 10, 0, "測点を選択");
  int32_t s = 0;
  do {
    CON_SCAN(&con, &s);
  } while (s != 7 && (s < -103 || s > -101));
  if (s == 7) {
    answer(&tcb, linked, "CANCEL\n");
    CON_CLOSE(&con);
    return 0;
  }
  g_answer += "HIT " + std::to_string(s) + "\n";
  HIT_BOX_SLEEP(&con, group);
  text_at(&con, 10, 0, "位置を指示");
  double x = 0, y = 0, r = 0;
  do {
    GET_FUNCTION(&con);
    s = CON_RTN2(&con, &x, &y, &r);
  } while (s != 7 && s != 6 && s != 951);
  if (s == 7) {
    answer(&tcb, linked, "CANCEL\n");
    CON_CLOSE(&con);
    return 0;
  }
  char pick[128];
  std::snprintf(pick, sizeof pick, "PICK %d %.10g %.10g %.10g\n", s, x, y, r);
  g_answer += pick;

  // The popup menu or a title button ends the dialogue.
  text_at(&con, 10, 0, "メニューで終了");
  do {
    CON_SCAN(&con, &s);
  } while (s != 7 && s != -700 && s != -701 && s != -32701 && s != -32702);
  answer(&tcb, linked, s == 7 ? std::string("CANCEL\n") : "END " + std::to_string(s) + "\n");
  CON_CLOSE(&con);
  return 0;
}

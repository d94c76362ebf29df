// libFuzzer target: arbitrary bytes played as a console script against a
// dialogue as the programs run it (a window with title buttons, hit boxes
// and a popup; every kind of input in turn), then the screens and the call
// log are taken.
//
// Seeds: scripts such as the golden dialogue's in console_test.cpp
// (docs/console-scripts.md, "Fuzzing").
#include <cstdint>
#include <string>
#include <string_view>

#include "qcore/text.h"
#include "y4conlib/console.h"
#include "y4conlib/y4conlib.h"

namespace {

namespace con = qor::con;

void show(CCB* c, std::string_view cp932) {
  DSP_STRING(c, static_cast<int32_t>(cp932.size()), cp932.data());
}

void open_dialogue(CCB* ccb) {
  ConModeRec41 rec{};
  rec.head = ConModeRec{0, 2, 3, 24, 12, 20, 3, 0, 0, 0, 0};
  CON_OPEN_MODE_SET(ccb, &rec.head);
  DSP_TITLE_AND_BUTTON(ccb, qor::PStr("\x8d\xc0\x95\x57").raw(),
                       qor::PStr("\xF4\xDC\xF4\xDD\xF4\xDE\xF4\xDF").raw());
  ConButtonTable table{2, {{0, 4, -999}, {4, 4, -32702}}};
  SET_WINDOW_FUNCTION(ccb, &table);
  CON_LOCATE(ccb, 0, 0);
  show(ccb, "No  [     ]\r\nAng [          ]\r\n\x90\x7d\xF3\x44:");
  int16_t id = 0;
  GET_HITBOX_ID(ccb, &id);
  SET_HIT_LIST(ccb, id, 0, 7, 0, 11, qor::PStr("").raw(), -101);
  SET_HIT_LIST(ccb, id, 1, 7, 1, 16, qor::PStr("12").raw(), 0);
  HIT_BOX_AWAKE(ccb, id);
  SET_POPUP_MENU(ccb, qor::PStr("  StepUNDO  ").raw(), -700);
  SET_POPUP_MENU(ccb, qor::PStr("  \x94\xcd\x88\xcd  ").raw(), -651);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  con::reset();
  con::use_script(std::string_view(reinterpret_cast<const char*>(data), size));
  CCB ccb{};
  open_dialogue(&ccb);
  int ended = 0;
  for (int i = 0; i < 300 && ended < 3; ++i) {
    CON_LOCATE(&ccb, i % 3, 7);
    int32_t iv = 0, len = 0;
    double d = 0, x = 0, y = 0, r = 0;
    uint8_t text[81] = {};
    char chars[40] = {};
    switch (i % 10) {
      case 0: GET_INT(&ccb, &iv, 5); break;
      case 1: GET_REAL(&ccb, &d, 10, 3, i % 3); break;
      case 2: GET_ABS_DMS(&ccb, &d, 10, 0, 0); break;
      case 3: len = sizeof chars; GET_STRING(&ccb, &len, chars); break;
      case 4: GET_FUNCTION(&ccb); break;
      case 5: GET_LENGTH2(&ccb, &d, 8, 3, 1); break;
      case 6: GET_YN(&ccb); break;
      case 7: CON_SCAN(&ccb, &iv); break;
      case 8: len = 80; GET_STRING_SCROOL(&ccb, 6, &len, text); break;
      case 9: GET_DIRECT_DMS(&ccb, &d, 12, 1, 1); break;
    }
    int32_t st = CON_RTN2(&ccb, &x, &y, &r);
    ended = st == con::kEndCode ? ended + 1 : 0;
    if (i % 10 == 3 && len > 0) show(&ccb, std::string_view(chars, std::min(size_t(len), sizeof chars)));
  }
  con::snapshot();
  con::snapshots();
  con::call_log();
  CON_CLOSE(&ccb);
  con::reset();
  return 0;
}

// The name entry window, the guide texts of figure kinds and the display of
// an entity name as number, colon and name part.
#include <algorithm>
#include <string>
#include <string_view>

#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4appkit/enames.h"
#include "y4appkit/entity_fields.h"

extern "C" {

void GET_ENAM_GUIDE(int32_t fk, uint8_t* guide80) {
  const char* head = nullptr;
  switch (fk) {
    case 35: case 51: return;
    case 1: case 3: head = " 点 "; break;
    case 5: head = " 線 "; break;
    case 10: head = "路線"; break;
    case 26: case 29: case 31: head = "曲線"; break;
    case 37: case 38: head = "画地"; break;
    default: head = "名称";
  }
  qor::pstr_set(guide80, std::string(head) + "[     :          ]", 80);
}

void CDSP_ENAM_GUIDE(CCB* ccb, int32_t line, int32_t column, int32_t fk) {
  uint8_t guide[81] = {};
  GET_ENAM_GUIDE(fk, guide);
  CDSP_STR(ccb, 3, line, column, guide);
}

void UDSP_EDB_NAME(CCB* ccb, int32_t line, int32_t column, const uint8_t* enm40) {
  int32_t digits = 0, width = 0;
  REP_NO_NM_LIMIT(&digits, &width);
  width = std::clamp(width, 0, 200);
  CON_COLOR(ccb, -1);
  CON_LOCATE(ccb, line, column);
  const std::string colours = "222221" + std::string(size_t(width), '2');
  SET_CON_COLOR(ccb, int32_t(colours.size()), colours.data());
  std::string_view name = qor::trim_right(qor::pstr_view(enm40).substr(0, 40));
  std::string text;
  if (name.empty()) {
    text = "     :" + std::string(20, ' ');
  } else {
    text = std::string(name.substr(1));
    if (text.size() >= 6) {
      // The separator takes the sixth place; a double-byte character
      // there gives its other half up to a blank.
      const auto kind = qor::byte_kind(text, 5);
      if (kind == qor::ByteKind::Lead && text.size() > 6) text[6] = ' ';
      if (kind == qor::ByteKind::Trail) text[4] = ' ';
      text[5] = ':';
    }
    text += std::string(20, ' ');
  }
  const size_t shown = size_t(width) + 6;
  text.resize(qor::safe_cut(text, shown));
  text.resize(shown, ' ');
  CON_LOCATE(ccb, line, column);
  DSP_STRING(ccb, int32_t(text.size()), text.data());
}

void DSP_EDB_NAME(CCB* ccb, int32_t, int32_t line, int32_t column, int32_t,
                  const uint8_t* enm40) {
  UDSP_EDB_NAME(ccb, line, column, enm40);
}

void JCD_EDB_NAME(CCB* ccb, int32_t value, int32_t line, int32_t column, int32_t jk,
                  const uint8_t* enm40) {
  int32_t mode = 0, sense = 0;
  SET_NONM_JSENSE(jk, &mode, &sense);
  DSP_EDB_NAME(ccb, value, line, column, sense, enm40);
}

void CDSP_ENAM_MSG(CCB* ccb, int32_t a, int32_t b, int32_t c, int32_t fk, const uint8_t* name80) {
  JCD_EDB_NAME(ccb, a, b, c, CVT_JKD_FM_FKD(fk), name80);
}

void NAME_INPUT(NMREC* rec) {
  rec->name[0] = 0;
  CCB ccb{};
  uint8_t title[81] = {};
  qor::pstr_set(title, "名称入力", 80);
  OPN_WND2(&ccb, 1, 22, title, 2, 0);
  uint8_t guide[81] = {}, colours[81] = {};
  GET_ENAM_GUIDE(rec->FK, guide);
  qor::pstr_set(colours, "1111122222122222222221", 80);
  DSP_CON_ADDR(&ccb, 0, 0, 22, colours, guide);
  UDSP_INT(&ccb, 0, 5, 5, rec->number);
  uint8_t name[256] = {};
  int16_t code = 0;
  do {
    code = UIF_STR_LMT(&ccb, 0, 11, 10, 16, name);
  } while (code != 0 && code != 5 && code != 7 && code != 8);
  qor::pstr_set(rec->name, qor::trim_right(qor::pstr_view(name)), 16);
  CLS_WND(&ccb);
}

}  // extern "C"

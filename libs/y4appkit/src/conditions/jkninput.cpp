// The calculation-condition window's building blocks (module JKNINPUT):
// the line builders with their hit areas, the buffers' display, the
// rounding-method texts, list and popup.
#include <cstring>
#include <string>

#include "qcore/text.h"
#include "y4appkit/cond_window.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"

namespace {

int16_t g_box_a = 0;  // choice texts
int16_t g_box_b = 0;  // fields

std::string num(int32_t value, int32_t width) {
  uint8_t t[256];
  STR_FM_QUAT_INTEGER(value, width, t);
  return std::string(qor::pstr_view(t));
}

std::string method_text(int32_t method) {
  uint8_t t[16];
  GET_MARUME_MSG(method, t);
  return std::string(qor::pstr_view(t));
}

// Appends a text line and its colour line from the same position.
void append(int32_t* position, const std::string& line, const char* colour, char* colours,
            char* text) {
  int32_t at = *position;
  SAV_CON_BUFF(&at, qor::PStr(colour).raw(), colours);
  SAV_CON_BUFF(position, qor::PStr(line).raw(), text);
}

constexpr const char* kRoundColours = "11111111111111111222111111111111112133333333";
constexpr const char* kChoiceColours = "11111111111111111211555555555555555555555555";

void area(CCB* ccb, int16_t box, int32_t row, int32_t c1, int32_t c2, int32_t code) {
  SET_HIT_AREA(ccb, box, row, c1, row, c2, qor::PStr("").raw(), code);
}

}  // namespace

extern "C" {

void GET_MARUME_MSG(int32_t method, uint8_t* text) {
  static const char* const kTexts[] = {"四捨五入", "切り捨て", "切り上げ",
                                       "五捨五入", "桁止め  ", "二捨三入"};
  qor::pstr_set(text, method >= 1 && method <= 6 ? kTexts[method - 1] : "K_Error ", 8);
}

void STR_FM_QUAT_INTEGER(int32_t value, int32_t width, uint8_t* text) {
  const int64_t v = value;
  std::string s = std::to_string(v < 0 ? -v : v);
  if (v < 0) s = "-" + s;
  if (width > 255) width = 255;
  if (int32_t(s.size()) < width) s.insert(0, size_t(width) - s.size(), ' ');
  qor::pstr_set(text, s);
}

void SAV_CON_BUFF(int32_t* position, const uint8_t* text80, char* buffer) {
  std::string_view t = qor::pstr_view(text80);
  if (t.size() > 80) t = t.substr(0, qor::safe_cut(t, 80));
  const std::string line = std::string(t) + "\r\n";
  for (size_t i = 0; i < line.size(); ++i) {
    const int64_t at = int64_t(*position) - 1 + int64_t(i);
    if (at >= 0 && at < kCondBufferSize) buffer[at] = line[i];
  }
  *position += int32_t(line.size());
}

void DSP_PWR_WIND(CCB* ccb, int32_t position, const char* colours, const char* text) {
  int32_t n = position - 2;
  if (n < 0) n = 0;
  if (n > kCondBufferSize) n = kCondBufferSize;
  // Blank-padded copies: cells not written by a builder show blanks.
  char c[kCondBufferSize], t[kCondBufferSize];
  std::memset(c, ' ', sizeof c);
  std::memset(t, ' ', sizeof t);
  std::memcpy(c, colours, size_t(n));
  std::memcpy(t, text, size_t(n));
  CON_LOCATE(ccb, 0, 0);
  CON_COLOR(ccb, -1);
  SET_CON_COLOR(ccb, n, c);
  DSP_STRING(ccb, n, t);
}

void OPN_HIT_BOX(CCB* ccb) {
  g_box_a = GET_HIT_BID(ccb);
  g_box_b = GET_HIT_BID(ccb);
}
void STT_HIT_BOX(CCB* ccb) {
  STT_HIT(ccb, g_box_a);
  STT_HIT(ccb, g_box_b);
}
void END_HIT_BOX(CCB* ccb) {
  END_HIT(ccb, g_box_a);
  END_HIT(ccb, g_box_b);
}
void CLS_HIT_BOX(CCB* ccb) { AKIL_HIT(ccb); }

void SAV_WND_PER2(CCB* ccb, const uint8_t* caption, int32_t row, int32_t code, int32_t digits,
                  int32_t method, int32_t* position, char* colours, char* text) {
  const std::string line = std::string(qor::pstr_view(caption)) + "  少数以下[" + num(digits, 3) +
                           "]位  丸め方法[" + num(method, 1) + "]" + method_text(method);
  append(position, line, kRoundColours, colours, text);
  area(ccb, g_box_b, row, 17, 19, code);
  area(ccb, g_box_b, row, 34, 34, code - 1);
}

void SAV_WND_PER3(CCB* ccb, const uint8_t* caption, int32_t row, int32_t code, int32_t digits,
                  int32_t* position, char* colours, char* text) {
  const std::string line = std::string(qor::pstr_view(caption)) + "  少数以下[" + num(digits, 3) +
                           "]位  丸め方法(2)切り捨て";
  append(position, line, kRoundColours, colours, text);
  area(ccb, g_box_b, row, 17, 19, code);
}

void SAV_WND_PER1(CCB* ccb, int32_t row, int32_t code, int32_t flag, int32_t digits,
                  int32_t method, int32_t* position, char* colours, char* text) {
  const std::string line = "座標計算条件    [" + num(flag, 1) + "] 1:丸め処理 2:浮動処理   ";
  append(position, line, kChoiceColours, colours, text);
  area(ccb, g_box_b, row, 17, 17, code);
  area(ccb, g_box_a, row, 20, 29, kCondRounding);
  area(ccb, g_box_a, row, 31, 40, kCondFloating);
  SAV_WND_PER2(ccb, qor::PStr("座  標").raw(), row + 1, code - 1, digits, method, position,
               colours, text);
}

void SAV_WND_PER4(CCB* ccb, int32_t row, int32_t code, int32_t digits, int32_t method,
                  int32_t kind, int32_t* position, char* colours, char* text) {
  SAV_WND_PER2(ccb, qor::PStr("鉛直角").raw(), row, code, digits, method, position, colours,
               text);
  const std::string line = "      鉛直角区分[" + num(kind, 1) + "] 1:水平０゜ 2:天頂０゜   ";
  append(position, line, kChoiceColours, colours, text);
  area(ccb, g_box_b, row + 1, 17, 17, code - 2);
  area(ccb, g_box_a, row + 1, 20, 29, kCondHorizon);
  area(ccb, g_box_a, row + 1, 31, 40, kCondZenith);
}

void MKIND_POPUP_ON(CCB* ccb) { SET_POPUP(ccb, qor::PStr("丸め方法の一覧選択").raw(), kCondMethodList); }
void MKIND_POPUP_OFF(CCB* ccb) { CLR_POPUP(ccb); }

void MKIND_SELECT(int32_t* method) {
  CCB w{};
  OPN_WND2(&w, 8, 12, qor::PStr("丸め方法").raw(), 2, 1);
  // Six user-defined characters F0D7 above and below the methods.
  const std::string frame = "\xF0\xD7\xF0\xD7\xF0\xD7\xF0\xD7\xF0\xD7\xF0\xD7";
  const char* const items[6] = {"  四捨五入  ", "  切り捨て  ", "  切り上げ  ",
                                "  五捨五入  ", "   桁止め   ", "  二捨三入  "};
  char text[kCondBufferSize] = {}, colours[kCondBufferSize] = {};
  int32_t pos = 1;
  append(&pos, frame, "444444444444", colours, text);
  for (const char* item : items) append(&pos, item, "555555555555", colours, text);
  append(&pos, frame, "444444444444", colours, text);
  DSP_PWR_WIND(&w, pos, colours, text);

  const int16_t box = GET_HIT_BID(&w);
  STT_HIT(&w, box);
  for (int i = 1; i <= 6; ++i) SET_HIT_AREA(&w, box, i, 0, i, 11, qor::PStr("").raw(), -i);
  for (;;) {
    int32_t key = 0;
    KEY_OFF(&w, &key);
    if (key >= -6 && key <= -1) {
      *method = -key;
      break;
    }
    if (key == 7 || key == 8) break;
  }
  END_HIT(&w, box);
  AKIL_HIT(&w);
  CLS_WND(&w);
}

void MKIND_DISP(CCB* ccb, int32_t row, int32_t column, int32_t method) {
  CDSP_INT(ccb, 4, row, column, 1, method);
  uint8_t t[16];
  GET_MARUME_MSG(method, t);
  CDSP_STR(ccb, 6, row, column + 2, t);
}

}  // extern "C"

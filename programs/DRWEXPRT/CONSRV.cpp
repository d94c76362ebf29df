// Console routines of the write-out command: small wrappers of the console
// library, the text and colour blocks, the error and progress windows and
// the Shift-JIS string helpers.
#include <algorithm>
#include <string>
#include <string_view>

#include "consub.h"
#include "qcore/text.h"

namespace {

std::string_view text_of(const uint8_t* text, size_t cap) {
  if (!text) return {};
  std::string_view s = qor::pstr_view(text);
  return s.substr(0, qor::safe_cut(s, cap));
}

void write_at(CCB* ccb, int32_t row, int32_t column, std::string_view s) {
  CON_LOCATE(ccb, row, column);
  DSP_STRING(ccb, static_cast<int32_t>(s.size()), s.data());
}

void colour_at(CCB* ccb, int32_t row, int32_t column, std::string_view digits) {
  CON_LOCATE(ccb, row, column);
  SET_CON_COLOR(ccb, static_cast<int32_t>(digits.size()), digits.data());
}

std::string g_text_block;
std::string g_colour_block;

void append_line(std::string& block, const uint8_t* line) {
  block += text_of(line, 255);
  block += "\r\n";
}

// The block without its last CR LF.
std::string_view block_shown(const std::string& block) {
  std::string_view s = block;
  if (s.size() >= 2) s.remove_suffix(2);
  return s;
}

// The progress window.
CCB g_progress{};
bool g_progress_open = false;
int32_t g_progress_width = 12;
int32_t g_progress_height = 1;

void window_size(std::string_view s, int32_t* width, int32_t* height) {
  int32_t rows = 1;
  size_t longest = 0;
  for (size_t cr = s.find("\r\n"); cr != std::string_view::npos; cr = s.find("\r\n")) {
    longest = std::max(longest, cr);
    s.remove_prefix(cr + 2);
    ++rows;
  }
  longest = std::max(longest, s.size());
  *height = rows;
  *width = static_cast<int32_t>(longest + longest % 2);
}

}  // namespace

namespace drwexprt {

void SET_HIT_FUNC(CCB* ccb, int32_t id, int32_t row, int32_t column, int32_t width, int32_t code) {
  const uint8_t empty[1] = {0};
  SET_HIT_LIST(ccb, id, row, column, row, column + width, empty, code);
}

void GET_HALF_INT(CCB* ccb, int32_t row, int32_t column, int32_t width, int32_t* value, int32_t* code) {
  CHG_PCUR(ccb, 3, 3, 3);
  CON_LOCATE(ccb, row, column);
  int32_t typed = value ? *value : 0;
  GET_INT(ccb, &typed, width);
  double x = 0, y = 0, r = 0;
  const int32_t c = CON_RTN2(ccb, &x, &y, &r);
  if (c == 0 && value) *value = typed;
  if (code) *code = c;
}

void GET_FUN_KIND(CCB* ccb, int32_t row, int32_t column, int32_t* code) {
  CHG_PCUR(ccb, 3, 3, 3);
  CON_LOCATE(ccb, row, column);
  GET_FUNCTION(ccb);
  const int32_t c = CON_RTN(ccb);
  if (code) *code = c;
}

void GET_STR(CCB* ccb, int32_t row, int32_t column, int32_t width, uint8_t* text80, int32_t* code) {
  width = std::clamp<int32_t>(width, 0, 80);
  CHG_PCUR(ccb, 3, 3, 3);
  CON_LOCATE(ccb, row, column);
  // The field starts from the current text; Enter alone keeps it.
  uint8_t field[256] = {};
  qor::pstr_set(field, text_of(text80, static_cast<size_t>(width)));
  int32_t length = width;
  GET_STRING_SCROOL(ccb, width, &length, field);
  const int32_t c = CON_RTN(ccb);
  if (c == 0) {
    qor::pstr_set(text80, text_of(field, static_cast<size_t>(width)), 80);
    STRINGFORMAT(text80, width);
  } else if (c == 5) {
    qor::pstr_set(text80, "", 80);
    STRINGFORMAT(text80, width);
  } else if (c == 6) {
    BUZZER(ccb);
  }
  if (code) *code = c;
}

void DISP_ERROR(const uint8_t* text255) {
  int32_t width = 0, height = 0;
  SQR_WIND_WH(text255, &width, &height);
  CCB ccb{};
  MSG_WIND_OPEN(&ccb, 10 - height / 2, (80 - width) / 2, 2, 4, width, height);
  write_at(&ccb, 0, 0, text_of(text255, 255));
  BUZZER(&ccb);
  int32_t code = 0;
  CON_SCAN(&ccb, &code);
  CON_CLOSE(&ccb);
}

}  // namespace drwexprt

using namespace drwexprt;

extern "C" {

void DEF_CON_COLOR(CCB* ccb, int32_t row, int32_t column, const uint8_t* digits255) {
  colour_at(ccb, row, column, text_of(digits255, 255));
}

void AP_DISP_START(void) { g_text_block.clear(); }
void AP_DISP_SET(const uint8_t* line255) { append_line(g_text_block, line255); }
void AP_DISP_END(CCB* ccb, int32_t row) { write_at(ccb, row, 0, block_shown(g_text_block)); }

void AP_COLOR_START(void) { g_colour_block.clear(); }
void AP_COLOR_SET(const uint8_t* line255) { append_line(g_colour_block, line255); }
void AP_COLOR_END(CCB* ccb, int32_t row) { colour_at(ccb, row, 0, block_shown(g_colour_block)); }

void MSG_WIND_OPEN(CCB* ccb, int32_t row, int32_t column, int32_t kind, int32_t colour, int32_t width,
                   int32_t height) {
  ConModeRec41 rec{};
  rec.head.move_mark = static_cast<int16_t>(kind);
  rec.head.base1 = static_cast<int16_t>(row);
  rec.head.base2 = static_cast<int16_t>(column);
  rec.head.columns = static_cast<int16_t>(width);
  rec.head.lines = static_cast<int16_t>(height);
  CON_OPEN_MODE_SET(ccb, &rec.head);
  CON_COLOR(ccb, colour);
}

void SQR_WIND_WH(const uint8_t* text255, int32_t* width, int32_t* height) {
  window_size(text_of(text255, 255), width, height);
}

void TMP_WND_OPN(int32_t row, int32_t column) {
  if (g_progress_open) TMP_WND_CLS();
  g_progress_width = 12;
  g_progress_height = 1;
  MSG_WIND_OPEN(&g_progress, row, column, 0, 4, g_progress_width, g_progress_height);
  CON_COLOR(&g_progress, 4);
  CON_ATTR(&g_progress, 1);
  g_progress_open = true;
}

void TMP_WND_MSG_INS(const uint8_t* text255) {
  if (!g_progress_open) return;
  int32_t width = 0, height = 0;
  SQR_WIND_WH(text255, &width, &height);
  if (width != g_progress_width || height != g_progress_height) {
    CHG_WINDSIZE(&g_progress, width, height);
    g_progress_width = width;
    g_progress_height = height;
  }
  CON_CLEAR(&g_progress);
  write_at(&g_progress, 0, 0, text_of(text255, 255));
  CON_BUF_FLASH(&g_progress);
}

void TMP_WND_CLS(void) {
  if (!g_progress_open) return;
  CON_ATTR(&g_progress, 0);
  CON_CLOSE(&g_progress);
  g_progress_open = false;
}

void STRINGFORMAT(uint8_t* text80, int32_t width) {
  if (!text80) return;
  const size_t w = static_cast<size_t>(std::clamp<int32_t>(width, 0, 80));
  std::string s(text_of(text80, 80));
  s.resize(qor::safe_cut(s, std::min(w, s.size())));
  s.resize(w, ' ');
  qor::pstr_set(text80, s, 80);
}

void LARGE_STRING(uint8_t* text255) {
  if (!text255) return;
  qor::pstr_set(text255, qor::upper_sjis(qor::pstr_view(text255)));
}

int32_t STR_TO_INT(const uint8_t* text255) {
  uint32_t value = 0;
  bool negative = false;
  for (const char c : text_of(text255, 255)) {
    if (c == '-') negative = true;
    else if (c >= '0' && c <= '9') value = value * 10u + static_cast<uint32_t>(c - '0');
  }
  return static_cast<int32_t>(negative ? 0u - value : value);
}

}  // extern "C"

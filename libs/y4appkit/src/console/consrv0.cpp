// Module CONSRV0: console services of the entity-name screens, compiled
// as it is into the field-book database editor as well.
#include <algorithm>
#include <string>

#include "qcore/literals.h"
#include "y4appkit/consrv_shared.h"
#include "y4appkit/consrv0.h"

namespace {

constexpr qor::LeadSet kLead = qor::LeadSet::Cp932;
constexpr size_t kBlockSize = 512;

consrv::LineBlock& message_block() {
  static consrv::LineBlock b(kBlockSize);
  return b;
}
consrv::LineBlock& colour_block() {
  static consrv::LineBlock b(kBlockSize);
  return b;
}

std::string_view text_of(const uint8_t* text, size_t cap) {
  return consrv::arg_text(text, cap, kLead);
}

void colour_at(CCB* ccb, int32_t line, int32_t column, std::string_view digits) {
  CON_LOCATE(ccb, line, column);
  CON_COLOR(ccb, -1);
  SET_CON_COLOR(ccb, static_cast<int32_t>(digits.size()), digits.data());
}

// Lines and width of a window for the text (see SQR_WIND_SIZ).
void window_size(std::string_view s, int32_t* lines, int32_t* width) {
  int32_t n = 1;
  size_t w = 0;
  for (size_t cr = s.find("\r\n"); cr != std::string_view::npos; cr = s.find("\r\n")) {
    w = std::max(w, cr + 1);  // the CR's own position counts
    s.remove_prefix(cr + 2);
    ++n;
  }
  w = std::max(w, s.size());
  *lines = n;
  *width = static_cast<int32_t>(w % 2 ? w + 1 : w + 2);
}

void open_at(CCB* ccb, int32_t left, int32_t top, int32_t width, int32_t lines) {
  ConModeRec41 rec{};
  rec.head.base1 = static_cast<int16_t>(top);
  rec.head.base2 = static_cast<int16_t>(left);
  rec.head.columns = static_cast<int16_t>(width);
  rec.head.lines = static_cast<int16_t>(lines);
  CON_OPEN_MODE_SET(ccb, &rec.head);
  CON_COLOR(ccb, 4);
}

}  // namespace

extern "C" {

void AP_DISP_START0(void) { message_block().clear(); }
void AP_DISP_SET0(const uint8_t* line80) { message_block().add(text_of(line80, 80)); }
void AP_DISP_END0(CCB* ccb, int32_t start_line) {
  // A block without a line shows nothing.
  if (message_block().length() == 0) return;
  consrv::text_at(ccb, start_line, 0, message_block().shown());
}

void AP_COLOR_START0(void) { colour_block().clear(); }
void AP_COLOR_SET0(const uint8_t* line80) { colour_block().add(text_of(line80, 80)); }
void AP_COLOR_END0(CCB* ccb, int32_t start_line) {
  if (colour_block().length() == 0) return;
  const std::string_view s = colour_block().shown();
  CON_LOCATE(ccb, start_line, 0);
  SET_CON_COLOR(ccb, static_cast<int32_t>(s.size()), s.data());
}

void DISP_LONG_STR0(CCB* ccb, int32_t line, int32_t column, const uint8_t* text255) {
  consrv::text_at(ccb, line, column, text_of(text255, 255));
}
void DISP_STR0(CCB* ccb, int32_t line, int32_t column, const uint8_t* text80) {
  consrv::text_at(ccb, line, column, text_of(text80, 80));
}
void DISP_INTEGER0(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t value) {
  consrv::int_at(ccb, line, column, width, value);
}

void GET_INTEGER0(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t* value,
                  double* x, double* y, double* radius, int32_t* status) {
  CHG_PCUR(ccb, 3, 3, 3);
  *status = consrv::read_int_at(ccb, line, column, width, value, x, y, radius);
}

void DEF_CON_COLOR0(CCB* ccb, int32_t line, int32_t column, const uint8_t* digits255) {
  colour_at(ccb, line, column, text_of(digits255, 255));
}

void SET_HIT_FUNC0(CCB* ccb, int32_t id, int32_t line, int32_t column, int32_t width,
                   int32_t code) {
  consrv::hit_line(ccb, id, line, column, width, code);
}

bool ISZENKAKULEFT0(uint8_t byte) { return qor::is_lead(byte, kLead); }

bool ISZENKAKULEFT(uint8_t byte) { return qor::is_lead(byte, kLead); }

void STRINGFORMAT0(uint8_t* text80, int32_t width) { consrv::fit_width(text80, width, kLead); }

int32_t STR_TO_INT0(const uint8_t* text80) {
  return consrv::digit_value(text_of(text80, 80), consrv::Minus::SetsNegative);
}

void SQR_WIND_SIZ(int32_t* lines, int32_t* width, const uint8_t* text80) {
  window_size(text_of(text80, 80), lines, width);
}

void CON_LOCATE_OPEN0(CCB* ccb, int32_t left, int32_t top, int32_t width, int32_t lines) {
  open_at(ccb, left, top, width, lines);
}

bool ERROR_KAKUNIN0(const uint8_t* message80) {
  static constexpr std::string_view kPrompt = "確認してください";
  static_assert(!qor::kLiteralsCp932 || kPrompt.size() == 16);
  const std::string_view message = text_of(message80, 80);
  int32_t lines = 0, width = 0;
  window_size(message, &lines, &width);
  if (width < 16) width = 18;
  ++lines;  // the prompt's line
  CCB ccb{};
  open_at(&ccb, (80 - width) / 2, 8 - lines / 2, width, lines);
  const std::string message_colour(size_t(width), '6');
  for (int32_t l = 0; l + 1 < lines; ++l) colour_at(&ccb, l, 0, message_colour);
  colour_at(&ccb, lines - 1, 0, std::string(kPrompt.size(), '1'));
  std::string shown(message);
  shown += "\r\n";
  shown += kPrompt;
  consrv::text_at(&ccb, 0, 0, shown);
  BUZZER(&ccb);
  CON_LOCATE(&ccb, lines - 1, 16);
  GET_FUNCTION(&ccb);
  const int32_t key = CON_RTN(&ccb);
  CON_CLOSE(&ccb);
  return key == 5 || key == 8;
}

}  // extern "C"

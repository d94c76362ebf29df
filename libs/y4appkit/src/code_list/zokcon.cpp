// Module ZOKCON: the colour and message texts of the code-table screens and
// their typed inputs at a row and column.
#include <optional>
#include <string>

#include "y4appkit/consrv_shared.h"
#include "qcore/text.h"
#include "y4appkit/code_list.h"

namespace {

constexpr qor::LeadSet kLead = qor::LeadSet::Wide;
constexpr size_t kTextBytes = 2048;

// Allocated by the _INT routines, freed when shown.
std::optional<consrv::LineBlock>& colour_text() {
  static std::optional<consrv::LineBlock> b;
  return b;
}
std::optional<consrv::LineBlock>& message_text() {
  static std::optional<consrv::LineBlock> b;
  return b;
}

// Creates the block when none is open, so a _SET call works without its _INT call. Each call adds
// to the text already gathered.
void set(std::optional<consrv::LineBlock>& b, const uint8_t* text) {
  if (!b) b.emplace(kTextBytes);
  b->add(consrv::arg_text(text, 80, kLead));
}

void value_cursor(CCB* ccb) { CHG_PCUR(ccb, 3, 3, 3); }

}  // namespace

extern "C" {

// Replaces a block still waiting to be shown, so its text is dropped.
void ZDSP_CLR_INT(void) { colour_text().emplace(kTextBytes); }
void ZDSP_MSG_INT(void) { message_text().emplace(kTextBytes); }
void ZDSP_CLR_SET(const uint8_t* text) { set(colour_text(), text); }
void ZDSP_MSG_SET(const uint8_t* text) { set(message_text(), text); }

// Draws the gathered text from column 0, or nothing when it is empty. The block is freed either
// way, but only after drawing, because s is a view of its text.
void ZDSP_CLR_STT(CCB* ccb, int32_t row) {
  auto& b = colour_text();
  if (b && b->length() != 0) {
    const std::string_view s = b->shown();
    CON_COLOR(ccb, -1);
    CON_LOCATE(ccb, row, 0);
    SET_CON_COLOR(ccb, static_cast<int32_t>(s.size()), s.data());
  }
  b.reset();
}

void ZDSP_MSG_STT(CCB* ccb, int32_t row) {
  auto& b = message_text();
  if (b && b->length() != 0) consrv::text_at(ccb, row, 0, b->shown());
  b.reset();
}

// The value goes in as well as out: codes 0 and 18 keep what GET_INT left there, any other code
// stores 0.
void ZGET_INT_SP(CCB* ccb, int32_t row, int32_t column, int32_t width, int32_t* value,
                 int32_t* code) {
  value_cursor(ccb);
  CON_LOCATE(ccb, row, column);
  GET_INT(ccb, value, width);
  double x = 0, y = 0, r = 0;
  *code = CON_RTN2(ccb, &x, &y, &r);
  if (*code != 0 && *code != 18) *value = 0;
}

void ZGET_REL_SP(CCB* ccb, int32_t row, int32_t column, int32_t digits, int32_t decimals,
                 double* value, int32_t* code) {
  value_cursor(ccb);
  CON_LOCATE(ccb, row, column);
  // Reading into a copy leaves the caller's value untouched for codes other than 0 and 5, unlike
  // the integer input above.
  double v = *value;
  GET_REAL(ccb, &v, digits, decimals, 0);
  double x = 0, y = 0, r = 0;
  *code = CON_RTN2(ccb, &x, &y, &r);
  if (*code == 0) *value = v;
  else if (*code == 5) *value = 0.0;
}

void ZGET_STR_SP(CCB* ccb, int32_t row, int32_t column, int32_t width, uint8_t* text,
                 int32_t* code) {
  value_cursor(ccb);
  CON_LOCATE(ccb, row, column);
  // Bounds the input to the 256-byte buffer with one byte to spare.
  const int32_t w = width < 0 ? 0 : width > 255 ? 255 : width;
  char typed[256] = {};
  // Passed in as the room available and read back as the length typed, which is clamped again
  // before use.
  int32_t length = w;
  GET_STRING(ccb, &length, typed);
  double x = 0, y = 0, r = 0;
  *code = CON_RTN2(ccb, &x, &y, &r);
  if (*code == 0) {
    const std::string_view t(typed, size_t(length < 0 ? 0 : length > w ? w : length));
    qor::pstr_set(text, t.substr(0, qor::safe_cut(t, size_t(w), kLead)));
  } else if (*code == 5) {
    // A zero length byte makes the text empty, and the padding below then turns it into w blanks.
    text[0] = 0;
  } else {
    // Other codes return before the padding, so the caller's text stays exactly as it was.
    return;
  }
  // Codes 0 and 5 both end here: "AB" at width 5 becomes "AB" and three blanks. The caller's
  // buffer must hold w bytes plus the length byte.
  std::string padded(qor::pstr_view(text));
  padded.resize(size_t(w) > padded.size() ? size_t(w) : padded.size(), ' ');
  qor::pstr_set(text, padded);
}

void ZDSP_STR_SP(CCB* ccb, int32_t row, int32_t column, const uint8_t* text) {
  consrv::text_at(ccb, row, column, consrv::arg_text(text, 255, kLead));
}

// The value scanned into c is dropped; callers get only the code from CON_RTN.
void GET_SCAN_SP(CCB* ccb, int32_t* code) {
  value_cursor(ccb);
  int32_t c = 0;
  CON_SCAN(ccb, &c);
  *code = CON_RTN(ccb);
}

}  // extern "C"

// The error and warning box: one or two lines over "確認：", waiting for
// 5 or 8 (yes) or 7 (no).
#include <string>

#include "dsp_utl.h"
#include "qcore/text.h"
#include "y4conlib/y4conlib.h"

namespace {

// Shows a modal message box and turns the user's answer into a bool. DSP_UTL sizes the window to
// the longer text, draws its rows through box_row and reads function codes until one of them
// answers. error_box wraps it for one-line errors by passing an empty second line. A null line
// counts as empty here.
std::string text_of(const uint8_t* p) { return p ? std::string(qor::pstr_view(p)) : std::string(); }

}  // namespace

void attrchng::box_row(CCB* ccb, int32_t line, const std::string& text, char colour) {
  // The colour call takes one colour character for each byte of the text.
  const std::string colours(text.size(), colour);
  CON_LOCATE(ccb, line, 0);
  SET_CON_COLOR(ccb, static_cast<int32_t>(colours.size()), colours.data());
  DSP_STRING(ccb, static_cast<int32_t>(text.size()), text.data());
}

extern "C" bool DSP_UTL(bool error, const uint8_t* line1, const uint8_t* line2) {
  std::string first = text_of(line1);
  const std::string second = text_of(line2);
  const int32_t width = attrchng::box_width(
      static_cast<int32_t>(first.size() > second.size() ? first.size() : second.size()));
  // Padding the first line to the full width colours the whole top row.
  first.resize(width, ' ');
  const int32_t rows = second.empty() ? 2 : 3;
  CCB ccb{};
  CON_OPEN(&ccb, width, rows);
  qor::PStr title(error ? "エラー" : "警告");
  DSP_TITLE(&ccb, title.raw());
  BUZZER(&ccb);
  const char colour = error ? '6' : '1';
  attrchng::box_row(&ccb, 0, first, colour);
  if (!second.empty()) attrchng::box_row(&ccb, 1, second, colour);
  attrchng::box_row(&ccb, rows - 1, "確認：", '1');
  int32_t code = 0;
  do {
    // Column 6 lies just past the three double-width characters of the prompt.
    CON_LOCATE(&ccb, rows - 1, 6);
    GET_FUNCTION(&ccb);
    code = CON_RTN(&ccb);
  } while (code != 5 && code != 7 && code != 8);
  CON_CLOSE(&ccb);
  return code == 5 || code == 8;
}

bool attrchng::error_box(const std::string& line) {
  qor::PStr first(line), none("");
  return DSP_UTL(true, first.raw(), none.raw());
}

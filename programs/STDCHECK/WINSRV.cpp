// Window helpers of the command's windows: user-defined characters as text,
// the colour and text rows of a window, fitted fields.
#include <cstdio>

#include "gaijisrv.h"
#include "qcore/text.h"
#include "stdwin.h"
#include "strsrv.h"
#include "taskwin/taskwin.h"

namespace stdcheck {

std::string gaiji(uint16_t code, int times) {
  // The high byte comes first: 0xF262 becomes the bytes F2 and 62.
  std::string one{char(code >> 8), char(code & 0xFF)};
  std::string out;
  for (int i = 0; i < times; ++i) out += one;
  return out;
}

std::string command_gaiji(int k) {
  uint8_t codes[kGaijiCodeCount * 2] = {};
  GETGAIJIREC(codes);
  // k counts from 1. A number outside the table gives two blanks, as wide as one character, so the
  // columns after it keep their place.
  if (k < 1 || k > kGaijiCodeCount) return "  ";
  return std::string{char(codes[(k - 1) * 2]), char(codes[(k - 1) * 2 + 1])};
}

void put_rows(CCB* ccb, const std::string* texts, const std::string* colours, int rows) {
  BUFFER(ccb);
  // Colours go out first and the texts after them, row by row. Both arrays must hold at least rows
  // entries.
  for (int i = 0; i < rows; ++i) BUFFER_STR_SET(ccb, qor::PStr(colours[i]).raw());
  BUFFER_COLOR_OUT(ccb, 0);
  BUFFER_NEW2(ccb);
  for (int i = 0; i < rows; ++i) BUFFER_STR_SET2(ccb, qor::PStr(texts[i]).raw());
  BUFFER_STR_OUT(ccb, 0);
}

void close_console(CCB* ccb, bool* open) {
  // The flag makes a second call harmless, so the end of the command may call this whether or not
  // the dialog has closed its window.
  if (!*open) return;
  HIT_BOX_ALLKILL(ccb);
  OCON_CLOSE(ccb);
  *open = false;
}

std::string fitted(std::string_view text, int n) {
  qor::PStr in(text);
  uint8_t out[256] = {};
  // The result is n bytes for n up to 255: two two-byte characters with n = 3 give the first one
  // and a blank. Shown in a field, it covers what stood there.
  L_STRSET(out, in.raw(), n);
  return qor::to_cstr(out);
}

std::string padded_int(int32_t value, int width, char fill) {
  uint8_t out[256] = {};
  INTTOSTR(out, value, width, uint8_t(fill));
  return qor::to_cstr(out);
}

void show(CCB* ccb, int32_t row, int32_t column, std::string_view text) {
  OMSG(ccb, row, column, qor::PStr(text).raw());
}

void show_colour(CCB* ccb, int32_t row, int32_t column, std::string_view text, int32_t colour) {
  OMSG2(ccb, row, column, qor::PStr(text).raw(), colour);
}

}  // namespace stdcheck

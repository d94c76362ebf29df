// VCSCR: a screen buffer of text and colour digits, written to the window
// in one call.
#include <algorithm>
#include <cstring>

#include "laytable.h"
#include "qcore/text.h"

namespace {

constexpr int32_t VCS_BUFF_MAX = 1600;
uint8_t scr[VCS_BUFF_MAX];
uint8_t atr[VCS_BUFF_MAX];
int32_t cps = 1;  // next write position, from 1
int32_t aps = 1;

// Appends what fits; a text that does not fit whole is cut at a whole
// character.
void append(uint8_t* buf, int32_t& pos, const uint8_t* st) {
  std::string_view s = qor::pstr_view(st);
  const size_t room = size_t(VCS_BUFF_MAX - (pos - 1));
  const size_t n = qor::safe_cut(s, std::min(room, s.size()));
  std::memcpy(buf + pos - 1, s.data(), n);
  pos += int32_t(n);
}

}  // namespace

extern "C" {

void VCS_INIT(void) {
  cps = 1;
  aps = 1;
}

void VCS_CLEAR(void) { cps = 1; }

void VCS_WRITE(const uint8_t* ST) { append(scr, cps, ST); }

void VCS_ATR_WRITE(const uint8_t* ST) { append(atr, aps, ST); }

void VCS_DISP(CCB* ccb, int32_t line, int32_t colm) {
  CON_LOCATE(ccb, line, colm);
  SET_CON_COLOR(ccb, aps - 1, atr);
  DSP_STRING(ccb, cps - 1, scr);
}

}  // extern "C"

// Pieces shared by the file selection and hand-over screens.
#include "screen_parts.h"

#include "qcore/text.h"
#include "sima/renumber.h"
#include "taskwin/taskwin.h"

namespace simaxchg {

// Draws the small pieces that the selection and hand-over screens share, on the window each call
// is given. Nothing is kept between calls: the kind set belongs to the caller, and switch_kind
// changes it together with its mark on the screen.
void text_at(CCB* w, int32_t row, int32_t column, const std::string& text) {
  qor::PStr t{};
  qor::pstr_set(t.raw(), text, 80);
  OMSG(w, row, column, t.raw());
}

void hit_box(CCB* w, int16_t group, int32_t row, int32_t c1, int32_t c2, int32_t code) {
  qor::PStr t{};
  SET_HIT_LIST(w, group, row, c1, row, c2, t.raw(), code);
}

void colour_rows(CCB* w, const char* const* rows, int32_t count) {
  qor::PStr t{};
  BUFFER(w);
  for (int32_t i = 0; i < count; ++i) {
    qor::pstr_set(t.raw(), rows[i]);
    BUFFER_STR_SET(w, t.raw());
  }
  BUFFER_COLOR_OUT(w, 0);
}

void switch_kind(CCB* w, int kind, KindSet& kinds, int32_t row, int32_t column) {
  if (has_kind(kinds, kind)) {
    // Something must remain after this bit is cleared: with only kLots set, kinds is 16 and the
    // rest is 0, so the set is left alone.
    if ((kinds & ~kind_bit(kind)) == 0) {
      BUZZER(w);
      return;
    }
    kinds &= ~kind_bit(kind);
    text_at(w, row, column, "×");
  } else {
    kinds |= kind_bit(kind);
    text_at(w, row, column, "○");
  }
}

void SET_NO_SET(CCB* w, int16_t group, int32_t row, int32_t column, int32_t combining_rule) {
  // Cleared in both modes, so that a change to names leaves no active box behind and a redraw adds
  // no second one.
  HIT_BOX_CLEAR(w, group);
  if (combining_rule != 1) {
    text_at(w, row, column, "        ");
    return;
  }
  int32_t count = 0;
  sima::GET_SFT_MEM_CNT(count);
  qor::PStr t{};
  qor::pstr_set(t.raw(), "\xF0\x41\xF0\x42\xF0\x43\xF0\x44");
  if (count > 0)
    OMSG2(w, row, column, t.raw(), 2);
  else
    OMSG(w, row, column, t.raw());
  hit_box(w, group, row, column, column + 7, -117);
}

void show_rule(CCB* w, int32_t row, int32_t value) { OINT(w, row, 9, 1, value); }

bool ask_nameless() {
  qor::PStr t{};
  // The zero bytes are appended one by one, because a single literal would end at the first of
  // them when made into a std::string.
  std::string m = std::string("指定されたﾌｧｲﾙには名称無しのﾃﾞｰﾀが含まれています") + '\0' +
                  "名称ﾓｰﾄﾞでは正しく合成できない可能性があります" + '\0' +
                  "構わず読み込みを開始しますか？";
  qor::pstr_set(t.raw(), m);
  return ERRWND2(t.raw());
}

}  // namespace simaxchg

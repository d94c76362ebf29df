// Sheet input windows: the range of consecutive points, the error window,
// the message window over a sheet, the popup of the table references and
// the entries kept without work.
#include <cstring>
#include <string>

#include "console/console_internal.h"
#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4appkit/enames.h"
#include "y4appkit/entity_fields.h"
#include "y4appkit/nmrec.h"
#include "y4appkit/sheet_input.h"

using appkit::text_upto;

namespace {

// Answered in *code when the input was given up or the two names form no range; the caller's names
// are then left as they were.
constexpr int32_t kCancelled = 99;
// Click codes of the two input lines, negative so that they stay apart from the positive key codes
// in the same switch.
constexpr int32_t kFromLine = -101, kToLine = -102;

// The flag tells whether ccb belongs to an open window, since opening and closing arrive as
// separate calls.
struct MessageWindow {
  CCB ccb{};
  bool open = false;
};
// One static instance, because neither the open nor the close entry takes a handle.
MessageWindow& message_window() {
  static MessageWindow m;
  return m;
}

// The length handed to DSP_STRING counts bytes, so a double-byte character counts as two.
void write_line(CCB* ccb, int32_t line, const char* text) {
  const qor::PStr t(text);
  CON_LOCATE(ccb, line, 0);
  DSP_STRING(ccb, int32_t(qor::pstr_view(t.raw()).size()), qor::pstr_view(t.raw()).data());
}

// `part` needs 17 bytes: the length byte and up to 16 characters.
void part17(const NMREC& rec, uint8_t* part) {
  qor::pstr_set(part, text_upto(rec.name, 16), 16);
}

}  // namespace

extern "C" {

// State 1 reads the start line, 2 the end line, and 3 leaves the loop. *code gets the last key, or
// 99 on cancel.
void SHEET_FROM_TO(int16_t jk, uint8_t* from40, uint8_t* to40, int32_t* sense, int32_t* code) {
  CCB ccb{};
  const qor::PStr title("連続ＮＯ／名称入力");
  OPN_WND2(&ccb, 4, 26, title.raw(), 2, 2);
  write_line(&ccb, 0, "    ＮＯ     点名         ");
  write_line(&ccb, 1, "  [     :                ]");
  write_line(&ccb, 2, "～[     :                ]");
  CON_LOCATE(&ccb, 2, 0);
  // 26 colours for 26 columns: field colour on columns 3 to 7 for the number and 9 to 24 for the
  // name.
  SET_CON_COLOR(&ccb, 26, "11122222122222222222222221");
  const int16_t hits = GET_HIT_BID(&ccb);
  const qor::PStr none;
  SET_HIT_AREA(&ccb, hits, 1, 0, 1, 25, none.raw(), kFromLine);
  SET_HIT_AREA(&ccb, hits, 2, 0, 2, 25, none.raw(), kToLine);
  STT_HIT(&ccb, hits);

  NMREC rec{};
  int32_t mode = 0, s = 0;
  SET_NONM_JSENSE(jk, &mode, &s);
  rec.mode = int16_t(mode);
  rec.JK = jk;
  rec.FK = 1;
  rec.sense = int16_t(s);
  *sense = s;
  int32_t number = 0;
  GET_NO_FM_ENAME(from40, &number);
  rec.number = number;
  uint8_t part[17] = {};
  GET_NM_FM_ENAME(from40, part);
  qor::pstr_set(rec.name, text_upto(part, 16), 80);
  // Both ends begin as the name handed in, so confirming the end line at once keeps that start.
  NMREC from = rec, to = rec;
  DSP_EDB_NAME(&ccb, 0, 1, 3, s, from40);

  const bool by_number = rec.sense == 1 || rec.sense == 2;
  bool from_confirmed = false;
  // Input begins on the end line; keys 1 and 9 or a click lead back to the start.
  int32_t state = 2;
  int32_t key = 0;
  double x = 0, y = 0, radius = 0;
  while (state != 3) {
    key = by_number ? INP_NO_ONLY(&ccb, state, 3, &rec, &x, &y, &radius)
                    : INP_NM_ONLY(&ccb, state, 3, &rec, &x, &y, &radius);
    switch (key) {
      case 0:
      case 6:
      case 951:
        if (state == 1) {
          from = rec;
          from_confirmed = true;
          state = 2;
        } else {
          to = rec;
          // Senses 0 and 3 name points by the name part alone, so CHK_RNZK must accept the two
          // parts as a range; otherwise the confirm turns into a cancel.
          if (from.sense == 0 || from.sense == 3) {
            uint8_t a[17], b[17];
            part17(from, a);
            part17(to, b);
            if (!CHK_RNZK(a, b)) key = kCancelled;
          }
          state = 3;
        }
        break;
      case 1:
      case 9:
      case kFromLine:
        state = 1;
        break;
      case kToLine:
        // From the start line, a click on the end line counts once a start has been confirmed;
        // before that the start is asked again.
        if (from_confirmed) state = 2;
        break;
      case 5:
        // Key 5 cancels from the start line; on the end line the input is simply asked again.
        if (state == 1) {
          key = kCancelled;
          state = 3;
        }
        break;
      case 7:
      case 8:
        key = kCancelled;
        state = 3;
        break;
      default:
        break;
    }
  }
  // Both names are written together or not at all.
  if (key != kCancelled) {
    RCVR_ENM_FM_DAT(&from, from40);
    RCVR_ENM_FM_DAT(&to, to40);
  }
  END_HIT(&ccb, hits);
  CLS_WND(&ccb);
  *code = key;
}

void SHEET_ERR(const uint8_t* text80, int32_t) {
  CCB ccb{};
  const qor::PStr none;
  OPN_WND2(&ccb, 1, 26, none.raw(), 2, 2);
  uint8_t shown[81];
  qor::pstr_set(shown, text_upto(text80, 80), 80);
  STFORMAT(shown, 22);
  CDSP_STR(&ccb, 3, 0, 0, shown);
  int32_t oprc = -1, status = 0;
  KEY_FUNC(&ccb, 0, 23, &oprc, &status);
  CLS_WND(&ccb);
}

void SHT_MESSAGE_OPEN(const uint8_t* text80) {
  MessageWindow& m = message_window();
  if (m.open) CLS_WND(&m.ccb);  // one at a time: the old one goes
  const std::string t = text_upto(text80, 80);
  const int32_t n = int32_t(t.size());
  // An odd length is rounded up to even before the 2 extra columns: 7 and 8 bytes both give a
  // width of 10.
  const int32_t width = (n % 2 == 0 ? n : n + 1) + 2;
  const qor::PStr none;
  OPN_WND2(&m.ccb, 1, width, none.raw(), 2, 2);
  CHG_ATR(&m.ccb, 1);
  const qor::PStr p(t);
  CDSP_STR(&m.ccb, 7, 0, 0, p.raw());
  m.open = true;
}

// Without an open message window this does nothing, so an extra call does no harm.
void SHT_MESSAGE_CLOSE(void) {
  MessageWindow& m = message_window();
  if (m.open) CLS_WND(&m.ccb);
  m.open = false;
}

// Kinds outside the list leave the menu as it is; the others get one entry that carries the code
// 8888.
void SET_RDB_POP(CCB* ccb, int32_t jk) {
  switch (jk) {
    case 1: case 3: case 5: case 10: case 31: case 35: case 37: case 38: {
      const qor::PStr title("属    性");
      SET_POPUP_MENU(ccb, title.raw(), 8888);
      return;
    }
    default:
      return;
  }
}

void SET_RDB_ENM(const uint8_t*) {}

void PUSH_NON_ATR(void) {}
void WRITE_ATR(const void*) {}
void POP_ATR(void) {}

}  // extern "C"

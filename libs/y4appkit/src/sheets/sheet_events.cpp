// Module SHTEVENT: the sheet dialog events on top of the sheet messages:
// the start-up wait, events 301 to 310 and their answers, typed cell
// senders, page overflow, cell formats and the close notice.
#include <cstring>
#include <string_view>

#include "qcore/record.h"
#include "qcore/text.h"
#include "sheets/sheet_internal.h"
#include "sheets/sheet_msg_internal.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/sheet_msg.h"

namespace {

using namespace appkit;
namespace tag = shtdbmgr::tag;

// The last event, written by both FIRST_GET_MSG and GET_SHT_MSG. GET_SHT_MSG reads it on entry to
// decide whether one more message has to be taken and dispatched before the next event is fetched.
int32_t g_event = 0;
// Raised on the first pass of FIRST_GET_MSG and lowered only by code 41; while it is up, a code 40
// ends the wait.
bool g_start_pending = false;
// This and the cell, value and sub-kind below hold the last message FIRST_GET_MSG received. They
// outlive the call because the next pass, possibly in a later call, dispatches them before
// receiving again.
int32_t g_code = 0;
SHEET_CELL g_cell{};
SHEET_VALUE g_value{};
int32_t g_sub = 0;

// Received code and sub-kind to the event number.
int32_t event_of(int32_t code, int32_t sub) {
  if (code == 61) {
    switch (sub) {
      case 2: return 301;
      case 12: return 302;
      case 11: return 303;
      case 10: return 304;
      case 21: return 306;
      case 27: return 309;
      case 23: return 310;
      // Every sub-kind not listed becomes 305, and answer_of always answers 305 with sub-kind 13,
      // so the received sub-kind does not survive the round trip.
      default: return 305;
    }
  }
  if (code == 20 && sub == 21) return 307;
  if (code == 20 && sub == 20) return 308;
  // Other codes pass through as event numbers, including 20 with a sub-kind other than 20 or 21.
  return code;
}

// The answer's code and sub-kind of an event.
void answer_of(int32_t event, int16_t* code, int16_t* sub) {
  struct Row { int32_t event; int16_t code, sub; };
  static constexpr Row kRows[] = {{301, 61, 2},  {302, 61, 12}, {303, 61, 11}, {304, 61, 10},
                                  {305, 61, 13}, {306, 61, 21}, {307, 20, 21}, {308, 20, 20},
                                  {309, 61, 27}, {310, 61, 23}};
  // An event outside the table is answered with its own number as the code and sub-kind 13; 41
  // alone is answered with code 0.
  for (const Row& r : kRows)
    if (r.event == event) {
      *code = r.code;
      *sub = r.sub;
      return;
    }
  *code = event == 41 ? 0 : int16_t(event);
  *sub = 13;
}

// The text is cut to at most max bytes without splitting a character, then stored with its length
// byte in front.
void send_text(const SHEET_REC* rec, const SHEET_CELL* cell, int16_t item, const uint8_t* text,
               size_t max) {
  SHEET_VALUE v{};
  v.tag = tag::kText;
  std::string_view t = qor::pstr_view(text);
  qor::pstr_set(v.v, t.substr(0, qor::safe_cut(t, max)), max);
  SHEET_DATA_SEND(rec, cell, item, &v);
}

// Copies the raw bytes of x to the start of the value, so T must have exactly the width the tag
// stands for; callers pass fixed-width types for that reason.
template <class T>
void send_scalar(const SHEET_REC* rec, const SHEET_CELL* cell, int16_t item, uint8_t t, T x) {
  SHEET_VALUE v{};
  v.tag = t;
  std::memcpy(v.v, &x, sizeof x);
  SHEET_DATA_SEND(rec, cell, item, &v);
}

void form_change(const SHEET_REC* rec, int16_t item, int16_t format) {
  SHEET_CELL cell{};
  cell.item = item;
  const int16_t change[2] = {0, format};
  int32_t result = 0;
  SEND_FORM_CHANGE(rec, 0, &cell, change, &result);
}

void max_check(const SHEET_REC* rec, bool send_first, int32_t maxline, const SHEET_CELL* cell,
               const SHEET_VALUE* value, int32_t maxpage) {
  if (cell->line <= maxline) return;
  int32_t result = 0;
  // Sent with the original cell, before the page and line are moved on.
  if (send_first) SEND_MESSAGE(rec, 20, cell, value, &result);
  SHEET_CELL next = *cell;
  next.page = int16_t(next.page + 1);
  next.line = 1;
  if (next.page > maxpage) SEND_MESSAGE(rec, 41, &next, value, &result);
  SEND_MESSAGE(rec, 40, &next, value, &result);
  uint8_t block[302] = {};
  qor::st_i16(block + 2, -1);
  REQUEST_MESSAGE(rec, 80, block, &result);
}

}  // namespace

extern "C" {

// Loops until a message concerns the caller: true with code 10 for message 41 or code 11 for a
// start-up 40, false with code 61, or with code 0 when receiving failed. Any other message is
// dispatched at the top of the next pass.
bool FIRST_GET_MSG(SHEET_REC* rec, bool* first, int32_t* code, SHEET_CELL* cell) {
  for (;;) {
    // On the first pass nothing has been received yet, so there is nothing to dispatch; clearing
    // the caller's flag makes later calls begin by dispatching the kept message.
    if (!*first) {
      DISPATCH_MESSAGE(rec, int16_t(g_code), &g_cell, &g_value, int16_t(g_sub), 0);
    } else {
      *first = false;
      g_start_pending = true;
    }
    int32_t result = 0;
    GET_MESSAGE(rec, &g_code, &g_cell, &g_value, &g_sub, &result);
    g_event = g_code;
    if (g_code == 41) {
      SEND_MESSAGE(rec, 41, &g_cell, &g_value, &result);
      SDBM_REQUEST(rec, &result);
      // Zero keeps the next GET_SHT_MSG from taking an extra message first.
      g_event = 0;
      g_start_pending = false;
      *code = 10;
      *cell = g_cell;
      return true;
    }
    if (g_code == 40 && g_start_pending) {
      *code = 11;
      *cell = g_cell;
      return true;
    }
    // Dispatched here at once, since the function returns without another pass.
    if (g_code == 61) {
      DISPATCH_MESSAGE(rec, 61, &g_cell, &g_value, int16_t(g_sub), 0);
      *code = 61;
      *cell = g_cell;
      return false;
    }
    // A receive that failed (the sheet task has gone) ends the wait rather
    // than looping for ever.
    if (result != 0 && g_code == 0) {
      *code = 0;
      return false;
    }
  }
}

// The cell is both input and output: after event 20, 307 or 308 its content on entry goes into the
// extra dispatch, and only then is it overwritten by the new message. Keep it unchanged between
// calls.
void GET_SHT_MSG(const SHEET_REC* rec, int32_t* event, SHEET_CELL* cell, SHEET_VALUE* value) {
  if (g_event == 20 || g_event == 307 || g_event == 308) {
    int32_t code = 0, sub = 0, result = 0;
    SHEET_CELL c{};
    SHEET_VALUE v{};
    GET_MESSAGE(rec, &code, &c, &v, &sub, &result);
    DISPATCH_MESSAGE(rec, int16_t(code), cell, &v, int16_t(sub), 0);
  }
  SHEET_MSG m{};
  sheet_msg_recv(m, true);
  int32_t code = 0, sub = 0;
  sheet_msg_unpack(m, &code, cell, value, &sub);
  g_event = event_of(code, sub);
  *event = g_event;
}

// Turns the event back into a code and sub-kind, so 307 goes out as code 20, sub-kind 21. The
// sheet argument is ignored.
void DISPATCH_SHT_MSG(const SHEET_REC*, int32_t event, const SHEET_CELL* cell,
                      const SHEET_VALUE* value) {
  int16_t code = 0, sub = 0;
  answer_of(event, &code, &sub);
  DISPATCH_MESSAGE(nullptr, code, cell, value, sub, 0);
}

void SHEET_DATA_SEND(const SHEET_REC* rec, const SHEET_CELL* cell, int16_t item,
                     const SHEET_VALUE* value) {
  // Works on a copy, so the caller's cell keeps its own item number.
  SHEET_CELL c = *cell;
  c.item = item;
  int32_t result = 0;
  SEND_MESSAGE(rec, 20, &c, value, &result);
}

void SEND_I1(const SHEET_REC* rec, const SHEET_CELL* cell, int16_t item, uint8_t x) {
  send_scalar(rec, cell, item, tag::kI1, x);
}
void SEND_I2(const SHEET_REC* rec, const SHEET_CELL* cell, int16_t item, int16_t x) {
  send_scalar(rec, cell, item, tag::kI2, x);
}
void SEND_I4(const SHEET_REC* rec, const SHEET_CELL* cell, int16_t item, int32_t x) {
  send_scalar(rec, cell, item, tag::kI4, x);
}
void SEND_SR(const SHEET_REC* rec, const SHEET_CELL* cell, int16_t item, float x) {
  send_scalar(rec, cell, item, tag::kSR, x);
}
void SEND_LR(const SHEET_REC* rec, const SHEET_CELL* cell, int16_t item, double x) {
  send_scalar(rec, cell, item, tag::kLR, x);
}
void SEND_BL(const SHEET_REC* rec, const SHEET_CELL* cell, int16_t item, bool x) {
  // Sent as one byte, 0 or 1, whatever size bool has.
  send_scalar(rec, cell, item, tag::kBool, uint8_t(x ? 1 : 0));
}
void SEND_ST(const SHEET_REC* rec, const SHEET_CELL* cell, int16_t item, const uint8_t* text) {
  send_text(rec, cell, item, text, 200);
}
void SEND_ST40(const SHEET_REC* rec, const SHEET_CELL* cell, int16_t item, const uint8_t* text) {
  send_text(rec, cell, item, text, 40);
}
void SEND_ST16(const SHEET_REC* rec, const SHEET_CELL* cell, int16_t item, const uint8_t* text) {
  send_text(rec, cell, item, text, 16);
}
// Takes exactly 200 bytes with no length byte and no search for a terminator, so the caller's
// buffer must be at least that long.
void SEND_CH(const SHEET_REC* rec, const SHEET_CELL* cell, int16_t item, const char* text200) {
  SHEET_VALUE v{};
  v.tag = tag::kChars;
  std::memcpy(v.v, text200, 200);
  SHEET_DATA_SEND(rec, cell, item, &v);
}

void SHEET_MAX_CHECK(const SHEET_REC* rec, int32_t maxline, const SHEET_CELL* cell,
                     const SHEET_VALUE* value, int32_t maxpage) {
  max_check(rec, false, maxline, cell, value, maxpage);
}

// Unlike SHEET_MAX_CHECK, sends the value to the overflowing cell before changing page; the second
// argument is ignored.
void SHEET_MAX_CHECK2(const SHEET_REC* rec, int32_t, int32_t maxline, const SHEET_CELL* cell,
                      const SHEET_VALUE* value, int32_t maxpage) {
  max_check(rec, true, maxline, cell, value, maxpage);
}

void CHG_KYORI_KETA(const SHEET_REC* rec, int16_t item, int16_t format) {
  form_change(rec, item, format);
}
void CHG_ZHY_KATA(const SHEET_REC* rec, int16_t item, int16_t format) {
  form_change(rec, item, format);
}
void CHG_HORI_KETA(const SHEET_REC* rec, int16_t item, int32_t mode) {
  // The mode is translated to a format code first, for example mode 1 to format 5.
  form_change(rec, item, appkit::sheet_angle_format(mode));
}

void SHEET_JKN_GET(const SHEET_REC* rec, int16_t item, int32_t* value) {
  // Starts at 0, the answer when the read stores nothing.
  uint8_t byte = 0;
  bool found = false;
  int32_t result = 0;
  GET_SDBM_DATA(rec, item, 1, &byte, 1, &found, &result);
  *value = byte;
}

// Does nothing except for event 300, which dispatches code 50 with an otherwise zeroed cell of
// kind 128.
void SHEET_CLOSE_SYORI(const SHEET_REC* rec, int32_t event) {
  if (event != 300) return;
  SHEET_CELL cell{};
  cell.kind = 128;
  SHEET_VALUE value{};
  DISPATCH_MESSAGE(rec, 50, &cell, &value, 13, 0);
}

}  // extern "C"

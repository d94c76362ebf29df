// The result error window: a centred console window sized to the longest
// line of the message, a buzzer, and the key that acknowledges it.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "qcore/text.h"
#include "seikaset/seikaset.h"
#include "y4conlib/y4conlib.h"

namespace {

// Shared by the three SKA_MSGSET_ calls, which must run in order: STT clears it, MDL adds a line,
// END displays it. It holds the text of one window at a time.
std::string text_buffer;

bool acknowledges(int32_t code) { return code == 1 || code == 5 || code == 7 || code == 8; }

}  // namespace

extern "C" void SKA_MSGSET_STT(CCB* con) { text_buffer.clear(); }

extern "C" void SKA_MSGSET_MDL(CCB* con, const uint8_t* line) {
  // The break goes in before a further line, so the text never ends with one.
  if (!text_buffer.empty()) text_buffer += "\n\r";
  text_buffer += qor::pstr_view(line);
}

extern "C" void SKA_MSGSET_END(CCB* con, int32_t ignored) {
  CON_LOCATE(con, 0, 0);
  DSP_STRING(con, static_cast<int32_t>(text_buffer.size()), text_buffer.data());
}

extern "C" void SKA_I_SCN(CCB* con, int32_t* key) { CON_SCAN(con, key); }

// Lines inside the message are separated by zero bytes; each counts for at most 80 columns. An
// empty message still gives one line.
extern "C" void SKA_ERR_WND_PLACE(const uint8_t* msg, int32_t* width, int32_t* column, int32_t* lines) {
  std::string_view m = qor::pstr_view(msg);
  int32_t w = 0, last = 0, n = 0;
  for (size_t at = 0;; ++n) {
    size_t end = m.find('\0', at);
    std::string_view line = m.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    uint8_t cut[81] = {};
    qor::pstr_set(cut, line, 80);
    last = cut[0];  // code page 932: one column per byte
    w = std::max(w, last);
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  // The width comes out even and always wider than the last line. A longest line of 21 gives 22; a
  // longest of 20 gives 20, or 22 when the last line is itself that long. Width 22 puts the window
  // at column 29.
  if (w % 2 != 0) {
    w += 1;
  } else if (last == w) {
    w += 2;
  }
  *width = w;
  *column = (80 - w) / 2;
  *lines = n + 1;
}

extern "C" int16_t SKA_ERR_WND_FUNC(const uint8_t* msg, int32_t row) {
  int32_t w = 0, column = 0, n = 0;
  SKA_ERR_WND_PLACE(msg, &w, &column, &n);
  CCB con{};
  ConModeRec mode{};
  mode.move_mark = 1;
  mode.title_mark = 0;
  mode.base1 = static_cast<int16_t>(row);
  mode.base2 = static_cast<int16_t>(column);
  mode.close_mark = 8;
  mode.columns = static_cast<int16_t>(w);
  mode.lines = static_cast<int16_t>(n);
  mode.colour_flags = 2;
  CON_OPEN_MODE_SET(&con, &mode);
  CON_COLOR(&con, 4);

  SKA_MSGSET_STT(&con);
  std::string_view m = qor::pstr_view(msg);
  for (size_t at = 0;;) {
    // Splits and cuts exactly as SKA_ERR_WND_PLACE does; the two must agree, or the text would not
    // fit the window sized for it.
    size_t end = m.find('\0', at);
    uint8_t line[81] = {};
    qor::pstr_set(line, m.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at), 80);
    SKA_MSGSET_MDL(&con, line);
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  SKA_MSGSET_END(&con, 0);

  BUZZER(&con);
  int32_t key = 0;
  // Other key codes are swallowed. The accepted one is returned, so the caller can tell which key
  // closed the window.
  do {
    SKA_I_SCN(&con, &key);
  } while (!acknowledges(key));
  CON_CLOSE(&con);
  return static_cast<int16_t>(key);
}

extern "C" int16_t SKA_ERR_WND(const uint8_t* msg) { return SKA_ERR_WND_FUNC(msg, 4); }

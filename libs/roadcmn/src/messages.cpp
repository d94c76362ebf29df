// The confirmation box, the posted message line, the trace file and the
// stop request.
#include <cstdio>
#include <string>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "roadcmn/console.h"
#include "roadcmn/context.h"
#include "y4conlib/y4conlib.h"
#include "y4nubexd/y4nubexd.h"

namespace road {
namespace {

constexpr size_t kTextCap = 80;
// The widest box shows 73 bytes in 76 columns.
constexpr size_t kWidestText = 73;
constexpr int32_t kMessageSlot = 0xFC50;

std::string text80(const uint8_t* text) {
  if (text == nullptr) return {};
  std::string_view s = qor::pstr_view(text);
  return std::string(s.substr(0, qor::safe_cut(s, kTextCap)));
}

// The text is cut to 80 bytes before and again after the prefix is joined, and CON_KAKUNIN cuts
// once more to the box width, so the prefix takes room away from the end of the message.
void prefixed(int32_t colour, const char* prefix, const uint8_t* text) {
  std::string t = std::string(prefix) + text80(text);
  t.resize(qor::safe_cut(t, kTextCap));
  CON_KAKUNIN(colour, qor::PStr(t).raw());
}

// The file is opened and closed for each line, so no handle is held between calls. Binary mode
// keeps the line end exactly as written. If the path or the open fails, the line is dropped
// without notice.
void append_line(const std::string& line) {
  const qor::HostPath p = qor::host_path("ApLog.Log");
  if (!p.ok()) return;
  if (std::FILE* f = std::fopen(p.path.c_str(), "ab")) {
    std::fwrite(line.data(), 1, line.size(), f);
    std::fwrite("\r\n", 1, 2, f);
    std::fclose(f);
  }
}

}  // namespace

void CON_KAKUNIN(int32_t colour, const uint8_t* text) {
  std::string t = text80(text);
  // A text too long for the widest box is shown cut to it.
  t.resize(qor::safe_cut(t, kWidestText));
  ConsoleArea& area = OSCRTCMN();
  CCB* box = &area.box_ccb;
  area.box_open = true;
  // An even length gets one more space, so len is odd and the box width len + 3 is even: 10 bytes
  // become 11 in 14 columns, and 73 stay 73 in 76.
  if (t.size() % 2 == 0) t += ' ';
  const auto len = static_cast<int32_t>(t.size());
  CON_OPEN(box, len + 3, 1);
  BUZZER(box);
  CON_COLOR(box, colour);
  CON_LOCATE(box, 0, 0);
  DSP_STRING(box, len, t.data());
  int32_t key = 0;
  // Every key goes through APINT_CHK, but only 5, 7 or 8 ends the wait; the caller is held here
  // until then.
  do {
    CON_LOCATE(box, 0, len + 1);
    GET_FUNCTION(box);
    key = CON_RTN(box);
    APINT_CHK(key);
  } while (key != 5 && key != 7 && key != 8);
  KAKUCLOSE();
}

void ERRDISP(const uint8_t* text) { prefixed(6, "[エラー] ", text); }
void WARNING(const uint8_t* text) { prefixed(1, "[警告] ", text); }

// The posted block is 82 bytes: a leading 1, the length byte, then up to 80 bytes of text. A null
// text posts an empty message.
void MSG_STR(const uint8_t* text) {
  uint8_t buffer[82] = {};
  buffer[0] = 1;
  const std::string t = text80(text);
  qor::pstr_set(buffer + 1, t, kTextCap);
  SYS_MEM_PUT(kMessageSlot, buffer, 82);
}

void STOP_INIT() { SFLGRST(8); }

void DEBUG2(const uint8_t* text) { append_line(text80(text)); }

void DEBUG2_INT(const uint8_t* text, int32_t value) {
  append_line(text80(text) + std::to_string(value));
}

}  // namespace road

// The error window and the question window: the message's lines centred on
// the main window, waiting for a closing key.
#include <algorithm>
#include <cstring>

#include "conmods/msgsplit.h"

namespace TW_NS {

// A null or empty message still gives one empty line, because the loop pushes a line before it
// tests for the end; `lines.back()` below relies on that. The lines are views into the caller's
// message, so the message must outlive the result.
MessageLines split_message(const uint8_t* message255, bool widen_last) {
  MessageLines m;
  std::string_view rest = text_arg(message255, 255);
  for (;;) {
    size_t z = rest.find('\0');
    std::string_view line = rest.substr(0, z);
    if (line.size() > 80) line = line.substr(0, qor::safe_cut(line, 80));
    // Pieces after the tenth are passed over and do not count towards the width.
    if (m.lines.size() < 10) m.lines.push_back(line);
    if (z == std::string_view::npos) break;
    rest.remove_prefix(z + 1);
  }
  size_t widest = 0;
  for (auto l : m.lines) widest = std::max(widest, l.size());
  m.width = static_cast<int32_t>(widest);
  // A widest line of 5 bytes gives 6. A widest of 10 stays 10, or becomes 12 with `widen_last`
  // when the last line is 10 bytes too.
  if (m.width % 2 == 1) m.width += 1;
  else if (widen_last && m.lines.back().size() == widest) m.width += 2;
  return m;
}

void mode_record(ConModeRec41& rec, int32_t top, int32_t left, int32_t close_mark,
                 int32_t columns, int32_t lines, uint8_t colour_flags) {
  std::memset(&rec, 0, sizeof rec);
  rec.head.move_mark = 1;
  rec.head.title_mark = 0;
  rec.head.base1 = static_cast<int16_t>(top);
  rec.head.base2 = static_cast<int16_t>(left);
  rec.head.close_mark = static_cast<int16_t>(close_mark);
  rec.head.columns = static_cast<int16_t>(columns);
  rec.head.lines = static_cast<int16_t>(lines);
  rec.head.colour_flags = colour_flags;
}

namespace {

void show_lines(CCB* ccb, const MessageLines& m) {
  // Uses the process's one message block, so lines a caller was still collecting there are lost.
  // The message has at most 255 bytes and each line adds 2, so everything fits in the block.
  block_start(false);
  for (auto l : m.lines) block_add(false, l);
  block_end(false, ccb, 0);
}

bool closing(int32_t status) { return status == 1 || status == 5 || status == 7 || status == 8; }

}  // namespace
}  // namespace TW_NS

extern "C" {

void TW_NAME(ERRWND, CS_ERR_WND)(const uint8_t* message255) {
  using namespace TW_NS;
  MessageLines m = split_message(message255, true);
  const int32_t n = static_cast<int32_t>(m.lines.size());
  int32_t main_lines = 25, main_columns = 80;
  GETMAINWINDOWLINECOLM(&main_lines, &main_columns);
  ConModeRec41 rec;
  // Two lines of width 12 on a main window of 25 by 80 open at line (25 - 2) / 2 - 2 = 9, column
  // (80 - 12) / 2 = 34.
  mode_record(rec, (main_lines - n) / 2 - 2, (main_columns - m.width) / 2, 0, m.width, n, 2);
  CCB ccb{};
  CON_OPEN_MODE_SET(&ccb, &rec.head);
  CON_COLOR(&ccb, 4);
  show_lines(&ccb, m);
  BUZZER(&ccb);
#if !defined(CONMODS_CS)
  KEY_FLUSH(&ccb);  // the programs forget keys typed ahead; the library does not
#endif
  int32_t status = 0;
  do {
    i_scn(&ccb, &status);
  } while (!closing(status));
  CON_CLOSE(&ccb);
}

bool TW_NAME(ERRWND2, CS_FUN_WND)(const uint8_t* message255) {
  using namespace TW_NS;
  MessageLines m = split_message(message255, true);
  const int32_t n = static_cast<int32_t>(m.lines.size());
  // Room for the prompt and the cell after it, however short the message.
  const int32_t width = std::max(m.width, 8);
  int32_t main_lines = 25, main_columns = 80;
  GETMAINWINDOWLINECOLM(&main_lines, &main_columns);
  ConModeRec41 rec;
  // Centred on 80 columns whatever the main window's width.
  mode_record(rec, (main_lines - n) / 2 - 3, (80 - width) / 2, 0, width, n + 1, 0);
  CCB ccb{};
  CON_OPEN_MODE_SET(&ccb, &rec.head);
  CON_COLOR(&ccb, 4);
  show_lines(&ccb, m);
  CON_COLOR(&ccb, 1);
  // Line n is the extra row below the message, which is why the window was opened with n + 1
  // lines.
  o_msg(&ccb, n, 0, "確認：");
  BUZZER(&ccb);
  int32_t status = 0;
  do {
    // Column 6 is the cell just after the prompt, whose three characters take two cells each.
    i_fun(&ccb, n, 6, &status);
  } while (!closing(status));
  CON_CLOSE(&ccb);
  // The keys 1 and 7 also close the window, but answer false.
  return status == 5 || status == 8;
}

}  // extern "C"

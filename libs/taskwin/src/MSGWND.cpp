// The message window that stays open while the program works.
#include "conmods/msgsplit.h"
#include "taskwin/taskwin.h"

namespace {
// Opens a message window sized to its text and leaves it open until the close call. Both calls
// work on this one control block, which keeps the window's state between them.
CCB message_ccb{};
}  // namespace

extern "C" {

void MSGWND(const uint8_t* message255) {
  using namespace TW_NS;
  MessageLines m = split_message(message255, false);
  const int32_t n = static_cast<int32_t>(m.lines.size());
  int32_t main_lines = 25, main_columns = 80;
  GETMAINWINDOWLINECOLM(&main_lines, &main_columns);
  ConModeRec41 rec;
  // Centres the window, then lifts it by 2: 3 lines of text on a screen of 25 give (25 - 3) / 2 -
  // 2 = 9.
  mode_record(rec, (main_lines - n) / 2 - 2, (main_columns - m.width) / 2, 4, m.width, n, 0);
  CON_OPEN_MODE_SET(&message_ccb, &rec.head);
  CON_ATTR(&message_ccb, 1);
  CON_COLOR(&message_ccb, 4);
  block_start(false);
  for (auto l : m.lines) block_add(false, l);
  block_end(false, &message_ccb, 0);
  CON_ATTR(&message_ccb, 0);
}

void MSGWND_CLOSE(void) { CON_CLOSE(&message_ccb); }

}  // extern "C"

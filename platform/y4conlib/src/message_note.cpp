// The message windows a task waits on (an error, a warning, a question),
// noted for the host of its session: the host tells a person who runs the
// task without a terminal what the task last said before it failed.
#include <unistd.h>

#include <string>

#include "internal.h"
#include "qcore/session.h"
#include "qcore/text.h"

namespace qor::con::detail {

namespace {

// A window of at most this many lines that waits for a key is a message.
constexpr int kMessageLines = 6;

// The text of one line of the window, blanks at both ends removed.
std::string line_text(Window& w, int l) {
  std::string bytes;
  for (int c = 0; c < w.columns; ++c) {
    const Cell* x = w.at(l, c);
    if (x->kind == 1 && c + 1 < w.columns) {
      bytes += static_cast<char>(x->b);
      bytes += static_cast<char>(w.at(l, c + 1)->b);
      ++c;
    } else {
      bytes += x->kind == 0 && x->b >= 0x20 && x->b != 0x7F ? static_cast<char>(x->b) : ' ';
    }
  }
  return std::string(trim(show_text(bytes)));
}

}  // namespace

void note_message_window(Window& w) {
  static std::string last;  // the same window asked again is noted once
  if (w.device || w.lines < 1 || w.lines > kMessageLines || session_key().empty()) return;
  std::string text;
  for (int l = 0; l < w.lines; ++l) {
    const std::string t = line_text(w, l);
    if (!t.empty()) text += (text.empty() ? "" : " ") + t;
  }
  if (text.empty()) return;
  const std::string line = std::to_string(::getpid()) + '\t' + text;
  if (line == last) return;
  last = line;
  append_session_log(kMessageLog, line);
}

}  // namespace qor::con::detail

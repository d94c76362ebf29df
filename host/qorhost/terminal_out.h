// What the host shows a person on its standard output: code page 932 text
// of the suite in the terminal's encoding (qcore/terminal.h).
#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <thread>

#include "qcore/terminal.h"

namespace qorhost {

using qor::terminal_is_cp932;
using qor::terminal_text;

// A list line as a terminal may be given it: the printer's escape
// sequences the lists carry (ESC and two characters, e.g. the title's
// character size ESC "(1" ... ESC "(0") and the other control characters
// but the tab left out, so that nothing of a list switches the terminal's
// character set or moves its cursor. A lead byte keeps its trail byte; a lone lead
// byte is passed on as it is.
std::string line_for_terminal(std::string_view cp932);

// While the object lives, whatever this process and the processes it
// starts write to standard output goes through a pipe and reaches the
// real standard output in the terminal's encoding (a double-byte
// character split between two writes is kept whole). Nothing is changed
// when the terminal takes code page 932.
class TerminalOutput {
 public:
  TerminalOutput();
  ~TerminalOutput();
  TerminalOutput(const TerminalOutput&) = delete;
  TerminalOutput& operator=(const TerminalOutput&) = delete;

 private:
  void pump();
  int saved_ = -1;  // the real standard output
  int read_ = -1;   // the pipe's reading end
  std::atomic<bool> done_{false};
  std::thread thread_;
};

}  // namespace qorhost

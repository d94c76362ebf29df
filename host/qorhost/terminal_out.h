// What the host shows a person on its standard output: code page 932 text
// of the suite in the terminal's encoding. The encoding is the locale's
// (LC_ALL, else LC_CTYPE, else LANG): code page 932 when it names Shift_JIS
// or code page 932, UTF-8 otherwise. Files keep code page 932.
#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <thread>

namespace qorhost {

// True when the terminal takes code page 932 bytes as they are.
bool terminal_is_cp932();

// A code page 932 text in the terminal's encoding.
std::string terminal_text(std::string_view cp932);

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

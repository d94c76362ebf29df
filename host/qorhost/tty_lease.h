// The host's terminal lent to a task (`run NAME --tty`): the terminal's
// modes are kept before the task starts and put back when it has ended,
// crashed or been ended by the host, and the host's own report is held back
// until the terminal is given back.
#pragma once

#include <termios.h>

#include <cstdio>

namespace qorhost {

class TtyLease {
 public:
  // Keeps the modes of standard input; false when it is not a terminal.
  bool begin();
  // From here on the host's standard output goes to a holding file.
  void hold_report();
  // Puts the modes back (and, after a task that did not end cleanly, the
  // screen: main screen, no mouse reports, cursor shown), then prints the
  // report held back.
  void end(bool clean);

 private:
  termios saved_{};
  bool have_modes_ = false;
  int out_ = -1;  // the host's real standard output while the report is held
  std::FILE* held_ = nullptr;
};

}  // namespace qorhost

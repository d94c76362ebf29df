/*
 * Lends the terminal in three steps: begin keeps its modes, hold_report points descriptor 1 at a
 * temporary file, and end undoes both. The modes and screen come back before the held text is
 * copied out, so the report lands on a restored screen. A second end finds nothing left to do.
 */
#include "tty_lease.h"

#include <unistd.h>

#include <cstring>

namespace qorhost {

bool TtyLease::begin() {
  if (!::isatty(0) || ::tcgetattr(0, &saved_) != 0) return false;
  have_modes_ = true;
  return true;
}

void TtyLease::hold_report() {
  // Text already buffered must leave now, or it would land in the holding file.
  std::fflush(stdout);
  held_ = std::tmpfile();
  if (!held_) return;
  out_ = ::dup(1);
  if (out_ < 0 || ::dup2(::fileno(held_), 1) < 0) {
    if (out_ >= 0) ::close(out_);
    out_ = -1;
    std::fclose(held_);
    held_ = nullptr;
  }
}

void TtyLease::end(bool clean) {
  if (have_modes_) {
    ::tcsetattr(0, TCSAFLUSH, &saved_);
    if (!clean) {
      // Mouse reports off, main screen, cursor shown, attributes reset.
      static const char reset[] = "\033[?1006l\033[?1000l\033[?1049l\033[?25h\033[0m\r\n";
      // While the report is held, descriptor 1 is the file, so the reset goes to the kept
      // duplicate.
      ssize_t n = ::write(::isatty(1) ? 1 : (out_ >= 0 ? out_ : 1), reset, sizeof reset - 1);
      (void)n;
    }
    have_modes_ = false;
  }
  if (!held_) return;
  std::fflush(stdout);
  ::dup2(out_, 1);
  ::close(out_);
  out_ = -1;
  std::rewind(held_);
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, held_)) > 0) std::fwrite(buf, 1, n, stdout);
  std::fclose(held_);
  held_ = nullptr;
  std::fflush(stdout);
}

}  // namespace qorhost

#include "terminal_out.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>

#include "qcore/text.h"

namespace qorhost {

namespace {

bool write_all(int fd, const std::string& s) {
  size_t at = 0;
  while (at < s.size()) {
    const ssize_t n = ::write(fd, s.data() + at, s.size() - at);
    if (n <= 0) return false;
    at += size_t(n);
  }
  return true;
}

}  // namespace

TerminalOutput::TerminalOutput() {
  if (terminal_is_cp932()) return;
  int fds[2];
  std::fflush(stdout);
  if (::pipe(fds) != 0) return;
  saved_ = ::dup(1);
  if (saved_ < 0 || ::dup2(fds[1], 1) < 0) {
    if (saved_ >= 0) ::close(saved_);
    saved_ = -1;
    ::close(fds[0]);
    ::close(fds[1]);
    return;
  }
  ::close(fds[1]);
  read_ = fds[0];
  thread_ = std::thread([this] { pump(); });
}

TerminalOutput::~TerminalOutput() {
  if (saved_ < 0) return;
  std::fflush(stdout);
  ::dup2(saved_, 1);  // the pipe's last writer in this process goes
  done_ = true;
  thread_.join();
  ::close(read_);
  ::close(saved_);
}

// Copies the pipe to the real standard output until its writers have gone,
// or, once the object ends, until nothing more comes (a started process
// that still holds the pipe is not waited for). The text is converted in
// whole characters: a lead byte at the end of a read waits for its trail.
void TerminalOutput::pump() {
  std::string pending;
  char buf[4096];
  for (;;) {
    pollfd p{read_, POLLIN, 0};
    const int ready = ::poll(&p, 1, done_ ? 50 : 200);
    if (ready == 0) {
      if (done_) break;
      continue;
    }
    if (ready < 0) continue;
    const ssize_t n = ::read(read_, buf, sizeof buf);
    if (n <= 0) break;
    pending.append(buf, size_t(n));
    size_t whole = pending.size();
    if (qor::byte_kind(pending, whole - 1) == qor::ByteKind::Lead) --whole;
    write_all(saved_, qor::cp932_to_utf8(std::string_view(pending).substr(0, whole)));
    pending.erase(0, whole);
  }
  if (!pending.empty()) write_all(saved_, qor::cp932_to_utf8(pending));
}

std::string line_for_terminal(std::string_view cp932) {
  std::string out;
  out.reserve(cp932.size());
  for (size_t i = 0; i < cp932.size(); ++i) {
    const auto c = static_cast<uint8_t>(cp932[i]);
    const auto next = i + 1 < cp932.size() ? static_cast<uint8_t>(cp932[i + 1]) : 0;
    if (qor::is_lead(c) && next >= 0x40 && next != 0x7F && next <= 0xFC) {
      out.append(cp932.substr(i, 2));
      ++i;
    } else if (c == 0x1B) {
      i += 2;  // the sequence's two characters
    } else if ((c >= 0x20 && c != 0x7F) || c == '\t') {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

}  // namespace qorhost


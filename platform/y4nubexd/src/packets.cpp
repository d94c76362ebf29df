// The packets of the socket transports, on both sides: one sequenced packet
// a message, an operation byte before the bytes (none on a task channel),
// the receive into a growing buffer or straight into the caller's, and the
// connect to a server's abstract socket of the session or the workspace.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include "internal.h"
#include "qcore/session.h"

namespace nubex::detail {

bool send_packet(int fd, char op, const void* data, size_t length) {
  struct iovec iov[2];
  int n = 0;
  if (op) {
    iov[n].iov_base = &op;
    iov[n].iov_len = 1;
    ++n;
  }
  iov[n].iov_base = const_cast<void*>(data);
  iov[n].iov_len = length;
  ++n;
  struct msghdr msg{};
  msg.msg_iov = iov;
  msg.msg_iovlen = n;
  for (;;) {
    ssize_t r = ::sendmsg(fd, &msg, MSG_NOSIGNAL);
    if (r >= 0) return true;
    if (errno != EINTR) return false;
  }
}

// Receives one packet into `buf` (kept at its full size, so it is never
// cleared again) and gives its length; 0 when the peer has ended (or the
// timeout passed: `timed_out` is then set). Only a time-out asks poll.
size_t recv_packet(int fd, Bytes& buf, int timeout_ms, bool* timed_out) {
  if (timed_out) *timed_out = false;
  if (timeout_ms >= 0) {
    struct pollfd p{fd, POLLIN, 0};
    int r;
    do {
      r = ::poll(&p, 1, timeout_ms);
    } while (r < 0 && errno == EINTR);
    if (r == 0) {
      if (timed_out) *timed_out = true;
      return 0;
    }
  }
  if (buf.size() < kMaxMessage + 1) buf.resize(kMaxMessage + 1);
  for (;;) {
    ssize_t r = ::recv(fd, buf.data(), buf.size(), 0);
    if (r > 0) return static_cast<size_t>(r);
    if (r == 0 || errno != EINTR) return 0;
  }
}

// Receives one data packet straight into the caller's buffer: the bytes
// that fit, the rest of the packet dropped, the buffer beyond the message
// untouched. Gives the message's whole length, or -1 when the peer has
// ended.
ssize_t recv_message(int fd, void* buffer, size_t length) {
  for (;;) {
    char op = 0;
    struct iovec iov[2] = {{&op, 1}, {buffer, length}};
    struct msghdr msg{};
    msg.msg_iov = iov;
    msg.msg_iovlen = 2;
    // MSG_TRUNC: the packet's real length, even when it did not fit.
    ssize_t r = ::recvmsg(fd, &msg, MSG_TRUNC);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return -1;
    if (op != 'D') continue;  // a stray hello answer carries no bytes
    return r - 1;
  }
}

// The other side has closed the link (what a send would find), asked
// without waiting.
bool peer_gone(int fd) {
  struct pollfd p{fd, 0, 0};
  int r;
  do {
    r = ::poll(&p, 1, 0);
  } while (r < 0 && errno == EINTR);
  return r > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
}

void set_buffers(int fd) {
  int size = static_cast<int>(kMaxMessage * 2);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
  ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
}

int connect_address(const std::string& addr) {
  int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  struct sockaddr_un sa{};
  sa.sun_family = AF_UNIX;
  size_t n = std::min(addr.size(), sizeof sa.sun_path);
  std::memcpy(sa.sun_path, addr.data(), n);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&sa), offsetof(sockaddr_un, sun_path) + n) != 0) {
    ::close(fd);
    return -1;
  }
  set_buffers(fd);
  return fd;
}

// The server of this process's session when it has one, else the one the
// workspace shares.
int connect_server(std::string_view name) {
  if (!qor::session_key().empty()) {
    int fd = connect_address(server_address(name, false));
    if (fd >= 0) return fd;
  }
  return connect_address(server_address(name, true));
}

}  // namespace nubex::detail

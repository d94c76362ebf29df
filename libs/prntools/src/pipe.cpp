#include "prntools/pipe.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "qcore/paths.h"

namespace prntools {

namespace {

bool starts_with_ci(std::string_view s, std::string_view p) {
  if (s.size() < p.size()) return false;
  for (size_t i = 0; i < p.size(); ++i) {
    char a = s[i], b = p[i];
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 32);
    if (a != b) return false;
  }
  return true;
}

bool make_address(std::string_view name, sockaddr_un& sa, socklen_t& len) {
  auto path = pipe_socket_path(name);
  if (!path) return false;
  std::memset(&sa, 0, sizeof sa);
  sa.sun_family = AF_UNIX;
  std::memcpy(sa.sun_path, path->data(), path->size());
  len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path->size() + 1);
  return true;
}

}  // namespace

std::optional<std::string> pipe_socket_path(std::string_view name) {
  if (name.size() > 255) return std::nullopt;
  if (starts_with_ci(name, "\\\\.\\")) name.remove_prefix(3);
  if (!starts_with_ci(name, "\\PIPE\\")) return std::nullopt;
  name.remove_prefix(6);
  if (!qor::Workspace::is_open()) return std::nullopt;
  std::string path = (qor::Workspace::run_dir() / "pipe").string();
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('\\', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == ".." || part.find('/') != part.npos ||
        part.find('\0') != part.npos)
      return std::nullopt;
    for (char c : part)
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80)
        return std::nullopt;
    path += '/';
    for (char c : part) path += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    start = end + 1;
  }
  if (path.size() + 1 > sizeof(sockaddr_un{}.sun_path)) return std::nullopt;
  return path;
}

int pipe_open(std::string_view name, bool nonblocking) {
  sockaddr_un sa;
  socklen_t len;
  if (!make_address(name, sa, len)) return -1;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (nonblocking ? SOCK_NONBLOCK : 0), 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&sa), len) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool pipe_write(int fd, const void* data, size_t n) {
  if (fd < 0) return false;
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

long pipe_read(int fd, void* data, size_t n) {
  if (fd < 0) return -1;
  char* p = static_cast<char*>(data);
  size_t got = 0;
  while (got < n) {
    ssize_t r = ::recv(fd, p + got, n - got, 0);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  return static_cast<long>(got);
}

void pipe_reserve(int fd, size_t bytes) {
  int room = bytes > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(bytes);
  if (fd >= 0) ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &room, sizeof room);
}

void pipe_close(int fd) {
  if (fd >= 0) ::close(fd);
}

bool pipe_wait(std::string_view name) {
  int fd = pipe_open(name, true);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

int pipe_listen(std::string_view name) {
  sockaddr_un sa;
  socklen_t len;
  if (!make_address(name, sa, len)) return -1;
  std::error_code ec;
  std::filesystem::path file(sa.sun_path);
  std::filesystem::create_directories(file.parent_path(), ec);
  struct stat st;
  if (::lstat(sa.sun_path, &st) == 0 && S_ISSOCK(st.st_mode)) ::unlink(sa.sun_path);
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), len) != 0 || ::listen(fd, 16) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int pipe_accept(int listen_fd) {
  for (;;) {
    int fd = ::accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

void pipe_unlisten(int listen_fd, std::string_view name) {
  if (listen_fd >= 0) ::close(listen_fd);
  if (auto path = pipe_socket_path(name)) ::unlink(path->c_str());
}

}  // namespace prntools

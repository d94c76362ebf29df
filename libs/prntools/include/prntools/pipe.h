// Named pipes of the print-database tools as local stream sockets: the pipe
// "\PIPE\DBMAN" (or "\\.\PIPE\DBMAN") is the socket file run/pipe/DBMAN of
// the open workspace, "\PIPE\DBGPRT\TQDMON" is run/pipe/DBGPRT/TQDMON.
// Pipe names are at most 255 bytes; empty components, "." and ".." and
// names whose socket path does not fit a socket address are refused.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace prntools {

// Host path of the socket behind a pipe name, or none when refused.
std::optional<std::string> pipe_socket_path(std::string_view name);

// Connects to the pipe: a descriptor, or -1 when nobody listens there.
// `nonblocking` connects without waiting for a full listener (trace lines).
int pipe_open(std::string_view name, bool nonblocking = false);
// Writes all `n` bytes; false on failure (a closed peer raises no signal).
bool pipe_write(int fd, const void* data, size_t n);
// Reads until `n` bytes came or the peer closed; the bytes read, -1 on error.
long pipe_read(int fd, void* data, size_t n);
void pipe_close(int fd);
// Asks for room for `bytes` sent and not yet read by the peer, so that a
// writer of that much never waits for its peer to read (the system may
// give less, at most its own limit).
void pipe_reserve(int fd, size_t bytes);
// True when somebody listens on the pipe now; false at once otherwise.
bool pipe_wait(std::string_view name);

// Server side: listens on the pipe (a stale socket file is replaced);
// a descriptor or -1. `pipe_accept` waits for the next client.
int pipe_listen(std::string_view name);
int pipe_accept(int listen_fd);
// Stops listening and removes the socket file.
void pipe_unlisten(int listen_fd, std::string_view name);

}  // namespace prntools

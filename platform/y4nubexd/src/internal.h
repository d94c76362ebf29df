// Shared pieces of the base system's sources.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "qcore/process.h"
#include "y4nubexd/nubex.h"

namespace nubex::detail {

// Result codes (see y4nubexd.h).
enum : int32_t {
  kOk = 0,
  kEnded = 1,
  kNotRunning = 2,
  kLength = 3,
  kInvalid = 4,
  kNoStart = 5,
  kNoReply = 6,
};

// Largest message a channel carries.
inline constexpr size_t kMaxMessage = 128 * 1024;

// A name read from a fixed field of up to `width` bytes, ending early at a
// zero byte, without trailing blanks.
std::string field(const char* p, size_t width);

// What the starter handed down to this process, read once when the library
// is loaded and then taken out of the environment, so that programs this
// process starts in other ways do not take it for their own.
struct Inherited {
  int task_fd = -1;        // the task's side of its channel
  pid_t starter = 0;       // the process that started this task (0: not a task)
  int32_t task_type = 0;   // SHAREMEM_TASK_TYPE
  int16_t parent_task = 0;
  std::string task_name;
  std::string own_id;
  std::string server_name; // the name a server program serves under
};
const Inherited& inherited();
Inherited& inherited_mutable();

using qor::proc::self_pid;

// Milliseconds of the monotonic clock; a sleep of `ms` milliseconds.
int64_t now_ms();
void sleep_ms(int ms);

// The main task stops here while StopMainTask holds it (only the thread
// that called RABER_INIT ever waits).
void checkpoint();

// Drive marks of settings/drives.ini: section [PROTECT] ("B=1") marks a
// drive write-protected, section [FREE] ("B=20") fixes its free space in
// units of 1024 bytes (drive_marks.cpp).
bool drive_marked_protected(char letter);
bool drive_marked_free(char letter, int32_t& units);
// Section [NOTREADY] ("B=1"): the drive is not ready. Section [CAPACITY]
// ("B=1440"): the disk holds that many units, its free space is that less
// the files on it.
bool drive_marked_not_ready(char letter);
bool drive_marked_capacity(char letter, int32_t& units);

// Shared state of the session (shared.cpp).
int16_t allocate_task_no();
void register_task(int16_t task_no, pid_t pid, std::string_view name);
void unregister_task(int16_t task_no);
int32_t next_work_counter();

// Address of the abstract socket for a server name: of this process's
// session when it has one and `shared` is false, else the one the
// workspace shares.
std::string server_address(std::string_view name, bool shared);

// Packets of the socket links (packets.cpp). `op` 0 sends the bytes alone
// (a task channel); otherwise the operation byte goes first.
bool send_packet(int fd, char op, const void* data, size_t length);
// One packet into `buf` (kept at its full size), its length; 0 when the
// peer has ended or `timeout_ms` (>= 0) passed (`timed_out` then set).
size_t recv_packet(int fd, Bytes& buf, int timeout_ms = -1, bool* timed_out = nullptr);
// One data packet straight into the caller's buffer (the rest dropped):
// the message's whole length, -1 when the peer has ended.
ssize_t recv_message(int fd, void* buffer, size_t length);
// The other side has closed the link, asked without waiting.
bool peer_gone(int fd);
void set_buffers(int fd);
// A connected socket to the address, -1 when none answers; the server of
// this process's session when it has one, else the one the workspace shares.
int connect_address(const std::string& addr);
int connect_server(std::string_view name);

// Forgets the main task and lets it go (tests).
void reset_main_task();

// Closes this process's links and channels (CANCELAP, TERM, TERMNATE).
void close_server_links();
void close_task_channels();

}  // namespace nubex::detail

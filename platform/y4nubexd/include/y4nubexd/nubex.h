// C++ side of the base system: writing servers, hosting them, starting
// tasks from the host, and the session's events and task table.
//
// A server is a named object that answers request records. Each client
// link gets its own Session; the session is handed every message the client
// sends, in order, and answers with zero or more messages. The same server
// object works in two transports without change:
//   - in process: register_server() makes it visible to SRVLNK2 and friends
//     of this process (unit tests, and servers hosted inside a program);
//   - over a local socket: serve() (or Host) listens for the links of the
//     session's other processes.
// The base system keeps the lock (SRVLCK/SRVUNLCK): while one link holds it,
// messages of other links wait, so a request and its reply stay together.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "y4nubexd/y4nubexd.h"

namespace nubex {

using Bytes = std::vector<uint8_t>;

// Where a session's answers go.
class Reply {
 public:
  virtual ~Reply() = default;
  virtual void send(const void* data, size_t length) = 0;
  void send(const Bytes& b) { send(b.data(), b.size()); }
};

struct ClientInfo {
  std::string tag;       // the 8-character tag given to SRVLNK (blanks kept)
  int16_t task_no = 0;   // the client's task number (0 when not a task)
  pid_t pid = 0;
};

// One client link.
class Session {
 public:
  virtual ~Session() = default;
  // One message from the client. Answers go through `reply`.
  virtual void message(const uint8_t* data, size_t length, Reply& reply) = 0;
  // The client unlinked or ended.
  virtual void closed() {}
};

// A session whose requests are records of one or more messages: parts()
// tells how many messages the request that starts with `first` has (1 by
// default); handle() gets them all and answers.
class RequestSession : public Session {
 public:
  void message(const uint8_t* data, size_t length, Reply& reply) final;

 protected:
  virtual int parts(const Bytes& first) { return 1; }
  virtual void handle(std::vector<Bytes>& request, Reply& reply) = 0;

 private:
  std::vector<Bytes> pending_;
  int want_ = 0;
};

class Server {
 public:
  virtual ~Server() = default;
  virtual std::unique_ptr<Session> open(const ClientInfo& client) = 0;
};

// A server made of a session factory.
std::shared_ptr<Server> make_server(std::function<std::unique_ptr<Session>(const ClientInfo&)> f);

// ------------------------------------------------------------------ in process

// Makes `server` reachable under `name` (8 characters, blanks at the end
// ignored) by the links of this process. Replaces a server of that name.
void register_server(std::string_view name, std::shared_ptr<Server> server);
void unregister_server(std::string_view name);

// ------------------------------------------------------------- over a socket

// Listens for the session's links to `name` (the workspace must be open)
// until stop() or destruction. Returns false when the name is taken by a
// running server. A process of a host session (QOR_SESSION, which a host
// sets for itself and hands down) listens on its session's address; any
// other process on the address the workspace shares.
class Listener {
 public:
  Listener();
  ~Listener();
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  bool start(std::string_view name, std::shared_ptr<Server> server);
  void stop();
  bool running() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// For a server program started by REGSRVOPN or SRVOPEN: serves `server`
// under the name the starter gave (QOR_SERVER_NAME, else `default_name`)
// until the starter closes it or the process is told to end. Returns the
// exit code for main().
int run_server_program(std::string_view default_name, std::shared_ptr<Server> server);
// The name run_server_program serves under.
std::string server_program_name(std::string_view default_name);

// True when a server of that name answers on the session's socket. A link
// of a process of a host session reaches its session's server first, the
// one the workspace shares when the session has none of that name.
bool server_running(std::string_view name);
// True when a server of that name answers on the address the workspace
// shares (served by a host without a session of its own: qorhost serve).
bool server_shared(std::string_view name);

// Servers that the host serves over the session's socket: a library that
// holds a server declares one static HostedServer; the host links it and
// serves every server declared so.
class HostedServer {
 public:
  HostedServer(std::string_view name, std::function<std::shared_ptr<Server>()> make);
};
struct HostedEntry {
  std::string name;
  std::function<std::shared_ptr<Server>()> make;
};
std::vector<HostedEntry> hosted_servers();

// The built-in server "Nubex": takes the 2-byte end notice of a command
// (40) and any other message without answering; counts the notices.
std::shared_ptr<Server> nubex_server();
int end_notices();  // notices taken by nubex_server() in this process

// ---------------------------------------------------------------- starting tasks

// A task started by name, seen from its starter (the host or a test).
struct TaskStart {
  std::string program;     // "A:NAME.EXE" or "NAME.EXE"; case-insensitive
  int32_t task_type = 0;   // SHAREMEM_TASK_TYPE of the task: 1 resident
  std::string own_id;      // 8 characters, the starter's id
  std::string task_name;   // 8 characters, the task's name
  std::vector<std::string> args;  // extra command-line arguments
};

// The host path of a program name, or empty when there is none. A name
// ending in ".EXE" also finds the file without the extension.
std::string program_path(std::string_view program);

// Starts the task and opens the starter's side of the channel on `tcb`.
// Returns 0 (and the process id in `pid`) or a status of y4nubexd.h. With
// `pid` given the caller waits for the process (qor::proc::wait); without
// it the base system reaps it, as for TSKOPEN.
int32_t start_task(const TaskStart& start, ::TCB* tcb, pid_t* pid = nullptr);
// Process id of the task at the other end of a channel (0 when none).
pid_t task_pid(const ::TCB* tcb);
// Receives the next message whole (any length); status as P_RECV.
int32_t receive(::TCB* tcb, Bytes& message, int timeout_ms = -1);

// -------------------------------------------------------------- session objects

// Events of the session by handle (OPENSEM): signal, reset, wait (timeout in
// ms, -1 for ever; true when signalled).
bool event_signal(int32_t handle);
bool event_reset(int32_t handle);
bool event_wait(int32_t handle, int timeout_ms);
// Clears a task semaphore raised with SEMSET (the base system's side of the
// command hand-over).
bool semaphore_clear(int32_t handle);
bool semaphore_is_set(int32_t handle);

// The task table of the session.
struct TaskEntry {
  int16_t task_no = 0;
  pid_t pid = 0;
  std::string name;
};
std::vector<TaskEntry> tasks();
// Raise or clear system flag bits of a task (8: stop requested).
bool set_task_flags(int16_t task_no, int32_t set_bits, int32_t clear_bits);
// The part number the host starts a command with (REP_CMD_PARTNO).
void set_part_no(int32_t part_no);
// The command segment of a task, mapped in this process (256 bytes).
uint8_t* task_command_area(int16_t task_no);
// The handle of a task's semaphore and mutex, for the host's side of the
// command hand-over.
int32_t task_semaphore(int16_t task_no);
int32_t task_mutex(int16_t task_no);

// Holds the main task for good at its next base-system call, whatever
// StartMainTask does afterwards (a resident task told to end: its ending
// routine calls StartMainTask, and the main task must not go on).
void suspend_main_task();

// The task type this process reads from SHAREMEM_TASK_TYPE (given by its
// starter; tests of the start-up skeleton set it here).
void set_task_type(int32_t type);

// True when this process was started as a task: its starter (the host, or
// another task with TSKOPEN or TSKOPN) handed it the child side of a task
// channel (QOR_TASK_FD, taken when the library is loaded). A program run
// from a shell or started as a plain process has none.
bool started_as_task();
// For a task program started without a starter: writes on standard error
// what the program is and how a person starts it (its `qorhost run` line)
// and answers true; the program then ends with a code other than 0 before
// it does anything. False for a task. `name` is the program's name (empty:
// the name it was started under).
bool refuse_bare_start(std::string_view name = {});
// Gives this process the child side of a task channel (-1: none), as a
// starter hands it down; for tests of the start-up skeleton.
void set_task_channel(int fd);

// The task number of this process (0 before TASKH2_START).
int16_t own_task_no();

// Takes a message-board slot of system memory in one step under the state
// lock: copies `length` bytes from `slot` (flag byte first) into `buffer`
// and, when bit 0 of the flag is set, clears the slot's flag byte (the
// value bytes stay). A value posted by another process can never fall
// between the read and the clearing. Status as SYS_MEM_GET.
int32_t sysmem_take(int32_t slot, void* buffer, int32_t length);

// Named shared blocks of the session (GETSHRSEG's blocks, of any size):
// every process of the session that names one maps the same bytes, zeros
// when new. With create false the answer is null when no process made it.
// A block of kWorkspace is one for every process of the workspace, whatever
// its session (what meets processes of several sessions, such as the sheet
// editor's hand-over beside its socket of the workspace).
enum class BlockScope { kSession, kWorkspace };
void* shared_block(std::string_view name, size_t size, bool create, BlockScope scope = BlockScope::kSession);
void release_shared_block(void* address, size_t size);

// Named mutexes of the session: a robust process-shared mutex in a named
// block. create_session_mutex makes it (the host at session start; making
// it again leaves it as it is); open_session_mutex answers null when nobody
// made it, else the same handle for every call of this process. A holder
// that dies does not leave it locked. Lock and unlock do nothing on null.
bool create_session_mutex(std::string_view name);
void* open_session_mutex(std::string_view name);
void session_mutex_lock(void* mutex);
void session_mutex_unlock(void* mutex);

// TCB_SET and TCB_UNSET ask each component that registered here, in the
// order of registration, whether the block is one of its own: the adopter
// answers a status of y4nubexd.h (after making the block usable in this
// process, or releasing it), or -1 when the block is not its own.
using BlockAdopter = std::function<int32_t(::TCB* tcb, bool set)>;
void add_block_adopter(BlockAdopter adopter);

// What COMMAND_EXEC does with a 4-character command code in this process:
// the handler runs it and answers the result. Without one (the default, or
// after an empty handler) no command is run and the answer is -1.
using CommandHandler = std::function<int32_t(std::string_view code)>;
void set_command_handler(CommandHandler handler);

// Closes every link and channel of this process and lets a stopped main
// task go (tests).
void reset_process_state();

}  // namespace nubex

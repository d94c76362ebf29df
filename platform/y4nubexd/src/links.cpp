// Task channels and server links: the link records (TCB) of the callers
// mapped to the channels of this process, and the two transports.
//
// Task channel: a local sequenced-packet socket pair between starter and
// task; one packet per message ('D' and the bytes), so lengths and
// boundaries are kept, and the end of either side shows at once as the end
// of the channel.
//
// Server link, over a socket: the client connects to the server's abstract
// socket of the session; every packet starts with one operation byte
// ('H' hello, 'D' data, 'S' take the lock and data, 'U' unlock, 'C' close
// the server; answers 'A' hello taken, 'D' data).
//
// The lock costs no round trip of its own: SRVLCK only notes it, and the
// next message of the link carries it ('S'). The server takes the lock
// before it hands that message on, and from then on reads no other
// client's messages until 'U' (or the end of the link), so the messages of
// one request and its reply still never interleave with another client's.
// A link that sends nothing under the lock has nothing to keep together.
//
// Server link, in process: the server's session is called directly in the
// caller's thread; its answers wait in the link until received.
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <time.h>
#include <unordered_map>
#include <utility>

#include "internal.h"
#include "qcore/paths.h"
#include "qcore/session.h"
#include "qcore/process.h"
#include "qcore/text.h"

namespace nubex {

using namespace detail;

namespace detail {

const Inherited& inherited();

int64_t now_ms() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void sleep_ms(int ms) {
  struct timespec ts{ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

std::string field(const char* p, size_t width) {
  if (!p) return {};
  size_t n = 0;
  while (n < width && p[n] != '\0') ++n;
  return std::string(qor::trim_right(std::string_view(p, n)));
}

std::string server_address(std::string_view name, bool shared) {
  // Abstract socket names vanish with their listener: no stale files.
  std::string run = "-";
  if (qor::Workspace::is_open()) {
    std::error_code ec;
    auto p = qor::fs::weakly_canonical(qor::Workspace::run_dir(), ec);
    run = ec ? qor::Workspace::run_dir().string() : p.string();
  }
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : run) h = (h ^ c) * 1099511628211ull;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  std::string addr("\0qor-nubex/", 11);
  addr += buf;
  addr += '/';
  // A host's session has addresses of its own: its tasks never reach the
  // servers of another host of the workspace by mistake.
  if (const std::string key = shared ? std::string() : qor::session_key(); !key.empty()) {
    addr += 's';
    for (unsigned char c : key)
      if (std::isalnum(c) || c == '-') addr += char(c);
    addr += '/';
  }
  for (unsigned char c : qor::trim_right(name)) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", c);
    addr += hex;
  }
  return addr;
}

}  // namespace detail

namespace {

// ------------------------------------------------------------ in-process servers

struct InprocLink;

struct InprocServer {
  std::string name;
  std::shared_ptr<Server> server;
  std::mutex m;
  std::condition_variable cv;
  const InprocLink* owner = nullptr;
  int depth = 0;
};

struct QueueReply : Reply {
  std::deque<Bytes>* queue;
  explicit QueueReply(std::deque<Bytes>* q) : queue(q) {}
  void send(const void* data, size_t length) override {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    queue->emplace_back(p, p + length);
  }
};

std::mutex g_registry_m;
std::map<std::string, std::shared_ptr<InprocServer>>& registry() {
  static std::map<std::string, std::shared_ptr<InprocServer>> r;
  return r;
}

std::shared_ptr<InprocServer> find_inproc(const std::string& name) {
  std::lock_guard lk(g_registry_m);
  auto it = registry().find(name);
  return it == registry().end() ? nullptr : it->second;
}

// --------------------------------------------------------------- the links

enum class Kind { Parent, Child, Socket, Inproc };

struct Link {
  Kind kind;
  int fd = -1;
  pid_t pid = 0;                 // Parent: the task; Socket: a server we started
  bool started_server = false;   // REGSRVOPN/SRVOPEN started it on this record
  std::string server_name;
  bool locked = false;  // in process: this link holds the server's lock
  // over a socket: SRVLCK calls not yet undone, and whether the server has
  // been given the lock (with the first message under it)
  int lock_depth = 0;
  bool lock_sent = false;
  // in process
  std::shared_ptr<InprocServer> srv;
  std::unique_ptr<Session> session;
  std::deque<Bytes> replies;
  Bytes buf;
  std::mutex io;  // one call at a time on a link
};

struct InprocLink {};  // identity of a link for the owner test

std::mutex g_links_m;
std::unordered_map<uint32_t, std::shared_ptr<Link>> g_links;
uint32_t g_next_handle = 1;
std::vector<pid_t> g_started;  // tasks and servers started here, reaped lazily

// "NUBEX" and the process id in eight upper-case hex digits.
struct Stamp {
  char text[13];
  Stamp() {
    std::memcpy(text, "NUBEX", 5);
    auto pid = static_cast<uint32_t>(self_pid());
    for (int i = 0; i < 8; ++i) text[5 + i] = "0123456789ABCDEF"[(pid >> (28 - 4 * i)) & 0xF];
  }
};
static_assert(sizeof Stamp::text <= sizeof std::declval<TCB&>().S0R0MAIL0ID.ID);

void write_stamp(TCB* tcb, uint32_t handle) {
  tcb->S0R0MAIL0ID.OFF = handle;
  std::memset(tcb->S0R0MAIL0ID.ID, 0, sizeof tcb->S0R0MAIL0ID.ID);
  std::memcpy(tcb->S0R0MAIL0ID.ID, Stamp().text, sizeof Stamp::text);
}

uint32_t add_link(std::shared_ptr<Link> link) {
  std::lock_guard lk(g_links_m);
  uint32_t h = g_next_handle++;
  if (g_next_handle == 0) g_next_handle = 1;
  g_links[h] = std::move(link);
  return h;
}

std::shared_ptr<Link> get_link(const TCB* tcb) {
  if (!tcb) return nullptr;
  if (std::memcmp(tcb->S0R0MAIL0ID.ID, Stamp().text, sizeof Stamp::text) != 0) return nullptr;
  std::lock_guard lk(g_links_m);
  auto it = g_links.find(tcb->S0R0MAIL0ID.OFF);
  return it == g_links.end() ? nullptr : it->second;
}

std::shared_ptr<Link> take_link(TCB* tcb) {
  auto link = get_link(tcb);
  if (!link) return nullptr;
  std::lock_guard lk(g_links_m);
  g_links.erase(tcb->S0R0MAIL0ID.OFF);
  tcb->S0R0MAIL0ID.OFF = 0;
  std::memset(tcb->S0R0MAIL0ID.ID, 0, sizeof tcb->S0R0MAIL0ID.ID);
  return link;
}

int32_t rc(TCB* tcb, int32_t code) {
  if (tcb) tcb->RC = static_cast<int16_t>(code);
  return code;
}

void reap_started() {
  std::lock_guard lk(g_links_m);
  for (auto it = g_started.begin(); it != g_started.end();) {
    int st;
    pid_t r = ::waitpid(*it, &st, WNOHANG);
    if (r == *it || (r < 0 && errno == ECHILD))
      it = g_started.erase(it);
    else
      ++it;
  }
}

// ---------------------------------------------------------------- in-process I/O

// Releases one lock of the link (all of them with `all`).
void inproc_unlock(Link& link, bool all = false) {
  auto& s = *link.srv;
  std::lock_guard lk(s.m);
  if (s.owner == reinterpret_cast<const InprocLink*>(&link) && (all || --s.depth <= 0)) {
    s.owner = nullptr;
    s.depth = 0;
    s.cv.notify_all();
    link.locked = false;
  }
}

int32_t inproc_send(Link& link, const void* data, size_t length) {
  auto& s = *link.srv;
  auto me = reinterpret_cast<const InprocLink*>(&link);
  std::unique_lock lk(s.m);
  s.cv.wait(lk, [&] { return s.owner == nullptr || s.owner == me; });
  QueueReply reply(&link.replies);
  try {
    link.session->message(static_cast<const uint8_t*>(data), length, reply);
  } catch (...) {
    // A server that fails keeps no exception from its client.
    return kEnded;
  }
  return kOk;
}

void close_link(Link& link) {
  switch (link.kind) {
    case Kind::Inproc:
      if (link.locked) inproc_unlock(link, true);
      if (link.session) {
        std::lock_guard lk(link.srv->m);
        link.session->closed();
        link.session.reset();
      }
      break;
    default:
      if (link.fd >= 0) {
        if (link.kind == Kind::Socket && link.lock_sent) send_packet(link.fd, 'U', nullptr, 0);
        ::close(link.fd);
        link.fd = -1;
      }
      link.lock_depth = 0;
      link.lock_sent = false;
  }
}

// ------------------------------------------------------------------- sending

int32_t do_send(TCB* tcb, const void* buffer, int32_t length) {
  checkpoint();
  auto link = get_link(tcb);
  if (!link || length < 0 || (length > 0 && !buffer) || static_cast<size_t>(length) > kMaxMessage)
    return rc(tcb, kInvalid);
  std::lock_guard io(link->io);
  if (link->kind == Kind::Inproc ? !link->session : link->fd < 0) return rc(tcb, kInvalid);
  switch (link->kind) {
    case Kind::Inproc:
      return rc(tcb, inproc_send(*link, buffer, static_cast<size_t>(length)));
    default: {
      // Every packet carries its operation byte, so an empty message is
      // still a packet and never mistaken for the end of the channel. The
      // first message under a lock takes the lock with it.
      bool take_lock = link->lock_depth > 0 && !link->lock_sent;
      if (!send_packet(link->fd, take_lock ? 'S' : 'D', buffer, static_cast<size_t>(length)))
        return rc(tcb, kEnded);
      if (take_lock) link->lock_sent = true;
      return rc(tcb, kOk);
    }
  }
}

// Receives one message whole into `out`.
int32_t do_receive(Link& link, Bytes& out, int timeout_ms) {
  if (link.kind != Kind::Inproc && link.fd < 0 && link.replies.empty()) return kInvalid;
  switch (link.kind) {
    case Kind::Inproc:
      if (link.replies.empty()) return kNoReply;
      out = std::move(link.replies.front());
      link.replies.pop_front();
      return kOk;
    default:
      for (;;) {
        bool to = false;
        size_t n = recv_packet(link.fd, link.buf, timeout_ms, &to);
        if (n == 0) return to ? kNoReply : kEnded;
        if (link.buf[0] != 'D') continue;  // stray hello answer
        out.assign(link.buf.begin() + 1, link.buf.begin() + static_cast<long>(n));
        return kOk;
      }
  }
}

int32_t do_recv(TCB* tcb, void* buffer, int32_t length) {
  checkpoint();
  auto link = get_link(tcb);
  if (!link || length < 0 || (length > 0 && !buffer)) return rc(tcb, kInvalid);
  std::lock_guard io(link->io);
  size_t size;
  if (link->kind == Kind::Inproc) {
    Bytes msg;
    int32_t r = do_receive(*link, msg, -1);
    if (r != kOk) return rc(tcb, r);
    size = msg.size();
    size_t n = std::min(size, static_cast<size_t>(length));
    if (n) std::memcpy(buffer, msg.data(), n);
  } else {
    if (link->fd < 0) return rc(tcb, kInvalid);
    ssize_t r = recv_message(link->fd, buffer, static_cast<size_t>(length));
    if (r < 0) return rc(tcb, kEnded);
    size = static_cast<size_t>(r);
  }
  return rc(tcb, size == static_cast<size_t>(length) ? kOk : kLength);
}

// -------------------------------------------------------------- child channel

// Made on first use: the library's load-time hook may run before the
// constructors of its globals.
Inherited& inherited_store() {
  static Inherited* p = new Inherited;
  return *p;
}
std::once_flag g_inherit_once;

void take_inherited() {
  auto take = [](const char* name) {
    const char* v = std::getenv(name);
    std::string s = v ? v : "";
    ::unsetenv(name);
    return s;
  };
  Inherited& g_inherited = inherited_store();
  std::string fd = take("QOR_TASK_FD");
  g_inherited.task_type = std::atoi(take("QOR_TASK_TYPE").c_str());
  g_inherited.parent_task = static_cast<int16_t>(std::atoi(take("QOR_PARENT_TASK").c_str()));
  g_inherited.task_name = take("QOR_TASK_NAME");
  g_inherited.own_id = take("QOR_OWN_ID");
  g_inherited.server_name = take("QOR_SERVER_NAME");
  if (!fd.empty()) {
    int n = std::atoi(fd.c_str());
    struct stat st{};
    // Only a socket is taken: the channel must not leak into programs the
    // task starts itself.
    if (n >= 3 && ::fstat(n, &st) == 0 && S_ISSOCK(st.st_mode)) {
      ::fcntl(n, F_SETFD, FD_CLOEXEC);
      g_inherited.task_fd = n;
      g_inherited.starter = ::getppid();
    }
  }
}

__attribute__((constructor)) void init_inherited() { std::call_once(g_inherit_once, take_inherited); }

// ------------------------------------------------------------------ task start

std::mutex g_spawn_m;  // one inheritable channel end at a time

int32_t open_task(TCB* tcb, const TaskStart& start, pid_t* pid_out) {
  if (!tcb) return kInvalid;
  reap_started();
  std::string path = program_path(start.program);
  if (path.empty()) return rc(tcb, kNoStart);
  int sv[2];
  if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sv) != 0) return rc(tcb, kNoStart);
  set_buffers(sv[0]);
  set_buffers(sv[1]);
  qor::proc::SpawnOptions opt;
  opt.env = {{"QOR_TASK_FD", std::to_string(sv[1])},
             {"QOR_TASK_TYPE", std::to_string(start.task_type)},
             {"QOR_PARENT_TASK", std::to_string(own_task_no())},
             {"QOR_TASK_NAME", start.task_name},
             {"QOR_OWN_ID", start.own_id},
             {"QOR_SERVER_NAME", ""}};
  std::vector<std::string> argv{path};
  argv.insert(argv.end(), start.args.begin(), start.args.end());
  pid_t pid;
  {
    std::lock_guard lk(g_spawn_m);
    ::fcntl(sv[1], F_SETFD, 0);
    pid = qor::proc::spawn(argv, opt);
    ::close(sv[1]);
  }
  if (pid < 0) {
    ::close(sv[0]);
    return rc(tcb, kNoStart);
  }
  auto link = std::make_shared<Link>();
  link->kind = Kind::Parent;
  link->fd = sv[0];
  link->pid = pid;
  if (!pid_out) {
    // Nobody waits for it: reaped here once it has ended.
    std::lock_guard lk(g_links_m);
    g_started.push_back(pid);
  }
  std::memset(tcb, 0, sizeof *tcb);
  tcb->SELF0TASK0NO = own_task_no();
  write_stamp(tcb, add_link(link));
  if (pid_out) *pid_out = pid;
  return rc(tcb, kOk);
}

// ----------------------------------------------------------------- server links

int32_t link_socket(TCB* link, const std::string& name, const std::string& tag) {
  int fd = connect_server(name);
  if (fd < 0) return kNotRunning;
  uint8_t hello[14] = {};
  qor::put_fixed(reinterpret_cast<char*>(hello), 8, tag);
  qor::st_i16(hello + 8, own_task_no());
  qor::st_i32(hello + 10, self_pid());
  Bytes buf;
  if (!send_packet(fd, 'H', hello, sizeof hello) || recv_packet(fd, buf, 5000) == 0 || buf[0] != 'A') {
    ::close(fd);
    return kNotRunning;
  }
  auto l = std::make_shared<Link>();
  l->kind = Kind::Socket;
  l->fd = fd;
  l->server_name = name;
  std::memset(link, 0, sizeof *link);
  link->SELF0TASK0NO = own_task_no();
  write_stamp(link, add_link(l));
  return kOk;
}

int32_t link_inproc(TCB* link, const std::shared_ptr<InprocServer>& srv, const std::string& tag) {
  ClientInfo info{tag, own_task_no(), self_pid()};
  auto l = std::make_shared<Link>();
  l->kind = Kind::Inproc;
  l->srv = srv;
  l->server_name = srv->name;
  {
    std::lock_guard lk(srv->m);
    l->session = srv->server->open(info);
  }
  if (!l->session) return kNotRunning;
  std::memset(link, 0, sizeof *link);
  link->SELF0TASK0NO = own_task_no();
  write_stamp(link, add_link(l));
  return kOk;
}

int32_t do_link(TCB* link, const std::string& name, const std::string& tag_in, bool builtin) {
  checkpoint();
  std::string tag(8, ' ');
  qor::put_fixed(tag.data(), 8, tag_in);
  if (!link || name.empty()) return rc(link, kInvalid);
  // A record that is still linked is unlinked first; a server that was
  // started on the record (REGSRVOPN, then SRVLNK) stays with it.
  pid_t started_pid = 0;
  std::string started_name;
  if (auto old = take_link(link)) {
    if (old->started_server) {
      started_pid = old->pid;
      started_name = old->server_name;
    }
    close_link(*old);
  }
  int32_t r;
  if (auto srv = find_inproc(name)) {
    r = link_inproc(link, srv, tag);
  } else {
    r = link_socket(link, name, tag);
    if (r == kNotRunning && builtin && name == "Nubex") {
      // The base system's own server task answers when no host serves it.
      register_server("Nubex", nubex_server());
      if (auto srv = find_inproc(name)) r = link_inproc(link, srv, tag);
    }
  }
  if (!started_name.empty()) {
    if (r != kOk) {
      auto l = std::make_shared<Link>();
      l->kind = Kind::Socket;
      std::memset(link, 0, sizeof *link);
      write_stamp(link, add_link(l));
    }
    auto l = get_link(link);
    l->started_server = true;
    l->pid = started_pid;
    l->server_name = started_name;
  }
  return rc(link, r);
}

// Starts a server program under `name` and waits until it answers.
int32_t start_server(const std::string& name, const std::string& program, pid_t* pid_out) {
  reap_started();
  std::string path = program_path(program);
  if (path.empty()) return kNoStart;
  qor::proc::SpawnOptions opt;
  opt.env = {{"QOR_SERVER_NAME", name}, {"QOR_TASK_FD", ""}, {"QOR_TASK_TYPE", "0"},
             {"QOR_PARENT_TASK", std::to_string(own_task_no())}};
  pid_t pid;
  {
    // Not while a task's channel end is inheritable: the server would keep it.
    std::lock_guard lk(g_spawn_m);
    pid = qor::proc::spawn({path}, opt);
  }
  if (pid < 0) return kNoStart;
  {
    std::lock_guard lk(g_links_m);
    g_started.push_back(pid);
  }
  int64_t until = now_ms() + 10000;
  while (now_ms() < until) {
    if (server_running(name)) {
      *pid_out = pid;
      return kOk;
    }
    int st;
    if (::waitpid(pid, &st, WNOHANG) == pid) return kNoStart;
    sleep_ms(5);
  }
  qor::proc::terminate(pid);
  return kNoStart;
}

// Asks the server to end and waits a little for the program to go. Only a
// server this process started (pid) is asked: one that was running already
// (the host's, another task's) is left to its owner.
void close_server(const std::string& name, pid_t pid) {
  if (pid <= 0) return;
  int fd = connect_server(name);
  if (fd >= 0) {
    uint8_t hello[14] = {};
    qor::put_fixed(reinterpret_cast<char*>(hello), 8, "");
    send_packet(fd, 'H', hello, sizeof hello);
    send_packet(fd, 'C', nullptr, 0);
    ::close(fd);
  }
  qor::proc::terminate(pid, 2000);
}

}  // namespace

// ================================================================ public C++ API

void RequestSession::message(const uint8_t* data, size_t length, Reply& reply) {
  pending_.emplace_back(data, data + length);
  if (pending_.size() == 1) want_ = std::max(1, parts(pending_.front()));
  if (static_cast<int>(pending_.size()) >= want_) {
    std::vector<Bytes> req;
    req.swap(pending_);
    handle(req, reply);
  }
}

namespace {
struct FnServer : Server {
  std::function<std::unique_ptr<Session>(const ClientInfo&)> f;
  std::unique_ptr<Session> open(const ClientInfo& c) override { return f(c); }
};
}  // namespace

std::shared_ptr<Server> make_server(std::function<std::unique_ptr<Session>(const ClientInfo&)> f) {
  auto s = std::make_shared<FnServer>();
  s->f = std::move(f);
  return s;
}

void register_server(std::string_view name, std::shared_ptr<Server> server) {
  auto s = std::make_shared<InprocServer>();
  s->name = std::string(qor::trim_right(name));
  s->server = std::move(server);
  std::lock_guard lk(g_registry_m);
  registry()[s->name] = s;
}

void unregister_server(std::string_view name) {
  std::lock_guard lk(g_registry_m);
  registry().erase(std::string(qor::trim_right(name)));
}

bool server_running(std::string_view name) {
  int fd = connect_server(qor::trim_right(name));
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool server_shared(std::string_view name) {
  int fd = connect_address(server_address(qor::trim_right(name), true));
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

std::string program_path(std::string_view program) {
  std::string name = field(program.data(), program.size());
  if (name.empty()) return {};
  // Programs are started only from the program folder "A:" (its root is
  // the folder): a name of another drive, or one climbing out, is refused.
  if (name.size() >= 2 && name[1] == ':') {
    if (name[0] != 'A' && name[0] != 'a') return {};
    name.erase(0, 2);
  }
  if (!name.empty() && (name[0] == '\\' || name[0] == '/')) name.erase(0, 1);
  auto root = qor::Workspace::drive_root('A');
  if (root.empty()) return {};
  auto exists = [](const qor::fs::path& p) {
    std::error_code ec;
    return qor::fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
  };
  auto hp = qor::host_path_in(root, name);
  if (!hp.ok()) return {};
  if (exists(hp.path)) return hp.path.string();
  if (name.size() > 4 && qor::iequal_sjis(std::string_view(name).substr(name.size() - 4), ".EXE")) {
    auto bare = qor::host_path_in(root, name.substr(0, name.size() - 4));
    if (bare.ok() && exists(bare.path)) return bare.path.string();
  }
  return {};
}

int32_t start_task(const TaskStart& start, TCB* tcb, pid_t* pid) { return open_task(tcb, start, pid); }

pid_t task_pid(const TCB* tcb) {
  auto link = get_link(tcb);
  return link && link->kind == Kind::Parent ? link->pid : 0;
}

int32_t receive(TCB* tcb, Bytes& message, int timeout_ms) {
  auto link = get_link(tcb);
  if (!link) return rc(tcb, kInvalid);
  std::lock_guard io(link->io);
  return rc(tcb, do_receive(*link, message, timeout_ms));
}

void set_task_type(int32_t type) { inherited_mutable().task_type = type; }

void reset_process_state() {
  std::vector<std::shared_ptr<Link>> all;
  {
    std::lock_guard lk(g_links_m);
    for (auto& [h, l] : g_links) all.push_back(l);
    g_links.clear();
  }
  for (auto& l : all) close_link(*l);
  reap_started();
  reset_main_task();
}

namespace detail {

const Inherited& inherited() {
  std::call_once(g_inherit_once, take_inherited);
  return inherited_store();
}

Inherited& inherited_mutable() {
  std::call_once(g_inherit_once, take_inherited);
  return inherited_store();
}

void close_server_links() {
  std::vector<std::shared_ptr<Link>> links;
  {
    std::lock_guard lk(g_links_m);
    for (auto it = g_links.begin(); it != g_links.end();) {
      if (it->second->kind == Kind::Socket || it->second->kind == Kind::Inproc) {
        links.push_back(it->second);
        it = g_links.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& l : links) close_link(*l);
}

void close_task_channels() {
  std::vector<std::shared_ptr<Link>> links;
  {
    std::lock_guard lk(g_links_m);
    for (auto it = g_links.begin(); it != g_links.end();) {
      if (it->second->kind == Kind::Parent) {
        links.push_back(it->second);
        it = g_links.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& l : links) close_link(*l);
  reap_started();
}

}  // namespace detail

}  // namespace nubex

// ==================================================================== C exports

using namespace nubex;
using namespace nubex::detail;

extern "C" {

int32_t TSKOPEN(TCB* tcb, const char* program, const char* mode) {
  checkpoint();
  TaskStart s;
  s.program = field(program, 15);
  return open_task(tcb, s, nullptr);
}

int32_t TSKOPN(TCB* tcb, const char* own_id, const char* task_name, const char* program) {
  checkpoint();
  TaskStart s;
  s.program = field(program, 15);
  s.own_id = field(own_id, 8);
  s.task_name = field(task_name, 8);
  return open_task(tcb, s, nullptr);
}

int32_t TSKCLS(TCB* tcb) {
  checkpoint();
  auto link = take_link(tcb);
  if (!link) return rc(tcb, kInvalid);
  close_link(*link);
  reap_started();
  return rc(tcb, kOk);
}

int32_t P_SEND(TCB* tcb, const void* buffer, int32_t length) { return do_send(tcb, buffer, length); }
int32_t P_RECV(TCB* tcb, void* buffer, int32_t length) { return do_recv(tcb, buffer, length); }
int32_t C_SEND(TCB* tcb, const void* buffer, int32_t length) { return do_send(tcb, buffer, length); }
int32_t C_RECV(TCB* tcb, void* buffer, int32_t length) { return do_recv(tcb, buffer, length); }

int32_t CTSKOPN(TCB* tcb) {
  checkpoint();
  if (!tcb) return kInvalid;
  static std::shared_ptr<Link> child;
  static std::mutex m;
  std::lock_guard lk(m);
  if (inherited().task_fd < 0) return rc(tcb, kEnded);
  if (!child) {
    child = std::make_shared<Link>();
    child->kind = Kind::Child;
    child->fd = inherited().task_fd;
  }
  std::memset(tcb, 0, sizeof *tcb);
  tcb->SELF0TASK0NO = own_task_no();
  tcb->OYAKO0TASK0NO = inherited().parent_task;
  write_stamp(tcb, add_link(child));
  return rc(tcb, kOk);
}

int32_t SRVLNK2(TCB* link, const char* name) { return do_link(link, field(name, 8), "", true); }

int32_t SRVLNK(TCB* link, const char* tag, const char* name) {
  // The tag is an 8-character field: blanks and 0xFF filler are kept as they
  // stand, but a shorter text ends at its zero byte and is padded with
  // blanks, so nothing past it is read.
  size_t n = 0;
  while (tag && n < 8 && tag[n] != '\0') ++n;
  return do_link(link, field(name, 8), std::string(tag ? tag : "", n), true);
}

int32_t SRVLNKC(TCB* link, const char* name) { return do_link(link, field(name, 8), "", false); }

int32_t SRVUNLNK(TCB* link) {
  checkpoint();
  auto l = get_link(link);
  if (!l) return rc(link, kInvalid);
  if (l->started_server) {
    // REGSRVCLS still needs the record: keep the handle, drop the connection.
    std::lock_guard io(l->io);
    close_link(*l);
    return rc(link, kOk);
  }
  take_link(link);
  close_link(*l);
  return rc(link, kOk);
}

int32_t SRVLCK(TCB* link) {
  checkpoint();
  auto l = get_link(link);
  if (!l) return rc(link, kInvalid);
  std::lock_guard io(l->io);
  if (l->kind == Kind::Inproc) {
    auto& s = *l->srv;
    auto me = reinterpret_cast<const InprocLink*>(l.get());
    std::unique_lock lk(s.m);
    s.cv.wait(lk, [&] { return s.owner == nullptr || s.owner == me; });
    s.owner = me;
    ++s.depth;
    l->locked = true;
    return rc(link, kOk);
  }
  if (l->kind != Kind::Socket || l->fd < 0) return rc(link, kInvalid);
  // Taken by the next message (see the top of this file); a server that
  // has gone answers here as before.
  if (peer_gone(l->fd)) return rc(link, kEnded);
  ++l->lock_depth;
  return rc(link, kOk);
}

int32_t SRVUNLCK(TCB* link) {
  checkpoint();
  auto l = get_link(link);
  if (!l) return rc(link, kInvalid);
  std::lock_guard io(l->io);
  if (l->kind == Kind::Inproc) {
    inproc_unlock(*l);
    return rc(link, kOk);
  }
  if (l->kind != Kind::Socket || l->fd < 0) return rc(link, kInvalid);
  if (l->lock_depth > 0) --l->lock_depth;
  if (l->lock_depth == 0 && l->lock_sent) {
    l->lock_sent = false;
    return rc(link, send_packet(l->fd, 'U', nullptr, 0) ? kOk : kEnded);
  }
  // Nothing to tell the server: the lock is still held, or was never taken.
  return rc(link, peer_gone(l->fd) ? kEnded : kOk);
}

int32_t REGSRVOPN(TCB* link, const void* own_task_record, const char* name, const char* program) {
  checkpoint();
  if (!link) return kInvalid;
  std::string n = field(name, 8);
  pid_t pid = 0;
  // A server of that name that runs already is linked, not started again;
  // the record then has no server of its own to end (pid 0).
  if (!find_inproc(n) && !server_running(n)) {
    int32_t r = start_server(n, field(program, 15), &pid);
    if (r != kOk) return rc(link, r);
  }
  if (auto old = take_link(link)) close_link(*old);
  auto l = std::make_shared<Link>();
  l->kind = Kind::Socket;
  l->pid = pid;
  l->started_server = true;
  l->server_name = n;
  std::memset(link, 0, sizeof *link);
  link->SELF0TASK0NO = own_task_no();
  write_stamp(link, add_link(l));
  return rc(link, kOk);
}

int32_t REGSRVCLS(TCB* link) {
  checkpoint();
  auto l = take_link(link);
  if (!l) return rc(link, kInvalid);
  close_link(*l);
  if (l->started_server) close_server(l->server_name, l->pid);
  reap_started();
  return rc(link, kOk);
}

int32_t SRVOPEN(TCB* link, const char* name, const char* program) {
  checkpoint();
  if (!link) return kInvalid;
  std::string n = field(name, 8);
  pid_t pid = 0;
  bool started = false;
  if (!find_inproc(n) && !server_running(n)) {
    int32_t r = start_server(n, field(program, 15), &pid);
    if (r != kOk) return rc(link, r);
    started = true;
  }
  int32_t r = do_link(link, n, "", false);
  if (r == kOk && started) {
    auto l = get_link(link);
    l->pid = pid;
    l->started_server = true;
  }
  return r;
}

int32_t SRVCLS(TCB* link) {
  checkpoint();
  auto l = take_link(link);
  if (!l) return rc(link, kInvalid);
  close_link(*l);
  if (l->started_server) close_server(l->server_name, l->pid);
  reap_started();
  return rc(link, kOk);
}

}  // extern "C"


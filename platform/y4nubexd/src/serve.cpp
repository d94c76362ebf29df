// Serving a server over the session's socket: one thread per server that
// takes the links of all clients, keeps the server lock, and hands each
// message to the client's session.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "internal.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4nubexd/host_commands.h"

namespace nubex {

using namespace detail;

namespace {

// Passes over the clients after a stop (each serves one message of every
// client that has one).
constexpr int kDrainPasses = 10000;

struct SocketReply : Reply {
  int fd;
  explicit SocketReply(int f) : fd(f) {}
  void send(const void* data, size_t length) override {
    // An answer larger than a message may be would reach the client cut
    // short, or not at all: the session fails and ends that link instead.
    if (length > kMaxMessage) throw std::length_error("answer larger than a message");
    send_packet(fd, 'D', data, length);
  }
};

struct Client {
  int fd = -1;
  bool hello = false;
  std::unique_ptr<Session> session;
};

}  // namespace

struct Listener::Impl {
  std::shared_ptr<Server> server;
  int lfd = -1;
  int wake[2] = {-1, -1};
  std::thread thread;
  std::atomic<bool> run{false};
  std::atomic<bool> close_requested{false};

  void loop();
};

Listener::Listener() : impl_(std::make_unique<Impl>()) {}
Listener::~Listener() { stop(); }

bool Listener::running() const { return impl_->run; }

bool Listener::start(std::string_view name, std::shared_ptr<Server> server) {
  stop();
  std::string addr = server_address(qor::trim_right(name), false);
  int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  struct sockaddr_un sa{};
  sa.sun_family = AF_UNIX;
  size_t n = std::min(addr.size(), sizeof sa.sun_path);
  std::memcpy(sa.sun_path, addr.data(), n);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), offsetof(sockaddr_un, sun_path) + n) != 0 ||
      ::listen(fd, 64) != 0) {
    ::close(fd);
    return false;
  }
  if (::pipe2(impl_->wake, O_CLOEXEC) != 0) {
    ::close(fd);
    return false;
  }
  impl_->lfd = fd;
  impl_->server = std::move(server);
  impl_->run = true;
  impl_->close_requested = false;
  impl_->thread = std::thread([this] { impl_->loop(); });
  return true;
}

void Listener::stop() {
  if (!impl_->thread.joinable()) return;
  impl_->run = false;
  char c = 1;
  (void)!::write(impl_->wake[1], &c, 1);
  impl_->thread.join();
  ::close(impl_->lfd);
  ::close(impl_->wake[0]);
  ::close(impl_->wake[1]);
  impl_->lfd = impl_->wake[0] = impl_->wake[1] = -1;
}

void Listener::Impl::loop() {
  std::vector<std::unique_ptr<Client>> clients;
  // Holds the server lock: taken with a client's message 'S', given back
  // with its 'U' or the end of its link (the client counts nested locks).
  Client* owner = nullptr;
  Bytes buf(kMaxMessage + 2);
  std::vector<pollfd> fds;
  std::vector<size_t> which;
  std::vector<Client*> ready;

  auto drop = [&](size_t i) {
    Client* c = clients[i].get();
    if (c == owner) owner = nullptr;
    if (c->session) c->session->closed();
    ::close(c->fd);
    clients.erase(clients.begin() + static_cast<long>(i));
  };

  // Once stopped, what clients sent before (a task's end notice just
  // before it ended) is still served: the clients are polled without
  // waiting until none has anything left, a bounded number of passes.
  int drain_passes = 0;
  for (;;) {
    const bool draining = !run;
    fds.clear();
    which.clear();
    fds.push_back({draining ? -1 : wake[0], POLLIN, 0});
    fds.push_back({draining ? -1 : lfd, POLLIN, 0});
    for (size_t i = 0; i < clients.size(); ++i) {
      Client* c = clients[i].get();
      // While one client holds the lock the others wait (their hello is
      // still taken, so that their link call returns).
      if (owner && c != owner && c->hello) continue;
      fds.push_back({c->fd, POLLIN, 0});
      which.push_back(i);
    }
    int r = ::poll(fds.data(), fds.size(), draining ? 0 : -1);
    if (r < 0 && errno != EINTR) break;
    if (draining && (r <= 0 || ++drain_passes > kDrainPasses)) break;
    if (!draining && !run) continue;  // stopped meanwhile: drain first
    if (fds[1].revents & POLLIN) {
      int cfd = ::accept4(lfd, nullptr, nullptr, SOCK_CLOEXEC);
      if (cfd >= 0) {
        int size = static_cast<int>(kMaxMessage * 2);
        ::setsockopt(cfd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
        ::setsockopt(cfd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
        auto c = std::make_unique<Client>();
        c->fd = cfd;
        clients.push_back(std::move(c));
      }
    }
    // One message of each ready client per pass, so clients take turns;
    // once a client holds the lock the others are passed over.
    ready.clear();
    for (size_t k = 2; k < fds.size(); ++k)
      if (fds[k].revents & (POLLIN | POLLHUP | POLLERR)) ready.push_back(clients[which[k - 2]].get());
    for (Client* c : ready) {
      if (owner && c != owner && c->hello) continue;
      ssize_t n;
      do {
        n = ::recv(c->fd, buf.data(), buf.size(), 0);
      } while (n < 0 && errno == EINTR);
      auto index = [&] {
        for (size_t i = 0; i < clients.size(); ++i)
          if (clients[i].get() == c) return i;
        return clients.size();
      };
      if (n <= 0) {
        drop(index());
        continue;
      }
      char op = static_cast<char>(buf[0]);
      const uint8_t* data = buf.data() + 1;
      size_t len = static_cast<size_t>(n) - 1;
      if (op == 'H') {
        ClientInfo info;
        if (len >= 8) info.tag.assign(reinterpret_cast<const char*>(data), 8);
        if (len >= 10) info.task_no = qor::ld_i16(data + 8);
        if (len >= 14) info.pid = qor::ld_i32(data + 10);
        try {
          c->session = server->open(info);
        } catch (...) {
          c->session.reset();
        }
        c->hello = true;
        if (!c->session) {
          drop(index());
          continue;
        }
        send_packet(c->fd, 'A', nullptr, 0);
      } else if (!c->session) {
        drop(index());
      } else if (op == 'D' || op == 'S') {
        if (op == 'S') owner = c;
        SocketReply reply(c->fd);
        try {
          c->session->message(data, len, reply);
        } catch (...) {
          // A server that fails ends that client's link, not the server.
          drop(index());
          continue;
        }
      } else if (op == 'U') {
        if (owner == c) owner = nullptr;
      } else if (op == 'C') {
        close_requested = true;
        run = false;
        break;
      }
    }
  }
  for (size_t i = clients.size(); i-- > 0;) drop(i);
  run = false;
}

// -------------------------------------------------------------- server programs

namespace {
std::atomic<bool> g_end{false};
void on_term(int) { g_end = true; }
}  // namespace

std::string server_program_name(std::string_view default_name) {
  const std::string& given = inherited().server_name;
  return !given.empty() ? given : std::string(qor::trim_right(default_name));
}

int run_server_program(std::string_view default_name, std::shared_ptr<Server> server) {
  std::string name = server_program_name(default_name);
  if (!inherited().server_name.empty()) {
    // Started by a task: the server does not outlive its starter.
    pid_t starter = ::getppid();
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != starter) return 0;
  }
  struct sigaction sa{};
  sa.sa_handler = on_term;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
  Listener l;
  if (!l.start(name, std::move(server))) return 1;
  while (!g_end && l.running()) ::usleep(20000);
  l.stop();
  return 0;
}

// -------------------------------------------------------------- hosted servers

namespace {
std::mutex& hosted_m() {
  static std::mutex m;
  return m;
}
std::vector<HostedEntry>& hosted() {
  static std::vector<HostedEntry> v;
  return v;
}
}  // namespace

HostedServer::HostedServer(std::string_view name, std::function<std::shared_ptr<Server>()> make) {
  std::lock_guard lk(hosted_m());
  hosted().push_back({std::string(qor::trim_right(name)), std::move(make)});
}

std::vector<HostedEntry> hosted_servers() {
  std::lock_guard lk(hosted_m());
  return hosted();
}

// -------------------------------------------------------------- server "Nubex"

namespace {
std::atomic<int> g_notices{0};

std::mutex g_answerer_m;
CommandHandler g_answerer;

struct NubexSession : Session {
  void message(const uint8_t* data, size_t length, Reply& reply) override {
    if (length == 2 && qor::ld_i16(data) == 40) ++g_notices;
    if (length == 6 && qor::ld_i16(data) == 41) {
      CommandHandler answerer;
      {
        std::lock_guard lk(g_answerer_m);
        answerer = g_answerer;
      }
      uint8_t result[4];
      qor::st_i32(result, answerer ? answerer(std::string_view(reinterpret_cast<const char*>(data) + 2, 4)) : -1);
      reply.send(result, 4);
    }
  }
};
}  // namespace

void set_command_answerer(CommandHandler answerer) {
  std::lock_guard lk(g_answerer_m);
  g_answerer = std::move(answerer);
}

CommandHandler host_command_handler() {
  return [](std::string_view code) -> int32_t {
    TCB link{};
    if (SRVLNKC(&link, "Nubex   ") != 0) return -1;
    uint8_t msg[6] = {};
    qor::st_i16(msg, 41);
    std::memcpy(msg + 2, code.data(), std::min<size_t>(code.size(), 4));
    uint8_t result[4] = {};
    int32_t r = -1;
    if (P_SEND(&link, msg, 6) == 0 && P_RECV(&link, result, 4) == 0) r = qor::ld_i32(result);
    SRVUNLNK(&link);
    return r;
  };
}

std::shared_ptr<Server> nubex_server() {
  return make_server([](const ClientInfo&) { return std::make_unique<NubexSession>(); });
}

int end_notices() { return g_notices; }

}  // namespace nubex

// DFKEEPER, the stand-in of the drawing-database manager:
//   DFKEEPER
// listens on the pipe "\PIPE\DBMAN" of the open workspace and answers the
// requests of one client connection at a time (keeper.h). While a client's
// database is open the manager is busy for the others: their connections
// wait, in order, until it is closed. It ends after
// 10 s without a client while no database is open (120 s while one is),
// or at once when another manager already listens. A database whose
// client was killed before it closed it is dropped (keeper.h), so the
// next client is served and the 10 s count again.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <vector>

#include "dbpipe/dbpipe.h"
#include "batch_answer.h"
#include "dbpipe/batch.h"
#include "keeper.h"
#include "prntools/pipe.h"
#include "qcore/record.h"
#include "qcore/usage.h"

namespace {

// One client's requests, answered in order. Requests that arrived together
// are answered together: their replies go in one write once no whole
// request is left to read (or a client's batch of them waits), so a client
// that sends a batch is woken once for it. A batch request is answered once
// its items are all read; one that is refused ends the connection.
constexpr size_t kBlock = sizeof(dbpipe::DBPIPE_REQUEST);
constexpr size_t kMaxReplies = dbpipe::kBatchRequests;
// How long a manager started beside another waits for that one to listen.
constexpr int kStartWaitMs = 30000;

// What was read and not yet answered: room for a whole batch, left
// uninitialised (only what was read is looked at), so that its pages are
// touched only as far as batches fill them.
struct Input {
  static constexpr size_t kBytes = kMaxReplies * kBlock + dbpipe::kBatchBodyBytes;
  std::unique_ptr<uint8_t[]> bytes{new uint8_t[kBytes]};
  uint8_t* data() { return bytes.get(); }
  size_t size() const { return kBytes; }
};

// `in` holds what was read and not yet answered; `out` the replies not yet
// written. Both are kept from one client to the next.
void serve(int fd, dfkeeper::Keeper& keeper, Input& in, std::vector<uint8_t>& out) {
  out.clear();
  prntools::pipe_reserve(fd, 2 * kMaxReplies * kBlock);
  size_t have = 0;
  bool end = false;
  while (!end) {
    ssize_t n = ::recv(fd, in.data() + have, in.size() - have, out.empty() ? 0 : MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && !out.empty()) {
      if (!prntools::pipe_write(fd, out.data(), out.size())) return;
      out.clear();
      continue;
    }
    if (n <= 0) break;
    have += static_cast<size_t>(n);
    size_t at = 0;
    while (!end && have - at >= kBlock) {
      const uint8_t* block = in.data() + at;
      if (qor::ld_i16(block) == dbpipe::kBatch) {
        const int64_t bytes = dfkeeper::batch_body_bytes(block);
        if (bytes >= 0 && have - at < kBlock + size_t(bytes)) break;  // the rest is still to come
        const size_t body = bytes < 0 ? 0 : size_t(bytes);
        end = !dfkeeper::answer_batch(keeper, block, block + kBlock, body, out);
        at += kBlock + body;
        continue;
      }
      dbpipe::DBPIPE_REQUEST r;
      std::memcpy(&r, block, kBlock);
      keeper.handle(r);
      const auto* reply = reinterpret_cast<const uint8_t*>(&r);
      out.insert(out.end(), reply, reply + kBlock);
      at += kBlock;
    }
    std::memmove(in.data(), in.data() + at, have - at);
    have -= at;
    if (out.size() >= kMaxReplies * kBlock) {
      if (!prntools::pipe_write(fd, out.data(), out.size())) return;
      out.clear();
    }
  }
  // The client is gone or failed: what it was owed still goes if it can.
  if (!out.empty()) prntools::pipe_write(fd, out.data(), out.size());
}

struct Waiting {
  int fd;
  pid_t pid;
};

// One manager listens on the pipe: its claim is a lock beside the pipe,
// held while it runs. A manager started while another one holds it (two
// clients that found nobody listening start one each) waits until that
// one listens, then leaves the pipe to it; one that holds it ends when
// another manager listens already. False when this one is not to listen.
bool sole_manager() {
  const auto socket = prntools::pipe_socket_path(dbpipe::kPipeName);
  if (!socket) return false;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(*socket).parent_path(), ec);
  const int lock = ::open((*socket + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock < 0) return false;
  // The one holding it may be ending (it no longer listens): the lock is
  // tried again until it is free or someone listens.
  for (int waited_ms = 0; ::flock(lock, LOCK_EX | LOCK_NB) != 0; waited_ms += 10) {
    if (prntools::pipe_wait(dbpipe::kPipeName) || waited_ms >= kStartWaitMs) {
      ::close(lock);
      return false;
    }
    ::usleep(10000);
  }
  // Held (the descriptor stays open) until the manager ends.
  return !prntools::pipe_wait(dbpipe::kPipeName);
}

}  // namespace

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: DFKEEPER\n"
      "DFKEEPER: the drawing-database manager (a server): answers the requests on\n"
      "the pipe\n"
      "\"\\PIPE\\DBMAN\" of the workspace (QOR_WORKSPACE); it ends after 10 s\n"
      "without a client.\n"
      "Reads and writes: the drawings its clients open.\n"
      "The print-database builder PRNDBMAK starts it when the pipe has no server.\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  std::signal(SIGPIPE, SIG_IGN);
  // A server outlives the program that started it: it keeps none of that
  // program's output channels open. Its standard output goes once it
  // listens (or at its end): a client that started it waits for that.
  int null = ::open("/dev/null", O_RDWR);
  if (null >= 0) {
    ::dup2(null, 0);
    ::dup2(null, 2);
  }
  if (!sole_manager()) return 0;
  int listener = prntools::pipe_listen(dbpipe::kPipeName);
  if (null >= 0) {
    ::dup2(null, 1);
    if (null > 2) ::close(null);
  }
  if (listener < 0) return 1;
  dfkeeper::Keeper keeper;
  Input in;
  std::vector<uint8_t> out;
  // Connections of clients for which the manager is busy (another client's
  // database is open), in the order they came: each is served once that
  // database is closed or dropped.
  std::deque<Waiting> waiting;
  auto serve_client = [&](int fd, pid_t pid) {
    keeper.set_client(pid);
    serve(fd, keeper, in, out);
    prntools::pipe_close(fd);
  };
  int idle_ms = 0;
  for (;;) {
    while (!waiting.empty() && !keeper.busy_for(waiting.front().pid)) {
      const Waiting w = waiting.front();
      waiting.pop_front();
      serve_client(w.fd, w.pid);
    }
    // Waits a second at a time, to notice a client that was killed.
    pollfd p{listener, POLLIN, 0};
    int ready = ::poll(&p, 1, 1000);
    if (ready == 0) {
      if (keeper.drop_orphan()) idle_ms = 0;
      idle_ms += 1000;
      if (idle_ms >= (keeper.open() ? 120000 : 10000)) break;
      continue;
    }
    if (ready < 0) continue;
    idle_ms = 0;
    int fd = prntools::pipe_accept(listener);
    if (fd < 0) continue;
    ucred peer{};
    socklen_t peer_len = sizeof peer;
    const pid_t pid = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &peer_len) == 0 ? peer.pid : 0;
    if (keeper.busy_for(pid)) {
      waiting.push_back({fd, pid});
      continue;
    }
    serve_client(fd, pid);
  }
  prntools::pipe_unlisten(listener, dbpipe::kPipeName);
  for (const Waiting& w : waiting) prntools::pipe_close(w.fd);
  return 0;
}

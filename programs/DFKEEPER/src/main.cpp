// DFKEEPER, the stand-in of the drawing-database manager:
//   DFKEEPER
// listens on the pipe "\PIPE\DBMAN" of the open workspace and answers the
// requests of one client connection at a time (keeper.h). It ends after
// 10 s without a client while no database is open (120 s while one is),
// or at once when another manager already listens. A database whose
// client was killed before it closed it is dropped (keeper.h), so the
// next client is served and the 10 s count again.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

#include "dbpipe/dbpipe.h"
#include "keeper.h"
#include "prntools/pipe.h"
#include "qcore/usage.h"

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
  // program's output channels open.
  int null = ::open("/dev/null", O_RDWR);
  if (null >= 0) {
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    if (null > 2) ::close(null);
  }
  if (prntools::pipe_wait(dbpipe::kPipeName)) return 0;
  int listener = prntools::pipe_listen(dbpipe::kPipeName);
  if (listener < 0) return 1;
  dfkeeper::Keeper keeper;
  int idle_ms = 0;
  for (;;) {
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
    keeper.set_client(::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &peer_len) == 0 ? peer.pid : 0);
    dbpipe::DBPIPE_REQUEST r;
    while (prntools::pipe_read(fd, &r, sizeof r) == static_cast<long>(sizeof r)) {
      keeper.handle(r);
      if (!prntools::pipe_write(fd, &r, sizeof r)) break;
    }
    prntools::pipe_close(fd);
  }
  prntools::pipe_unlisten(listener, dbpipe::kPipeName);
  return 0;
}

// Test server program: started by REGSRVOPN or SRVOPEN as "A:NUBSRV.EXE",
// it serves under the name its starter gave. Each request is one message;
// the answer is the request with "OK:" in front; a request "SLOW"
// is answered after 20 ms.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include "qcore/paths.h"

#include "y4nubexd/nubex.h"

namespace {
struct EchoSession : nubex::Session {
  void message(const uint8_t* data, size_t length, nubex::Reply& reply) override {
    if (length == 4 && std::memcmp(data, "SLOW", 4) == 0) ::usleep(20000);
    nubex::Bytes out{'O', 'K', ':'};
    out.insert(out.end(), data, data + length);
    reply.send(out);
  }
};
}  // namespace

int main() {
  // Leaves its process id in run/NUBSRV.<name>.pid for the tests.
  if (qor::Workspace::is_open())
    std::ofstream(qor::Workspace::run_dir() / ("NUBSRV." + nubex::server_program_name("NUBSRV") + ".pid"))
        << ::getpid();
  return nubex::run_server_program("NUBSRV", nubex::make_server([](const nubex::ClientInfo&) {
    return std::make_unique<EchoSession>();
  }));
}

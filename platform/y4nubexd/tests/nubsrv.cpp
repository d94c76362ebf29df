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

#include "qcore/usage.h"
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

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::server_usage("NUBSRV",
                                      "a test server of the base system: answers each request with the "
                                      "request after \"OK:\".",
                                      "Writes: run/NUBSRV.<name>.pid of the workspace.\n"
                                      "REGSRVOPN or SRVOPEN starts it as \"A:NUBSRV.EXE\" under the name "
                                      "its starter gives.")))
    return 0;
  // Leaves its process id in run/NUBSRV.<name>.pid for the tests.
  if (qor::Workspace::is_open())
    std::ofstream(qor::Workspace::run_dir() / ("NUBSRV." + nubex::server_program_name("NUBSRV") + ".pid"))
        << ::getpid();
  return nubex::run_server_program("NUBSRV", nubex::make_server([](const nubex::ClientInfo&) {
    return std::make_unique<EchoSession>();
  }));
}

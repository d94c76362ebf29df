// Test server program: started by REGSRVOPN or SRVOPEN as "A:NUBSRV.EXE",
// it serves under the name its starter gave. Each request is one message;
// the answer is the request with "OK:" in front.
#include <cstring>
#include <memory>

#include "y4nubexd/nubex.h"

namespace {
struct EchoSession : nubex::Session {
  void message(const uint8_t* data, size_t length, nubex::Reply& reply) override {
    nubex::Bytes out{'O', 'K', ':'};
    out.insert(out.end(), data, data + length);
    reply.send(out);
  }
};
}  // namespace

int main() {
  return nubex::run_server_program("NUBSRV", nubex::make_server([](const nubex::ClientInfo&) {
    return std::make_unique<EchoSession>();
  }));
}

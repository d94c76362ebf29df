// FLSVC as a base-system server: one 1026-byte block in, one block out.
#include <cstring>

#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "y4nubexd/nubex.h"

namespace flsvc {

namespace {

class Session : public nubex::RequestSession {
 protected:
  void handle(std::vector<nubex::Bytes>& request, nubex::Reply& reply) override {
    uint8_t block[kBlockSize] = {};
    std::memcpy(block, request[0].data(), std::min(request[0].size(), kBlockSize));
    serve(block);
    reply.send(block, kBlockSize);
  }
};

nubex::HostedServer hosted(kServerName, [] { return make_server(); });

}  // namespace

std::shared_ptr<nubex::Server> make_server() {
  return nubex::make_server(
      [](const nubex::ClientInfo&) -> std::unique_ptr<nubex::Session> { return std::make_unique<Session>(); });
}

void link_hosted() {}

}  // namespace flsvc

// OPLOGSRV as a base-system server: a request is the 276-byte header and,
// for every code but 4, the 1024-byte body that follows it.
#include <cstring>

#include "oplogsrv/oplogsrv.h"
#include "oplogsrv/server.h"
#include "y4nubexd/nubex.h"

namespace oplogsrv {

namespace {

class Session : public nubex::RequestSession {
 protected:
  int parts(const nubex::Bytes& first) override {
    if (first.size() < 2) return 1;
    return has_body(qor::ld_i16(first.data())) ? 2 : 1;
  }
  void handle(std::vector<nubex::Bytes>& request, nubex::Reply& reply) override {
    uint8_t header[kHeaderSize] = {};
    uint8_t body[kBodySize] = {};
    std::memcpy(header, request[0].data(), std::min(request[0].size(), kHeaderSize));
    if (request.size() > 1)
      std::memcpy(body, request[1].data(), std::min(request[1].size(), kBodySize));
    serve(header, body);
    if (has_body(qor::ld_i16(header))) reply.send(body, kBodySize);
    else reply.send(header, kHeaderSize);
  }
};

nubex::HostedServer hosted(kServerName, [] { return make_server(); });

}  // namespace

std::shared_ptr<nubex::Server> make_server() {
  return nubex::make_server(
      [](const nubex::ClientInfo&) -> std::unique_ptr<nubex::Session> { return std::make_unique<Session>(); });
}

void link_hosted() {}

}  // namespace oplogsrv

// The relational-database server as a base-system server: one 1024-byte
// block in, the block out; the client's tables close with its link.
#include <algorithm>
#include <cstring>

#include "relstor/relstor.h"
#include "y4nubexd/nubex.h"

namespace relstor {

namespace {

class Session : public nubex::Session {
 public:
  void message(const uint8_t* data, size_t length, nubex::Reply& reply) override {
    RDB_REQUEST r{};
    std::memcpy(r.b, data, std::min(length, sizeof r));
    if (length != sizeof r) qor::st_i16(r.b, kRefusedCode);
    else client_.serve(r);
    reply.send(r.b, sizeof r);
  }
  void closed() override { client_.close_all(); }

 private:
  Client client_;
};

nubex::HostedServer hosted(kServerName, [] { return make_server(); });

}  // namespace

std::shared_ptr<nubex::Server> make_server() {
  return nubex::make_server(
      [](const nubex::ClientInfo&) -> std::unique_ptr<nubex::Session> { return std::make_unique<Session>(); });
}

}  // namespace relstor

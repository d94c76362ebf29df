// The condition server as a base-system server: one 56-byte message in,
// one 56-byte answer out. A message of another length is answered too
// (refused), so a client never waits for nothing.
#include "jkn_srv/jkn_srv.h"
#include "jkn_srv/server.h"
#include "y4nubexd/nubex.h"

namespace jkn_srv {

namespace {

class Session : public nubex::Session {
 public:
  void message(const uint8_t* data, size_t length, nubex::Reply& reply) override {
    const auto answer = serve(data, length);
    reply.send(answer.data(), answer.size());
  }
};

nubex::HostedServer hosted(jkn::kServerName, [] { return make_server(); });

}  // namespace

std::shared_ptr<nubex::Server> make_server() {
  return nubex::make_server(
      [](const nubex::ClientInfo&) -> std::unique_ptr<nubex::Session> { return std::make_unique<Session>(); });
}

}  // namespace jkn_srv

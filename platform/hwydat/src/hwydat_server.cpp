// The road-database server as a base-system server: one 2562-byte block in,
// the block out. A message of another length is answered with the block it
// fills (short) or the first 2562 bytes (long), code -1, so a client never
// waits for nothing.
#include "hwydat/hwydat.h"
#include "hwydat/server.h"
#include "y4nubexd/nubex.h"

#include <algorithm>
#include <cstring>

namespace hwydat {

namespace {

class Session : public nubex::Session {
 public:
  void message(const uint8_t* data, size_t length, nubex::Reply& reply) override {
    ROAD_SR_BLOCK blk{};
    std::memcpy(blk.b, data, std::min(length, sizeof blk));
    if (length != sizeof blk) qor::st_i16(blk.b, kRefusedCode);
    else serve(blk, cursor_);
    reply.send(blk.b, sizeof blk);
  }

 private:
  Cursor cursor_;
};

nubex::HostedServer hosted(kServerName, [] { return make_server(); });

}  // namespace

std::shared_ptr<nubex::Server> make_server() {
  return nubex::make_server(
      [](const nubex::ClientInfo&) -> std::unique_ptr<nubex::Session> { return std::make_unique<Session>(); });
}

}  // namespace hwydat

// ELMSRV as a base-system server: one 2050-byte message per request,
// answered by one 2050-byte message.
#include <mutex>

#include "elmsrv/elmsrv.h"
#include "elmsrv/server.h"
#include "y4nubexd/nubex.h"

namespace elmsrv {

namespace {

struct Shared {
  explicit Shared(std::filesystem::path dir) : handler(std::move(dir)) {}
  std::mutex mu;
  Handler handler;
};

class Session : public nubex::RequestSession {
 public:
  explicit Session(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

 protected:
  void handle(std::vector<nubex::Bytes>& request, nubex::Reply& reply) override {
    std::vector<uint8_t> answer;
    {
      std::lock_guard<std::mutex> lock(shared_->mu);
      shared_->handler.handle(request[0].data(), request[0].size(), answer);
    }
    reply.send(answer);
  }

 private:
  std::shared_ptr<Shared> shared_;
};

nubex::HostedServer hosted(kServerName, [] { return make_server(); });

}  // namespace

std::shared_ptr<nubex::Server> make_server(std::filesystem::path store_dir) {
  auto shared = std::make_shared<Shared>(std::move(store_dir));
  return nubex::make_server([shared](const nubex::ClientInfo&) -> std::unique_ptr<nubex::Session> {
    return std::make_unique<Session>(shared);
  });
}

void link_hosted() {}

}  // namespace elmsrv

// The condition server as a server of the base system. The host serves it
// over the session's socket (it is declared as a hosted server); a process
// can also register it in process:
//   nubex::register_server(jkn::kServerName, jkn_srv::make_server()).
#pragma once

#include <memory>

namespace nubex { class Server; }

namespace jkn_srv {

std::shared_ptr<nubex::Server> make_server();

}  // namespace jkn_srv

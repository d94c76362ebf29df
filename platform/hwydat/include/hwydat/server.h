// The road-database server as a server of the base system. The host serves
// it over the session's socket (a hosted server), the program HWYDAT.EXE
// serves it when a client starts it, and a process can register it:
//   nubex::register_server(hwydat::kServerName, hwydat::make_server()).
#pragma once

#include <memory>

namespace nubex { class Server; }

namespace hwydat {

std::shared_ptr<nubex::Server> make_server();

}  // namespace hwydat

// OPLOGSRV as a server of the base system. The host serves it over the
// session's socket (it is declared as a hosted server); a process can also
// register it in process: nubex::register_server("OPLOGSRV", make_server()).
#pragma once

#include <memory>

namespace nubex { class Server; }

namespace oplogsrv {

std::shared_ptr<nubex::Server> make_server();
// Referencing this keeps the hosted-server declaration linked into a host.
void link_hosted();

}  // namespace oplogsrv

// ELMSRV as a server of the base system: the host serves it over the
// session's socket (it is declared as a hosted server); a process can also
// register it in process: nubex::register_server("ELMSRV", make_server()).
#pragma once

#include <filesystem>
#include <memory>

namespace nubex { class Server; }

namespace elmsrv {

// Every link gets its own session on one shared handler of `store_dir`
// (empty: the workspace's default drawing store).
std::shared_ptr<nubex::Server> make_server(std::filesystem::path store_dir = {});
// Referencing this keeps the hosted-server declaration linked into a host.
void link_hosted();

}  // namespace elmsrv

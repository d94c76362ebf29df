// The sheet-database manager as a server of the base system. The host
// serves it over the session's socket (it is declared as a hosted server);
// a process can also register it in process:
//   nubex::register_server(shtdbmgr::kServerName, shtdbmgr::make_server()).
// Each server object keeps its own open sheets; stored sheets are shared
// through the workspace.
#pragma once

#include <memory>

namespace nubex { class Server; }

namespace shtdbmgr {

std::shared_ptr<nubex::Server> make_server();

}  // namespace shtdbmgr

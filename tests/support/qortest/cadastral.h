// The entity and figure stores of the cadastral and survey end-to-end
// tests, filled in this process on the workspace open here: the servers
// served while a piece of work runs, and point entities. For tests that
// link elmsrv, flsvc and y4appkit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "elmsrv/server.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "qcore/text.h"
#include "y4appkit/blocks.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4nubexd/nubex.h"

namespace qortest::cadastral {

// The file service and the entity server (on the stores of `store_dir`;
// empty: the workspace's) served in this process while `work` runs, with
// an entity-database block linked, made current and given in `edb`.
template <class Work>
void with_servers(uint8_t*& edb, Work work, const std::filesystem::path& store_dir = {}) {
  nubex::register_server(flsvc::kServerName, flsvc::make_server());
  nubex::register_server("ELMSRV", elmsrv::make_server(store_dir));
  alignas(8) uint8_t block[1536] = {};
  edb = block;
  EFADB_LNK(block);
  SET_EDB(block);
  work();
  EFADB_UNLNK(block);
  edb = nullptr;
  nubex::unregister_server("ELMSRV");
  nubex::unregister_server(flsvc::kServerName);
  nubex::reset_process_state();
}

// A point entity (kind 1) named `name` at (x, y); its figure pointer.
inline int32_t file_point(uint8_t* edb, const std::string& name, double x, double y) {
  COD_REC c{};
  c.x = x;
  c.y = y;
  int32_t fip = 0, eid = 0, child = 0;
  WT_FDB_PNT(edb, &fip, &c);
  PUT_EDB_INFORMATION(edb, 1, 1, fip, -1, 0, qor::PStr(name).raw(), &eid);
  WT_INF_JDB2(edb, 101, eid, &child, -1);
  return fip;
}

}  // namespace qortest::cadastral

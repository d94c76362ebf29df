// The entity and figure stores of the cadastral and survey tests, filled in
// this process on the workspace open here: the servers served while a piece
// of work runs, point entities, faces and parcels. For tests that link
// elmsrv, flsvc and y4appkit.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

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

// A face figure over the figure points `fips`, in order; its figure
// pointer.
inline int32_t face_figure(uint8_t* edb, const std::vector<int32_t>& fips) {
  int32_t face = 0;
  WTS_FDB_MENP(edb, &face);
  for (int32_t f : fips) WTM_FDB_MENP(edb, f);
  WTE_FDB_MENP(edb);
  return face;
}

// A face entity (kind 4, figure kind 37) named `name` on the face figure
// `face`, with `link` not 0 a child of that link; its id.
inline int32_t file_face(uint8_t* edb, const std::string& name, int32_t face, int32_t link = 0) {
  int32_t eid = 0, child = 0;
  PUT_EDB_INFORMATION(edb, 4, 37, face, -1, 0, qor::PStr(name).raw(), &eid);
  if (link != 0) WT_INF_JDB2(edb, link, eid, &child, -1);
  return eid;
}

// Points (kind 1, no link) named "<number in six places>#P<number>" from
// `first` on and a face entity over them (file_face, no link); the point of
// index `broken` is a point number without coordinates. The face's id.
// `Points` holds points with members x and y.
template <class Points>
int32_t file_numbered_face(uint8_t* edb, const std::string& name, const Points& pts, int32_t first = 1,
                           int32_t broken = -1) {
  std::vector<int32_t> fips;
  int32_t number = first;
  for (const auto& p : pts) {
    COD_REC c{};
    c.x = p.x;
    c.y = p.y;
    int32_t fip = 0, eid = 0;
    if (int32_t(fips.size()) == broken)
      DM_FDB_PNT(edb, &fip);
    else
      WT_FDB_PNT(edb, &fip, &c);
    char nm[41];
    std::snprintf(nm, sizeof nm, "%6d#P%d", number, number);
    PUT_EDB_INFORMATION(edb, 1, 1, fip, -1, 0, qor::PStr(nm).raw(), &eid);
    ++number;
    fips.push_back(fip);
  }
  return file_face(edb, name, face_figure(edb, fips));
}

// A parcel: new boundary points (file_point) named " <number in five
// places>#K<number>" from `first` on, and its face, a child of link 204;
// its id. `Points` holds points with members x and y.
template <class Points>
int32_t file_parcel(uint8_t* edb, const std::string& name, const Points& pts, int first) {
  std::vector<int32_t> fips;
  int n = first;
  for (const auto& p : pts) {
    char nm[41];
    std::snprintf(nm, sizeof nm, " %05d#K%d", n, n);
    fips.push_back(file_point(edb, nm, p.x, p.y));
    ++n;
  }
  return file_face(edb, name, face_figure(edb, fips), 204);
}

}  // namespace qortest::cadastral

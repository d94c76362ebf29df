// Route kinds, route table and route groups.
#include "sima/routes.h"

#include <array>
#include <vector>

#include "framework/framework.h"
#include "sima/flags.h"
#include "sima/load_state.h"
#include "sima/messages.h"
#include "sima/points.h"
#include "y4edbdll/y4edbdll.h"
#include "y4fdbman/y4fdbman.h"

namespace sima {

namespace {

// Collects route figures under their group number, one slot per route kind, and then writes each
// group to the databases as a figure set with an element record. RSN_TBL_STT empties the table,
// RSN_TBL_MDL fills it, and SENKRSN_MAKE walks it by index through RSN_TBL_GET. Indexes handed
// between these functions count from 1, with 0 for not found.
struct Group {
  int32_t number = 0;
  std::array<int32_t, 5> figure{};  // route kinds 1 to 5
};
std::vector<Group> g_table;

// A positive figure_id rewrites the members of that set; otherwise a new set is added and its id
// comes back through figure_id. Members are taken up to the first zero figure, so the list must
// have no gaps.
void MAKE_SETDT(uint8_t* fdb, int32_t& figure_id, const RouteMember list[5]) {
  if (figure_id > 0) {
    FDB_SETCHG_S(fdb, figure_id);
    for (int i = 0; i < 5 && list[i].figure != 0; ++i) FDB_SETCHG_M(fdb, list[i].kind, list[i].figure);
    FDB_SETCHG_E(fdb);
  } else {
    FDB_SETADD_S(fdb, &figure_id);
    for (int i = 0; i < 5 && list[i].figure != 0; ++i) FDB_SETADD_M(fdb, list[i].kind, list[i].figure);
    FDB_SETADD_E(fdb);
  }
}

}  // namespace

void RSN_KND_CNV(int32_t route_kind, int32_t& group_code, int32_t& figure_kind) {
  static constexpr int32_t kCode[8] = {0, 353, 369, 379, 383, 383, 313, 379};
  group_code = route_kind >= 1 && route_kind <= 7 ? kCode[route_kind] : 0;
  figure_kind = group_code == 0 ? 0 : GET_FINF_KIND(group_code);
}

int32_t GET_FINF_KIND(int32_t group_code) {
  static constexpr int32_t kKind[10] = {0, 1, 5, 10, 37, 41, 35, 38, 31, 29};
  // The last digit picks the kind: 369 gives 9 and so 29, 353 gives 3 and so 10. A negative code
  // leaves a negative remainder, hence the sign change before indexing.
  int32_t d = group_code % 10;
  return kKind[d < 0 ? -d : d];
}

void RSN_TBL_STT() {
  g_table.clear();
  g_table.reserve(kRouteGroups);
}

bool TBL_SRCH(int32_t group_number, int32_t& index) {
  for (size_t i = 0; i < g_table.size(); ++i)
    if (g_table[i].number == group_number) {
      index = static_cast<int32_t>(i) + 1;
      return true;
    }
  index = 0;
  return false;
}

void RSN_TBL_MDL(int32_t group_number, int32_t route_kind, int32_t figure_id) {
  // The 64-bit product cannot overflow, so its sign is reliable: a zero in either number, or
  // opposite signs, ends the call.
  if (int64_t{group_number} * figure_id <= 0 || route_kind < 1 || route_kind > 5) return;
  int32_t index = 0;
  if (!TBL_SRCH(group_number, index)) {
    // The limit is tested only after the search fails, so a full table still takes figures for
    // groups it already holds.
    if (g_table.size() >= kRouteGroups) {
      ++report().routes_without_group;
      return;
    }
    g_table.push_back(Group{group_number, {}});
    index = static_cast<int32_t>(g_table.size());
  }
  // A second figure for the same group and route kind replaces the first.
  g_table[index - 1].figure[route_kind - 1] = figure_id;
}

void RSN_TBL_CNT(int32_t& count) { count = static_cast<int32_t>(g_table.size()); }

void RSN_TBL_GET(int32_t index, int32_t& group_number, RouteMember list[5]) {
  for (int i = 0; i < 5; ++i) list[i] = RouteMember{};
  group_number = 0;
  if (index < 1 || index > static_cast<int32_t>(g_table.size())) return;
  const Group& g = g_table[index - 1];
  group_number = g.number;
  int n = 0;
  // Empty slots are skipped to pack the list, as MAKE_SETDT needs. Route kinds 2 and 3 (slots 1
  // and 2) become 29 and the others 10, matching RSN_KND_CNV for kinds 1 to 5.
  for (int slot = 0; slot < 5; ++slot)
    if (g.figure[slot] != 0)
      list[n++] = RouteMember{static_cast<uint8_t>(slot == 1 || slot == 2 ? 29 : 10), g.figure[slot]};
}

void RSN_TBL_END() { g_table.clear(); }

void SENKRSN_MAKE(uint8_t* edb) {
  static const std::string kName = "線形路線";
  int32_t count = 0;
  RSN_TBL_CNT(count);
  for (int32_t i = 1; i <= count; ++i) {
    // Counts this group towards the periodic close and reopen of the write block, even when the
    // group is then skipped.
    EDB_DBLOCK_SUBM(edb);
    int32_t group = 0;
    RouteMember list[5];
    RSN_TBL_GET(i, group, list);
    std::string number = std::to_string(group);
    int32_t pos = 0;
    EREC rec{};
    GET_EDB_INF(edb, kFigRouteSet, number, "", pos, rec);
    if (pos > 0 && rec.JK != kGroupRouteSet) {
      show_message({"路線ｸﾞﾙｰﾌﾟＮｏ「" + number + "」は、他の業務種別のデータが使用中です",
                    "線形路線を構成することはできません"});
      continue;
    }
    if (pos > 0) {
      int32_t fid = rec.FIP;
      MAKE_SETDT(fdb_of(edb), fid, list);
      rec.FIP = fid;
      // The put follows a move to the found record here, and a move to the end for a new one
      // below.
      EDB_POS(edb, pos);
      E_PUT(edb, reinterpret_cast<const uint8_t*>(&rec));
      // Added only when absent, so a repeated run does not pile up group records.
      if (find_group_record(edb, pos, kGroupRouteSet) == 0)
        add_group_record(edb, kGroupRouteSet, 0, pos);
      continue;
    }
    std::string enm = MAKE_ENM(edb, kGroupRouteSet, kFigRouteSet, true, number, kName);
    int32_t fid = 0;
    MAKE_SETDT(fdb_of(edb), fid, list);
    EREC r{};
    r.JK = kGroupRouteSet;
    r.FACE_INF = 0;
    r.FK = static_cast<int8_t>(kFigRouteSet);
    r.FIP = fid;
    r.OPRC_ID = -1;
    r.EFLAG = 0;
    set_enm(r, enm);
    EDB_EOD(edb);
    E_PUT(edb, reinterpret_cast<const uint8_t*>(&r));
    if (EDB_RTN(edb, &pos) == 0 && pos > 0) add_group_record(edb, kGroupRouteSet, 0, pos);
  }
}

}  // namespace sima

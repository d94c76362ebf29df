// The pick utility library: candidate lists of picks and the member walk
// of sets, kept per process.
#include "y4cadutl/y4cadutl.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "element_read.h"
#include "qcore/record.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using y4cadutl_db::base_kind;
using y4cadutl_db::Cursor;
using y4cadutl_db::seek_to;

constexpr int kSetKind = 13;
constexpr int kSetHead = 60;        // a set's fixed part; the member numbers follow
constexpr int kMaxCandidates = 4096;  // a pick over more stops there
constexpr int kMaxDepth = 16;         // sets nested deeper are not followed
constexpr int kSerialAt = 240;        // the open's serial in the block

// The drawing a block designates: its db_id and the serial of the open.
struct DrawingKey {
  int16_t db_id = -1;
  uint32_t serial = 0;
  bool operator==(const DrawingKey&) const = default;
};
DrawingKey key_of(const uint8_t* dbcb) {
  return {qor::ld_i16(dbcb + kDbcalDbIdOffset), qor::ld_u32(dbcb + kSerialAt)};
}

struct Candidate {
  int32_t id;
  int32_t kind;
};

std::mutex g_mu;
DrawingKey g_pick_drawing;
std::vector<Candidate> g_candidates;
std::vector<int32_t> g_members;  // the set walk, flattened
size_t g_member_at = 0;

int32_t kind_of(uint8_t* dbcb, int32_t id) {
  int16_t length = 0, k = 0, layer = 0, vfno = 0;
  uint8_t deleted = 0, written = 0;
  REP_PRM_STATUS(dbcb, id, &length, &deleted, &written, &k, &layer, &vfno);
  return base_kind(k);
}

// The member numbers of a set element; empty when it is not a live set.
std::vector<int32_t> members_of(const uint8_t* dbcb, int32_t set) {
  Cursor c(dbcb);
  if (!seek_to(c.b, set)) return {};
  int16_t rest = 0;
  DB_REST_RECORD(c.b, &rest);
  if (rest < kSetHead) return {};
  std::vector<uint8_t> rec(size_t(rest), 0);
  DB_GET(c.b, rec.data(), rest);
  if (base_kind(qor::ld_i16(rec.data())) != kSetKind) return {};
  std::vector<int32_t> out;
  for (size_t o = kSetHead; o + 4 <= rec.size(); o += 4) out.push_back(qor::ld_i32(rec.data() + o));
  return out;
}

// Every set of the drawing that SCH_SET gives (dimension and leader sets
// as the block's switch says), with the sets each element belongs to.
std::map<int32_t, int32_t> holders(uint8_t* dbcb) {
  std::map<int32_t, int32_t> holder;  // member -> the set holding it
  int32_t set = 0;
  for (int guard = 0; guard < 1 << 20; ++guard) {
    SCH_SET(dbcb, &set);
    if (set < 0) break;
    for (int32_t m : members_of(dbcb, set)) holder.emplace(m, set);
  }
  return holder;
}

void flatten(const uint8_t* dbcb, int32_t set, int depth, std::set<int32_t>& seen, std::vector<int32_t>& out) {
  if (depth > kMaxDepth || !seen.insert(set).second) return;
  for (int32_t m : members_of(dbcb, set)) {
    std::vector<int32_t> inner = members_of(dbcb, m);
    if (inner.empty()) out.push_back(m);
    else flatten(dbcb, m, depth + 1, seen, out);
  }
}

}  // namespace

extern "C" {

void CADUTLPICK(uint8_t* dbcb, double x, double y, double radius, int32_t, int32_t sets, int32_t* pid,
                int32_t* kind) {
  if (pid) *pid = -1;
  if (kind) *kind = 0;
  if (!dbcb) return;
  std::vector<int32_t> hits;
  int32_t e = -1;
  PIC_PRM(dbcb, x, y, radius, &e);
  while (e != -1 && int(hits.size()) < kMaxCandidates) {
    hits.push_back(e);
    PIC_NEXT(dbcb, &e);
  }
  std::map<int32_t, int32_t> holder;
  if (sets == 1 && !hits.empty()) holder = holders(dbcb);
  std::vector<Candidate> list;
  auto add = [&](int32_t id) {
    if (std::none_of(list.begin(), list.end(), [&](const Candidate& c) { return c.id == id; }))
      list.push_back({id, kind_of(dbcb, id)});
  };
  for (int32_t h : hits) {
    int32_t top = -1;
    int32_t at = h;
    for (int depth = 0; depth < kMaxDepth; ++depth) {  // bounded: sets may hold each other
      auto it = holder.find(at);
      if (it == holder.end()) break;
      top = at = it->second;
    }
    if (top != -1) add(top);
    add(h);
  }
  std::lock_guard lk(g_mu);
  g_pick_drawing = key_of(dbcb);
  g_candidates = std::move(list);
  if (g_candidates.empty()) return;
  if (pid) *pid = g_candidates.front().id;
  if (kind) *kind = g_candidates.front().kind;
}

void CADUTLPICKNEXT(uint8_t* dbcb, int32_t current, int32_t* next, int32_t* kind) {
  if (next) *next = -1;
  if (kind) *kind = 0;
  if (!dbcb) return;
  std::lock_guard lk(g_mu);
  if (!(key_of(dbcb) == g_pick_drawing)) return;
  auto it = std::find_if(g_candidates.begin(), g_candidates.end(),
                         [&](const Candidate& c) { return c.id == current; });
  if (it == g_candidates.end()) return;
  if (++it == g_candidates.end()) it = g_candidates.begin();
  if (next) *next = it->id;
  if (kind) *kind = it->kind;
}

bool CADUTLSETPRIMREPORT(uint8_t* dbcb, int32_t first, int32_t* pid) {
  if (!pid) return false;
  std::lock_guard lk(g_mu);
  if (first == 1) {
    g_members.clear();
    g_member_at = 0;
    std::set<int32_t> seen;
    if (dbcb) flatten(dbcb, *pid, 0, seen, g_members);
  }
  if (g_member_at >= g_members.size()) {
    *pid = -1;
    return false;
  }
  *pid = g_members[g_member_at++];
  return true;
}

}  // extern "C"

// Figure-database library: a journal store per drawing (figure.jnl in the
// drawing's store folder, beside the entity database) and the calls on the
// 512-byte control block.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "qcore/process.h"
#include "y4edbdll/entity_store.h"
#include "y4edbdll/journal.h"
#include "y4edbdll/records.h"
#include "y4fdbman/y4fdbman.h"

namespace qor::fdb {

using edb::Journal;
using edb::JournalOp;
namespace fs = std::filesystem;

namespace {

// These values go into the journal with each record, so renumbering one would make records already
// filed turn up under another table. kMeta holds one counter per table, filed under that table's
// number. kDln to kCrv must stay consecutive and in this order, because family_of subtracts. kArc
// is a side table that shares the line numbers of kSln.
enum Table : uint8_t {
  kMeta = 0, kCod = 1, kSln = 2, kQln = 3, kTrg = 4, kArw = 5,
  kDln = 6, kSfc = 7, kSet = 8, kCrv = 9, kArc = 10,
};

// Results of FDB_RTN.
enum : int32_t { kOk = 0, kMissing = 1, kEnd = 7, kReserved = 9, kZero = 255 };

// The control block.
constexpr size_t kMagicAt = 0, kSlotAt = 4, kPidAt = 8, kRtnAt = 12, kCursorAt = 16;
constexpr uint32_t kMagic = 0x42444651;  // "QFDB"

// Index into Session::pending and into the read cursors of the block, so it is meant for the four
// list tables alone: kSet gives 8 - 6 = 2.
int family_of(uint8_t table) { return table - kDln; }  // 0 D-line, 1 surface, 2 set, 3 curve

// Packs the values as consecutive 4-byte integers; i32s({l1, l2, l3}) makes the 12 bytes of a
// triangle record.
std::string i32s(std::initializer_list<int32_t> v) {
  std::string s(v.size() * 4, '\0');
  size_t i = 0;
  for (int32_t x : v) st_i32(s.data() + 4 * i++, x);
  return s;
}

// Record numbers carry a direction in their sign. Lookups and the index keys use the bare number,
// so the sign is dropped here first.
int32_t abs32(int32_t v) { return v < 0 ? -v : v; }

// The parts of the line and clothoid records that the store looks into.
struct QOR_PACKED Line {
  // The kind decides what the bytes after it mean: for a circle, p2 and p3 cover the 8-byte
  // radius, and for kind 4, p1 is a D-line. Test it before taking p1 and p2 for points. The sizes
  // add up to 1 + 3 * 4 + 12 = 25.
  uint8_t kind;
  int32_t p1;
  int32_t p2;
  int32_t p3;
  uint8_t rest[12];
};
QOR_RECORD(Line, kSlnRecSize);

// Packing puts p1 at 2 + 8 = 10 and p2 at 10 + 4 + 16 = 30, where the caller's record has its
// point numbers; the whole is 50 bytes.
struct QOR_PACKED Clothoid {
  int16_t kind;
  double A;
  int32_t p1;
  double r1, w1;
  int32_t p2;
  double r2, w2;
};
QOR_RECORD(Clothoid, kQlnRecSize);

// What a record looked like ahead of a change. With existed false the record was new, and undoing
// the change means deleting it.
struct Before {
  uint8_t table;
  int32_t key;
  bool existed;
  std::string bytes;
};

// One journal with two indexes from points to the lines and clothoids that end there. Sessions on
// the same folder share one store. Hold mu around any use of the journal or the indexes, since a
// refresh or commit of the journal can change both through observe.
class FigureStore {
 public:
  static std::shared_ptr<FigureStore> open(const fs::path& dir);

  std::mutex mu;
  Journal j;
  // Keys and line numbers are positive here. The ordered set lets the searches step on with
  // upper_bound and answer in ascending order.
  std::map<int32_t, std::set<int32_t>> lines_at;  // point -> lines of kinds 0, 1, 3
  std::map<int32_t, std::set<int32_t>> qlns_at;   // point -> clothoids

  // Called by the journal with the old and new bytes of a record, null where there is none. The
  // old entry must go before the new one is made: a line changed from points 1-2 to 1-3 is taken
  // off 1 and 2, then put on 1 and 3. The other way round it would lose point 1.
  void observe(uint8_t t, int32_t k, const std::string* before, const std::string* after) {
    if (t == kSln) {
      if (before) index_line(k, *before, false);
      if (after) index_line(k, *after, true);
    } else if (t == kQln) {
      if (before) index_qln(k, *before, false);
      if (after) index_qln(k, *after, true);
    }
  }

 private:
  static void upd(std::map<int32_t, std::set<int32_t>>& m, int32_t p, int32_t n, bool add) {
    if (add) {
      m[p].insert(n);
    } else if (auto it = m.find(p); it != m.end()) {
      it->second.erase(n);
      // A point without lines gives up its entry, so the index does not grow with points that are
      // no longer used.
      if (it->second.empty()) m.erase(it);
    }
  }
  void index_line(int32_t n, const std::string& b, bool add) {
    Line r{};
    // The record starts out zeroed and takes at most its own size, so a shorter stored record
    // reads as zeros at its end.
    std::memcpy(&r, b.data(), std::min(b.size(), sizeof r));
    // Other kinds are left out because their p1 and p2 are not two end points; half of a circle's
    // radius would otherwise be filed as a point number.
    if (r.kind != 0 && r.kind != 1 && r.kind != 3) return;
    upd(lines_at, abs32(r.p1), n, add);
    upd(lines_at, abs32(r.p2), n, add);
  }
  void index_qln(int32_t n, const std::string& b, bool add) {
    Clothoid r{};
    std::memcpy(&r, b.data(), std::min(b.size(), sizeof r));
    upd(qlns_at, abs32(r.p1), n, add);
    upd(qlns_at, abs32(r.p2), n, add);
  }
};

std::mutex g_reg_mu;
// Weak entries let a store close when its last session goes. A later open of the same folder finds
// the entry expired and opens the journal anew.
std::map<std::string, std::weak_ptr<FigureStore>> g_reg;

// Gives the store already open on the folder, or opens one; null for an empty path or when the
// journal cannot be opened.
std::shared_ptr<FigureStore> FigureStore::open(const fs::path& dir) {
  if (dir.empty()) return nullptr;
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The resolved path is the registry key, so two spellings of one folder lead to the same store
  // and the same lock.
  fs::path canon = fs::weakly_canonical(dir, ec);
  if (ec) canon = dir;
  // Held until the new store is registered. Two threads opening the same folder at once would
  // otherwise make two stores with separate indexes.
  std::lock_guard<std::mutex> lock(g_reg_mu);
  auto& slot = g_reg[canon.string()];
  if (auto s = slot.lock()) return s;
  auto s = std::make_shared<FigureStore>();
  // The journal's callback gets a plain pointer. A shared one would make the store own itself
  // through its journal, and it would not be freed.
  FigureStore* p = s.get();
  if (!s->j.open(canon / "figure.jnl", [p](uint8_t t, int32_t k, const std::string* b,
                                          const std::string* a) { p->observe(t, k, b, a); }))
    return nullptr;
  // Registered after the journal has opened, so a failed open leaves the entry empty and the next
  // call tries again.
  slot = s;
  return s;
}

// A list record between its start and end calls. The members gather here in memory and reach the
// store in one change at the end call.
struct Pending {
  bool active = false;
  bool add = false;
  int32_t number = 0;
  int32_t kind = 0;  // surfaces
  // A flat list: one value per member for D-lines and surfaces, two (kind, number) for sets and
  // curves.
  std::vector<int32_t> members;
};

struct Session {
  std::shared_ptr<FigureStore> st;
  // One slot per list family, so a D-line and a curve can be written side by side on one block,
  // but not two D-lines.
  Pending pending[4];
  bool undo_open = false;
  // Before-images of the open undo block, one inner list per step, in the order the changes were
  // made. The last list is the current step.
  std::vector<std::vector<Before>> steps;
};

std::mutex g_sessions_mu;
// A block names its session by index here. Slot 0 stays empty so that a slot number of zero in a
// block refers to no session.
std::vector<std::unique_ptr<Session>> g_sessions(1);  // slot 0 unused

// Reads the folder that the block names: a magic, a 16-bit length, then that many bytes of path
// with no terminator needed. A missing magic, a zero length or one above the limit gives an empty
// path, and new_session then turns to the default store.
fs::path ref_dir(const uint8_t* fdb) {
  const uint8_t* p = fdb + edb::blk::kFdbStoreRef;
  if (ld_u32(p) != edb::kMagicRef) return {};
  size_t n = ld_u16(p + 4);
  if (n == 0 || n > edb::blk::kStoreRefMax) return {};
  return fs::path(std::string(reinterpret_cast<const char*>(p + 6), n));
}

// Opens the store, puts a session in the lowest free slot and writes slot and process into the
// block. On failure it returns null and leaves the block as it was.
Session* new_session(uint8_t* fdb) {
  fs::path dir = ref_dir(fdb);
  if (dir.empty()) dir = edb::EntityStore::default_dir();
  auto st = FigureStore::open(dir);
  if (!st) return nullptr;
  auto s = std::make_unique<Session>();
  s->st = std::move(st);
  Session* raw = s.get();
  std::lock_guard<std::mutex> lock(g_sessions_mu);
  size_t i = 1;
  while (i < g_sessions.size() && g_sessions[i]) ++i;
  if (i == g_sessions.size()) g_sessions.emplace_back();
  g_sessions[i] = std::move(s);
  // This wipes the result and the read cursors too. The store reference was read above, ahead of
  // the wipe. It also has to lie past these 256 bytes, since FDB_STT clears the same range through
  // FDB_END before it comes here.
  std::memset(fdb, 0, 256);
  st_u32(fdb + kMagicAt, kMagic);
  st_u32(fdb + kSlotAt, uint32_t(i));
  // A slot number means something in this process alone. With the process number beside it, a
  // block carried into another process is not matched to a foreign slot.
  st_i32(fdb + kPidAt, int32_t(qor::proc::self_pid()));
  return raw;
}

// Finds the block's session, or starts one when the block is blank, ended or from another process,
// so a call without FDB_STT works as well. Null means the store could not be opened. The pointer
// is used after the lock is released, so a block must not be ended while another call on it is
// running.
Session* session_of(uint8_t* fdb) {
  if (ld_u32(fdb + kMagicAt) == kMagic && ld_i32(fdb + kPidAt) == int32_t(qor::proc::self_pid())) {
    std::lock_guard<std::mutex> lock(g_sessions_mu);
    uint32_t i = ld_u32(fdb + kSlotAt);
    if (i > 0 && i < g_sessions.size() && g_sessions[i]) return g_sessions[i].get();
  }
  return new_session(fdb);
}

void rtn(uint8_t* fdb, int32_t r) { st_i32(fdb + kRtnAt, r); }

// Reads under the store's lock after catching up with other processes.
bool read(Session& s, uint8_t t, int32_t key, std::string& out) {
  // The bytes are copied out under the lock, because a later refresh or commit may replace the
  // record the journal points to.
  std::lock_guard<std::mutex> lock(s.st->mu);
  s.st->j.refresh();
  const std::string* b = s.st->j.find(t, key);
  if (!b) return false;
  out = *b;
  return true;
}

// One committed change; before-images are kept while an undo block is open.
bool commit(Session& s, const std::function<std::vector<JournalOp>(const Journal&)>& build,
            bool record_undo = true) {
  // Held through the whole commit, so build may read the store's indexes, but it must not call
  // read, add or another function that takes this lock: the mutex is not recursive.
  std::lock_guard<std::mutex> lock(s.st->mu);
  std::vector<Before> befores;
  bool ok = s.st->j.commit([&](const Journal& j) {
    auto ops = build(j);
    if (record_undo && s.undo_open) {
      // The images are taken after build has named the records and before its changes are handed
      // to the journal, so they show the old state.
      for (const auto& op : ops) {
        // Counters are left out of undo. A number given to a record that is then undone is not
        // given out again.
        if (op.table == kMeta) continue;
        const std::string* b = j.find(op.table, op.key);
        befores.push_back({op.table, op.key, b != nullptr, b ? *b : std::string()});
      }
    }
    return ops;
  });
  // Kept only for a commit that went through; images of a failed one would make an undo write
  // records that had not changed.
  if (ok && !befores.empty()) {
    if (s.steps.empty()) s.steps.emplace_back();
    auto& step = s.steps.back();
    step.insert(step.end(), befores.begin(), befores.end());
  }
  return ok;
}

// Takes the next number of a table and queues the raised counter beside the caller's own change.
// With no counter yet, the first number is 1; a counter of 7 gives 8 and files 8. It reads the
// journal and not ops, so two calls for one table within the same build would give the same
// number.
int32_t take_number(const Journal& j, uint8_t table, std::vector<JournalOp>& ops) {
  const std::string* b = j.find(kMeta, table);
  int32_t n = (b && b->size() >= 4 ? ld_i32(b->data()) : 0) + 1;
  ops.push_back({kMeta, false, table, i32s({n})});
  return n;
}

// Adds a record under a new number; 0 when the store cannot be written.
int32_t add(Session& s, uint8_t table, const std::string& bytes) {
  int32_t n = 0;
  if (!commit(s, [&](const Journal& j) {
        std::vector<JournalOp> ops;
        n = take_number(j, table, ops);
        ops.push_back({table, false, n, bytes});
        return ops;
      }))
    return 0;
  return n;
}

// Replaces an existing record; false when there is none.
bool change(Session& s, uint8_t table, int32_t n, const std::string& bytes) {
  // Set when the record was found. The result also needs the write to succeed, so false covers
  // both a missing record and a failed commit.
  bool done = false;
  bool written = commit(s, [&](const Journal& j) {
    std::vector<JournalOp> ops;
    if (n > 0 && j.find(table, n)) {
      ops.push_back({table, false, n, bytes});
      done = true;
    }
    return ops;
  });
  return written && done;
}

bool erase(Session& s, uint8_t table, int32_t n) {
  bool done = false;
  bool written = commit(s, [&](const Journal& j) {
    std::vector<JournalOp> ops;
    if (n > 0 && j.find(table, n)) {
      ops.push_back({table, true, n, {}});
      // A radius set by FDB_ARCRDEF is filed under the line's number and goes with the line. Both
      // deletions are in one commit, so an undo brings both back.
      if (table == kSln && j.find(kArc, n)) ops.push_back({kArc, true, n, {}});
      done = true;
    }
    return ops;
  });
  return written && done;
}

std::string bytes_of(const void* p, size_t n) { return std::string(static_cast<const char*>(p), n); }
// For the packed records of this file: their memory is the stored form, so they are copied as they
// lie.
template <class Rec>
std::string bytes_of(const Rec& r) {
  return bytes_of(&r, sizeof r);
}

void do_add(uint8_t* fdb, uint8_t table, int32_t* n, const void* rec, size_t size) {
  Session* s = session_of(fdb);
  int32_t got = s ? add(*s, table, bytes_of(rec, size)) : 0;
  *n = got;
  rtn(fdb, got ? kOk : kMissing);
}

void do_change(uint8_t* fdb, uint8_t table, int32_t n, const void* rec, size_t size) {
  Session* s = session_of(fdb);
  // A member read from a list can be passed straight on, as its direction sign is dropped here.
  n = abs32(n);
  if (n == 0) return rtn(fdb, kZero);
  rtn(fdb, s && change(*s, table, n, bytes_of(rec, size)) ? kOk : kMissing);
}

void do_read(uint8_t* fdb, uint8_t table, int32_t n, void* rec, size_t size) {
  Session* s = session_of(fdb);
  n = abs32(n);
  if (n == 0) return rtn(fdb, kZero);
  std::string b;
  if (!s || !read(*s, table, n, b)) return rtn(fdb, kMissing);
  // The shorter of the two sizes counts. A short record leaves the rest of the caller's buffer as
  // it was, and the failing exits above do not touch it.
  std::memcpy(rec, b.data(), std::min(b.size(), size));
  rtn(fdb, kOk);
}

void do_delete(uint8_t* fdb, uint8_t table, int32_t n) {
  Session* s = session_of(fdb);
  n = abs32(n);
  if (n == 0) return rtn(fdb, kZero);
  rtn(fdb, s && erase(*s, table, n) ? kOk : kMissing);
}

// ----------------------------------------------------------------- list records

size_t member_width(uint8_t table) { return (table == kSet || table == kCrv) ? 8 : 4; }
// Surfaces keep their kind in 4 bytes ahead of the members; the other lists start with the first
// member.
size_t list_head(uint8_t table) { return table == kSfc ? 4 : 0; }

// A surface of kind 2 with members 5 and -6 becomes 4 + 2 * 4 = 12 bytes: 2, 5, -6. For the other
// tables kind is not stored.
std::string list_bytes(uint8_t table, int32_t kind, const std::vector<int32_t>& members) {
  std::string b(list_head(table) + members.size() * 4, '\0');
  if (table == kSfc) st_i32(b.data(), kind);
  for (size_t i = 0; i < members.size(); ++i) st_i32(b.data() + list_head(table) + 4 * i, members[i]);
  return b;
}

void list_parse(uint8_t table, const std::string& b, int32_t& kind, std::vector<int32_t>& m) {
  size_t h = list_head(table);
  kind = (table == kSfc && b.size() >= 4) ? ld_i32(b.data()) : 0;
  m.clear();
  // Stops when fewer than 4 bytes are left, so a cut-off last value is dropped.
  for (size_t p = h; p + 4 <= b.size(); p += 4) m.push_back(ld_i32(b.data() + p));
}

void list_add_start(uint8_t* fdb, uint8_t table, int32_t* n, int32_t kind) {
  Session* s = session_of(fdb);
  if (!s) {
    *n = 0;
    return rtn(fdb, kMissing);
  }
  Pending& p = s->pending[family_of(table)];
  // A new start drops an unfinished list of the same family. If the start then fails, later member
  // and end calls find nothing active and answer kMissing.
  p = Pending{};
  // The number is taken (and the empty record filed) at once, so that a
  // caller can file the figure's entity before the members come.
  int32_t got = add(*s, table, list_bytes(table, kind, {}));
  *n = got;
  // Activated after the number is known, so members cannot gather for a record that was not filed.
  if (got) p = Pending{true, true, got, kind, {}};
  rtn(fdb, got ? kOk : kMissing);
}

// The stored list stays as it is until the end call. Members start out empty, so the caller has to
// pass the complete new list and not just additions.
void list_change_start(uint8_t* fdb, uint8_t table, int32_t n) {
  Session* s = session_of(fdb);
  if (!s) return rtn(fdb, kMissing);
  Pending& p = s->pending[family_of(table)];
  p = Pending{};
  n = abs32(n);
  if (n == 0) return rtn(fdb, kZero);
  std::string b;
  if (!read(*s, table, n, b)) return rtn(fdb, kMissing);
  std::vector<int32_t> old;
  int32_t kind = 0;
  // The old record is parsed for its kind alone; the change calls do not pass one, and a surface
  // would otherwise lose it.
  list_parse(table, b, kind, old);
  p = Pending{true, false, n, kind, {}};
  rtn(fdb, kOk);
}

void list_member(uint8_t* fdb, uint8_t table, std::initializer_list<int32_t> values) {
  Session* s = session_of(fdb);
  if (!s) return rtn(fdb, kMissing);
  Pending& p = s->pending[family_of(table)];
  if (!p.active) return rtn(fdb, kMissing);
  p.members.insert(p.members.end(), values.begin(), values.end());
  rtn(fdb, kOk);
}

void list_end(uint8_t* fdb, uint8_t table) {
  Session* s = session_of(fdb);
  if (!s) return rtn(fdb, kMissing);
  Pending& p = s->pending[family_of(table)];
  if (!p.active) return rtn(fdb, kMissing);
  // The end of an add is a change too, since the empty record was filed at the start. If the
  // record has been deleted in between, nothing is written and the result is kMissing.
  bool ok = change(*s, table, p.number, list_bytes(table, p.kind, p.members));
  // Cleared after a failure as well, so the caller has to begin again with a start call.
  p = Pending{};
  rtn(fdb, ok ? kOk : kMissing);
}

// Starts a read: the cursor of the family lies in the block, so a copy of
// the block reads on its own.
bool list_read_start(uint8_t* fdb, uint8_t table, int32_t n, int32_t& kind, int32_t& count) {
  // Two 4-byte values per family, the record number and the index of the next member: D-lines at
  // 16, surfaces at 24, sets at 32 and curves at 40.
  uint8_t* cur = fdb + kCursorAt + 8 * family_of(table);
  // Emptied first, so that after a failed start the member calls end at once instead of going on
  // with an earlier list.
  st_i32(cur, 0);
  st_i32(cur + 4, 0);
  kind = count = 0;
  Session* s = session_of(fdb);
  n = abs32(n);
  if (n == 0) {
    rtn(fdb, kZero);
    return false;
  }
  std::string b;
  if (!s || !read(*s, table, n, b)) {
    rtn(fdb, kMissing);
    return false;
  }
  std::vector<int32_t> m;
  list_parse(table, b, kind, m);
  // Counts members, not values: a set with 6 stored values has 6 / (8 / 4) = 3.
  count = int32_t(m.size() / (member_width(table) / 4));
  // Written after session_of, which clears this part of the block when it has to start a session.
  st_i32(cur, n);
  rtn(fdb, kOk);
  return true;
}

// The next member (two values for sets and curves); false at the end.
bool list_read_next(uint8_t* fdb, uint8_t table, int32_t& a, int32_t& b) {
  uint8_t* cur = fdb + kCursorAt + 8 * family_of(table);
  // Read ahead of session_of for the same reason: starting a session would wipe the cursor.
  int32_t n = ld_i32(cur), i = ld_i32(cur + 4);
  Session* s = session_of(fdb);
  std::string bytes;
  // The record is read afresh for each member. A list changed between two calls goes on at the
  // same index in its new form, and a deleted one ends.
  if (n <= 0 || !s || !read(*s, table, n, bytes)) {
    rtn(fdb, kEnd);
    return false;
  }
  std::vector<int32_t> m;
  int32_t kind = 0;
  list_parse(table, bytes, kind, m);
  size_t w = member_width(table) / 4;
  // With 3 pairs there are 6 values: index 2 needs 3 * 2 = 6 and passes, index 3 needs 8 and is
  // the end.
  if (i < 0 || size_t(i + 1) * w > m.size()) {
    rtn(fdb, kEnd);
    return false;
  }
  a = m[size_t(i) * w];
  b = w == 2 ? m[size_t(i) * w + 1] : 0;
  st_i32(cur + 4, i + 1);
  rtn(fdb, kOk);
  return true;
}

// Next record of `table` above `after` whose members satisfy `hit`.
int32_t scan_lists(Session& s, uint8_t table, int32_t after,
                   const std::function<bool(int32_t kind, const std::vector<int32_t>&)>& hit) {
  // The hit function runs under this lock, so it may look at the members it is given but must not
  // read or commit through the session.
  std::lock_guard<std::mutex> lock(s.st->mu);
  s.st->j.refresh();
  const auto& t = s.st->j.table(table);
  std::vector<int32_t> m;
  int32_t kind = 0;
  // Starts strictly above after, so passing the last result back in finds the next one, and 0
  // starts from the beginning.
  for (auto it = t.upper_bound(std::max(after, 0)); it != t.end(); ++it) {
    list_parse(table, it->second, kind, m);
    if (hit(kind, m)) return it->first;
  }
  return 0;
}

// The value must come without its sign; members match in either direction.
bool has_single(const std::vector<int32_t>& m, int32_t v) {
  for (int32_t x : m) {
    if (abs32(x) == v) return true;
  }
  return false;
}

bool has_pair(const std::vector<int32_t>& m, int32_t kind, int32_t v) {
  // Steps over pairs, so a number that happens to equal a kind is not mistaken for one.
  for (size_t i = 0; i + 1 < m.size(); i += 2) {
    if (m[i] == kind && abs32(m[i + 1]) == v) return true;
  }
  return false;
}

// ------------------------------------------------------------------ line edits

bool line_of(const Journal& j, int32_t n, Line& r) {
  // Takes a member with its sign, as the lists hold it.
  const std::string* b = j.find(kSln, abs32(n));
  if (!b) return false;
  std::memset(&r, 0, sizeof r);
  std::memcpy(&r, b->data(), std::min(b->size(), sizeof r));
  return true;
}

// The end points of a member in its direction of travel.
bool member_ends(const Journal& j, int32_t member, int32_t& from, int32_t& to) {
  Line r{};
  if (!line_of(j, member, r)) return false;
  from = member < 0 ? r.p2 : r.p1;
  to = member < 0 ? r.p1 : r.p2;
  return true;
}

using ListEdit = std::function<bool(uint8_t table, std::vector<int32_t>& members)>;

// Applies `edit` to every D-line, surface and curve; changed records become ops.
void edit_lists(const Journal& j, const ListEdit& edit, std::vector<JournalOp>& ops) {
  // Sets are not among the tables, so a line edit leaves their members alone. The edits are
  // collected as ops while the tables are walked; the tables themselves stay unchanged during the
  // walk.
  for (uint8_t table : {kDln, kSfc, kCrv}) {
    for (const auto& [n, bytes] : j.table(table)) {
      int32_t kind = 0;
      std::vector<int32_t> m;
      list_parse(table, bytes, kind, m);
      if (edit(table, m)) ops.push_back({table, false, n, list_bytes(table, kind, m)});
    }
  }
}

}  // namespace

}  // namespace qor::fdb

using namespace qor::fdb;
using qor::ld_i32;
using qor::st_i32;

extern "C" {

void FDB_END(uint8_t* fdb) {
  // The same test as in session_of: without it, a block from another process would close an
  // unrelated session that has the same slot here.
  if (qor::ld_u32(fdb + kMagicAt) == kMagic && ld_i32(fdb + kPidAt) == int32_t(qor::proc::self_pid())) {
    std::lock_guard<std::mutex> lock(g_sessions_mu);
    // Freeing the session also drops a list still being written and the undo steps; changes
    // already committed stay.
    uint32_t i = qor::ld_u32(fdb + kSlotAt);
    if (i > 0 && i < g_sessions.size()) g_sessions[i].reset();
  }
  std::memset(fdb, 0, 256);
}

void FDB_STT(uint8_t* fdb) {
  FDB_END(fdb);  // a block started twice keeps one session
  rtn(fdb, new_session(fdb) ? kOk : kMissing);
}

int32_t FDB_RTN(uint8_t* fdb) { return ld_i32(fdb + kRtnAt); }

// ---------------------------------------------------------------------- points
// A point record is a state byte (0 coordinates, 1 reserved) and COD_REC.

void FDB_CODADD(uint8_t* fdb, int32_t* n, const COD_REC* rec) {
  Session* s = session_of(fdb);
  std::string b(1, '\0');
  b += bytes_of(rec, kCodRecSize);
  int32_t got = s ? add(*s, kCod, b) : 0;
  *n = got;
  rtn(fdb, got ? kOk : kMissing);
}

void FDB_CODCHG(uint8_t* fdb, int32_t n, const COD_REC* rec) {
  Session* s = session_of(fdb);
  n = abs32(n);
  if (n == 0) return rtn(fdb, kZero);
  // State byte 0 is written whatever the old state was, which is how a reserved point gets its
  // coordinates.
  std::string b(1, '\0');
  b += bytes_of(rec, kCodRecSize);
  rtn(fdb, s && change(*s, kCod, n, b) ? kOk : kMissing);
}

void FDB_CODREP(uint8_t* fdb, int32_t n, COD_REC* rec) {
  Session* s = session_of(fdb);
  n = abs32(n);
  if (n == 0) return rtn(fdb, kZero);
  std::string b;
  if (!s || !read(*s, kCod, n, b) || b.empty()) return rtn(fdb, kMissing);
  // The caller's record is left untouched here, as the stored coordinates of a reserved point are
  // just zeros.
  if (b[0] != 0) return rtn(fdb, kReserved);
  std::memcpy(rec, b.data() + 1, std::min(b.size() - 1, kCodRecSize));
  rtn(fdb, kOk);
}

void FDB_CODDEL(uint8_t* fdb, int32_t n) { do_delete(fdb, kCod, n); }

void FDB_CODRSV(uint8_t* fdb, int32_t* n) {
  Session* s = session_of(fdb);
  // A reserved point has the full 1 + 26 bytes, so it differs from a filled one in the state byte
  // and not in length.
  std::string b(1 + kCodRecSize, '\0');
  b[0] = 1;
  int32_t got = s ? add(*s, kCod, b) : 0;
  *n = got;
  rtn(fdb, got ? kOk : kMissing);
}

// ------------------------------------------------------- lines and single records

void FDB_SLNADD(uint8_t* fdb, int32_t* n, const SLN_REC* rec) { do_add(fdb, kSln, n, rec, kSlnRecSize); }
void FDB_SLNCHG(uint8_t* fdb, int32_t n, const SLN_REC* rec) { do_change(fdb, kSln, n, rec, kSlnRecSize); }
void FDB_SLNREP(uint8_t* fdb, int32_t n, SLN_REC* rec) { do_read(fdb, kSln, n, rec, kSlnRecSize); }
void FDB_SLNDEL(uint8_t* fdb, int32_t n) { do_delete(fdb, kSln, n); }

void FDB_ARCRDEF(uint8_t* fdb, int32_t n, double radius) {
  Session* s = session_of(fdb);
  n = abs32(n);
  if (n == 0) return rtn(fdb, kZero);
  std::string r(8, '\0');
  qor::st_f64(r.data(), radius);
  bool done = false;
  if (s) {
    bool written = commit(*s, [&](const Journal& j) {
      std::vector<JournalOp> ops;
      // The radius is filed for an existing line of whatever kind; the line record itself is not
      // changed.
      if (j.find(kSln, n)) {
        ops.push_back({kArc, false, n, r});
        done = true;
      }
      return ops;
    });
    done = done && written;
  }
  rtn(fdb, done ? kOk : kMissing);
}

void FDB_QLNADD(uint8_t* fdb, int32_t* n, const QLN_REC* rec) { do_add(fdb, kQln, n, rec, kQlnRecSize); }
void FDB_QLNCHG(uint8_t* fdb, int32_t n, const QLN_REC* rec) { do_change(fdb, kQln, n, rec, kQlnRecSize); }
void FDB_QLNREP(uint8_t* fdb, int32_t n, QLN_REC* rec) { do_read(fdb, kQln, n, rec, kQlnRecSize); }
void FDB_QLNDEL(uint8_t* fdb, int32_t n) { do_delete(fdb, kQln, n); }

void FDB_TRGADD(uint8_t* fdb, int32_t* n, int32_t l1, int32_t l2, int32_t l3) {
  Session* s = session_of(fdb);
  // The line numbers are stored with their signs and come back that way from FDB_TRGREP.
  int32_t got = s ? add(*s, kTrg, i32s({l1, l2, l3})) : 0;
  *n = got;
  rtn(fdb, got ? kOk : kMissing);
}

void FDB_TRGCHG(uint8_t* fdb, int32_t n, int32_t l1, int32_t l2, int32_t l3) {
  Session* s = session_of(fdb);
  n = abs32(n);
  if (n == 0) return rtn(fdb, kZero);
  rtn(fdb, s && change(*s, kTrg, n, i32s({l1, l2, l3})) ? kOk : kMissing);
}

void FDB_TRGREP(uint8_t* fdb, int32_t n, int32_t* l1, int32_t* l2, int32_t* l3) {
  Session* s = session_of(fdb);
  n = abs32(n);
  if (n == 0) return rtn(fdb, kZero);
  std::string b;
  if (!s || !read(*s, kTrg, n, b) || b.size() < 12) return rtn(fdb, kMissing);
  *l1 = ld_i32(b.data());
  *l2 = ld_i32(b.data() + 4);
  *l3 = ld_i32(b.data() + 8);
  rtn(fdb, kOk);
}

void FDB_TRGDEL(uint8_t* fdb, int32_t n) { do_delete(fdb, kTrg, n); }

void FDB_ARWADD(uint8_t* fdb, int32_t* n, const ARW_REC* rec) { do_add(fdb, kArw, n, rec, kArwRecSize); }
void FDB_ARWCHG(uint8_t* fdb, int32_t n, const ARW_REC* rec) { do_change(fdb, kArw, n, rec, kArwRecSize); }
void FDB_ARWREP(uint8_t* fdb, int32_t n, ARW_REC* rec) { do_read(fdb, kArw, n, rec, kArwRecSize); }
void FDB_ARWDEL(uint8_t* fdb, int32_t n) { do_delete(fdb, kArw, n); }

// ---------------------------------------------------------------- list records

void FDB_DLNADD_S(uint8_t* fdb, int32_t* n) { list_add_start(fdb, kDln, n, 0); }
void FDB_DLNADD_M(uint8_t* fdb, int32_t line) { list_member(fdb, kDln, {line}); }
void FDB_DLNADD_E(uint8_t* fdb) { list_end(fdb, kDln); }
void FDB_DLNCHG_S(uint8_t* fdb, int32_t n) { list_change_start(fdb, kDln, n); }
void FDB_DLNCHG_M(uint8_t* fdb, int32_t line) { list_member(fdb, kDln, {line}); }
void FDB_DLNCHG_E(uint8_t* fdb) { list_end(fdb, kDln); }
void FDB_DLNREP_S(uint8_t* fdb, int32_t n) {
  int32_t kind, count;
  list_read_start(fdb, kDln, n, kind, count);
}
int32_t FDB_DLNREP_M(uint8_t* fdb) {
  int32_t a = 0, b = 0;
  // The end is told by 0; FDB_RTN then gives kEnd.
  return list_read_next(fdb, kDln, a, b) ? a : 0;
}
void FDB_DLNDEL(uint8_t* fdb, int32_t n) { do_delete(fdb, kDln, n); }

void FDB_SFCADD_S(uint8_t* fdb, int32_t* n, int32_t kind) { list_add_start(fdb, kSfc, n, kind); }
void FDB_SFCADD_M(uint8_t* fdb, int32_t member) { list_member(fdb, kSfc, {member}); }
void FDB_SFCADD_E(uint8_t* fdb) { list_end(fdb, kSfc); }
void FDB_SFCCHG_S(uint8_t* fdb, int32_t n) { list_change_start(fdb, kSfc, n); }
void FDB_SFCCHG_M(uint8_t* fdb, int32_t member) { list_member(fdb, kSfc, {member}); }
void FDB_SFCCHG_E(uint8_t* fdb) { list_end(fdb, kSfc); }
void FDB_SFCREP_S(uint8_t* fdb, int32_t n, int32_t* kind, int32_t* count) {
  // Kind and count are written through the caller's pointers, so both must be valid. They are 0
  // when the record is missing.
  list_read_start(fdb, kSfc, n, *kind, *count);
}
int32_t FDB_SFCREP_M(uint8_t* fdb) {
  int32_t a = 0, b = 0;
  return list_read_next(fdb, kSfc, a, b) ? a : 0;
}
void FDB_SFCDEL(uint8_t* fdb, int32_t n) { do_delete(fdb, kSfc, n); }

void FDB_SETADD_S(uint8_t* fdb, int32_t* n) { list_add_start(fdb, kSet, n, 0); }
void FDB_SETADD_M(uint8_t* fdb, int32_t kind, int32_t number) { list_member(fdb, kSet, {kind, number}); }
void FDB_SETADD_E(uint8_t* fdb) { list_end(fdb, kSet); }
void FDB_SETCHG_S(uint8_t* fdb, int32_t n) { list_change_start(fdb, kSet, n); }
void FDB_SETCHG_M(uint8_t* fdb, int32_t kind, int32_t number) { list_member(fdb, kSet, {kind, number}); }
void FDB_SETCHG_E(uint8_t* fdb) { list_end(fdb, kSet); }
void FDB_SETREP_S(uint8_t* fdb, int32_t n, int32_t* count) {
  int32_t kind;
  list_read_start(fdb, kSet, n, kind, *count);
}
int32_t FDB_SETREP_M(uint8_t* fdb, int32_t* kind) {
  int32_t a = 0, b = 0;
  // At the end the caller's kind keeps its old value.
  if (!list_read_next(fdb, kSet, a, b)) return 0;
  *kind = a;
  return b;
}
void FDB_SETDEL(uint8_t* fdb, int32_t n) { do_delete(fdb, kSet, n); }

void FDB_CRVADD_S(uint8_t* fdb, int32_t* n) { list_add_start(fdb, kCrv, n, 0); }
void FDB_CRVADD_M(uint8_t* fdb, int32_t kind, int32_t number) { list_member(fdb, kCrv, {kind, number}); }
void FDB_CRVADD_E(uint8_t* fdb) { list_end(fdb, kCrv); }
void FDB_CRVCHG_S(uint8_t* fdb, int32_t n) { list_change_start(fdb, kCrv, n); }
void FDB_CRVCHG_M(uint8_t* fdb, int32_t kind, int32_t number) { list_member(fdb, kCrv, {kind, number}); }
void FDB_CRVCHG_E(uint8_t* fdb) { list_end(fdb, kCrv); }
void FDB_CRVREP_S(uint8_t* fdb, int32_t n, int32_t* count) {
  int32_t kind;
  list_read_start(fdb, kCrv, n, kind, *count);
}
int32_t FDB_CRVREP_M(uint8_t* fdb, int32_t* kind) {
  int32_t a = 0, b = 0;
  if (!list_read_next(fdb, kCrv, a, b)) return 0;
  *kind = a;
  return b;
}
void FDB_CRVDEL(uint8_t* fdb, int32_t n) { do_delete(fdb, kCrv, n); }

// -------------------------------------------------------------------- searches

void FDB_SRCSLN_COD(uint8_t* fdb, int32_t after, int32_t point, int32_t* line) {
  *line = 0;
  Session* s = session_of(fdb);
  if (!s) return rtn(fdb, kMissing);
  std::lock_guard<std::mutex> lock(s->st->mu);
  // The refresh also brings the point index up to date through observe, so it has to come before
  // the index is searched.
  s->st->j.refresh();
  auto it = s->st->lines_at.find(abs32(point));
  if (it != s->st->lines_at.end()) {
    auto l = it->second.upper_bound(abs32(after));
    if (l != it->second.end()) *line = *l;
  }
  rtn(fdb, *line ? kOk : kMissing);
}

void FDB_SRCSLN_2CD(uint8_t* fdb, int32_t p1, int32_t p2, int32_t* line) {
  *line = 0;
  Session* s = session_of(fdb);
  if (!s) return rtn(fdb, kMissing);
  std::lock_guard<std::mutex> lock(s->st->mu);
  s->st->j.refresh();
  p1 = abs32(p1);
  p2 = abs32(p2);
  // Looking from p1 is enough, because a line is filed under both of its ends.
  auto it = s->st->lines_at.find(p1);
  if (it != s->st->lines_at.end()) {
    for (int32_t n : it->second) {
      Line r{};
      // The index also holds arcs and kind 3, so the kind is tested on the record.
      if (!line_of(s->st->j, n, r) || r.kind != 0) continue;
      if ((abs32(r.p1) == p1 && abs32(r.p2) == p2) || (abs32(r.p1) == p2 && abs32(r.p2) == p1)) {
        *line = n;
        break;
      }
    }
  }
  rtn(fdb, *line ? kOk : kMissing);
}

void FDB_SRCQLN_2CD(uint8_t* fdb, int32_t p1, int32_t p2, int32_t* n) {
  *n = 0;
  Session* s = session_of(fdb);
  if (!s) return rtn(fdb, kMissing);
  std::lock_guard<std::mutex> lock(s->st->mu);
  s->st->j.refresh();
  p1 = abs32(p1);
  p2 = abs32(p2);
  auto it = s->st->qlns_at.find(p1);
  if (it != s->st->qlns_at.end()) {
    for (int32_t q : it->second) {
      const std::string* b = s->st->j.find(kQln, q);
      Clothoid r{};
      std::memcpy(&r, b->data(), std::min(b->size(), sizeof r));
      if ((abs32(r.p1) == p1 && abs32(r.p2) == p2) || (abs32(r.p1) == p2 && abs32(r.p2) == p1)) {
        *n = q;
        break;
      }
    }
  }
  rtn(fdb, *n ? kOk : kMissing);
}

void FDB_SRCDLN_SLN(uint8_t* fdb, int32_t after, int32_t line, int32_t* dln) {
  Session* s = session_of(fdb);
  // A line number of 0 would match nothing useful, so it answers 0 without a scan.
  int32_t v = abs32(line);
  *dln = s && v ? scan_lists(*s, kDln, abs32(after),
                             [&](int32_t, const std::vector<int32_t>& m) { return has_single(m, v); })
               : 0;
  rtn(fdb, *dln ? kOk : kMissing);
}

void FDB_SRCSFC_SLN(uint8_t* fdb, int32_t kind, int32_t after, int32_t line, int32_t* sfc) {
  Session* s = session_of(fdb);
  int32_t v = abs32(line);
  *sfc = s && v ? scan_lists(*s, kSfc, abs32(after),
                             [&](int32_t k, const std::vector<int32_t>& m) {
                               // Here kind is the one asked for and k the one stored in the
                               // surface.
                               return (kind == 0 || k == kind) && has_single(m, v);
                             })
               : 0;
  rtn(fdb, *sfc ? kOk : kMissing);
}

void FDB_SRCCRV_LN0(uint8_t* fdb, int32_t after, int32_t line_kind, int32_t line, int32_t* crv) {
  Session* s = session_of(fdb);
  int32_t v = abs32(line);
  *crv = s && v ? scan_lists(*s, kCrv, abs32(after),
                             [&](int32_t, const std::vector<int32_t>& m) {
                               return has_pair(m, line_kind, v);
                             })
               : 0;
  rtn(fdb, *crv ? kOk : kMissing);
}

void FDB_SRCSET_PRM(uint8_t* fdb, int32_t after, int32_t kind, int32_t number, int32_t* set) {
  Session* s = session_of(fdb);
  int32_t v = abs32(number);
  *set = s && v ? scan_lists(*s, kSet, abs32(after),
                             [&](int32_t, const std::vector<int32_t>& m) {
                               return has_pair(m, kind, v);
                             })
               : 0;
  rtn(fdb, *set ? kOk : kMissing);
}

// ------------------------------------------------------------------ line edits

void FDB_CKNDLN_BUN(uint8_t* fdb, int32_t line, int32_t p1, int32_t p2) {
  Session* s = session_of(fdb);
  line = abs32(line);
  // The first dividing point is required, the second is optional.
  if (!s || line == 0 || p1 == 0) return rtn(fdb, kMissing);
  bool done = false;
  bool written = commit(*s, [&](const Journal& j) {
    std::vector<JournalOp> ops;
    Line old{};
    // Returning before done is set makes the result kMissing with no change queued. Arcs, circles
    // and D-line references are not divided.
    if (!line_of(j, line, old) || (old.kind != 0 && old.kind != 3)) return ops;
    // The points are taken in the order given, with no check against coordinates: a line from 1 to
    // 2 divided at 5 and 6 gives the pieces 1-5, 5-6 and 6-2. Pass the point nearer the line's
    // start first.
    std::vector<int32_t> pts{old.p1, p1};
    if (p2 != 0) pts.push_back(p2);
    pts.push_back(old.p2);
    // The pieces: an existing straight line between two of the points is
    // used (against its direction when it runs the other way).
    std::vector<int32_t> seq;
    int32_t next = 0;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      int32_t a = pts[i], b = pts[i + 1], found = 0;
      auto at = s->st->lines_at.find(abs32(a));
      if (at != s->st->lines_at.end()) {
        for (int32_t n : at->second) {
          Line r{};
          // The line being divided cannot serve as its own piece, and a piece must be of the same
          // kind.
          if (n == line || !line_of(j, n, r) || r.kind != old.kind) continue;
          if (r.p1 == a && r.p2 == b) found = n;
          // A negative number in seq means that the existing line is travelled backwards.
          if (r.p1 == b && r.p2 == a) found = -n;
          if (found) break;
        }
      }
      if (!found) {
        // The counter is read once and then counted on here, because the journal does not yet show
        // the lines queued in ops. From 20, two new pieces become 21 and 22, and 22 is filed
        // below.
        if (next == 0) {
          const std::string* m = j.find(kMeta, kSln);
          next = (m ? ld_i32(m->data()) : 0);
        }
        found = ++next;
        Line r{};
        r.kind = old.kind;
        r.p1 = a;
        r.p2 = b;
        ops.push_back({kSln, false, found, bytes_of(r)});
      }
      seq.push_back(found);
    }
    // Skipped when existing lines served for all the pieces, as the counter has not moved then.
    if (next) ops.push_back({kMeta, false, kSln, i32s({next})});
    edit_lists(j, [&](uint8_t table, std::vector<int32_t>& m) {
      bool changed = false;
      std::vector<int32_t> out;
      size_t w = table == kCrv ? 2 : 1;
      for (size_t i = 0; i + w <= m.size(); i += w) {
        int32_t v = m[i + w - 1];
        // Curves hold pairs, and a pair counts as this line when its kind is 5; the same number
        // under another kind is a different record.
        bool line_member = abs32(v) == line && (w == 1 || m[i] == 5);
        if (!line_member) {
          out.insert(out.end(), m.begin() + long(i), m.begin() + long(i + w));
          continue;
        }
        changed = true;
        std::vector<int32_t> pieces = seq;
        // A member that runs against the line needs the pieces in reverse order and each turned
        // round: 21, 22 becomes -22, -21. Doing one without the other would break the chain of end
        // points.
        if (v < 0) {
          std::reverse(pieces.begin(), pieces.end());
          for (auto& x : pieces) x = -x;
        }
        for (int32_t x : pieces) {
          if (w == 2) out.push_back(5);
          out.push_back(x);
        }
      }
      if (changed) m = out;
      return changed;
    }, ops);
    // Also reached when no list uses the line: the new pieces are filed and the call counts as
    // done.
    done = true;
    return ops;
  });
  rtn(fdb, done && written ? kOk : kMissing);
}

void FDB_CKNDLN_GOU(uint8_t* fdb, int32_t l1, int32_t l2, int32_t joined) {
  Session* s = session_of(fdb);
  l1 = abs32(l1);
  l2 = abs32(l2);
  joined = abs32(joined);
  // The joined line must differ from both parts, since it is to stand in their place.
  if (!s || !l1 || !l2 || !joined || joined == l1 || joined == l2) return rtn(fdb, kMissing);
  bool done = false;
  bool written = commit(*s, [&](const Journal& j) {
    std::vector<JournalOp> ops;
    Line jr{};
    if (!line_of(j, joined, jr)) return ops;
    edit_lists(j, [&](uint8_t table, std::vector<int32_t>& m) {
      size_t w = table == kCrv ? 2 : 1;
      bool changed = false;
      std::vector<int32_t> out;
      size_t i = 0;
      while (i + w <= m.size()) {
        int32_t a = m[i + w - 1];
        bool pair = i + 2 * w <= m.size();
        int32_t b = pair ? m[i + 2 * w - 1] : 0;
        bool lines = w == 1 || (m[i] == 5 && pair && m[i + w] == 5);
        // The two lines may stand in either order and direction, because a list may run through
        // them backwards.
        if (pair && lines &&
            ((abs32(a) == l1 && abs32(b) == l2) || (abs32(a) == l2 && abs32(b) == l1))) {
          int32_t from = 0, to = 0;
          member_ends(j, a, from, to);
          // The sign follows the direction of travel. With 7 from 1 to 5, 8 from 5 to 2 and a
          // joined 9 from 1 to 2, the members 7, 8 become 9. In a list that holds -8, -7 the
          // travel starts at 2, which is not the start of 9, so they become -9.
          int32_t v = (jr.p1 == from) ? joined : -joined;
          if (w == 2) out.push_back(5);
          out.push_back(v);
          // Steps past both members, so the second is not copied or paired again.
          i += 2 * w;
          changed = true;
          continue;
        }
        out.insert(out.end(), m.begin() + long(i), m.begin() + long(i + w));
        i += w;
      }
      if (changed) m = out;
      return changed;
    }, ops);
    done = true;
    return ops;
  });
  rtn(fdb, done && written ? kOk : kMissing);
}

// ----------------------------------------------------------------------- undo

void FDB_BLOCK_STT(uint8_t* fdb) {
  Session* s = session_of(fdb);
  if (!s) return rtn(fdb, kMissing);
  s->undo_open = true;
  // Starting again inside an open block forgets the steps kept so far and begins with one empty
  // step.
  s->steps.assign(1, {});
  rtn(fdb, kOk);
}

void FDB_BLOCK_STP(uint8_t* fdb) {
  Session* s = session_of(fdb);
  if (!s || !s->undo_open) return rtn(fdb, kMissing);
  s->steps.emplace_back();
  rtn(fdb, kOk);
}

void FDB_BLOCK_END(uint8_t* fdb) {
  Session* s = session_of(fdb);
  if (!s) return rtn(fdb, kMissing);
  s->undo_open = false;
  // The changes stay in the store; what goes is the means to take them back.
  s->steps.clear();
  rtn(fdb, kOk);
}

void FDB_UNDO_STP(uint8_t* fdb) {
  Session* s = session_of(fdb);
  if (!s || !s->undo_open || s->steps.empty()) return rtn(fdb, kMissing);
  // An empty current step gives way to the step before it.
  if (s->steps.back().empty() && s->steps.size() > 1) s->steps.pop_back();
  // The step is taken out and its place left empty. A second undo finds that empty step, drops it
  // and goes on to the one before, so repeated calls walk back step by step.
  std::vector<Before> step = std::move(s->steps.back());
  s->steps.back().clear();
  commit(*s, [&](const Journal&) {
    std::vector<JournalOp> ops;
    // Newest first. A record changed from A to B to C in one step has the images A and B; applied
    // backwards, B and then A, it ends at A.
    for (auto it = step.rbegin(); it != step.rend(); ++it)
      ops.push_back({it->table, !it->existed, it->key, it->existed ? it->bytes : std::string()});
    return ops;
  }, false);
  rtn(fdb, kOk);
}

}  // extern "C"

namespace {

// Walks from 1 to the last number given out, which yields ascending order; deleted and undone
// numbers are passed over because the lookup does not find them.
std::vector<int32_t> record_numbers(uint8_t* fdb, uint8_t table) {
  std::vector<int32_t> out;
  Session* s = session_of(fdb);
  if (!s) return out;
  std::lock_guard<std::mutex> lock(s->st->mu);
  s->st->j.refresh();
  const std::string* b = s->st->j.find(kMeta, table);
  const int32_t last = b && b->size() >= 4 ? ld_i32(b->data()) : 0;
  for (int32_t n = 1; n <= last; ++n)
    if (s->st->j.find(table, n)) out.push_back(n);
  return out;
}

}  // namespace

std::vector<int32_t> qor::fdb::line_numbers(uint8_t* fdb) { return record_numbers(fdb, kSln); }

// The state byte is not looked at, so FDB_CODREP may answer kReserved for some of these numbers.
std::vector<int32_t> qor::fdb::point_numbers(uint8_t* fdb) { return record_numbers(fdb, kCod); }

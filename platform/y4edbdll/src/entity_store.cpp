/*
 * Keeps entities and their child records in a journal on disk and answers searches from ordered
 * maps in memory. A read takes mu_, calls journal_.refresh() to pick up what other processes
 * wrote, then looks in the tables or maps. A write hands commit a builder that checks the current
 * state and returns the operations to store. Writers leave the maps alone: the journal calls
 * observe for a record it loads, changes or drops, and observe updates them. The next_ searches
 * that take `after` return the lowest matching id above it, so a caller starts at 0 and passes
 * back each result until 0 returns.
 */
#include "y4edbdll/entity_store.h"

#include <cstdlib>
#include <cstring>

#include "qcore/paths.h"

namespace qor::edb {

namespace {

// An empty string is refused, so a blank name does not turn into number 0. Signs are refused too:
// "-5" stays plain text.
bool all_digits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string trim_blanks(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

// Expects digits only. The limit is tested after each digit, so v cannot overflow however long the
// text is: "99999999999" gives 2147483647.
int32_t to_number(const std::string& digits) {
  int64_t v = 0;
  for (char c : digits) {
    v = v * 10 + (c - '0');
    if (v > INT32_MAX) return INT32_MAX;
  }
  return int32_t(v);
}

std::string full_key(int32_t number, const std::string& part) {
  return std::to_string(number) + "#" + part;
}

// A stored record shorter than EREC leaves the remaining fields zero, and a longer one is cut at
// the size of EREC.
EREC erec_of(const std::string& bytes) {
  EREC r{};
  std::memcpy(&r, bytes.data(), std::min(bytes.size(), sizeof r));
  return r;
}

GREC grec_of(const std::string& bytes) {
  GREC r{};
  std::memcpy(&r, bytes.data(), std::min(bytes.size(), sizeof r));
  return r;
}

// A change that leaves the searched fields as they were (a new link or
// flag) leaves the indexes as they are.
bool same_index_keys(const EREC& a, const EREC& b) {
  return a.FK == b.FK && figure_key(a.FIP) == figure_key(b.FIP) &&
         pstr_text(a.ENM, sizeof a.ENM) == pstr_text(b.ENM, sizeof b.ENM);
}

std::string bytes_of(const void* p, size_t n) { return std::string(static_cast<const char*>(p), n); }

std::mutex g_registry_mu;
// Weak pointers let a store close when its last user drops it; the expired slot stays and is
// filled again by the next open.
std::map<std::string, std::weak_ptr<EntityStore>> g_registry;

}  // namespace

// The first byte is the length and the text follows. A length beyond the field is cut to cap - 1,
// so a field of 8 bytes with length 200 yields 7 characters. cap must be at least 1.
std::string pstr_text(const uint8_t* p, size_t cap) {
  size_t n = p[0];
  if (n > cap - 1) n = cap - 1;
  return std::string(reinterpret_cast<const char*>(p + 1), n);
}

// Text that does not fit is cut to cap - 1 bytes. The length has to fit in one byte, so cap may be
// 256 at most. The unused rest is zeroed.
void pstr_put(uint8_t* p, size_t cap, const std::string& text) {
  size_t n = std::min(text.size(), cap - 1);
  std::memset(p, 0, cap);
  p[0] = uint8_t(n);
  std::memcpy(p + 1, text.data(), n);
}

// "12#AB" and "12:AB" both give number 12 and part "AB"; " 12 " gives number 12 alone; "#AB" gives
// number 0 with part "AB". A '#' is preferred even when a ':' stands before it. Blanks are trimmed
// around the number but kept in the part. Text before the separator that is not a number leaves
// the default mode, with only raw filled in.
NameKey parse_name(const std::string& text) {
  NameKey k;
  k.raw = text;
  size_t sep = text.find('#');
  if (sep == std::string::npos) sep = text.find(':');
  if (sep == std::string::npos) {
    std::string t = trim_blanks(text);
    if (all_digits(t)) {
      k.mode = kNameNumber;
      k.number = to_number(t);
    }
    return k;
  }
  std::string num = trim_blanks(text.substr(0, sep));
  if (!num.empty() && !all_digits(num)) return k;
  k.mode = kNameFull;
  k.number = num.empty() ? 0 : to_number(num);
  k.part = text.substr(sep + 1);
  return k;
}

fs::path EntityStore::default_dir() {
  // The drawing the host lends the session's tasks keeps its databases
  // beside it; without one, the data folder holds a default drawing's.
  if (const char* lent = std::getenv("QOR_LENT_DRAWING"); lent && *lent) {
    HostPath p = host_path(lent);
    if (p.ok() && p.path.has_filename()) {
      fs::path dir = p.path;
      // This extends the file name rather than adding a folder level: plan.dwg becomes
      // plan.dwg.QDB.
      dir += ".QDB";
      return dir;
    }
  }
  fs::path b = Workspace::drive_root('B');
  if (b.empty()) return {};
  return b / "QORDRAW.QDB";
}

// Returns one shared store per directory within the process, or null if the path is empty or the
// journal cannot be opened. The registry lock is held through the load, so two threads asking for
// the same directory do not both load it.
std::shared_ptr<EntityStore> EntityStore::open(const fs::path& dir) {
  if (dir.empty()) return nullptr;
  std::error_code ec;
  fs::create_directories(dir, ec);
  // Different spellings of one directory must lead to the same registry key.
  fs::path canon = fs::weakly_canonical(dir, ec);
  if (ec) canon = dir;
  std::lock_guard<std::mutex> lock(g_registry_mu);
  auto& slot = g_registry[canon.string()];
  if (auto s = slot.lock()) return s;
  std::shared_ptr<EntityStore> s(new EntityStore(canon));
  // Loading runs the observer for the records in the file, which fills the indexes. The callback
  // holds a plain pointer because the store owns the journal; a shared pointer here would keep the
  // store alive forever.
  bool ok = s->journal_.open(canon / "entity.jnl",
                             [p = s.get()](uint8_t t, int32_t k, const std::string* b,
                                           const std::string* a) { p->observe(t, k, b, a); });
  if (!ok) return nullptr;
  slot = s;
  return s;
}

void EntityStore::index_entity(int32_t eid, const EREC& rec, bool add) {
  auto upd = [&](auto& m, const auto& key) {
    if (add) {
      m[key].insert(eid);
    } else {
      auto it = m.find(key);
      if (it != m.end()) {
        it->second.erase(eid);
        // A key must vanish with its last id: new_number, next_number_in_use, next_free_number and
        // parts_with_prefix take the mere presence of a key as "in use".
        if (it->second.empty()) m.erase(it);
      }
    }
  };
  int fk = uint8_t(rec.FK);
  upd(by_fig_, std::make_pair(fk, figure_key(rec.FIP)));
  std::string name = pstr_text(rec.ENM, sizeof rec.ENM);
  upd(by_raw_, std::make_pair(fk, name));
  NameKey k = parse_name(name);
  if (k.mode == kNameFull) {
    upd(by_number_, std::make_pair(fk, k.number));
    upd(by_full_, std::make_pair(fk, full_key(k.number, k.part)));
    upd(by_part_, std::make_pair(fk, k.part));
  } else if (k.mode == kNameNumber) {
    upd(by_number_, std::make_pair(fk, k.number));
    // A bare "12" is filed as "12#" with an empty part, so a search for "12#" finds it as well. A
    // search for "12" goes by number and also finds "12#AB".
    upd(by_full_, std::make_pair(fk, full_key(k.number, "")));
    upd(by_part_, std::make_pair(fk, std::string()));
  }
}

// An insert has no `before`, an erase no `after`, a replacement has both. Once the store is open
// this runs inside refresh or commit with mu_ already held, so it must not lock mu_ again.
void EntityStore::observe(uint8_t table, int32_t key, const std::string* before,
                          const std::string* after) {
  if (table == kEntities) {
    if (before && after && same_index_keys(erec_of(*before), erec_of(*after))) return;
    // The old keys go first. When only one key changes, the others are the same before and after,
    // and removing last would take out the id just added.
    if (before) index_entity(key, erec_of(*before), false);
    if (after) index_entity(key, erec_of(*after), true);
  } else if (table == kChildren) {
    if (before) {
      GREC g = grec_of(*before);
      auto it = children_.find(g.EID);
      if (it != children_.end()) {
        it->second.erase(key);
        if (it->second.empty()) children_.erase(it);
      }
      owner_.erase(key);
    }
    if (after) {
      GREC g = grec_of(*after);
      children_[g.EID].insert(key);
      owner_[key] = g.EID;
    }
  }
}

bool EntityStore::entity(int32_t eid, EREC& rec) {
  std::lock_guard<std::mutex> lock(mu_);
  journal_.refresh();
  const std::string* b = journal_.find(kEntities, eid);
  if (!b) return false;
  // The record is copied out under the lock, since the pointer from find refers to the journal's
  // own table, which a later refresh may change.
  rec = erec_of(*b);
  return true;
}

bool EntityStore::child(int32_t cid, GREC& rec) {
  std::lock_guard<std::mutex> lock(mu_);
  journal_.refresh();
  const std::string* b = journal_.find(kChildren, cid);
  if (!b) return false;
  rec = grec_of(*b);
  return true;
}

bool EntityStore::is_entity(int32_t id) {
  std::lock_guard<std::mutex> lock(mu_);
  journal_.refresh();
  return journal_.find(kEntities, id) != nullptr;
}

bool EntityStore::is_child(int32_t id) {
  std::lock_guard<std::mutex> lock(mu_);
  journal_.refresh();
  return journal_.find(kChildren, id) != nullptr;
}

// An entity's id comes back as it is, a child's id gives its owner. 0 means the id is unknown or
// the owner no longer exists.
int32_t EntityStore::level0(int32_t id) {
  std::lock_guard<std::mutex> lock(mu_);
  journal_.refresh();
  if (journal_.find(kEntities, id)) return id;
  auto it = owner_.find(id);
  if (it != owner_.end() && journal_.find(kEntities, it->second)) return it->second;
  return 0;
}

// fk 0 searches all 256 kinds and takes the lowest id among them. With ids {3, 9} under kind 1 and
// {5} under kind 2, `after` 3 gives 5. 0 can mean "none" because take_id counts from 1.
int32_t EntityStore::next_in(const std::map<std::pair<int, int32_t>, Ids>& m, int fk, int32_t v,
                             int32_t after) {
  int32_t best = 0;
  auto scan = [&](int k) {
    auto it = m.find({k, v});
    if (it == m.end()) return;
    auto s = it->second.upper_bound(after);
    if (s != it->second.end() && (best == 0 || *s < best)) best = *s;
  };
  if (fk != 0) {
    scan(fk);
  } else {
    for (int k = 0; k < 256; ++k) scan(k);
  }
  return best;
}

int32_t EntityStore::next_in(const std::map<std::pair<int, std::string>, Ids>& m, int fk,
                             const std::string& v, int32_t after) {
  int32_t best = 0;
  auto scan = [&](int k) {
    auto it = m.find({k, v});
    if (it == m.end()) return;
    auto s = it->second.upper_bound(after);
    if (s != it->second.end() && (best == 0 || *s < best)) best = *s;
  };
  if (fk != 0) {
    scan(fk);
  } else {
    for (int k = 0; k < 256; ++k) scan(k);
  }
  return best;
}

int32_t EntityStore::next_by_figure(int fk, int32_t fip, int32_t after) {
  std::lock_guard<std::mutex> lock(mu_);
  journal_.refresh();
  return next_in(by_fig_, uint8_t(fk), figure_key(fip), after);
}

// A full key matches number and part, a number matches whatever the part is, and other text must
// equal the stored name exactly.
int32_t EntityStore::next_by_name(int fk, const NameKey& key, int32_t after) {
  std::lock_guard<std::mutex> lock(mu_);
  journal_.refresh();
  fk = uint8_t(fk);
  switch (key.mode) {
    case kNameFull: return next_in(by_full_, fk, full_key(key.number, key.part), after);
    case kNameNumber: return next_in(by_number_, fk, key.number, after);
    default: return next_in(by_raw_, fk, key.raw, after);
  }
}

int32_t EntityStore::next_by_part(int fk, const std::string& part, int32_t after) {
  std::lock_guard<std::mutex> lock(mu_);
  journal_.refresh();
  return next_in(by_part_, uint8_t(fk), part, after);
}

// jk 0 accepts any child. The index holds only ids, so a particular JK has to be read from each
// child's record.
int32_t EntityStore::next_child(int32_t eid, int jk, int32_t after) {
  std::lock_guard<std::mutex> lock(mu_);
  journal_.refresh();
  auto it = children_.find(eid);
  if (it == children_.end()) return 0;
  for (auto c = it->second.upper_bound(after); c != it->second.end(); ++c) {
    if (jk == 0) return *c;
    const std::string* b = journal_.find(kChildren, *c);
    if (b && grec_of(*b).JK == jk) return *c;
  }
  return 0;
}

int32_t EntityStore::count() {
  std::lock_guard<std::mutex> lock(mu_);
  journal_.refresh();
  return int32_t(journal_.table(kEntities).size());
}

// The last id handed out, to an entity or a child. Deleting records does not lower it.
int32_t EntityStore::max_id() {
  std::lock_guard<std::mutex> lock(mu_);
  journal_.refresh();
  const std::string* b = journal_.find(kMeta, 1);
  return b && b->size() >= 4 ? ld_i32(b->data()) : 0;
}

// Call this only from a commit builder, at most once per batch. Commit holds the file lock across
// processes, and the raised counter travels in the same frame as the new record. A second call
// would read the same stored counter and return the same id.
int32_t EntityStore::take_id(const Journal& j, std::vector<JournalOp>& ops) {
  const std::string* b = j.find(kMeta, 1);
  int32_t last = b && b->size() >= 4 ? ld_i32(b->data()) : 0;
  int32_t id = last + 1;
  std::string v(4, '\0');
  st_i32(v.data(), id);
  ops.push_back({kMeta, false, 1, v});
  return id;
}

int32_t EntityStore::put_entity(int32_t eid, const EREC& rec) {
  std::lock_guard<std::mutex> lock(mu_);
  int32_t result = 0;
  bool written = journal_.commit([&](const Journal& j) {
    std::vector<JournalOp> ops;
    if (eid > 0) {
      // An empty batch makes commit return true without writing, so result, still 0, is what tells
      // the caller that the id was not found.
      if (!j.find(kEntities, eid)) return ops;
      result = eid;
    } else {
      result = take_id(j, ops);
    }
    ops.push_back({kEntities, false, result, bytes_of(&rec, sizeof rec)});
    return ops;
  });
  // A change that could not be written (a full disk) was not made.
  return written ? result : 0;
}

bool EntityStore::delete_entity(int32_t eid) {
  std::lock_guard<std::mutex> lock(mu_);
  bool done = false;
  bool written = journal_.commit([&](const Journal& j) {
    std::vector<JournalOp> ops;
    if (!j.find(kEntities, eid)) return ops;
    // Looked up inside the builder, after commit has caught up, so children added by other
    // processes are included. They are erased in the same frame as their entity, so no reader
    // finds them without an owner.
    auto it = children_.find(eid);
    if (it != children_.end()) {
      for (int32_t c : it->second) ops.push_back({kChildren, true, c, {}});
    }
    ops.push_back({kEntities, true, eid, {}});
    done = true;
    return ops;
  });
  return written && done;
}

int32_t EntityStore::add_child(const GREC& rec) {
  std::lock_guard<std::mutex> lock(mu_);
  int32_t result = 0;
  bool written = journal_.commit([&](const Journal& j) {
    std::vector<JournalOp> ops;
    if (!j.find(kEntities, rec.EID)) return ops;
    result = take_id(j, ops);
    ops.push_back({kChildren, false, result, bytes_of(&rec, sizeof rec)});
    return ops;
  });
  // A change that could not be written (a full disk) was not made.
  return written ? result : 0;
}

bool EntityStore::change_child(int32_t cid, const GREC& rec) {
  std::lock_guard<std::mutex> lock(mu_);
  bool done = false;
  bool written = journal_.commit([&](const Journal& j) {
    std::vector<JournalOp> ops;
    const std::string* old = j.find(kChildren, cid);
    if (!old) return ops;
    // A child stays with its entity; an owner field that names no entity
    // keeps the old owner.
    GREC g = rec;
    // An EID that names another existing entity is accepted, and observe then moves the child to
    // that owner's set.
    if (!j.find(kEntities, g.EID)) g.EID = grec_of(*old).EID;
    ops.push_back({kChildren, false, cid, bytes_of(&g, sizeof g)});
    done = true;
    return ops;
  });
  return written && done;
}

bool EntityStore::delete_child(int32_t cid) {
  std::lock_guard<std::mutex> lock(mu_);
  bool done = false;
  bool written = journal_.commit([&](const Journal& j) {
    std::vector<JournalOp> ops;
    if (!j.find(kChildren, cid)) return ops;
    ops.push_back({kChildren, true, cid, {}});
    done = true;
    return ops;
  });
  return written && done;
}

// One above the highest number of the kind: with 4 and 9 in use it gives 10, and with none it
// gives 1. The result stays at INT32_MAX once that is reached. fk 0 means kind 0 here, not every
// kind.
int32_t EntityStore::new_number(int fk) {
  std::lock_guard<std::mutex> lock(mu_);
  journal_.refresh();
  fk = uint8_t(fk);
  // The first key past this kind; the entry before it holds the kind's highest number. fk + 1 is
  // an int, so kind 255 does not wrap to 0.
  auto it = by_number_.lower_bound({fk + 1, INT32_MIN});
  if (it == by_number_.begin()) return 1;
  --it;
  if (it->first.first != fk) return 1;
  return it->first.second >= INT32_MAX ? INT32_MAX : std::max(it->first.second + 1, 1);
}

// Only the sign of step counts: above 0 looks for the nearest number greater than `from`,
// otherwise for the nearest smaller one. With 3, 7 and 12 in use, 7 leads to 12 or to 3. `from` is
// 64 bits wide so that a start outside the int32 range can include both end values. *number is
// left alone when nothing is found.
bool EntityStore::next_number_in_use(int fk, int64_t from, int step, int32_t* number) {
  std::lock_guard<std::mutex> lock(mu_);
  journal_.refresh();
  bool any = false;
  int64_t best = 0;
  auto scan = [&](int k) {
    if (step > 0) {
      if (from >= INT32_MAX) return;
      auto it = from < INT32_MIN ? by_number_.lower_bound({k, INT32_MIN})
                                 : by_number_.upper_bound({k, int32_t(from)});
      if (it == by_number_.end() || it->first.first != k) return;
      if (any && it->first.second >= best) return;
      best = it->first.second;
    } else {
      if (from <= INT32_MIN) return;
      auto it = from > INT32_MAX ? by_number_.upper_bound({k, INT32_MAX})
                                 : by_number_.lower_bound({k, int32_t(from)});
      if (it == by_number_.begin()) return;
      --it;
      if (it->first.first != k) return;
      if (any && it->first.second <= best) return;
      best = it->first.second;
    }
    any = true;
  };
  if (fk != 0) {
    scan(uint8_t(fk));
  } else {
    for (int k = 0; k < 256; ++k) scan(k);
  }
  if (any) *number = int32_t(best);
  return any;
}

// Keys are sorted, so the matches form one run starting at lower_bound: "AB" yields "AB", "AB1",
// "ABC" and stops at "AC". With fk 0 a part used by several kinds is listed once for each.
std::vector<std::string> EntityStore::parts_with_prefix(int fk, const std::string& prefix) {
  std::lock_guard<std::mutex> lock(mu_);
  journal_.refresh();
  std::vector<std::string> out;
  auto scan = [&](int k) {
    for (auto it = by_part_.lower_bound({k, prefix});
         it != by_part_.end() && it->first.first == k &&
         it->first.second.compare(0, prefix.size(), prefix) == 0;
         ++it)
      out.push_back(it->first.second);
  };
  if (fk != 0) {
    scan(uint8_t(fk));
  } else {
    for (int k = 0; k < 256; ++k) scan(k);
  }
  return out;
}

// Counts up from `from`, or from 1 if that is lower: with 3, 4 and 6 in use, 3 gives 5. The count
// ends at INT32_MAX, so n cannot overflow.
int32_t EntityStore::next_free_number(int fk, int32_t from) {
  std::lock_guard<std::mutex> lock(mu_);
  journal_.refresh();
  fk = uint8_t(fk);
  int32_t n = from < 1 ? 1 : from;
  while (n < INT32_MAX && by_number_.count({fk, n})) ++n;
  return n;
}

}  // namespace qor::edb

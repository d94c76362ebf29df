// Operation-record server stand-in: request handling and the state file.
#include "oplogsrv/oplogsrv.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "qcore/file_lock.h"
#include "qcore/paths.h"
#include "qcore/session.h"
#include "qcore/text.h"

namespace oplogsrv {

namespace {

constexpr size_t kRecordSize = 42;
constexpr size_t kItemSize = 32;
constexpr uint32_t kMagic = 0x474C504F;  // "OPLG"
// decode() refuses any other number. The sections added later at the end of the file did not raise
// it; decode() tells them by the bytes that are left.
constexpr uint32_t kVersion = 1;

// Body offsets of the operation-control-block requests.
constexpr size_t kOffOcb = 0, kOffId = 64, kOffRec = 68, kOffMode = 110, kOffCursor = 111,
                 kOffLast = 113, kOffDelRes = 117;
// Operation control block as issued by this server: a tag and the client
// number; the rest is zero.
constexpr char kOcbTag[8] = {'O', 'P', 'L', 'O', 'G', 'S', 'R', 'V'};

// The state of this process's session (qcore/session.h), or with
// `workspace` the one the workspace keeps between sessions.
qor::fs::path state_dir(bool workspace) {
  return workspace ? qor::Workspace::run_dir() : qor::session_run_dir();
}
qor::fs::path state_file(bool workspace = false) { return state_dir(workspace) / "oplogsrv.dat"; }
qor::fs::path lock_file(bool workspace) { return state_dir(workspace) / "oplogsrv.lock"; }
// Outside a session both directories are the same, and so are the state and lock files. Code that
// already holds the session lock asks this first and takes the workspace lock only when it is
// another file.
bool in_session() { return state_dir(false) != state_dir(true); }


// Little binary writer and reader of the state file.
struct Out {
  std::string b;
  void u8(uint8_t v) { b.push_back(char(v)); }
  void i16(int16_t v) { b.append(reinterpret_cast<const char*>(&v), 2); }
  void i32(int32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); }
  void str(const std::string& s) { i32(int32_t(s.size())); b += s; }
};
// Reads the state file's bytes without going past their end. The first read that does not fit
// clears ok, and it stays cleared: later reads return 0 or empty text, so decode() can read on and
// check once at the end. It only refers to the bytes, so they must outlive it.
struct In {
  const std::string& b;
  size_t p = 0;
  bool ok = true;
  bool need(size_t n) { if (p + n > b.size()) ok = false; return ok; }
  uint8_t u8() { if (!need(1)) return 0; return uint8_t(b[p++]); }
  int16_t i16() { if (!need(2)) return 0; int16_t v = qor::ld_i16(b.data() + p); p += 2; return v; }
  int32_t i32() { if (!need(4)) return 0; int32_t v = qor::ld_i32(b.data() + p); p += 4; return v; }
  std::string str() {
    int32_t n = i32();
    // A negative length would turn huge as size_t, so it is refused before need() sees it; a
    // length beyond the remaining bytes fails in need().
    if (n < 0 || !need(size_t(n))) { ok = false; return {}; }
    std::string s = b.substr(p, size_t(n));
    p += size_t(n);
    return s;
  }
};

// Writes the sections in a fixed order without tags, so decode() must read them in the same order
// and widths. Each list goes out as a count followed by its entries. A new section belongs at the
// end, behind the ones where older files stop.
std::string encode(const State& s) {
  Out o;
  o.i32(int32_t(kMagic));
  o.i32(int32_t(kVersion));
  o.i32(s.last_id); o.i32(s.now_id); o.i32(s.clients);
  o.i32(int32_t(s.records.size()));
  for (auto& [id, r] : s.records) { o.i32(id); o.str(r); }
  o.i32(int32_t(s.sel.size()));
  for (auto& [k, items] : s.sel) {
    o.u8(k);
    o.i32(int32_t(items.size()));
    for (auto& it : items) o.str(it);
  }
  o.i32(int32_t(s.undo.size()));
  for (auto id : s.undo) o.i32(id);
  o.i32(int32_t(s.modes.size()));
  for (auto& [k, v] : s.modes) { o.i16(k); o.i16(v); }
  o.i32(int32_t(s.sense.size()));
  for (auto& [c, m] : s.sense) { o.i32(c); o.u8(m); }
  o.i32(int32_t(s.pages.size()));
  for (auto& pg : s.pages) {
    o.i16(pg.a); o.i16(pg.b); o.i32(pg.c);
    o.b.append(reinterpret_cast<const char*>(pg.d), 4);
    o.str(pg.name); o.str(pg.text);
  }
  o.i16(s.current_page);
  o.i32(int32_t(s.item_texts.size()));
  for (auto& [k, t] : s.item_texts) { o.i16(k); o.str(t); }
  o.i32(int32_t(s.mode_subs.size()));
  for (auto& [k, r] : s.mode_subs) { o.i32(k); o.str(r); }
  o.i32(int32_t(s.work_indexes.size()));
  for (auto& index : s.work_indexes) {
    o.i32(int32_t(index.size()));
    for (auto& e : index) { o.i32(e.operation_id); o.i32(e.work_number); }
  }
  o.i32(s.current_index);
  o.i32(int32_t(s.commands.size()));
  for (auto& [k, t] : s.commands) { o.i32(k); o.str(t); }
  return o.b;
}

// Fills s as it goes, so after false it may hold part of a file and must not be used; read_state()
// decodes into a spare State. Each counted loop also stops when ok falls, so a damaged count of
// two billion ends with the data, and a negative one gives no entries.
bool decode(const std::string& b, State& s) {
  In in{b};
  if (uint32_t(in.i32()) != kMagic || uint32_t(in.i32()) != kVersion) return false;
  s.last_id = in.i32(); s.now_id = in.i32(); s.clients = in.i32();
  for (int32_t n = in.i32(); n > 0 && in.ok; --n) { int32_t id = in.i32(); s.records[id] = in.str(); }
  for (int32_t n = in.i32(); n > 0 && in.ok; --n) {
    uint8_t k = in.u8();
    auto& items = s.sel[k];
    for (int32_t m = in.i32(); m > 0 && in.ok; --m) items.push_back(in.str());
  }
  for (int32_t n = in.i32(); n > 0 && in.ok; --n) s.undo.push_back(in.i32());
  for (int32_t n = in.i32(); n > 0 && in.ok; --n) { int16_t k = in.i16(); s.modes[k] = in.i16(); }
  for (int32_t n = in.i32(); n > 0 && in.ok; --n) { int32_t c = in.i32(); s.sense[c] = in.u8(); }
  for (int32_t n = in.i32(); n > 0 && in.ok; --n) {
    Page pg;
    pg.a = in.i16(); pg.b = in.i16(); pg.c = in.i32();
    for (auto& x : pg.d) x = in.u8();
    pg.name = in.str(); pg.text = in.str();
    s.pages.push_back(pg);
  }
  s.current_page = in.i16();
  for (int32_t n = in.i32(); n > 0 && in.ok; --n) { int16_t k = in.i16(); s.item_texts[k] = in.str(); }
  // The mode records came later: a state written before them has none.
  if (in.ok && in.p < b.size())
    for (int32_t n = in.i32(); n > 0 && in.ok; --n) { int32_t k = in.i32(); s.mode_subs[k] = in.str(); }
  // The work packages came later still.
  if (in.ok && in.p < b.size()) {
    for (int32_t n = in.i32(); n > 0 && in.ok; --n) {
      auto& index = s.work_indexes.emplace_back();
      for (int32_t m = in.i32(); m > 0 && in.ok; --m) {
        WorkEntry e;
        e.operation_id = in.i32();
        e.work_number = in.i32();
        index.push_back(e);
      }
    }
    s.current_index = in.i32();
    for (int32_t n = in.i32(); n > 0 && in.ok; --n) { int32_t k = in.i32(); s.commands[k] = in.str(); }
  }
  return in.ok;
}

// No open workspace, no file and a file that decode() refuses all give an empty State, and the
// caller is not told which it was. Takes no lock: the caller holds the one that belongs to the
// file.
State read_state(const qor::fs::path& file) {
  State s;
  if (!qor::Workspace::is_open()) return s;
  std::ifstream f(file, std::ios::binary);
  if (!f) return s;
  std::string b((std::istreambuf_iterator<char>(f)), {});
  State d;
  if (decode(b, d)) s = std::move(d);
  return s;
}

bool save_unlocked(const State& s, bool workspace = false);

// The session's state; a session's first look starts it as what the
// workspace keeps (the operation records of its drawings, the kept modes,
// what a program outside any host left there).
State load_unlocked() {
  std::error_code ec;
  // The caller holds the session lock, so two processes cannot both find the file missing and seed
  // it. The workspace lock is taken inside it; new_id() nests them in the same order, and
  // keep_session_changes() never holds both.
  if (in_session() && !qor::fs::exists(state_file(), ec)) {
    State kept;
    {
      qor::FileLock lock(lock_file(true));
      kept = read_state(state_file(true));
    }
    save_unlocked(kept);
    return kept;
  }
  return read_state(state_file());
}

bool save_unlocked(const State& s, bool workspace) {
  if (!qor::Workspace::is_open()) return false;  // never into the current folder
  // Written beside the target and renamed over it, so a reader sees either the old file or the new
  // one, whole. The temporary name is fixed, so two writers must not run at once: the caller holds
  // the lock of this state.
  auto tmp = state_file(workspace);
  tmp += ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    std::string b = encode(s);
    f.write(b.data(), std::streamsize(b.size()));
    // What is still buffered goes out at the close: a state cut short
    // there never replaces the one that was whole.
    f.close();
    if (!f) {
      std::error_code ec;
      qor::fs::remove(tmp, ec);
      return false;
    }
  }
  std::error_code ec;
  qor::fs::rename(tmp, state_file(workspace), ec);
  return !ec;
}

// Length-prefixed text of capacity `cap` at `p`.
std::string get_text(const uint8_t* p, size_t cap) {
  // A length byte above the capacity is cut to it: 200 in a 20-byte field reads 20 bytes and not
  // the field behind.
  size_t n = p[0];
  if (n > cap) n = cap;
  return std::string(reinterpret_cast<const char*>(p + 1), n);
}
void put_text(uint8_t* p, const std::string& s, size_t cap) {
  size_t n = qor::safe_cut(s, cap);
  p[0] = uint8_t(n);
  std::memcpy(p + 1, s.data(), n);
}

// A stored record or item into its fixed-size field of the answer: one
// that came shorter from the state file is padded with zeros, never read
// past its end.
void copy_fixed(uint8_t* to, const std::string& from, size_t size) {
  size_t n = std::min(from.size(), size);
  std::memcpy(to, from.data(), n);
  std::memset(to + n, 0, size - n);
}

// The client number of an operation control block; a block this server
// has not issued (a client's first request: 64 zero bytes) gets a new one.
int32_t client_of(State& s, uint8_t* ocb, bool& changed) {
  // A tagged block is accepted only if its number lies in 1 to s.clients; any other block is
  // overwritten with a new one. Just 64 bytes are cleared, because the request's operation id
  // starts right behind them.
  if (std::memcmp(ocb, kOcbTag, 8) == 0) {
    int32_t c = qor::ld_i32(ocb + 8);
    if (c > 0 && c <= s.clients) return c;
  }
  int32_t c = ++s.clients;
  std::memset(ocb, 0, 64);
  std::memcpy(ocb, kOcbTag, 8);
  qor::st_i32(ocb + 8, c);
  // Makes edit_state() save the count even when the request only reads; otherwise the next new
  // client would get the same number.
  changed = true;
  return c;
}

// Operation ids name the elements of the workspace's drawings: a session
// takes them from the workspace's counter, so that two sessions never hand
// out one id.
int32_t new_id(State& s) {
  if (s.last_id < 0) s.last_id = 0;
  if (in_session()) {
    qor::FileLock lock(lock_file(true));
    State kept = read_state(state_file(true));
    // The larger of the two counters plus one: with 10 in the session and 12 in the workspace, the
    // id is 13 and both move to it. The session can be ahead after kPutRecord stored a higher id.
    // Saving the workspace counter under its lock reserves the id, even if the session's records
    // are never written back.
    kept.last_id = std::max(kept.last_id, s.last_id) + 1;
    if (save_unlocked(kept, true)) s.last_id = kept.last_id;
    else ++s.last_id;
    return s.last_id;
  }
  // Outside a session s is the workspace's own state, and its lock is already held by the caller,
  // who also saves the new count.
  return ++s.last_id;
}

// Answers in place: bytes it does not write go back to the client as they came. Returns whether
// the state must be saved. Requests that use a control block call ocb_request() first, which may
// issue a client number, so even a plain read can return true.
bool serve_body(State& s, int16_t code, uint8_t* body) {
  bool changed = false;
  auto ocb_request = [&]() { return client_of(s, body + kOffOcb, changed); };
  auto page = [&](int16_t n) -> Page* {
    // Page numbers count from 1, so page 1 is s.pages[0]; 0, negative numbers and those past the
    // end give null.
    if (n < 1 || size_t(n) > s.pages.size()) return nullptr;
    return &s.pages[size_t(n) - 1];
  };
  auto put_page = [&](const Page& pg) {
    qor::st_i16(body + 2, pg.a);
    qor::st_i16(body + 4, pg.b);
    qor::st_i32(body + 6, pg.c);
    std::memcpy(body + 10, pg.d, 4);
    put_text(body + 14, pg.name, 20);
    put_text(body + 35, pg.text, 80);
  };
  auto take_page = [&](Page& pg) {
    pg.a = qor::ld_i16(body + 2);
    pg.b = qor::ld_i16(body + 4);
    pg.c = qor::ld_i32(body + 6);
    std::memcpy(pg.d, body + 10, 4);
    pg.name = get_text(body + 14, 20);
    pg.text = get_text(body + 35, 80);
  };

  switch (code) {
    case kPageCount:
      qor::st_i16(body, int16_t(s.pages.size()));
      break;
    case kPageInfo: {
      Page none;
      const Page* pg = page(qor::ld_i16(body));
      put_page(pg ? *pg : none);
      break;
    }
    case kPageSwap:
      if (page(qor::ld_i16(body))) { s.current_page = qor::ld_i16(body); changed = true; }
      break;
    case kPageAdd: {
      Page pg;
      take_page(pg);
      // The new page's number is its position, answered in 16 bits: 32767 is the last that fits,
      // and 0 says that no page was added.
      if (s.pages.size() < 32767) {
        s.pages.push_back(pg);
        changed = true;
        qor::st_i16(body, int16_t(s.pages.size()));
      } else {
        qor::st_i16(body, 0);
      }
      break;
    }
    case kPageAbort:
      if (!s.pages.empty()) { s.pages.pop_back(); changed = true; }
      break;
    case kPageChange:
      if (Page* pg = page(qor::ld_i16(body))) { take_page(*pg); changed = true; }
      break;
    case kItemText:
      s.item_texts[qor::ld_i16(body)] = get_text(body + 2, 80);
      changed = true;
      break;
    case kSelCount: {
      auto it = s.sel.find(body[0]);
      qor::st_i16(body + 1, int16_t(it == s.sel.end() ? 0 : it->second.size()));
      break;
    }
    case kSelItem: {
      auto it = s.sel.find(body[0]);
      int16_t idx = qor::ld_i16(body + 1);
      // Cleared first, so an unknown buffer or an index outside 1 to the count answers 32 zero
      // bytes.
      std::memset(body + 3, 0, kItemSize);
      if (it != s.sel.end() && idx >= 1 && size_t(idx) <= it->second.size())
        copy_fixed(body + 3, it->second[size_t(idx) - 1], kItemSize);
      break;
    }
    case kGetRecord: {
      ocb_request();
      auto it = s.records.find(qor::ld_i32(body + kOffId));
      if (it != s.records.end()) copy_fixed(body + kOffRec, it->second, kRecordSize);
      else std::memset(body + kOffRec, 0, kRecordSize);
      break;
    }
    case kAddRecord: {
      ocb_request();
      int32_t id = new_id(s);
      s.records[id] = std::string(reinterpret_cast<const char*>(body + kOffRec), kRecordSize);
      qor::st_i32(body + kOffId, id);
      changed = true;
      break;
    }
    case kPutRecord: {
      ocb_request();
      int32_t id = qor::ld_i32(body + kOffId);
      if (id > 0) {
        s.records[id] = std::string(reinterpret_cast<const char*>(body + kOffRec), kRecordSize);
        // Keeps the counter at or above each stored id, so new_id() does not hand this one out
        // again.
        if (id > s.last_id) s.last_id = id;
        changed = true;
      }
      break;
    }
    case kMaxId:
      ocb_request();
      qor::st_i32(body + kOffId, s.last_id);
      break;
    case kNowId:
      ocb_request();
      qor::st_i32(body + kOffId, s.now_id);
      break;
    case kPutNowId:
      // The id at 64 becomes the current operation id.
      ocb_request();
      s.now_id = qor::ld_i32(body + kOffId);
      changed = true;
      break;
    case kNewId:
      ocb_request();
      // Reserves an id and makes it current but stores no record: a get on it answers zeros until
      // kPutRecord fills it.
      s.now_id = new_id(s);
      qor::st_i32(body + kOffId, s.now_id);
      changed = true;
      break;
    case kSense: {
      int32_t c = ocb_request();
      auto it = s.sense.find(c);
      body[kOffMode] = it == s.sense.end() ? 0 : it->second;
      break;
    }
    case kSenseChange: {
      int32_t c = ocb_request();
      s.sense[c] = body[kOffMode];
      changed = true;
      break;
    }
    case kNextRecord: {
      // An id given: that record. Otherwise the first record after the
      // last id returned whose kind is the one asked for (0: any kind).
      ocb_request();
      int32_t id = qor::ld_i32(body + kOffId);
      int16_t kind = qor::ld_i16(body + kOffCursor);
      int32_t last = qor::ld_i32(body + kOffLast);
      int32_t found = 0;
      if (id > 0) {
        if (s.records.count(id)) found = id;
      } else {
        // upper_bound starts strictly after the last id, so a client walks the records by sending
        // back each id it got as the last one, with 0 in the id field. With records 3, 5 and 8 and
        // any kind, last 5 finds 8, and last 8 finds none, answered as id 0 with a zero record.
        for (auto it = s.records.upper_bound(last); it != s.records.end(); ++it)
          if (kind == 0 || uint8_t(it->second[0]) == uint8_t(kind)) { found = it->first; break; }
      }
      qor::st_i32(body + kOffId, found);
      if (found) copy_fixed(body + kOffRec, s.records[found], kRecordSize);
      else std::memset(body + kOffRec, 0, kRecordSize);
      break;
    }
    case kUndoClear:
      s.undo.clear();
      changed = true;
      break;
    case kUndoAdd:
      s.undo.push_back(qor::ld_i32(body + kOffId));
      changed = true;
      break;
    case kUndoRead: {
      // Cursor from 0; past the end the answer is -1 (no operation).
      int16_t cur = qor::ld_i16(body + kOffCursor);
      qor::st_i32(body + kOffId, cur >= 0 && size_t(cur) < s.undo.size() ? s.undo[size_t(cur)] : -1);
      break;
    }
    case kDelete: {
      ocb_request();
      bool gone = s.records.erase(qor::ld_i32(body + kOffId)) > 0;
      body[kOffDelRes] = gone ? 0 : 1;
      changed = changed || gone;
      break;
    }
    default:
      break;  // unknown requests come back as they were sent
  }
  return changed;
}

}  // namespace

bool has_body(int16_t code) { return code != kModeGet; }

// The lock is held from load to save, so no other holder of it can change the state between the
// two. edit must therefore not call edit_state(), load() or the helpers built on them, which ask
// for the same lock. When it returns false, its changes to s are dropped.
void edit_state(const std::function<bool(State&)>& edit) {
  qor::FileLock lock(lock_file(false));
  State s = load_unlocked();
  if (edit(s)) save_unlocked(s);
}

State load() {
  qor::FileLock lock(lock_file(false));
  return load_unlocked();
}

void serve(uint8_t* header, uint8_t* body) {
  int16_t code = qor::ld_i16(header);
  edit_state([&](State& s) {
    if (code == kModeGet) {
      // The item number is at offset 258 of the header and its value goes to 260; an item never
      // set answers 0. The body is not touched, and returning false leaves the file unwritten.
      auto it = s.modes.find(qor::ld_i16(header + 258));
      qor::st_i16(header + 260, it == s.modes.end() ? 0 : it->second);
      return false;
    }
    return serve_body(s, code, body);
  });
}

void set_selection(uint8_t kind, const std::vector<std::string>& items) {
  edit_state([&](State& s) {
    auto& v = s.sel[kind];
    v.clear();
    for (auto it : items) {
      it.resize(kItemSize, '\0');
      v.push_back(it);
    }
    return true;
  });
}

void fill_selection(uint8_t kind, const std::vector<int32_t>& operation_ids) {
  std::vector<std::string> items;
  for (int32_t id : operation_ids) {
    std::string it(kItemSize, '\0');
    qor::st_i32(it.data() + 3, id);
    items.push_back(it);
  }
  set_selection(kind, items);
}

void fill_picks(const std::vector<int32_t>& entity_ids) {
  std::vector<std::string> items;
  for (int32_t id : entity_ids) {
    std::string it(kItemSize, '\0');
    qor::st_i32(it.data() + 1, id);
    items.push_back(it);
  }
  set_selection(2, items);
}

std::vector<int32_t> fill_work_sheets(const std::vector<int32_t>& sheet_numbers) {
  std::vector<int32_t> ids;
  for (int32_t number : sheet_numbers) {
    std::string record(kRecordSize, '\0');
    // Byte 0 is the kind that kNextRecord compares, so these records can be found by asking for
    // kind 2. Each record is added in an edit of its own; the selection is replaced last, when its
    // ids all exist.
    record[0] = 2;
    qor::st_i32(record.data() + 7, number);
    ids.push_back(add_record(record));
  }
  fill_selection(7, ids);
  return ids;
}

void set_mode_item(int16_t item, int16_t value) {
  edit_state([&](State& s) { s.modes[item] = value; return true; });
}

void keep_mode_item(int16_t item, int16_t value) {
  qor::FileLock lock(lock_file(true));
  State kept = read_state(state_file(true));
  kept.modes[item] = value;
  save_unlocked(kept, true);
}

// For the comparison of the lists (found by their argument's namespace).
static bool operator==(const Page& a, const Page& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && std::memcmp(a.d, b.d, sizeof a.d) == 0 && a.name == b.name &&
         a.text == b.text;
}
static bool operator==(const WorkEntry& a, const WorkEntry& b) {
  return a.operation_id == b.operation_id && a.work_number == b.work_number;
}

namespace {

// What `mine` changed of `seed`, put over `theirs`: a key set or changed
// takes its new value, a key removed goes.
template <class Map>
void merge_map(const Map& seed, const Map& mine, Map& theirs) {
  // With seed {1: a, 2: b, 4: d}, mine {1: a, 2: c, 3: e} and theirs {1: x, 2: b, 4: d}: key 1 was
  // not changed here and keeps x, 2 becomes c, 3 is added, and 4 goes because mine dropped it.
  for (const auto& [k, v] : mine) {
    auto it = seed.find(k);
    if (it == seed.end() || !(it->second == v)) theirs[k] = v;
  }
  for (const auto& [k, v] : seed)
    if (!mine.count(k)) theirs.erase(k);
}
// Compares and takes a value as a whole: a list such as undo or pages that changed in this session
// replaces the workspace's list, and its entries are not merged one by one.
template <class T>
void merge_value(const T& seed, const T& mine, T& theirs) {
  if (!(seed == mine)) theirs = mine;
}

}  // namespace

// The selection buffers are the user's picks in one session: they go with
// it and are never written back.
void keep_session_changes(const State& seed) {
  if (!in_session()) return;
  State mine;
  {
    qor::FileLock lock(lock_file(false));
    std::error_code ec;
    if (!qor::fs::exists(state_file(), ec)) return;  // the session never looked
    mine = read_state(state_file());
  }
  qor::FileLock lock(lock_file(true));
  State kept = read_state(state_file(true));
  // The counters take the larger value, not this session's, as other sessions may have moved them
  // on; a step back would hand out numbers twice.
  kept.last_id = std::max(kept.last_id, mine.last_id);
  kept.clients = std::max(kept.clients, mine.clients);
  merge_value(seed.now_id, mine.now_id, kept.now_id);
  merge_map(seed.records, mine.records, kept.records);
  merge_value(seed.undo, mine.undo, kept.undo);
  merge_map(seed.modes, mine.modes, kept.modes);
  merge_map(seed.sense, mine.sense, kept.sense);
  merge_value(seed.pages, mine.pages, kept.pages);
  merge_value(seed.current_page, mine.current_page, kept.current_page);
  merge_map(seed.item_texts, mine.item_texts, kept.item_texts);
  merge_map(seed.mode_subs, mine.mode_subs, kept.mode_subs);
  merge_value(seed.work_indexes, mine.work_indexes, kept.work_indexes);
  merge_value(seed.current_index, mine.current_index, kept.current_index);
  merge_map(seed.commands, mine.commands, kept.commands);
  save_unlocked(kept, true);
}

int32_t add_record(const std::string& operec42) {
  int32_t id = 0;
  edit_state([&](State& s) {
    id = new_id(s);
    std::string r = operec42;
    r.resize(kRecordSize, '\0');
    s.records[id] = r;
    return true;
  });
  return id;
}

void add_work_entry(int32_t index, int32_t operation_id, int32_t work_number) {
  if (index < 1) return;
  edit_state([&](State& s) {
    // Only ever grows the list: with one index present, adding to index 3 makes 2 and 3, and 2
    // stays empty.
    if (s.work_indexes.size() < size_t(index)) s.work_indexes.resize(size_t(index));
    s.work_indexes[size_t(index - 1)].push_back({operation_id, work_number});
    return true;
  });
}

void set_current_index(int32_t index) {
  edit_state([&](State& s) { s.current_index = index; return true; });
}

void set_command_name(int32_t program_number, const std::string& name) {
  edit_state([&](State& s) { s.commands[program_number] = name; return true; });
}

}  // namespace oplogsrv

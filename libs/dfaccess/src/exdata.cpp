// Extended-data tables: typed records in area 7 with their directory, the
// in-memory index, the name table and the extended data of elements.
#include "internal.h"
#include "qcore/record.h"

namespace dfa {

namespace {

// Files one directory entry in the in-memory index. `head` holds the first bytes of the record: a
// layer record carries its layer number at byte 0, an element header its element number at byte 4.
// Both ex_open and ex_append come through here, so the tables are filled alike after an open and
// after an append.
void index_add(int32_t id, const df::ExdEntry& e, const uint8_t* head, size_t headlen) {
  if (id >= int32_t(g.ex_items.size())) g.ex_items.resize(size_t(id) + 1);
  g.ex_items[size_t(id)] = ExItem{e.kind, e.deleted ? uint8_t(1) : uint8_t(0), e.number};
  auto& k = g.ex_kind[e.kind];
  k.ids.push_back(id);
  if (e.number > k.highest) k.highest = e.number;
  // A deleted record has its id listed and has raised `highest` by now, so the next automatic
  // number does not repeat its own; it stays out of the live count and the lookups.
  if (e.deleted) return;
  ++k.live;
  k.by_no.emplace(e.number, id);
  // Assignment, not insertion: when two live records name the same layer, the one indexed later
  // takes the place in the map.
  if (e.kind == df::kExLayerEx && headlen >= 4) g.ex_layer_map[qor::ld_i32(head)] = id;
  if (e.kind == df::kExPrimHead && headlen >= 8) g.ex_prim_map[qor::ld_i32(head + 4)] = id;
}

// Offsets inside a page count from 1, so offset 0 marks an entry without a place just as page 0
// does.
bool pos_ok(const df::ExdEntry& e) { return e.page != 0 && e.off >= 1 && e.off <= 2048; }

// Directory::read of an entry, taken where it lies when its page is held
// (the tables of a drawing are read entry by entry at every open and close).
[[gnu::always_inline]] inline bool read_entry(int32_t id, df::ExdEntry& e) {
  uint32_t pg;
  size_t off;
  if (g.exd.locate(id, pg, off))
    if (const uint8_t* b = g.store.peek(pg)) {
      std::memcpy(&e, b + off, sizeof e);
      return true;
    }
  return g.exd.read(id, &e);
}

}  // namespace

// The index emptied; its memory stays for the next drawing (the tables of
// every kind were taken anew at each open).
void ex_close() {
  g.ex_items.clear();
  for (auto& k : g.ex_kind) {
    k.ids.clear();
    k.by_no.clear();
    k.live = 0;
    k.highest = 0;
  }
  g.ex_layer_map.clear();
  g.ex_prim_map.clear();
  // Incomplete records that db_put_ex held back go too, so they cannot run into the data of the
  // next drawing.
  for (auto& p : g.ex_pending) p.clear();
}

// Rebuilds the index from the directory in rising id order. Record bytes are read just for the two
// kinds that are also looked up by layer or element.
void ex_open() {
  ex_close();
  int32_t c = std::min(g.exd.count(), g.exd.reachable_limit());
  for (int32_t id = 1; id <= c; ++id) {
    if (id % df::kExDataDir.per_page == 0) continue;
    uint32_t pg;
    size_t off;
    if (!g.exd.locate(id, pg, off)) {
      // Jumps to the last id of the directory page that could not be located, and the loop's ++id
      // then enters the next page. With 100 entries to a page, id 101 gives (100 / 100 + 1) * 100
      // = 200, and the walk goes on at 201.
      id = ((id - 1) / df::kExDataDir.per_page + 1) * df::kExDataDir.per_page;
      continue;
    }
    df::ExdEntry e{};
    read_entry(id, e);
    // An entry has to name its own id. `e` starts zeroed, so one that read_entry left unfilled has
    // id 0 and is dropped here.
    if (e.id != id || !pos_ok(e)) continue;
    uint8_t head[8] = {};
    size_t hl = 0;
    if (!e.deleted && (e.kind == df::kExLayerEx || e.kind == df::kExPrimHead)) {
      // A record shorter than 8 bytes passes its true length on, and index_add then leaves it out
      // of the map instead of taking a key from padding.
      hl = std::min<size_t>(e.len, 8);
      df::AreaPos p{e.page, e.off};
      g.map.read(df::kAreaExData, p, head, hl);
    }
    index_add(id, e, head, hl);
  }
}

// Deleted entries pass this test as well, so a caller that wants live records has to look at
// e.deleted or at the index.
[[gnu::always_inline]] static inline bool entry_of(int32_t id, df::ExdEntry& e) {
  if (id <= 0 || !read_entry(id, e)) return false;
  return e.id == id && pos_ok(e);
}

bool ex_entry(int32_t id, df::ExdEntry& e) { return entry_of(id, e); }

// True when the record of entry `e` holds these very bytes already, inside
// one page and below the area's end: writing it again would change nothing
// (a close stores every definition record so).
[[gnu::always_inline]] static inline bool holds_bytes(const df::ExdEntry& e, const void* data, size_t len) {
  const df::AreaDesc& d = g.exd.desc();
  // The end of the area is its next free offset: a record at offset 1 with 10 bytes fills 1 to 10
  // and needs end_off of at least 11 on the last page.
  if (len == e.len && len > 0 && size_t(e.off) - 1 + len < df::kPageSize &&
      (e.page < d.end_page || (e.page == d.end_page && e.off + len <= d.end_off)))
    if (const uint8_t* at = g.map.held(df::kAreaExData, e.page))
      return std::memcmp(at + (e.off - 1), data, len) == 0;
  // False also covers "could not tell", for instance when the page is not held; the caller then
  // simply writes.
  return false;
}

// Gives the bytes by directory entry alone, so a deleted record can still be read. `out` is
// replaced and takes the stored length, which may be 0.
bool ex_read(int32_t id, std::vector<uint8_t>& out) {
  df::ExdEntry e;
  if (!ex_entry(id, e)) return false;
  out.resize(e.len);
  df::AreaPos p{e.page, e.off};
  g.map.read(df::kAreaExData, p, out.data(), e.len);
  return true;
}

int32_t ex_append(int kind, const void* data, size_t len, int16_t number) {
  // The directory keeps the length in 16 bits, so a longer record is cut to its first 65535 bytes.
  if (len > 0xFFFF) len = 0xFFFF;
  // A full drawing takes no record it cannot keep (answer 0).
  df::AreaDesc& d = g.exd.desc();
  // The room test comes before new_id, so a refused record uses up no id. It takes in the pages
  // the new directory entry may need (`link`) besides the record's own bytes.
  const int32_t link = g.exd.new_id_pages();
  if (link < 0 || (d.end_page != 0 && !g.map.room(df::kAreaExData, df::AreaPos{d.end_page, d.end_off}, len,
                                                  uint32_t(link))))
    return 0;
  int32_t id = g.exd.new_id();
  // The entry notes the end of the area as the record's start, and does so before the write, which
  // is handed the same descriptor.
  df::ExdEntry e{id, d.end_page, d.end_off, uint16_t(len), 0, uint8_t(kind), number};
  df::AreaPos p{d.end_page, d.end_off};
  g.map.write(df::kAreaExData, p, data, len, &d);
  g.exd.write(id, &e);
  const uint8_t* b = static_cast<const uint8_t*>(data);
  // An empty record may come with null data (db_seek_ex appends one so): its length 0 keeps
  // index_add from touching the pointer.
  index_add(id, e, b, len);
  return id;
}

int32_t ex_append_auto(int kind, const void* data, size_t len) {
  int32_t n = g.ex_kind[kind].highest + 1;
  return ex_append(kind, data, len, int16_t(n));
}

// Replaces a record under its old id, number and kind, so the index by id and by number stays
// valid. Equal bytes are left alone, a record that fits is written in place, and a longer one goes
// to the end of the area.
void ex_rewrite(int32_t id, const void* data, size_t len) {
  df::ExdEntry e;
  if (!entry_of(id, e)) return;
  if (len > 0xFFFF) len = 0xFFFF;
  df::AreaDesc& d = g.exd.desc();
  if (holds_bytes(e, data, len)) return;  // stays as it is
  // With 33 bytes stored, 40 new ones move the record, while 20 stay in place and lower the stored
  // length to 20. A later write of 33 bytes would therefore move it.
  if (len > e.len) {
    e.page = d.end_page;
    e.off = d.end_off;
  }
  df::AreaPos p{e.page, e.off};
  if (p.page != 0 && !g.map.room(df::kAreaExData, p, len)) return;  // a full drawing: the record stays as it was
  g.map.write(df::kAreaExData, p, data, len, &d);
  e.len = uint16_t(len);
  g.exd.write(id, &e);
}

// Only marks the entry: the bytes stay in the area and the id stays in the kind's list, which is
// why walks over `ids` test the deleted flag.
void ex_delete(int32_t id) {
  df::ExdEntry e;
  if (!ex_entry(id, e) || e.deleted) return;
  e.deleted = 1;
  g.exd.write(id, &e);
  if (e.kind == df::kExLayerEx || e.kind == df::kExPrimHead) {
    auto* m = e.kind == df::kExLayerEx ? &g.ex_layer_map : &g.ex_prim_map;
    // Searched by record id, not by key, so when the layer or element already points to another
    // record that mapping is kept.
    for (auto it = m->begin(); it != m->end(); ++it)
      if (it->second == id) {
        m->erase(it);
        break;
      }
  }
  if (id < int32_t(g.ex_items.size())) {
    ExItem& it = g.ex_items[size_t(id)];
    // Keeps the live count from dropping twice for one record.
    if (!it.deleted) {
      it.deleted = 1;
      auto& k = g.ex_kind[it.kind];
      --k.live;
      k.by_no.erase(it.number, id);
    }
  }
}

int32_t ex_find(int kind, int16_t number) {
  auto& k = g.ex_kind[kind & 0xFF];
  return k.by_no.find(number);
}

// `n` counts live records from 1; 0 is the answer when there are fewer, and for n of 0 or below.
int32_t ex_nth_live(int kind, int32_t n) {
  auto& k = g.ex_kind[kind & 0xFF];
  int32_t seen = 0;
  for (int32_t id : k.ids)
    if (!g.ex_items[size_t(id)].deleted && ++seen == n) return id;
  return 0;
}

void ex_get_all(int kind, std::vector<uint8_t>& out) {
  out.clear();
  const auto& ids = g.ex_kind[kind].ids;
  // The nominal length is just an estimate for the reserve. Records are packed by their stored
  // lengths, so fixed steps through `out` hold only if each has the nominal one.
  out.reserve(ids.size() * size_t(std::max(df::ex_record_length(kind), 1)));
  for (int32_t id : ids) {
    if (g.ex_items[size_t(id)].deleted) continue;
    // Each record onto the end of `out`, as ex_read gives it: from its
    // page where it lies whole in one held, else by a read of the area.
    df::ExdEntry e;
    if (!entry_of(id, e)) continue;
    if (size_t(e.off) - 1 + e.len <= df::kPageSize)
      if (const uint8_t* page = g.map.held(df::kAreaExData, e.page)) {
        out.insert(out.end(), page + (e.off - 1), page + (e.off - 1) + e.len);
        continue;
      }
    const size_t at = out.size();
    out.resize(at + e.len);
    df::AreaPos p{e.page, e.off};
    g.map.read(df::kAreaExData, p, out.data() + at, e.len);
  }
}

// A list of its own, so callers can append or delete records while they walk it.
std::vector<int32_t> ex_live_ids(int kind) {
  std::vector<int32_t> out;
  for (int32_t id : g.ex_kind[kind & 0xFF].ids)
    if (!g.ex_items[size_t(id)].deleted) out.push_back(id);
  return out;
}

void ex_put_records(int kind, const void* data, size_t n_records) {
  int rl = df::ex_record_length(kind);
  const uint8_t* b = static_cast<const uint8_t*>(data);
  // Record i replaces the i-th live record, and the surplus is appended. With 3 live and 5 given,
  // three are rewritten and two added; with 2 given, the third stays until ex_delete_from(kind, 2)
  // removes it.
  std::vector<int32_t> live = ex_live_ids(kind);
  for (size_t i = 0; i < n_records; ++i) {
    const uint8_t* rec = b + i * size_t(rl);
    if (i >= live.size()) {
      ex_append_auto(kind, rec, size_t(rl));
      continue;
    }
    // A record that holds its bytes already is passed here (what
    // ex_rewrite finds for it), without the call.
    df::ExdEntry e;
    if (!(entry_of(live[i], e) && holds_bytes(e, rec, size_t(rl)))) ex_rewrite(live[i], rec, size_t(rl));
  }
}

void ex_delete_from(int kind, size_t keep) {
  std::vector<int32_t> live = ex_live_ids(kind);
  for (size_t i = keep; i < live.size(); ++i) ex_delete(live[i]);
}

// -------------------------------------------------- names

int16_t name_put(std::string_view text) {
  // The text ends at its first zero byte or after 257 bytes. What is left empty gets number 0,
  // which name_get answers with an empty text.
  size_t n = 0;
  while (n < text.size() && n < 257 && text[n]) ++n;
  text = text.substr(0, n);
  if (text.empty()) return 0;
  std::vector<uint8_t> rec;
  // Equal texts share one number: the live names are searched one by one, comparing what follows
  // the 16-bit number at the head of each record.
  for (int32_t id : g.ex_kind[df::kExName].ids) {
    if (g.ex_items[size_t(id)].deleted || !ex_read(id, rec) || rec.size() < 2) continue;
    std::string have = zstr(reinterpret_cast<const char*>(rec.data() + 2), rec.size() - 2);
    if (have == text) return qor::ld_i16(rec.data());
  }
  df::ExNameRecord r{};
  int16_t no = int16_t(g.ex_kind[df::kExName].highest + 1);
  // The number is kept twice, in the record for the search above and in the directory entry for
  // name_get's lookup.
  r.number = no;
  std::memcpy(r.text, text.data(), text.size());
  ex_append(df::kExName, &r, sizeof r, no);
  return no;
}

bool name_get(int16_t number, std::string& out) {
  out.clear();
  if (number == 0) return true;
  int32_t id = ex_find(df::kExName, number);
  std::vector<uint8_t> rec;
  if (!id || !ex_read(id, rec) || rec.size() < 2) return false;
  out = zstr(reinterpret_cast<const char*>(rec.data() + 2), std::min<size_t>(rec.size() - 2, 257));
  return true;
}

int32_t ex_prim_header(int32_t element) {
  auto f = g.ex_prim_map.find(element);
  return f == g.ex_prim_map.end() ? 0 : f->second;
}
int32_t ex_layer_record(int32_t layer) {
  auto f = g.ex_layer_map.find(layer);
  return f == g.ex_layer_map.end() ? 0 : f->second;
}
void ex_map_layer(int32_t layer, int32_t id) { g.ex_layer_map[layer] = id; }
void ex_unmap_layer(int32_t layer) { g.ex_layer_map.erase(layer); }

}  // namespace dfa

using namespace dfa;

namespace {

// Tested before `kind` is used as an index into ex_kind and ex_pending, so negative and unlisted
// kinds stop there.
bool kind_served(int kind) { return (kind >= 1 && kind <= 7) || kind == 9 || kind == 14; }

}  // namespace

extern "C" {

void db_get_ex(dfa_dbcb*, int16_t kind, int32_t* number, void* buf, int16_t length, int16_t* got,
               int16_t* status) {
  // The answers are preset to failure, so each early return below reports it. `*number` selects
  // the mode: 0 asks for the live count, -2 for a record by its number, and n > 0 for records from
  // the n-th live one on.
  if (got) *got = 0;
  if (status) *status = -1;
  if (!g.open || !number || !kind_served(kind)) return;
  int rl = df::ex_record_length(kind);
  auto& k = g.ex_kind[kind];
  if (*number == 0) {
    *number = k.live;
    if (status) *status = 1;
    return;
  }
  if (!buf || length <= 0) return;
  uint8_t* out = static_cast<uint8_t*>(buf);
  std::vector<uint8_t> rec;
  if (*number == -2) {
    if (kind == 1 || kind == 2 || kind == 7 || length < 2) return;
    // In this mode `buf` is input and output: its first two bytes hold the wanted number and are
    // then overwritten by the record.
    int32_t id = ex_find(kind, qor::ld_i16(out));
    if (!id || !ex_read(id, rec)) return;
    size_t n = std::min<size_t>({rec.size(), size_t(rl), size_t(length)});
    std::memcpy(out, rec.data(), n);
    if (got) *got = int16_t(n);
    if (status) *status = 1;
    return;
  }
  if (*number < 0) return;
  // Whole records only: with a record length of 40, a buffer of 100 bytes takes 2 and `got`
  // becomes 80.
  int32_t want = length / rl;
  int32_t seen = 0, done = 0;
  for (int32_t id : k.ids) {
    if (done >= want) break;
    if (g.ex_items[size_t(id)].deleted) continue;
    if (++seen < *number) continue;
    if (!ex_read(id, rec)) continue;
    size_t n = std::min<size_t>(rec.size(), size_t(rl));
    // A record stored shorter than the nominal length is filled up with zeros, so each slot has
    // the same size.
    std::memset(out + done * rl, 0, size_t(rl));
    std::memcpy(out + done * rl, rec.data(), n);
    ++done;
  }
  if (got) *got = int16_t(done * rl);
  if (done > 0 && status) *status = 1;
}

void db_put_ex(dfa_dbcb*, int16_t kind, int32_t* number, const void* data, int16_t length, int16_t* put,
               int16_t* status) {
  if (put) *put = 0;
  if (status) *status = -1;
  if (!g.open || !number || !kind_served(kind) || length < 0 || (!data && length > 0)) return;
  int rl = df::ex_record_length(kind);
  auto& pending = g.ex_pending[kind];
  // Data may arrive in pieces of any size; a remainder waits per kind for the next call. With a
  // record length of 40, 30 bytes waiting and 60 arriving make 90: two records are stored and 10
  // bytes wait again.
  std::vector<uint8_t> bytes(pending);
  bytes.insert(bytes.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + length);
  size_t nrec = bytes.size() / size_t(rl);
  pending.assign(bytes.begin() + long(nrec * size_t(rl)), bytes.end());
  auto& k = g.ex_kind[kind];
  int32_t n = *number;
  std::vector<int32_t> live;
  if (n > 0 && n <= k.highest) live = ex_live_ids(kind);
  for (size_t i = 0; i < nrec; ++i) {
    const uint8_t* r = bytes.data() + i * size_t(rl);
    if (n == -2) {
      int16_t key = qor::ld_i16(r);
      if (int32_t id = ex_find(kind, key)) ex_rewrite(id, r, size_t(rl));
      else ex_append(kind, r, size_t(rl), key);
      continue;
    }
    // A positive `*number` is a position among the live records, counted from 1. Starting at 3
    // with 4 live, three records replace the third and fourth and append one, whose new number
    // goes back to the caller.
    size_t at = size_t(n > 0 ? n - 1 : 0) + i;
    int32_t id = n > 0 && n <= k.highest && at < live.size() ? live[at] : 0;
    if (id) {
      ex_rewrite(id, r, size_t(rl));
    } else {
      int16_t no = int16_t(k.highest + 1);
      ex_append(kind, r, size_t(rl), no);
      *number = no;
    }
  }
  // Counts the bytes stored by this call, including those that had waited, so it can differ from
  // `length`. A call that completes no record reports -1 although its bytes are kept.
  if (put) *put = int16_t(nrec * size_t(rl));
  if (status) *status = nrec > 0 ? 1 : -1;
}

// Drops the waiting remainders of all kinds; nothing is written.
void db_put_ex_flush(dfa_dbcb*) {
  for (auto& p : g.ex_pending) p.clear();
}

int16_t db_put_name_ex(dfa_dbcb*, const char* text) {
  DFA_NEED_OPEN(0);
  return name_put(zstr(text, 257));
}

int16_t db_get_name_ex(dfa_dbcb*, int16_t number, char* buf) {
  std::string s;
  bool ok = g.open && name_get(number, s);
  if (buf) set_zstr(buf, ok ? s : std::string(), 258);
  return ok ? 1 : -1;
}

// -------------------------------------------------- extended-data cursor

void db_seek_ex(dfa_exd_cursor* cur, int16_t kind, int16_t number, int16_t* result) {
  if (result) *result = -1;
  if (!cur) return;
  // Zeroed first, so a seek that finds nothing leaves id 0, which db_regist_ex and db_fetch_ex
  // both refuse.
  std::memset(cur, 0, sizeof *cur);
  if (!g.open || kind <= 0 || kind > 255) return;
  cur->kind = kind;
  // -2 starts a new, empty record. State 1 marks it as growing, so its length follows what
  // db_regist_ex transfers; state 2 marks a cursor set on an existing record. The result is the
  // new number here, but the record length below.
  if (number == -2) {
    int16_t no = int16_t(g.ex_kind[kind].highest + 1);
    int32_t id = ex_append(kind, nullptr, 0, no);
    df::ExdEntry e;
    ex_entry(id, e);
    cur->id = id;
    cur->number = no;
    cur->state = 1;
    cur->page = e.page;
    cur->off = int16_t(e.off);
    if (result) *result = no;
    return;
  }
  int32_t id = number == -1 ? ex_nth_live(kind, 1) : ex_find(kind, number);
  df::ExdEntry e;
  if (!id || !ex_entry(id, e)) return;
  cur->id = id;
  cur->number = e.number;
  cur->state = 2;
  cur->page = e.page;
  cur->off = int16_t(e.off);
  cur->rest = int16_t(e.len);
  if (result) *result = int16_t(e.len);
}

void db_regist_ex(dfa_exd_cursor* cur, const void* data, int16_t length) {
  if (!g.open || !cur || cur->id <= 0 || length <= 0 || !data) return;
  df::ExdEntry e;
  if (!ex_entry(cur->id, e)) return;
  df::AreaDesc& d = g.exd.desc();
  // An existing record cannot grow where it lies. With 100 bytes stored, 80 transferred and 30 to
  // come, those 80 are copied to the end of the area, the length becomes 80, and the write below
  // brings it to 110.
  if (cur->state != 1 && cur->done + length > e.len) {
    // Move what was transferred so far to the end of the area.
    df::AreaPos src{e.page, e.off}, dst{d.end_page, d.end_off};
    uint8_t piece[500];
    e.page = d.end_page;
    e.off = d.end_off;
    for (int left = cur->done; left > 0;) {
      int k = std::min(left, 500);
      g.map.read(df::kAreaExData, src, piece, size_t(k));
      g.map.write(df::kAreaExData, dst, piece, size_t(k), &d);
      left -= k;
    }
    cur->page = dst.page;
    cur->off = int16_t(dst.off);
    // From here on it is a growing record, written on at the cursor's place, so it has to remain
    // the last one in the area until it is finished.
    cur->state = 1;
    e.len = uint16_t(cur->done);
  }
  df::AreaPos p{uint16_t(cur->page), uint16_t(cur->off)};
  g.map.write(df::kAreaExData, p, data, size_t(length), &d);
  cur->page = p.page;
  cur->off = int16_t(p.off);
  cur->done = int16_t(cur->done + length);
  // Writing inside an existing record leaves its length alone: 20 bytes into one of 100 leave
  // `rest` at 80.
  if (cur->state == 1 && cur->done > e.len) e.len = uint16_t(cur->done);
  cur->rest = int16_t(std::max(0, int(e.len) - cur->done));
  g.exd.write(cur->id, &e);
  if (cur->state != 1) cur->state = 0;
}

void db_fetch_ex(dfa_exd_cursor* cur, void* buf, int16_t length) {
  if (!cur || !buf || length <= 0) return;
  int16_t rest = cur->rest;
  int16_t n = std::min<int16_t>(length, std::max<int16_t>(rest, 0));
  // The whole buffer is cleared before the checks below, so a request for 50 bytes with 30 left
  // yields 30 and 20 zeros.
  std::memset(buf, 0, size_t(length));
  if (!g.open || cur->id <= 0) return;
  df::AreaPos p{uint16_t(cur->page), uint16_t(cur->off)};
  g.map.read(df::kAreaExData, p, buf, size_t(n));
  cur->page = p.page;
  cur->off = int16_t(p.off);
  cur->done = int16_t(cur->done + n);
  cur->rest = int16_t(cur->rest - n);
  cur->state = 0;
}

void db_rest_record_ex(dfa_exd_cursor* cur, int16_t* rest) {
  if (rest) *rest = cur ? cur->rest : 0;
}

static void exd_cursor_next(dfa_exd_cursor* cur) {
  // Kind and id are saved first because db_seek_ex clears the cursor.
  int16_t kind = cur->kind;
  int32_t from = cur->id;
  for (int32_t id : g.ex_kind[kind & 0xFF].ids) {
    if (id > from && !g.ex_items[size_t(id)].deleted) {
      int16_t r;
      db_seek_ex(cur, kind, g.ex_items[size_t(id)].number, &r);
      return;
    }
  }
  int16_t r;
  // Past the last live record the cursor starts a new one, so skipping at the end adds an empty
  // record to the drawing.
  db_seek_ex(cur, kind, -2, &r);
}

void db_skp_ex(dfa_exd_cursor* cur) {
  if (!g.open || !cur) return;
  df::ExdEntry e;
  // Just a growing record gets its length set here; one that was read or partly overwritten keeps
  // its full length, unlike in db_cutskp_ex.
  if (cur->state == 1 && ex_entry(cur->id, e)) {
    e.len = uint16_t(cur->done);
    g.exd.write(cur->id, &e);
  }
  exd_cursor_next(cur);
}

void db_cutskp_ex(dfa_exd_cursor* cur) {
  if (!g.open || !cur) return;
  df::ExdEntry e;
  if (ex_entry(cur->id, e)) {
    // Cuts the record to what was transferred, whatever the state: 100 bytes stored and 40
    // transferred leave 40.
    e.len = uint16_t(cur->done);
    g.exd.write(cur->id, &e);
  }
  exd_cursor_next(cur);
}

// -------------------------------------------------- element extended data

int16_t db_put_prim_exdata(dfa_dbcb*, int32_t number, int32_t tag, const void* data, int16_t length) {
  DFA_NEED_OPEN(0);
  if (length < 0 || (!data && length > 0) || tag == 0) return 0;
  // An element has one header record with five pairs of tag and body number, and each tag's data
  // is a body record of its own. Tag 0 marks a free pair, which is why it is refused as an
  // argument.
  df::PrimExHeader h{};
  int32_t hid = ex_prim_header(number);
  std::vector<uint8_t> rec;
  if (hid && ex_read(hid, rec) && rec.size() >= sizeof h) {
    std::memcpy(&h, rec.data(), sizeof h);
  } else {
    // Without a usable header a fresh one is built, and hid 0 makes the end of the method append
    // it instead of rewriting.
    hid = 0;
    h = df::PrimExHeader{};
    h.element = number;
  }
  int slot = -1;
  for (int i = 0; i < 5; ++i)
    if (h.pairs[i].tag == tag) { slot = i; break; }
  if (slot >= 0) {
    int32_t bid = ex_find(df::kExBody, int16_t(h.pairs[slot].body_no));
    if (bid) ex_rewrite(bid, data, size_t(length));
    else {
      // The tag is known but its body is not found: the data gets a new body record, and the pair
      // is pointed at it.
      int16_t no = int16_t(g.ex_kind[df::kExBody].highest + 1);
      ex_append(df::kExBody, data, size_t(length), no);
      h.pairs[slot].body_no = no;
    }
  } else {
    for (int i = 0; i < 5; ++i)
      if (h.pairs[i].tag == 0) { slot = i; break; }
    // A sixth tag is refused before anything has been written.
    if (slot < 0) return 0;
    int16_t no = int16_t(g.ex_kind[df::kExBody].highest + 1);
    ex_append(df::kExBody, data, size_t(length), no);
    h.pairs[slot] = df::PrimExPair{tag, no};
  }
  // The header goes last, once the body number it refers to is settled. Appending it also enters
  // the element in ex_prim_map through index_add.
  if (hid) ex_rewrite(hid, &h, sizeof h);
  else ex_append_auto(df::kExPrimHead, &h, sizeof h);
  return length;
}

static bool prim_header(int32_t number, df::PrimExHeader& h) {
  int32_t hid = ex_prim_header(number);
  std::vector<uint8_t> rec;
  if (!hid || !ex_read(hid, rec) || rec.size() < sizeof h) return false;
  std::memcpy(&h, rec.data(), sizeof h);
  return true;
}

int16_t db_get_prim_exdata(dfa_dbcb*, int32_t number, int32_t tag, void* buf, int16_t length) {
  DFA_NEED_OPEN(0);
  df::PrimExHeader h;
  if (tag == 0 || !prim_header(number, h)) return 0;
  for (auto& p : h.pairs) {
    if (p.tag != tag) continue;
    std::vector<uint8_t> body;
    int32_t bid = ex_find(df::kExBody, int16_t(p.body_no));
    if (!bid || !ex_read(bid, body)) return 0;
    // Gives at most `length` bytes and pads nothing, so a caller expecting a fixed size compares
    // the returned count, as db_get_dim_exdata does with 33.
    size_t n = std::min<size_t>(body.size(), length > 0 ? size_t(length) : 0);
    if (buf) std::memcpy(buf, body.data(), n);
    return int16_t(n);
  }
  return 0;
}

uint8_t db_rep_prim_exdata(dfa_dbcb*, uint8_t first, int32_t number, int32_t* tag, int16_t* length) {
  // The position of the walk outlives the call and is shared by all elements, so one walk has to
  // end before another begins. After the last pair the answer stays 0 until `first` is set again.
  static int next_slot = 0;
  if (first) next_slot = 0;
  DFA_NEED_OPEN(0);
  df::PrimExHeader h;
  if (!prim_header(number, h)) return 0;
  while (next_slot < 5) {
    auto& p = h.pairs[next_slot++];
    if (p.tag == 0) continue;
    df::ExdEntry e{};
    int32_t bid = ex_find(df::kExBody, int16_t(p.body_no));
    if (tag) *tag = p.tag;
    if (length) *length = bid && ex_entry(bid, e) ? int16_t(e.len) : 0;
    return 1;
  }
  return 0;
}

int16_t db_del_prim_exdata(dfa_dbcb*, int32_t number, int32_t tag) {
  DFA_NEED_OPEN(-1);
  df::PrimExHeader h;
  int32_t hid = ex_prim_header(number);
  if (!prim_header(number, h)) return -1;
  for (auto& p : h.pairs) {
    if (p.tag == 0 || (tag != 0 && p.tag != tag)) continue;
    if (int32_t bid = ex_find(df::kExBody, int16_t(p.body_no))) ex_delete(bid);
    // Frees the pair for another tag in db_put_prim_exdata.
    p = df::PrimExPair{0, 0};
  }
  // Tag 0 removes all the data and the header with it; a single tag leaves the header in place,
  // even if its pairs are now all free.
  if (tag == 0) {
    ex_delete(hid);
    g.ex_prim_map.erase(number);
  } else {
    ex_rewrite(hid, &h, sizeof h);
  }
  return 0;
}

}  // extern "C"

// Relational-database server stand-in: the requests of one client on the
// tables of the relational-table library.
#include "relstor/relstor.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qcore/record.h"
#include "y4rdbhea/y4rdbhea.h"

namespace relstor {

namespace {

// Carries out one client's requests in place: serve reads a 16-bit code from the start of the
// buffer, takes arguments at fixed offsets, calls the table library and writes results into the
// same bytes. Open tables and index cursors live in State, and the client names them by handles
// counted from 1. A table must be open before an index on it can be opened, and closing the table
// closes its indexes.
constexpr int kSlots = 32;           // descriptors a request carries
constexpr size_t kDescBytes = 448;   // 32 × 14

// Holds its own copy of a table block, so walking an index does not move the table's record-order
// position.
struct Index {
  int16_t table = 0;  // 0: a free handle
  RDB_TABLE_BLOCK block{};
};
struct Table {
  bool open = false;
  RDB_TABLE_BLOCK block{};
};

// The key fields of an index file ("1,2,"), read from its header: magic,
// version, key width, field count, field numbers (docs/y4rdbhea.md). Empty
// when the file is missing or not an index.
std::string index_key(const uint8_t* name) {
  const qor::HostPath h = qor::host_path(std::string_view(reinterpret_cast<const char*>(name + 1), name[0]));
  if (!h.ok()) return {};
  std::ifstream in(h.path, std::ios::binary);
  char head[20];
  if (!in.read(head, sizeof head) || std::memcmp(head, "QRDBIDX1", 8) != 0) return {};
  const uint32_t count = qor::ld_u32(head + 16);
  if (count == 0 || count > kRdbMaxFields) return {};
  std::string key;
  for (uint32_t i = 0; i < count; ++i) {
    char f[4];
    // A header cut short gives an empty key, not a partial one.
    if (!in.read(f, 4)) return {};
    key += std::to_string(qor::ld_u32(f)) + ",";
  }
  return key;
}

// Builds a length-prefixed string; an empty input gives a single zero byte, which the index
// requests test as a missing key.
std::vector<uint8_t> text(const std::string& s) {
  std::vector<uint8_t> t(1 + s.size());
  t[0] = uint8_t(std::min<size_t>(s.size(), 255));
  std::memcpy(t.data() + 1, s.data(), t[0]);
  return t;
}

// A string[80] of the request, its length kept within its 81 bytes.
std::vector<uint8_t> str80(const uint8_t* at) {
  // Works on a copy, so the request keeps its bytes: a length byte of 200 becomes 80 here only.
  std::vector<uint8_t> t(at, at + 81);
  if (t[0] > 80) t[0] = 80;
  return t;
}

}  // namespace

struct Client::State {
  std::vector<Table> tables;   // handle h at h - 1
  std::vector<Index> indexes;  // handle h at h - 1

  // The pointer goes into a vector that an open may grow, so look it up again for each request.
  Table* table(int16_t h) {
    if (h < 1 || h > int(tables.size()) || !tables[size_t(h - 1)].open) return nullptr;
    return &tables[size_t(h - 1)];
  }
  // An index answers only together with its own table: one opened on table 1 is not found through
  // table 2.
  Index* index(int16_t t, int16_t h) {
    if (h < 1 || h > int(indexes.size()) || indexes[size_t(h - 1)].table != t) return nullptr;
    return &indexes[size_t(h - 1)];
  }
  // The block that walks: the index's, or the table's (record order).
  RDB_TABLE_BLOCK* walker(int16_t t, int16_t i) {
    Table* tb = table(t);
    if (!tb) return nullptr;
    if (i == 0) return &tb->block;
    Index* ix = index(t, i);
    return ix ? &ix->block : nullptr;
  }
  // Resetting the entry sets its table to 0, which frees the handle whatever status the library
  // gives.
  void close_index(Index& ix) {
    int32_t st = 0;
    RDB_CLS_INDEX(&ix.block, &st);
    ix = Index{};
  }
  // Expects an open handle. The indexes go too, so a later table that reuses the number does not
  // inherit them.
  void close_table(int16_t t) {
    for (auto& ix : indexes)
      if (ix.table == t) close_index(ix);
    Table& tb = tables[size_t(t - 1)];
    int32_t st = 0;
    RDB_CLS(&tb.block, &st);
    RDB_ACCESS_END(&tb.block);
    tb = Table{};
  }
  // Reuses the lowest unused entry before growing: with 1 and 3 taken it returns 2. Zero means
  // 1000 entries are in use. The slot is not marked here; the caller must fill it, or the next
  // call returns it again.
  template <class V>
  static int16_t free_slot(V& v, bool (*used)(const typename V::value_type&)) {
    for (size_t i = 0; i < v.size(); ++i)
      if (!used(v[i])) return int16_t(i + 1);
    if (v.size() >= 1000) return 0;
    v.emplace_back();
    return int16_t(v.size());
  }
};

Client::Client() : s_(std::make_unique<State>()) {}
Client::~Client() { close_all(); }

// Clears the lists only after closing, as handles are positions in them. State remains, so the
// client can open tables again, with handles from 1.
void Client::close_all() {
  for (size_t t = 0; t < s_->tables.size(); ++t)
    if (s_->tables[t].open) s_->close_table(int16_t(t + 1));
  s_->tables.clear();
  s_->indexes.clear();
}

void Client::serve(RDB_REQUEST& r) {
  uint8_t* b = r.b;
  State& s = *s_;
  const int16_t code = qor::ld_i16(b);
  int32_t st = 0;
  // The library keeps the current record number inside the block: it is set before a positioned
  // call and read back afterwards.
  auto set_record = [](RDB_TABLE_BLOCK* blk, int32_t rec) { qor::st_i32(blk->bytes + kRdbRecnoAt, rec); };
  auto record_of = [](const RDB_TABLE_BLOCK* blk) { return qor::ld_i32(blk->bytes + kRdbRecnoAt); };
  switch (code) {
    case kStart:
      return;
    case kEnd:
      close_all();
      return;
    case kOpen: {
      const int16_t h = State::free_slot(s.tables, [](const Table& t) { return t.open; });
      int16_t handle = 0;
      if (h == 0) {
        st = RDB_BAD_ARG;
      } else {
        Table& t = s.tables[size_t(h - 1)];
        RDB_ACCESS_START(&t.block);
        const auto name = str80(b + 2);
        RDB_OPN(&t.block, name.data(), &st);
        if (st == RDB_OK) {
          t.open = true;
          handle = h;
        } else {
          // A failed open ends the access begun above and blanks the slot, so the reply carries
          // handle 0.
          RDB_ACCESS_END(&t.block);
          t = Table{};
        }
      }
      qor::st_i16(b + 83, handle);
      qor::st_i16(b + 85, int16_t(st));
      return;
    }
    case kClose: {
      const int16_t t = qor::ld_i16(b + 2);
      if (s.table(t)) s.close_table(t);
      else st = RDB_NO_TABLE;
      qor::st_i16(b + 4, int16_t(st));
      return;
    }
    case kIdxOpen:
    case kIdxCreate: {
      const int16_t t = qor::ld_i16(b + 2);
      const auto name = str80(b + 4);
      Table* tb = s.table(t);
      int16_t handle = 0;
      if (!tb) {
        st = RDB_NO_TABLE;
      } else {
        // A create request brings its key fields; an open request has none, so they come from the
        // index file's header.
        std::vector<uint8_t> key = code == kIdxCreate ? str80(b + 85) : text(index_key(name.data()));
        if (key[0] == 0) {
          st = RDB_MISSING;
        } else {
          Index ix;
          ix.table = t;
          ix.block = tb->block;  // a second cursor on the open table
          qor::st_i16(ix.block.bytes + kRdbOrderAt, 0);
          RDB_OPN_INDEX(&ix.block, name.data(), key.data(), &st);
          if (st == RDB_OK && code == kIdxOpen) {
            handle = State::free_slot(s.indexes, [](const Index& i) { return i.table != 0; });
            if (handle) s.indexes[size_t(handle - 1)] = ix;
            else st = RDB_BAD_ARG;
          } else if (st == RDB_OK) {
            // Creating hands out no handle; the client must send kIdxOpen to use the index. The
            // reply keeps the creation's status, not the close's.
            int32_t ignored = 0;
            RDB_CLS_INDEX(&ix.block, &ignored);
          }
        }
      }
      if (code == kIdxOpen) {
        qor::st_i16(b + 85, handle);
        qor::st_i16(b + 87, int16_t(st));
      } else {
        qor::st_i16(b + 166, int16_t(st));
      }
      return;
    }
    case kIdxClose: {
      Index* ix = s.index(qor::ld_i16(b + 2), qor::ld_i16(b + 4));
      if (ix) s.close_index(*ix);
      else st = RDB_NO_ORDER;
      qor::st_i16(b + 6, int16_t(st));
      return;
    }
    case kSeek: {
      const int16_t t = qor::ld_i16(b + 2), i = qor::ld_i16(b + 4);
      // Seeking needs an index, so handle 0 is refused here although walker takes it as record
      // order.
      RDB_TABLE_BLOCK* w = i == 0 ? nullptr : s.walker(t, i);
      int32_t rec = 0;
      if (!w) {
        st = s.table(t) ? RDB_NO_ORDER : RDB_NO_TABLE;
      } else {
        const auto key = str80(b + 6);
        RDB_SEK(w, key.data(), &st);
        rec = record_of(w);
      }
      qor::st_i32(b + 87, rec);
      qor::st_i16(b + 91, int16_t(st));
      return;
    }
    case kRead:
    case kAppend:
    case kWrite:
    case kDelete:
    case kCode219: {
      const int16_t t = qor::ld_i16(b + 2);
      const int32_t rec = qor::ld_i32(b + 4);
      Table* tb = s.table(t);
      // Read, append and write keep 512 bytes for the record from byte 8, so their status is at 8
      // + 512 = 520.
      const size_t status_at = (code == kDelete || code == kCode219) ? 8 : 520;
      if (!tb) {
        st = RDB_NO_TABLE;
      } else if (code == kAppend) {
        RDB_ADD(&tb->block, b + 8, &st);
        // Append ignores any record number sent and returns the new one, or 0 on failure.
        qor::st_i32(b + 4, st == RDB_OK ? record_of(&tb->block) : 0);
      } else if (code == kCode219) {
        st = RDB_BAD_ARG;  // not served
      } else {
        set_record(&tb->block, rec);
        if (code == kRead) RDB_GET(&tb->block, b + 8, &st);
        else if (code == kWrite) RDB_CHG(&tb->block, b + 8, &st);
        else RDB_DEL(&tb->block, &st);
      }
      qor::st_i16(b + status_at, int16_t(st));
      return;
    }
    case kSkip:
    case kTop: {
      const int16_t t = qor::ld_i16(b + 2), i = qor::ld_i16(b + 4);
      RDB_TABLE_BLOCK* w = s.walker(t, i);
      const size_t rec_at = code == kSkip ? 10 : 6, status_at = code == kSkip ? 14 : 10;
      int32_t rec = 0;
      if (!w) {
        st = s.table(t) ? RDB_NO_ORDER : RDB_NO_TABLE;
      } else if (code == kTop) {
        RDB_TOP(w, &st);
        rec = record_of(w);
      } else {
        // Skip starts from the record the client sends, not from where the cursor stood.
        set_record(w, qor::ld_i32(b + 10));
        RDB_SK2(w, qor::ld_i32(b + 6), &st);
        rec = record_of(w);
        if (st == RDB_END) st = kPastEnd;
      }
      qor::st_i32(b + rec_at, rec);
      qor::st_i16(b + status_at, int16_t(st));
      return;
    }
    case kCreate: {
      const int16_t count = qor::ld_i16(b + 2);
      const auto name = str80(b + 452);
      // The check keeps count within defs; all 32 descriptors are copied, but only count of them
      // are used.
      if (count < 1 || count > kSlots) {
        st = RDB_BAD_ARG;
      } else {
        RDB_FIELD_DEF defs[kSlots];
        std::memcpy(defs, b + 4, kDescBytes);
        RDB_GEN(count, defs, name.data(), &st);
      }
      qor::st_i16(b + 533, int16_t(st));
      return;
    }
    case kStructure: {
      Table* tb = s.table(qor::ld_i16(b + 2));
      int32_t count = 0, length = 0;
      if (!tb) {
        st = RDB_NO_TABLE;
      } else {
        std::vector<RDB_FIELD_DEF> defs(kRdbMaxFields);
        RDB_FIELD_REP(&tb->block, &count, defs.data(), &length, &st);
        // The reply has room for 32 descriptors, so a larger count is cut to 32; unused ones are
        // zeroed.
        count = std::min(count, kSlots);
        std::memset(b + 6, 0, kDescBytes);
        std::memcpy(b + 6, defs.data(), size_t(count) * sizeof(RDB_FIELD_DEF));
      }
      qor::st_i16(b + 4, int16_t(count));
      qor::st_i16(b + 454, int16_t(st));
      return;
    }
    case kCount: {
      Table* tb = s.table(qor::ld_i16(b + 2));
      int32_t count = 0;
      if (!tb) st = RDB_NO_TABLE;
      else RDB_REC_COUNT(&tb->block, &count, &st);
      qor::st_i32(b + 4, count);
      qor::st_i16(b + 8, int16_t(st));
      return;
    }
    default:
      // Status offsets differ by request, so an unknown code is answered in the code field itself.
      qor::st_i16(b, kRefusedCode);
      return;
  }
}

}  // namespace relstor

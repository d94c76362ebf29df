// Relational tables: positions of the control blocks in the orders.
#include "rdb_internal.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace rdb {

// ------------------------------------------------------------ positions

uint8_t* bb(Cur& c) { return c.b->bytes; }

std::string pos_key(Cur& c) {
  const uint8_t* p = bb(c) + kPosKeyAt;
  return std::string(reinterpret_cast<const char*>(p + 1), p[0]);
}

// The record number and the order are written twice: once where the caller may change them, once
// as a shadow. cursor() compares the two to detect a caller's write, so a position must be stored
// through here; setting the record number alone would look like a move by the caller.
void set_pos(Cur& c, PosState s, int32_t rec, const std::string& key) {
  uint8_t* p = bb(c);
  p[kStateAt] = s;
  st_i32(p + kRdbRecnoAt, rec);
  st_i32(p + kShadowRecAt, rec);
  st_i16(p + kShadowSelAt, c.sel);
  size_t n = std::min<size_t>(key.size(), kMaxKey);
  p[kPosKeyAt] = static_cast<uint8_t>(n);
  std::memcpy(p + kPosKeyAt + 1, key.data(), n);
}

// The end and the start both store record 0; the state byte alone tells them apart, so step() can
// still turn back from either.
void set_eof(Cur& c) { set_pos(c, kEof, 0, {}); }
void set_bof(Cur& c) { set_pos(c, kBof, 0, {}); }

// Puts the position on record `rec` (its key computed for the active order).
int32_t set_on_record(Cur& c, int32_t rec) {
  // Deleted records pass this check: only the number's range matters, and callers that need a live
  // record test for it themselves.
  if (rec < 1 || rec > c.t->nrecs) {
    set_pos(c, kUnset, 0, {});
    return RDB_END;
  }
  std::string key;
  if (c.o) {
    std::vector<uint8_t> raw(c.t->rlen);
    if (!read_record(*c.t, rec, raw.data())) return RDB_IO;
    // Skips the deletion mark, the first byte of the raw record.
    key = key_of(*c.t, *c.o, raw.data() + 1);
  }
  set_pos(c, kOn, rec, key);
  return RDB_OK;
}

void set_on_entry(Cur& c, const Entry& e) { set_pos(c, kOn, e.rec, e.key); }

// Opens the cursor of a block: its table (refreshed), its active order, and
// a position that follows what the caller wrote into the record number and
// order fields.
int32_t cursor(RDB_TABLE_BLOCK* b, Cur& c, bool sync) {
  Table* t = table_of(b);
  if (!t) return RDB_NO_TABLE;
  int32_t st = sync ? refresh(*t) : RDB_OK;
  if (st != RDB_OK) return st;
  // Filled in before the order is checked, because set_order() still needs the table after
  // RDB_NO_ORDER.
  c = {b, t, nullptr, ld_i16(b->bytes + kRdbOrderAt)};
  // Orders count from 1: with two orders open, 0 is record order, 2 picks orders[1] and 3 is
  // refused.
  if (c.sel < 0 || c.sel > static_cast<int>(t->orders.size())) return RDB_NO_ORDER;
  if (c.sel > 0) c.o = t->orders[static_cast<size_t>(c.sel - 1)].get();
  b->bytes[kRdbKeyWidthAt] = static_cast<uint8_t>(c.o ? c.o->width : 0);
  if (!sync) return RDB_OK;
  int32_t rec = ld_i32(b->bytes + kRdbRecnoAt);
  // If the shadow holds 3 and the caller has written 7, the position moves to record 7 with its
  // key in the active order.
  if (rec != ld_i32(b->bytes + kShadowRecAt)) {
    // The caller made another record current.
    if (rec == 0) {
      set_pos(c, kUnset, 0, {});
      return RDB_OK;
    }
    st = set_on_record(c, rec);
    // A number outside the table is no error here: the position is left unset, and settle() or
    // current_record() then answers RDB_END.
    return st == RDB_END ? RDB_OK : st;
  }
  if (ld_i16(b->bytes + kShadowSelAt) != c.sel) {
    // The order changed under the position: keep the current record.
    if (b->bytes[kStateAt] == kOn) {
      st = set_on_record(c, rec);
      return st == RDB_END ? RDB_OK : st;
    }
    // Without a current record there is no key to recompute, so noting the new order is enough.
    st_i16(b->bytes + kShadowSelAt, c.sel);
  }
  return RDB_OK;
}

bool is_live(const Table& t, int32_t rec) {
  return rec >= 1 && rec <= t.nrecs && t.live[static_cast<size_t>(rec)];
}

int32_t go_top(Cur& c) {
  if (c.o) {
    if (c.o->set.empty()) return set_eof(c), RDB_END;
    set_on_entry(c, *c.o->set.begin());
    return RDB_OK;
  }
  for (int32_t r = 1; r <= c.t->nrecs; ++r)
    if (c.t->live[static_cast<size_t>(r)]) return set_on_record(c, r);
  set_eof(c);
  return RDB_END;
}

int32_t go_last(Cur& c) {
  if (c.o) {
    if (c.o->set.empty()) return set_bof(c), RDB_END;
    set_on_entry(c, *c.o->set.rbegin());
    return RDB_OK;
  }
  for (int32_t r = c.t->nrecs; r >= 1; --r)
    if (c.t->live[static_cast<size_t>(r)]) return set_on_record(c, r);
  set_bof(c);
  return RDB_END;
}

int32_t step(Cur& c, bool forward) {
  uint8_t s = bb(c)[kStateAt];
  if (forward && s == kEof) return RDB_END;
  if (!forward && s == kBof) return RDB_END;
  // With no record to step from, forward enters at the first record and back at the last.
  if (s != kOn) return forward ? go_top(c) : go_last(c);
  int32_t rec = ld_i32(bb(c) + kRdbRecnoAt);
  if (c.o) {
    // The neighbour is searched from the stored key and record number, not from a kept iterator,
    // so stepping works even after this entry has left the set.
    Entry here{pos_key(c), rec};
    if (forward) {
      auto it = c.o->set.upper_bound(here);
      if (it == c.o->set.end()) return set_eof(c), RDB_END;
      set_on_entry(c, *it);
    } else {
      auto it = c.o->set.lower_bound(here);
      if (it == c.o->set.begin()) return set_bof(c), RDB_END;
      set_on_entry(c, *std::prev(it));
    }
    return RDB_OK;
  }
  if (forward) {
    for (int32_t r = std::max(rec, 0) + 1; r <= c.t->nrecs; ++r)
      if (c.t->live[static_cast<size_t>(r)]) return set_on_record(c, r);
    set_eof(c);
  } else {
    // A record number beyond the table is pulled in first: with 5 records and position 9, the walk
    // starts at 5.
    for (int32_t r = std::min(rec, c.t->nrecs + 1) - 1; r >= 1; --r)
      if (c.t->live[static_cast<size_t>(r)]) return set_on_record(c, r);
    set_bof(c);
  }
  return RDB_END;
}

// Whether the position holds a record; a position whose record left the
// order moves on to the next one.
int32_t settle(Cur& c) {
  if (bb(c)[kStateAt] != kOn) return RDB_END;
  int32_t rec = ld_i32(bb(c) + kRdbRecnoAt);
  if (c.o) {
    Entry here{pos_key(c), rec};
    // Finds the entry itself while it is still in the order, otherwise the one that follows it.
    auto it = c.o->set.lower_bound(here);
    if (it == c.o->set.end()) return set_eof(c), RDB_END;
    if (it->rec != rec || it->key != here.key) set_on_entry(c, *it);
    return RDB_OK;
  }
  if (is_live(*c.t, rec)) return RDB_OK;
  return step(c, true);
}

void clear_block(RDB_TABLE_BLOCK* b) {
  std::memset(b->bytes, 0, sizeof b->bytes);
  std::memcpy(b->bytes, kMagic, 4);
}

int32_t switch_order(Cur& c, int16_t sel) {
  int32_t rec = ld_i32(bb(c) + kRdbRecnoAt);
  bool on = bb(c)[kStateAt] == kOn;
  c.sel = sel;
  c.o = sel > 0 ? c.t->orders[static_cast<size_t>(sel - 1)].get() : nullptr;
  st_i16(bb(c) + kRdbOrderAt, sel);
  bb(c)[kRdbKeyWidthAt] = static_cast<uint8_t>(c.o ? c.o->width : 0);
  int32_t st = on ? set_on_record(c, rec) : go_top(c);
  // An empty table or order still counts as a successful switch; only a failed read is reported.
  return st == RDB_IO ? RDB_IO : RDB_OK;
}

int32_t set_order(RDB_TABLE_BLOCK* b, const uint8_t* spec, Prefer prefer) {
  Cur c;
  int32_t st = cursor(b, c);
  if (st != RDB_OK && st != RDB_NO_ORDER) return st;
  if (st == RDB_NO_ORDER) {
    // An invalid order number in the block must not prevent choosing a new one, so the cursor
    // restarts in record order.
    c = {b, c.t, nullptr, 0};
  }
  std::vector<int> fields;
  if (!parse_fields(*c.t, text_of(spec), prefer, fields)) return RDB_BAD_ARG;
  int16_t sel;
  if ((st = order_for(*c.t, fields, {}, sel)) != RDB_OK) return st;
  return switch_order(c, sel);
}

// Current record of a block for a change or delete: live and current.
int32_t current_record(Cur& c, int32_t& rec) {
  if (bb(c)[kStateAt] != kOn) return RDB_END;
  rec = ld_i32(bb(c) + kRdbRecnoAt);
  if (rec < 1 || rec > c.t->nrecs) return RDB_END;
  // Deletion by another block leaves this position standing on the record, hence a status of its
  // own rather than RDB_END.
  if (!c.t->live[static_cast<size_t>(rec)]) return RDB_DELETED;
  return RDB_OK;
}

}  // namespace rdb

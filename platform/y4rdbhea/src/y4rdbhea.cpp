// Relational tables: dBASE-form table files, orders kept in memory and saved
// in index files (layout in docs/y4rdbhea.md).
//
// One Table object per open table file in the process, shared by every
// control block that opened it (and by byte copies of those blocks). A
// block holds the table's serial, its active order and its position: the
// current record number and that record's key in the active order, so that
// a walk goes on correctly after records were added, changed or deleted
// through other blocks. Another process that writes the table bumps the
// change counter in the table header; every call looks at the header first
// and reloads the table when it changed.
#include "y4rdbhea/y4rdbhea.h"

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "qcore/text.h"
#include "rdb_internal.h"

using namespace rdb;

namespace {

// ------------------------------------------------------------ API helpers

int32_t dummy_status;
// A null status pointer lands on one shared dummy, so callers may store and read back a result
// without testing the pointer; sharing it works because each call takes the lock first.
int32_t& out(int32_t* st) { return st ? *st : dummy_status; }

}  // namespace

// ====================================================================== API

// Every call runs under the process's lock; the outermost one lets go of the
// table's shared lock when it returns.
struct CallScope {
  // The mutex is recursive because calls nest: RDB_FIELD_GT2 holds it while it calls
  // RDB_FIELD_GET. As a member it is locked before the constructor body and unlocked after the
  // destructor body, so depth changes only under the lock.
  std::lock_guard<std::recursive_mutex> guard{reg().mu};
  CallScope() { ++reg().depth; }
  ~CallScope() {
    // An inner call returning to RDB_FIELD_GT2 takes depth from 2 to 1 and keeps the shared lock;
    // only the step to 0 releases it.
    if (--reg().depth == 0) release_shared();
  }
};

// Declares a local that lives to the end of the body, so it has to stand before the first use of
// shared state, including the dummy status.
#define RDB_LOCK CallScope rdb_guard

extern "C" {

void RDB_ACCESS_START(RDB_TABLE_BLOCK* control) {
  RDB_LOCK;
  if (control) clear_block(control);
}

// Wipes the block only; no count in the table is lowered. RDB_CLS_INDEX and RDB_CLS must come
// first, since the serial they need to find the table is erased here.
void RDB_ACCESS_END(RDB_TABLE_BLOCK* control) {
  RDB_LOCK;
  if (control) std::memset(control->bytes, 0, sizeof control->bytes);
}

void RDB_GEN(int32_t count, const RDB_FIELD_DEF* fields, const uint8_t* name, int32_t* status) {
  RDB_LOCK;
  out(status) = generate(count, fields, name);
}

void RDB_FULLNAME_GEN(int32_t count, const RDB_FIELD_DEF* fields, const uint8_t* path,
                      int32_t* status) {
  RDB_LOCK;
  out(status) = generate(count, fields, path);
}

void RDB_OPN(RDB_TABLE_BLOCK* control, const uint8_t* name, int32_t* status) {
  RDB_LOCK;
  out(status) = open_table(control, name);
}

void RDB_FULLNAME_OPN(RDB_TABLE_BLOCK* control, const uint8_t* path, int32_t* status) {
  RDB_LOCK;
  out(status) = open_table(control, path);
}

// Makes an order on the key fields, ties it to the index file and makes it active. The block holds
// one reference to its index's order, and opening another index moves that reference.
void RDB_OPN_INDEX(RDB_TABLE_BLOCK* control, const uint8_t* path, const uint8_t* key,
                   int32_t* status) {
  RDB_LOCK;
  int32_t& st = out(status);
  Cur c;
  st = cursor(control, c);
  // A block whose active order is no longer usable may still open an index, because the order is
  // about to be replaced. The table found by cursor is kept.
  if (st == RDB_NO_ORDER) c = {control, c.t, nullptr, 0}, st = RDB_OK;
  if (st != RDB_OK) return;
  std::vector<int> fields;
  fs::path file;
  if (!parse_fields(*c.t, text_of(key), Prefer::Name, fields)) {
    st = RDB_BAD_ARG;
    return;
  }
  if ((st = resolve_path(path, file)) != RDB_OK) return;
  int16_t sel;
  if ((st = order_for(*c.t, fields, file, sel)) != RDB_OK) return;
  int16_t old = ld_i16(control->bytes + kIndexSelAt);
  // Selections count from 1, and 0 means none. Reopening the same index skips both this release
  // and the increment below, so its count stays at 1 instead of growing with each call.
  if (old > 0 && old <= static_cast<int>(c.t->orders.size()) && old != sel) {
    Order& o = *c.t->orders[static_cast<size_t>(old - 1)];
    // The last block to leave a changed order saves its index; while others still refer to it, the
    // save is left to them.
    if (o.refs > 0 && --o.refs == 0 && o.dirty) save_index(*c.t, o);
  }
  if (old != sel) ++c.t->orders[static_cast<size_t>(sel - 1)]->refs;
  // Stored before the switch, so that the reference just counted can be released by a later close
  // even if switch_order fails.
  st_i16(control->bytes + kIndexSelAt, sel);
  st = switch_order(c, sel);
}

// Each output may be null and is then skipped, so a caller can ask for the count first and size
// the array from it.
void RDB_FIELD_REP(RDB_TABLE_BLOCK* control, int32_t* count, RDB_FIELD_DEF* fields,
                   int32_t* record_length, int32_t* status) {
  RDB_LOCK;
  Table* t = table_of(control);
  if (!t) {
    out(status) = RDB_NO_TABLE;
    return;
  }
  if (count) *count = static_cast<int32_t>(t->fields.size());
  // The stored record starts with a one-byte delete flag that callers never see: a stored length
  // of 28 is reported as 27.
  if (record_length) *record_length = static_cast<int32_t>(t->rlen - 1);
  if (fields) {
    for (size_t i = 0; i < t->fields.size(); ++i) {
      // Zeroed first, so bytes of the descriptor not set below reach the caller as zeros.
      RDB_FIELD_DEF d{};
      put_text(d.name, t->fields[i].name, 10);
      d.type = t->fields[i].type;
      d.width = t->fields[i].width;
      d.decimals = t->fields[i].dec;
      std::memcpy(&fields[i], &d, sizeof d);
    }
  }
  out(status) = RDB_OK;
}

void RDB_CLS_INDEX(RDB_TABLE_BLOCK* control, int32_t* status) {
  RDB_LOCK;
  Table* t = table_of(control);
  if (!t) {
    out(status) = RDB_NO_TABLE;
    return;
  }
  int16_t sel = ld_i16(control->bytes + kIndexSelAt);
  if (sel > 0 && sel <= static_cast<int>(t->orders.size())) {
    Order& o = *t->orders[static_cast<size_t>(sel - 1)];
    if (o.refs > 0 && --o.refs == 0 && o.dirty) save_index(*t, o);
  }
  st_i16(control->bytes + kIndexSelAt, 0);
  // The active order is dropped only if it is the index being closed. One chosen since through
  // RDB_SON or RDB_SN2 stays active.
  if (ld_i16(control->bytes + kRdbOrderAt) == sel) {
    st_i16(control->bytes + kRdbOrderAt, 0);
    control->bytes[kRdbKeyWidthAt] = 0;
  }
  out(status) = RDB_OK;
}

void RDB_CLS(RDB_TABLE_BLOCK* control, int32_t* status) {
  RDB_LOCK;
  Table* t = table_of(control);
  if (!t) {
    out(status) = RDB_NO_TABLE;
    return;
  }
  int16_t sel = ld_i16(control->bytes + kIndexSelAt);
  // After RDB_CLS_INDEX the selection is 0 and this is skipped, so the reference is not dropped
  // twice.
  if (sel > 0 && sel <= static_cast<int>(t->orders.size())) {
    Order& o = *t->orders[static_cast<size_t>(sel - 1)];
    if (o.refs > 0) --o.refs;
  }
  // Byte copies of a block add nothing to this count. The table may be gone after this line, so
  // what follows touches only the block.
  if (--t->opens <= 0) close_table(t);
  st_u32(control->bytes + kSerialAt, 0);
  st_i16(control->bytes + kIndexSelAt, 0);
  st_i16(control->bytes + kRdbOrderAt, 0);
  st_i32(control->bytes + kRdbRecnoAt, 0);
  control->bytes[kRdbKeyWidthAt] = 0;
  out(status) = RDB_OK;
}

// Differs from RDB_SN2 only in the preference passed on: field numbers here, field names there.
void RDB_SON(RDB_TABLE_BLOCK* control, const uint8_t* order, int32_t* status) {
  RDB_LOCK;
  out(status) = set_order(control, order, Prefer::Number);
}

void RDB_SN2(RDB_TABLE_BLOCK* control, const uint8_t* names, int32_t* status) {
  RDB_LOCK;
  out(status) = set_order(control, names, Prefer::Name);
}

// Returns to the order of the block's opened index, undoing RDB_SON or RDB_SN2. With no index
// open, or a selection outside the list, it passes 0, which means no key order.
void RDB_SOF(RDB_TABLE_BLOCK* control, int32_t* status) {
  RDB_LOCK;
  Cur c;
  int32_t st = cursor(control, c);
  if (st == RDB_NO_ORDER) c = {control, c.t, nullptr, 0}, st = RDB_OK;
  if (st != RDB_OK) {
    out(status) = st;
    return;
  }
  int16_t sel = ld_i16(control->bytes + kIndexSelAt);
  if (sel < 0 || sel > static_cast<int>(c.t->orders.size())) sel = 0;
  out(status) = switch_order(c, sel);
}

void RDB_SEK(RDB_TABLE_BLOCK* control, const uint8_t* key, int32_t* status) {
  RDB_LOCK;
  int32_t& st = out(status);
  Cur c;
  if ((st = cursor(control, c)) != RDB_OK) return;
  if (!c.o) {
    st = RDB_NO_ORDER;
    return;
  }
  std::string k(key ? qor::pstr_view(key) : std::string_view());
  // Brings the key to the order's exact width: a short one is padded with blanks on the right, a
  // long one is cut. With width 10, "   12" becomes "   12" and five blanks.
  k.resize(static_cast<size_t>(c.o->width), ' ');
  // Record numbers start at 1, so record 0 sorts before every real entry with this key, and the
  // search lands on the first of any duplicates.
  auto it = c.o->set.lower_bound(Entry{k, 0});
  if (it == c.o->set.end()) {
    set_eof(c);
    st = RDB_NOT_FOUND;
    return;
  }
  // A miss still moves the block to the next higher key. With keys 10 and 20, seeking 15 stands on
  // 20 and seeking 25 goes to the end; both report RDB_NOT_FOUND.
  set_on_entry(c, *it);
  st = it->key == k ? RDB_OK : RDB_NOT_FOUND;
}

void RDB_TOP(RDB_TABLE_BLOCK* control, int32_t* status) {
  RDB_LOCK;
  int32_t& st = out(status);
  Cur c;
  if ((st = cursor(control, c)) != RDB_OK) return;
  st = go_top(c);
}

void RDB_SKP(RDB_TABLE_BLOCK* control, int32_t* status) {
  RDB_LOCK;
  int32_t& st = out(status);
  Cur c;
  if ((st = cursor(control, c)) != RDB_OK) return;
  st = step(c, true);
}

void RDB_SK2(RDB_TABLE_BLOCK* control, int32_t count, int32_t* status) {
  RDB_LOCK;
  int32_t& st = out(status);
  Cur c;
  if ((st = cursor(control, c)) != RDB_OK) return;
  // Zero takes no step but still gives a status for the present position, which lets a loop start
  // with it.
  if (count == 0) {
    st = settle(c);
    return;
  }
  bool forward = count > 0;
  // Widened before the sign changes, because the negative of INT32_MIN, 2147483648, does not fit
  // in 32 bits.
  int64_t n = forward ? count : -static_cast<int64_t>(count);
  // Stops at the first step that fails, so a count far beyond the table costs no more than the
  // walk to its end.
  for (int64_t i = 0; i < n; ++i)
    if ((st = step(c, forward)) != RDB_OK) return;
}

// Counts live records with or without an active order, as deletes leave the orders too. On failure
// the count is set to 0.
void RDB_KEY_COUNT(RDB_TABLE_BLOCK* control, int32_t* count, int32_t* status) {
  RDB_LOCK;
  int32_t& st = out(status);
  Cur c;
  int32_t n = 0;
  if ((st = cursor(control, c)) == RDB_OK)
    n = c.o ? static_cast<int32_t>(c.o->set.size()) : c.t->live_count;
  if (count) *count = n;
}

// Includes deleted records, which keep their numbers: after five adds and two deletes this gives 5
// and RDB_KEY_COUNT gives 3.
void RDB_REC_COUNT(RDB_TABLE_BLOCK* control, int32_t* count, int32_t* status) {
  RDB_LOCK;
  int32_t& st = out(status);
  Cur c;
  int32_t n = 0;
  if ((st = cursor(control, c)) == RDB_OK) n = c.t->nrecs;
  if (count) *count = n;
}

void RDB_GET(RDB_TABLE_BLOCK* control, uint8_t* record, int32_t* status) {
  RDB_LOCK;
  int32_t& st = out(status);
  Cur c;
  if ((st = cursor(control, c)) != RDB_OK) return;
  if (!record) {
    st = RDB_BAD_ARG;
    return;
  }
  int32_t rec;
  if ((st = current_record(c, rec)) != RDB_OK) return;
  // One byte more than the largest record, for the delete flag that the copy below leaves out.
  uint8_t raw[kRdbRecordBytes + 1];
  if (!read_record(*c.t, rec, raw)) {
    st = RDB_IO;
    return;
  }
  std::memcpy(record, raw + 1, c.t->rlen - 1);
}

void RDB_ADD(RDB_TABLE_BLOCK* control, const uint8_t* record, int32_t* status) {
  RDB_LOCK;
  int32_t& st = out(status);
  Cur c;
  if ((st = cursor(control, c, false)) != RDB_OK) return;  // read again under the lock
  Table& t = *c.t;
  if (!record) {
    st = RDB_BAD_ARG;
    return;
  }
  if (!t.writable) {
    st = RDB_IO;
    return;
  }
  uint8_t raw[kRdbRecordBytes + 1];
  // A blank flag marks a live record; RDB_DEL writes '*' in its place.
  raw[0] = ' ';
  std::memcpy(raw + 1, record, t.rlen - 1);
  {
    FileLock lock(t);
    // Must run inside the file lock: another process may have added records since cursor looked,
    // and a stale count would put this record on top of one of theirs.
    if ((st = refresh(t)) != RDB_OK) return;
    if (t.nrecs == INT32_MAX) {
      st = RDB_IO;
      return;
    }
    if ((st = write_record(t, t.nrecs + 1, raw, nullptr)) != RDB_OK) return;
  }
  // Memory changes only after the write succeeded, so a failed add leaves the count, the live
  // flags and the orders as they were.
  int32_t rec = ++t.nrecs;
  // Flags are indexed by record number, so the vector carries a spare slot 0 and this push must
  // land at index rec.
  t.live.push_back(1);
  ++t.live_count;
  // Every order gets the entry, not just the active one, since other blocks may be walking the
  // others.
  for (auto& o : t.orders) o->set.insert(Entry{key_of(t, *o, raw + 1), rec});
  mark_dirty(t);
  set_pos(c, kOn, rec, c.o ? key_of(t, *c.o, raw + 1) : std::string());
}

void RDB_CHG(RDB_TABLE_BLOCK* control, const uint8_t* record, int32_t* status) {
  RDB_LOCK;
  int32_t& st = out(status);
  Cur c;
  if ((st = cursor(control, c)) != RDB_OK) return;
  Table& t = *c.t;
  if (!record) {
    st = RDB_BAD_ARG;
    return;
  }
  if (!t.writable) {
    st = RDB_IO;
    return;
  }
  int32_t rec;
  uint8_t old[kRdbRecordBytes + 1], raw[kRdbRecordBytes + 1];
  raw[0] = ' ';
  std::memcpy(raw + 1, record, t.rlen - 1);
  {
    FileLock lock(t);
    // The current record is found only after the refresh, so that the position is matched against
    // the table as it stands under the lock.
    if ((st = refresh(t)) != RDB_OK || (st = current_record(c, rec)) != RDB_OK) return;
    // The old image is needed for the keys it gave; without them the old entries could not be
    // found in the orders.
    if (!read_record(t, rec, old)) {
      st = RDB_IO;
      return;
    }
    if ((st = write_record(t, rec, raw, old)) != RDB_OK) return;
  }
  for (auto& o : t.orders) {
    // Erase has to come before insert. If the key did not change, both entries are equal, and the
    // reverse order would insert nothing and then remove the only one.
    o->set.erase(Entry{key_of(t, *o, old + 1), rec});
    o->set.insert(Entry{key_of(t, *o, raw + 1), rec});
  }
  mark_dirty(t);
  // The position takes the new key, so a later skip goes on from the record's new place in the
  // order.
  set_pos(c, kOn, rec, c.o ? key_of(t, *c.o, raw + 1) : std::string());
}

void RDB_DEL(RDB_TABLE_BLOCK* control, int32_t* status) {
  RDB_LOCK;
  int32_t& st = out(status);
  Cur c;
  if ((st = cursor(control, c)) != RDB_OK) return;
  Table& t = *c.t;
  if (!t.writable) {
    st = RDB_IO;
    return;
  }
  int32_t rec;
  uint8_t raw[kRdbRecordBytes + 1], marked[kRdbRecordBytes + 1];
  {
    FileLock lock(t);
    if ((st = refresh(t)) != RDB_OK || (st = current_record(c, rec)) != RDB_OK) return;
    if (!read_record(t, rec, raw)) {
      st = RDB_IO;
      return;
    }
    std::memcpy(marked, raw, t.rlen);
    // Only the flag changes. The record keeps its place and number, and adds go to the end rather
    // than reuse it.
    marked[0] = '*';
    if ((st = write_record(t, rec, marked, raw)) != RDB_OK) return;
  }
  t.live[static_cast<size_t>(rec)] = 0;
  --t.live_count;
  for (auto& o : t.orders) o->set.erase(Entry{key_of(t, *o, raw + 1), rec});
  mark_dirty(t);
  // The position stays where the record stood: a skip goes on to the next.
}

// Fields are numbered from 1. The value is taken from the caller's record buffer, as RDB_GET fills
// it, not from the current record in the file.
void RDB_FIELD_GET(RDB_TABLE_BLOCK* control, const uint8_t* record, int32_t field, void* value,
                   int32_t* status) {
  RDB_LOCK;
  int32_t& st = out(status);
  Table* t = table_of(control);
  if (!t) {
    st = RDB_NO_TABLE;
    return;
  }
  if (!record || !value || field < 1 || field > static_cast<int32_t>(t->fields.size())) {
    st = RDB_BAD_ARG;
    return;
  }
  st = get_field(t->fields[static_cast<size_t>(field - 1)], record, value);
}

void RDB_FIELD_PUT(RDB_TABLE_BLOCK* control, uint8_t* record, int32_t field, const void* value,
                   int32_t* status) {
  RDB_LOCK;
  int32_t& st = out(status);
  Table* t = table_of(control);
  if (!t) {
    st = RDB_NO_TABLE;
    return;
  }
  if (!record || !value || field < 1 || field > static_cast<int32_t>(t->fields.size())) {
    st = RDB_BAD_ARG;
    return;
  }
  const Field& f = t->fields[static_cast<size_t>(field - 1)];
  std::string s;
  // Formatted aside first, so a value that is refused leaves the record buffer untouched.
  if ((st = format_field(f, value, s)) != RDB_OK) return;
  // Copies exactly the field's width with no length byte or terminator. The offset does not count
  // the delete flag.
  std::memcpy(record + f.off, s.data(), f.width);
}

void RDB_FIELD_GT2(RDB_TABLE_BLOCK* control, const uint8_t* record, const uint8_t* name,
                   void* value, int32_t* status) {
  RDB_LOCK;
  Table* t = table_of(control);
  int f;
  if (!t) {
    out(status) = RDB_NO_TABLE;
  } else if ((out(status) = field_of(t, name, f)) == RDB_OK) {
    // field_of counts from 0 and RDB_FIELD_GET from 1, hence the added one.
    RDB_FIELD_GET(control, record, f + 1, value, status);
  }
}

void RDB_FIELD_PT2(RDB_TABLE_BLOCK* control, uint8_t* record, const uint8_t* name,
                   const void* value, int32_t* status) {
  RDB_LOCK;
  Table* t = table_of(control);
  int f;
  if (!t) {
    out(status) = RDB_NO_TABLE;
  } else if ((out(status) = field_of(t, name, f)) == RDB_OK) {
    RDB_FIELD_PUT(control, record, f + 1, value, status);
  }
}

void RDB_FIELD_CAT(RDB_TABLE_BLOCK* control, const uint8_t* record, const uint8_t* fields,
                   uint8_t* text, int32_t* status) {
  RDB_LOCK;
  int32_t& st = out(status);
  Table* t = table_of(control);
  if (!t) {
    st = RDB_NO_TABLE;
    return;
  }
  if (!text) {
    st = RDB_BAD_ARG;
    return;
  }
  // Appends: the text already in the buffer is copied out first, so the caller must set its length
  // byte before the call. RDB_FIELD_CT2 starts empty instead.
  std::string s(qor::pstr_view(text).substr(0, std::min<size_t>(text[0], kRdbTextChars)));
  if ((st = fields_text(t, record, fields, Prefer::Number, s)) != RDB_OK) return;
  // Text that is too long gives RDB_RANGE, yet the buffer is still written, within its limit.
  if (s.size() > static_cast<size_t>(kRdbTextChars)) st = RDB_RANGE;
  put_text(text, s, kRdbTextChars);
}

void RDB_FIELD_CT2(RDB_TABLE_BLOCK* control, const uint8_t* record, const uint8_t* names,
                   uint8_t* text, int32_t* status) {
  RDB_LOCK;
  int32_t& st = out(status);
  Table* t = table_of(control);
  if (!t) {
    st = RDB_NO_TABLE;
    return;
  }
  if (!text) {
    st = RDB_BAD_ARG;
    return;
  }
  std::string s;
  if ((st = fields_text(t, record, names, Prefer::Name, s)) != RDB_OK) return;
  if (s.size() > static_cast<size_t>(kRdbTextChars)) st = RDB_RANGE;
  put_text(text, s, kRdbTextChars);
}

}  // extern "C"

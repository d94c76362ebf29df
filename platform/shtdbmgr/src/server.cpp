// The sheet-database manager as a server of the base system: the open
// sheets of the server, and one session per client link answering the
// 256-byte requests (with their record transfers and flush blocks) and the
// 311-byte messages of the macro bracket and the format changes.
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "qcore/file_lock.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "shtdbmgr/server.h"
#include "shtdbmgr/shtdbmgr.h"
#include "y4nubexd/nubex.h"

namespace shtdbmgr {

namespace {

using nubex::Bytes;

// Each link's session takes whole messages in message(), sorts them by length and code, and works
// on sheets held in one Registry that the sessions of a server share. A request whose data comes
// in a second message waits in pending_ until second_part finishes it. Writes are gathered into
// small structs, checked by the matching _ok method and only then applied. They stay in memory
// until write_sheet stores the sheet through save. The registry's mutex is held for the whole
// message, so pointers into a sheet must not be kept from one message to the next.
constexpr int kMaxRecno = 32767;      // item record numbers are 16-bit
// A write makes room for all the records up to its number, so this bounds how far one write can
// grow a database.
constexpr int32_t kMaxDbRecords = 1000000;

// An open sheet and its 4-byte handle: the write-buffer slot (int16) and
// the open's serial number (uint16).
struct Open {
  Sheet sheet;
  uint8_t handle[4] = {};
};

// Format changes of a macro bracket, applied at its end.
struct Change {
  int16_t item, kind, value;
};

// The map key is the four handle bytes read as one uint32. A map keeps its elements in place, so a
// pointer to one sheet stays good while others are opened or closed.
struct Registry {
  std::mutex mutex;
  std::map<uint32_t, Open> open;
  uint16_t serial = 0;

  Open& add(Sheet s) {
    // The serial wraps from 65535 to 0. Zero is skipped, so no handle reads as key 0 and the
    // sessions can use 0 for "no sheet"; a serial still held by an open sheet is skipped too.
    do ++serial; while (serial == 0 || open.count(key(serial)));
    Open o;
    o.sheet = std::move(s);
    qor::st_i16(o.handle, int16_t(serial % kSlots));
    qor::st_u16(o.handle + 2, serial);
    return open[qor::ld_u32(o.handle)] = std::move(o);
  }
  // Must build the same bytes as add does, or the test for a serial in use would look under the
  // wrong key.
  static uint32_t key(uint16_t serial) {
    uint8_t h[4];
    qor::st_i16(h, int16_t(serial % kSlots));
    qor::st_u16(h + 2, serial);
    return qor::ld_u32(h);
  }
  Open* find(const uint8_t* handle) {
    auto it = open.find(qor::ld_u32(handle));
    return it == open.end() ? nullptr : &it->second;
  }
};

// The load in open_sheet and the store in save take this same lock, whatever the sheet number.
qor::fs::path lock_file() { return qor::Workspace::run_dir() / "shtdbmgr.lock"; }

// A sheet opened without a positive number reports success here and gets no file, so a write back
// before registration is still answered as done.
bool save(Sheet& s) {
  if (s.number <= 0) return true;  // not registered yet: kept by the server only
  qor::FileLock lock(lock_file());
  return store_sheet(s);
}

// The result is 8 bytes long whatever the name's length, so open_sheet can copy 8 bytes from it.
std::string fixed8(std::string_view name) {
  char b[8];
  qor::put_fixed(b, 8, name);
  return std::string(b, 8);
}

class Session : public nubex::Session {
 public:
  explicit Session(std::shared_ptr<Registry> reg) : reg_(std::move(reg)) {}

  void message(const uint8_t* data, size_t length, nubex::Reply& reply) override {
    std::lock_guard<std::mutex> g(reg_->mutex);
    // This comes before the length tests because a record may itself be 256 or 311 bytes long:
    // whatever follows a stored first part is taken as its second part.
    if (!pending_.empty()) {
      Bytes first = std::move(pending_);
      // Emptied before the second part is handled, so that a refused one does not leave the
      // session waiting and the next message is read as a new request.
      pending_.clear();
      second_part(first, data, length, reply);
      return;
    }
    if (length == size_t(kMsgSize)) {
      sheet_message(data, reply);
      return;
    }
    // A message of the wrong size is padded with zeros or cut to request size, so that even a
    // refusal goes back as a full-size answer.
    Bytes r(size_t(kReqSize), 0);
    std::memcpy(r.data(), data, std::min(length, r.size()));
    const int16_t c = qor::ld_i16(r.data() + req::kCode);
    if (length != size_t(kReqSize)) {
      refuse(r, reply);
      return;
    }
    // Nothing is answered yet; the client gets one answer for both parts.
    if (c == code::kFlush || c == code::kWriteRec || c == code::kWriteRec2) {
      pending_ = std::move(r);  // the block or the record follows
      return;
    }
    request(r, reply);
  }

 private:
  std::shared_ptr<Registry> reg_;
  // The first part of a two-message request; empty when none is awaited.
  Bytes pending_;
  // Zero means none. The sheet messages are handled without reading a handle from them, so a
  // format change outside a bracket and a format query act on this sheet.
  uint32_t current_ = 0;   // the sheet last named on this link
  bool in_macro_ = false;
  // Kept apart from current_, so the bracket's changes still reach its own sheet when requests in
  // between name another one.
  uint32_t macro_ = 0;
  std::vector<Change> changes_;

  // The result byte is written into the request itself, so the answer carries back the client's
  // other fields along with those a case filled in.
  static void answer(Bytes& r, uint8_t result, nubex::Reply& reply) {
    r[req::kResult] = result;
    reply.send(r);
  }
  static void refuse(Bytes& r, nubex::Reply& reply) { answer(r, kRefused, reply); }

  // Also makes the sheet the current one, even if the request is refused later on. An unknown
  // handle leaves the current sheet as it was.
  Open* sheet_at(const uint8_t* handle) {
    Open* o = reg_->find(handle);
    if (o) current_ = qor::ld_u32(o->handle);
    return o;
  }

  // Items are numbered from 1; null stands for a number outside the sheet.
  ItemState* item_of(Open& o, int item) {
    if (item < 1 || item > int(o.sheet.items.size())) return nullptr;
    return &o.sheet.items[size_t(item - 1)];
  }

  // A database handle: the sheet's 4 bytes and the database's index.
  DbState* db_of(const uint8_t* handle6, Open** owner = nullptr) {
    Open* o = sheet_at(handle6);
    if (!o) return nullptr;
    const int index = qor::ld_u16(handle6 + 4);
    if (index < 1 || index > int(o->sheet.dbs.size())) return nullptr;
    // Set only when the database is found, so a caller may use the owner only after testing the
    // returned pointer.
    if (owner) *owner = o;
    return &o->sheet.dbs[size_t(index - 1)];
  }

  // Gives the index from 1 that db_of expects, or 0 for an unknown label. If two databases share a
  // label, the first is taken.
  int db_index_of(Open& o, int16_t label) {
    for (size_t i = 0; i < o.sheet.dbs.size(); ++i)
      if (o.sheet.dbs[i].layout.label == label) return int(i + 1);
    return 0;
  }

  // ----------------------------------------------------------- item writes

  struct ItemWrite {
    // May be null until item_write_ok has passed. The data pointer leads into the request or the
    // flushed block and is not owned, so the write must be applied while that message is being
    // handled.
    Open* open;
    int16_t recno, item;
    uint16_t length;
    uint8_t mode;
    const uint8_t* data;
  };

  bool item_write_ok(const ItemWrite& w) {
    return w.open && w.recno >= 1 && w.recno <= kMaxRecno && w.length <= kMaxItemData &&
           item_of(*w.open, w.item);
  }

  // Needs a write that item_write_ok accepted, as the item is used here without a test.
  void apply(const ItemWrite& w) {
    ItemState& it = *item_of(*w.open, w.item);
    // Writing past the end fills the gap with default records: record 5 of an empty item makes its
    // count 5.
    if (it.records.size() < size_t(w.recno)) it.records.resize(size_t(w.recno));
    ItemRecord& r = it.records[size_t(w.recno - 1)];
    r.data.assign(reinterpret_cast<const char*>(w.data), w.length);
    // A read hands this status back in the mode byte, so an item written with mode 0 reads back as
    // 2.
    r.status = w.mode == 2 ? 3 : 2;
  }

  struct RecordWrite {
    DbState* db;
    int32_t recno;
    uint16_t length;
    const uint8_t* data;
  };

  // A length below the record length is allowed. A larger one must be refused here, because apply
  // copies it into a string of exactly the record length.
  bool record_write_ok(const RecordWrite& w) {
    return w.db && w.recno >= 1 && w.recno <= kMaxDbRecords &&
           w.length <= uint16_t(w.db->layout.record_length);
  }

  void apply(const RecordWrite& w) {
    const size_t len = size_t(w.db->layout.record_length);
    if (w.db->records.size() < size_t(w.recno)) w.db->records.resize(size_t(w.recno), std::string(len, '\0'));
    std::string& r = w.db->records[size_t(w.recno - 1)];
    // Only the first bytes are replaced: 3 bytes written to an 8-byte record leave its last 5 as
    // they were, or zero if the record is new.
    std::memcpy(r.data(), w.data, w.length);
  }

  // --------------------------------------------------------------- requests

  void request(Bytes& r, nubex::Reply& reply) {
    uint8_t* b = r.data();
    const int16_t c = qor::ld_i16(b + req::kCode);
    switch (c) {
      case code::kOpen: return open_sheet(r, reply);
      case code::kWrite:
      case code::kRegister: return write_sheet(r, c, reply);
      case code::kReadItem: {
        Open* o = sheet_at(b + req::kSheet);
        const uint16_t len = qor::ld_u16(b + req::kLength);
        const int16_t recno = qor::ld_i16(b + req::kRecno);
        ItemState* it = o ? item_of(*o, qor::ld_i16(b + req::kItem)) : nullptr;
        if (!it || recno < 1 || len > kMaxItemData) return refuse(r, reply);
        if (test_reads_fail(o->sheet.form)) return refuse(r, reply);
        // The whole field is cleared first, so no bytes of the request come back behind shorter
        // data.
        std::memset(b + req::kData, 0, size_t(kMaxItemData));
        b[req::kMode] = 0;
        // Reading past the last record is no error: the answer is done, with zero data and mode 0.
        if (size_t(recno) <= it->records.size()) {
          const ItemRecord& rec = it->records[size_t(recno - 1)];
          std::memcpy(b + req::kData, rec.data.data(), std::min<size_t>(rec.data.size(), len));
          b[req::kMode] = rec.status;
        }
        return answer(r, kDone, reply);
      }
      case code::kWriteItem:
      case code::kWriteItem2: {
        ItemWrite w{sheet_at(b + req::kSheet), qor::ld_i16(b + req::kRecno),
                    qor::ld_i16(b + req::kItem), qor::ld_u16(b + req::kLength), b[req::kMode],
                    b + req::kData};
        if (!item_write_ok(w)) return refuse(r, reply);
        apply(w);
        return answer(r, kDone, reply);
      }
      case code::kRecCount:
      case code::kPageSize: {
        Open* o = sheet_at(b + req::kSheet);
        ItemState* it = o ? item_of(*o, qor::ld_i16(b + req::kItem)) : nullptr;
        if (!it) return refuse(r, reply);
        // The test setting changes this answer only; the sheet keeps its own value, and record
        // positions are still worked out from it.
        const int16_t per_page = test_zero_rows(o->sheet.form) ? int16_t(0) : it->per_page;
        qor::st_i16(b + req::kRecno,
                    c == code::kRecCount ? int16_t(it->records.size()) : per_page);
        return answer(r, kDone, reply);
      }
      case code::kRecPos: {
        Open* o = sheet_at(b + req::kSheet);
        ItemState* it = o ? item_of(*o, qor::ld_i16(b + req::kItem)) : nullptr;
        if (!it) return refuse(r, reply);
        const int recno = qor::ld_i16(b + req::kRecno);
        // At least 1, since it is divided by below.
        const int pp = std::max<int>(1, it->per_page);
        // The page of the record and its line on that page (0, 0 before
        // the first record).
        qor::st_i16(b + req::kData, int16_t(recno < 1 ? 0 : (recno - 1) / pp + 1));
        qor::st_i16(b + req::kData + 2, int16_t(recno < 1 ? 0 : (recno - 1) % pp + 1));
        return answer(r, kDone, reply);
      }
      case code::kClear: {
        Open* o = sheet_at(b + req::kSheet);
        if (!o) return refuse(r, reply);
        // Only the records go; the items, their formats and the database layouts stay.
        for (ItemState& it : o->sheet.items) it.records.clear();
        for (DbState& d : o->sheet.dbs) d.records.clear();
        return answer(r, kDone, reply);
      }
      case code::kMacroStart: {
        // Sent without waiting: never answered.
        if (Open* o = sheet_at(b + req::kSheet)) {
          in_macro_ = true;
          macro_ = qor::ld_u32(o->handle);
          // Changes left over from a bracket that was not ended are dropped.
          changes_.clear();
        }
        return;
      }
      case code::kLabelDbno:
      case code::kDbHandle: {
        Open* o = sheet_at(b + req::kSheet);
        const int index = o ? db_index_of(*o, qor::ld_i16(b + req::kRecno)) : 0;
        if (index == 0) return refuse(r, reply);
        if (c == code::kLabelDbno) {
          qor::st_u16(b + req::kItem, uint16_t(index));
        } else {
          std::memcpy(b + req::kDbHandle, o->handle, 4);
          qor::st_u16(b + req::kDbHandle + 4, uint16_t(index));
        }
        return answer(r, kDone, reply);
      }
      case code::kDbCount: {
        Open* o = sheet_at(b + req::kSheet);
        if (!o) return refuse(r, reply);
        qor::st_i16(b + req::kRecno, int16_t(o->sheet.dbs.size()));
        return answer(r, kDone, reply);
      }
      case code::kRecLen:
      case code::kFieldCount: {
        DbState* d = db_of(b + req::kSheet);
        if (!d) return refuse(r, reply);
        qor::st_u16(b + req::kItem, c == code::kRecLen ? uint16_t(d->layout.record_length)
                                                       : uint16_t(d->layout.fields.size()));
        return answer(r, 1, reply);  // these two answer success with 1
      }
      case code::kFieldMap: {
        DbState* d = db_of(b + req::kSheet);
        const int field = qor::ld_i16(b + req::kItem);
        if (!d || field < 1 || field > int(d->layout.fields.size())) return refuse(r, reply);
        std::memset(b + req::kData, 0, 81);
        const std::string& t = d->layout.fields[size_t(field - 1)];
        // At most 80 of the 81 cleared bytes are filled, so the text ends in a zero byte.
        std::memcpy(b + req::kData, t.data(), std::min<size_t>(t.size(), 80));
        return answer(r, kDone, reply);
      }
      case code::kReadRec:
      case code::kInitRec: {
        // The record bytes go out first, whatever the result, so that the
        // client's receive of them is always met.
        const uint16_t len = qor::ld_u16(b + req::kRecLength);
        // Sized by the length the client asked for, not by the record length, because that is how
        // much it will receive. For kInitRec it stays all zeros.
        Bytes rec(len, 0);
        Open* owner = nullptr;
        DbState* d = db_of(b + req::kSheet, &owner);
        uint8_t result = d ? kDone : kRefused;
        if (d && c == code::kReadRec && test_reads_fail(owner->sheet.form)) result = kRefused;
        if (d && c == code::kReadRec) {
          const int32_t recno = qor::ld_i32(b + req::kRecno32);
          if (recno >= 1 && size_t(recno) <= d->records.size()) {
            const std::string& s = d->records[size_t(recno - 1)];
            std::memcpy(rec.data(), s.data(), std::min(s.size(), rec.size()));
          } else {
            result = kRefused;
          }
        }
        // Too long a request is refused only in the result byte; the bytes of the asked length are
        // still sent.
        if (d && len > uint16_t(d->layout.record_length)) result = kRefused;
        reply.send(rec);
        return answer(r, result, reply);
      }
      case code::kRecordCount: {
        DbState* d = db_of(b + req::kSheet);
        if (!d) return refuse(r, reply);
        qor::st_i32(b + req::kRecno32, int32_t(d->records.size()));
        return answer(r, kDone, reply);
      }
      case code::kInitDb: {
        DbState* d = db_of(b + req::kSheet);
        if (!d) return refuse(r, reply);
        d->records.clear();
        return answer(r, kDone, reply);
      }
      default:
        return refuse(r, reply);
    }
  }

  void open_sheet(Bytes& r, nubex::Reply& reply) {
    uint8_t* b = r.data();
    const int32_t number = qor::ld_i32(b + req::kSheet);
    // The name is a length byte followed by text; lengths above 8 are cut to 8.
    const uint8_t n = std::min<uint8_t>(b[req::kName], 8);
    const std::string name(reinterpret_cast<const char*>(b + req::kName + 1), n);
    if (test_opens_fail(name)) return refuse(r, reply);
    Sheet s;
    std::optional<Sheet> stored;
    if (number > 0) {
      qor::FileLock lock(lock_file());
      stored = load_sheet(number);
    }
    if (stored) {
      s = std::move(*stored);
    } else {
      // Reached without a positive number, or when load_sheet finds no usable file: the sheet is
      // then built new from its form.
      s = new_sheet(form_of(name));
      s.number = number;
    }
    Open& o = reg_->add(std::move(s));
    current_ = qor::ld_u32(o.handle);
    std::memset(b + req::kPart, 0, 24);
    // write_sheet looks for the handle at this same place, because kSheet holds the sheet number
    // in both requests.
    std::memcpy(b + req::kPart, o.handle, 4);
    std::memcpy(b + req::kPart + 4, fixed8(name).data(), 8);
    qor::st_i32(b + req::kPart + 12, number);
    answer(r, kDone, reply);
  }

  // Code 2 (write back or close) and code 3 (an output sheet's
  // registration): the sheet number when one is given, the form name of 3,
  // then the sheet is stored; flags other than 1 and 4 close it as well.
  void write_sheet(Bytes& r, int16_t c, nubex::Reply& reply) {
    uint8_t* b = r.data();
    Open* o = sheet_at(b + req::kPart);
    if (!o) return refuse(r, reply);
    const int32_t number = qor::ld_i32(b + req::kSheet);
    if (number > 0) o->sheet.number = number;
    if (c == code::kRegister) {
      const uint8_t n = std::min<uint8_t>(b[req::kName], 8);
      if (n > 0) o->sheet.form.assign(reinterpret_cast<const char*>(b + req::kName + 1), n);
    }
    // A failed store is answered before the close below, so the sheet stays open with its records.
    if (!save(o->sheet)) return refuse(r, reply);
    const uint8_t flag = b[req::kFlag];
    if (c == code::kWrite && flag != 1 && flag != 4) {
      const uint32_t k = qor::ld_u32(o->handle);
      // This link must forget the closed sheet, and a bracket on it ends; later format changes
      // then go to the current sheet again.
      if (current_ == k) current_ = 0;
      if (macro_ == k) in_macro_ = false;
      reg_->open.erase(k);
    }
    answer(r, kDone, reply);
  }

  // ---------------------------------------------------------- second parts

  void second_part(Bytes& r, const uint8_t* data, size_t length, nubex::Reply& reply) {
    uint8_t* b = r.data();
    const int16_t c = qor::ld_i16(b + req::kCode);
    if (c == code::kFlush) {
      if (length != size_t(kBlockSize)) return refuse(r, reply);
      return flush(r, data, reply);
    }
    // The database may be null here; record_write_ok tests that.
    RecordWrite w{db_of(b + req::kSheet), qor::ld_i32(b + req::kRecno32),
                  qor::ld_u16(b + req::kRecLength), data};
    if (length != w.length || !record_write_ok(w)) return refuse(r, reply);
    apply(w);
    answer(r, kDone, reply);
  }

  // A flushed block: every entry is checked before any is applied, so a
  // block with one bad entry changes nothing.
  void flush(Bytes& r, const uint8_t* block, nubex::Reply& reply) {
    // The count sits where other requests hold the handle, as each entry names its own sheet. With
    // a count of 0 or less the loop does not run and the block is answered as done.
    const int count = qor::ld_i16(r.data() + req::kSheet);
    std::vector<ItemWrite> items;
    std::vector<RecordWrite> records;
    // Items and records wait in separate lists, so this keeps their common order; of two writes to
    // the same record, the later must win.
    std::vector<int> order;  // 0 item, 1 record, in block order
    size_t at = 0;
    for (int i = 0; i < count; ++i) {
      // The header must lie inside the block before any of it is read.
      if (at + kEntryHeader > size_t(kBlockSize)) return refuse(r, reply);
      const uint8_t* h = block + at;
      const int16_t kind = qor::ld_i16(h);
      if (kind == kEntryItem) {
        ItemWrite w{sheet_at(h + 2), qor::ld_i16(h + 6), qor::ld_i16(h + 8), qor::ld_u16(h + 10),
                    h[12], h + kEntryHeader};
        if (at + kEntryHeader + w.length > size_t(kBlockSize) || !item_write_ok(w))
          return refuse(r, reply);
        items.push_back(w);
        order.push_back(0);
        // Entries follow each other without padding: a 14-byte header with 2 bytes of data puts
        // the next entry at 16.
        at += kEntryHeader + w.length;
      } else if (kind == kEntryRecord) {
        RecordWrite w{db_of(h + 2), qor::ld_i32(h + 8), qor::ld_u16(h + 12), h + kEntryHeader};
        if (at + kEntryHeader + w.length > size_t(kBlockSize) || !record_write_ok(w))
          return refuse(r, reply);
        records.push_back(w);
        order.push_back(1);
        at += kEntryHeader + w.length;
      } else {
        return refuse(r, reply);
      }
    }
    size_t ii = 0, ri = 0;
    for (int o : order) {
      if (o == 0) apply(items[ii++]);
      else apply(records[ri++]);
    }
    answer(r, kDone, reply);
  }

  // ------------------------------------------------------- sheet messages

  void sheet_message(const uint8_t* data, nubex::Reply& reply) {
    SHEET_MSG m = qor::ld_rec<SHEET_MSG>(data);
    const int16_t item = qor::ld_i16(m.body + 6);
    const int16_t kind = qor::ld_i16(m.body + 10);
    switch (m.code) {
      case msg::kFormChange: {
        // Sent without waiting: never answered.
        if (in_macro_) {
          // The value is copied out because the message buffer is gone by the time the bracket
          // ends.
          changes_.push_back({item, kind, qor::ld_i16(m.body + 12)});
        } else {
          apply_change(current_, {item, kind, qor::ld_i16(m.body + 12)});
        }
        return;
      }
      case code::kMacroEnd: {
        // Applied in the order received, so the last change to the same item and kind stands.
        // Without a bracket the list is empty and the answer is still done.
        for (const Change& ch : changes_) apply_change(macro_, ch);
        changes_.clear();
        in_macro_ = false;
        m.result = kDone;
        break;
      }
      case msg::kFormQuery: {
        auto it = reg_->open.find(current_);
        // Reads the sheet as it stands, so a change still waiting in the bracket does not show.
        ItemState* st = it == reg_->open.end() ? nullptr : item_of(it->second, item);
        if (st) {
          qor::st_i16(m.body + 12, st->kind7);
          m.result = kDone;
        } else {
          m.result = kRefused;
        }
        break;
      }
      default:
        m.result = kRefused;
        break;
    }
    reply.send(&m, sizeof m);
  }

  // The sheet is looked up by key again because it may have been closed since the change was
  // collected; then the change is dropped. Kinds other than 0 and 7 have no effect.
  void apply_change(uint32_t sheet, const Change& ch) {
    auto it = reg_->open.find(sheet);
    if (it == reg_->open.end()) return;
    ItemState* st = item_of(it->second, ch.item);
    if (!st) return;
    if (ch.kind == 0) st->format = ch.value;
    else if (ch.kind == 7) st->kind7 = ch.value;
  }
};

nubex::HostedServer hosted(kServerName, [] { return make_server(); });

}  // namespace

std::shared_ptr<nubex::Server> make_server() {
  // What stores of sheets that were killed left: temporaries no store holds.
  if (qor::Workspace::is_open()) qor::remove_stale_replacements_in(sheet_file(1).parent_path(), ".tmp");
  // One registry per server. The sessions share its ownership, so it lasts as long as the server's
  // session maker or any session still holds it.
  auto reg = std::make_shared<Registry>();
  return nubex::make_server([reg](const nubex::ClientInfo&) -> std::unique_ptr<nubex::Session> {
    return std::make_unique<Session>(reg);
  });
}

}  // namespace shtdbmgr

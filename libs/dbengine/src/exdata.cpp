// The extended-data tables: numbered records of storage area 7 found
// through one record directory, served by kind and position, by key or as
// streams; the names table; the diagnostics dump.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine_exdata.h"
#include "qcore/paths.h"
#include "qcore/text.h"

namespace dbeng {

using namespace drawfile;

namespace {
// Keeps numbered records in storage area 7 behind a chain of directory pages with 14-byte entries,
// and serves them by position, key or byte stream. exd_open has to run first: it checks the
// directory and builds exd_ids_ and the counters in exd_kind_, which the searches use instead of
// reading pages. A change to a record therefore has to reach both its directory entry and those
// tables. Bytes of new or grown records go to hwm_[7], the end of the area, once area_room has
// found the pages. exd_command leads in from the command codes, and a stream's state travels in
// the caller's block.
constexpr int32_t kPer = 146;  // entries a directory page; slot 146 is the link
// Only exd_get and exd_put look at this list and answer -1 for other kinds. Streams take kinds 1
// to 99, and exd_record_add takes what its caller gives, which is how kinds such as 15, 16 and 18
// come to be stored.
constexpr int kServed[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 14};
bool served(int k) {
  for (int s : kServed)
    if (s == k) return true;
  return false;
}
// For these kinds the first word of a record is data and not a key, so access by key (position -2)
// is refused and exd_put must not write a key into the record.
bool positional(int k) { return k == 1 || k == 2 || k == 7; }
}  // namespace

// ------------------------------------------------------------- directory

int32_t EngineExdata::exd_dir_page(int32_t k) {
  // Directory pages count from 1; the answer 0 means that page k cannot be reached. The first
  // `run` pages lie side by side, so with first 10 and run 3, k = 2 is page 11. Later pages are
  // found only through the link in slot 146 of the page before.
  if (k < 1 || exd_hdr_.first == 0) return 0;
  if (k <= exd_hdr_.run) return int32_t(exd_hdr_.first) + k - 1;
  int32_t at = exd_hdr_.run, cur = int32_t(exd_hdr_.first) + exd_hdr_.run - 1;
  // The page located last past the run serves as a shortcut for the same or a higher k. Links lead
  // forward only, so a lower k starts again at the end of the run. Whoever cuts the chain must
  // reset both fields, as exd_open does.
  if (exd_cp_k_ > exd_hdr_.run && exd_cp_k_ <= k && exd_cp_p_ > 0) {
    at = exd_cp_k_;
    cur = exd_cp_p_;
  }
  while (at < k) {
    uint8_t link[14];
    // The link slot starts at byte 145 * 14 + 1 = 2031 of the page. A first word other than 1960
    // means that no further page is linked, and the walk gives up without touching the remembered
    // page.
    if (cur <= 0 || !page_get(cur, (kPer - 1) * 14 + 1, 14, link) || qor::ld_i32(link) != 1960) return 0;
    cur = qor::ld_u16(link + 4);
    ++at;
  }
  exd_cp_k_ = k;
  exd_cp_p_ = cur;
  return cur;
}

// Directory pages that exd_entry_put will take for entry `no`, so that exd_record_add can ask for
// room beforehand. Slot 145 of a page also makes the next page: entry 145 costs 2 pages in a
// drawing without a directory, and 1 when only the link is lacking. Entry 146 is a link slot and
// gives -1.
int32_t EngineExdata::exd_new_pages(int32_t no) {
  if (no < 1 || no % kPer == 0) return -1;
  const bool links = no % kPer == kPer - 1;
  if (exd_hdr_.first == 0) return no < kPer ? 1 + (links ? 1 : 0) : -1;
  const int32_t k = (no - 1) / kPer + 1;
  if (exd_dir_page(k) <= 0) return -1;
  return links && exd_dir_page(k + 1) <= 0 ? 1 : 0;
}

// The entry is cleared first, so it is defined even when the answer is false. False also covers an
// entry whose data page is still 0; its other fields are filled in then.
bool EngineExdata::exd_entry_get(int32_t no, ExdEnt& e) {
  std::memset(&e, 0, sizeof e);
  e.no = no;
  if (no < 1 || no > exd_hdr_.count || no % kPer == 0) return false;
  // Entry 145 lies on page 1 at byte 144 * 14 + 1 = 2017. Entry 147 is the first of page 2, at
  // byte 1, because 146 / 146 + 1 = 2 and 146 % 146 = 0.
  int32_t pg = exd_dir_page((no - 1) / kPer + 1);
  uint8_t b[14];
  if (pg <= 0 || !page_get(pg, ((no - 1) % kPer) * 14 + 1, 14, b)) return false;
  e.no = qor::ld_i32(b);
  e.page = qor::ld_u16(b + 4);
  e.off = qor::ld_i16(b + 6);
  e.len = qor::ld_u16(b + 8);
  e.deleted = b[10];
  e.kind = b[11];
  e.key = qor::ld_i16(b + 12);
  return e.page != 0;
}

// Nothing is reported when the page cannot be had or `no` is a link slot. A caller that must not
// lose the entry checks the room first, as exd_record_add does.
void EngineExdata::exd_entry_put(int32_t no, const ExdEnt& e) {
  if (no < 1 || no % kPer == 0) return;
  // A drawing without extended data gets its directory page with the first
  // record.
  if (exd_hdr_.first == 0) {
    int32_t np = page_new();
    if (np <= 0) return;
    static const uint8_t zero[2048] = {};
    // The page is zeroed before the header names it, because unused entries are recognised by
    // their data page of 0 and a missing link by its first word.
    page_put(np, 1, 2048, zero);
    exd_hdr_.first = uint16_t(np);
    exd_hdr_.run = 1;
  }
  int32_t pg = exd_dir_page((no - 1) / kPer + 1);
  if (pg <= 0) return;
  uint8_t b[14];
  qor::st_i32(b, no);
  qor::st_u16(b + 4, e.page);
  qor::st_i16(b + 6, e.off);
  qor::st_u16(b + 8, e.len);
  b[10] = e.deleted;
  b[11] = e.kind;
  qor::st_i16(b + 12, e.key);
  page_put(pg, ((no - 1) % kPer) * 14 + 1, 14, b);
  // Writing slot 145 makes the following page at once, since entry 147 could not be reached
  // otherwise. A link already in good order is kept, so rewriting entry 145 does not cut off the
  // pages behind it. exd_open relies on this when it writes the last entry back.
  if (no % kPer == kPer - 1) {
    uint8_t link[14];
    page_get(pg, (kPer - 1) * 14 + 1, 14, link);
    if (!(qor::ld_i32(link) == 1960 && qor::ld_i16(link + 6) == 1 && qor::ld_u16(link + 8) == 10)) {
      int32_t np = page_new();
      if (np > 0) {
        static const uint8_t zero[2048] = {};
        page_put(np, 1, 2048, zero);
        std::memset(link, 0, 14);
        qor::st_i32(link, 1960);
        qor::st_u16(link + 4, uint16_t(np));
        qor::st_i16(link + 6, 1);
        qor::st_u16(link + 8, 10);
        link[11] = 255;
        qor::st_i16(link + 12, -1);
        page_put(pg, (kPer - 1) * 14 + 1, 14, link);
      }
    }
  }
}

// A new directory entry; the data page stays 0 until data are written.
int32_t EngineExdata::exd_entry_add(uint8_t kind, int16_t key) {
  int32_t no = exd_hdr_.count + 1;
  // Numbers divisible by 146 belong to links and are skipped: after 145 comes 147.
  if (no % kPer == 0) ++no;
  exd_hdr_.count = no;
  ExdEnt e{};
  e.no = no;
  e.kind = kind;
  e.key = key;
  exd_entry_put(no, e);
  // The list is indexed by record number. Gaps such as link slots are filled as deleted records of
  // kind 0, which the searches by kind pass over.
  if (exd_ids_.size() <= size_t(no)) exd_ids_.resize(size_t(no) + 1, ExdId{0, 0, 1});
  // The record is marked deleted in memory until exd_record_add has written its bytes, so that no
  // search finds a half-made record.
  exd_ids_[size_t(no)] = {kind, key, 1};
  return no;
}

int32_t EngineExdata::exd_record_add(uint8_t kind, int16_t key, const uint8_t* data, int32_t len) {
  int32_t no = 0;
  // A reserved last entry (data page set, length 0) is used again.
  ExdEnt last{};
  // Such an entry is what open_new in exd_stream leaves when its stream was never finished. The
  // deleted mark in exd_ids_ tells it from a finished record that is merely empty. The entry
  // exists already, so it needs no directory page.
  if (exd_hdr_.count > 0 && exd_entry_get(exd_hdr_.count, last) && last.len == 0 && last.kind == kind &&
      !(exd_ids_.size() > size_t(exd_hdr_.count) && exd_ids_[size_t(exd_hdr_.count)].deleted == 0))
    no = exd_hdr_.count;
  // A full drawing takes no record it cannot keep: its entry and its
  // bytes find their pages, or nothing changes (answer 0).
  Pos at = hwm_[7];
  if (at.page < 1) at = {1, 1};
  int32_t dir = 0;
  // The same skip as in exd_entry_add, so that the room is asked for the number that will really
  // be given: with a count of 145 this asks for 147.
  if (no == 0) dir = exd_new_pages(exd_hdr_.count + 1 + ((exd_hdr_.count + 1) % kPer == 0 ? 1 : 0));
  if (!area_room(7, at.page, at.off, len, dir)) {
    db_error_set(3);
    return 0;
  }
  if (no == 0) no = exd_entry_add(kind, key);
  // Data records are referred to by number; their key carries the same
  // number, so that readers that look them up by key find them too.
  if (kind == kExBody && key == 0 && no <= 32767) key = int16_t(no);
  ExdEnt e{};
  e.no = no;
  e.page = uint16_t(at.page);
  e.off = int16_t(at.off);
  e.len = uint16_t(len);
  e.kind = kind;
  e.key = key;
  e.deleted = 0;
  // area_write moves its page and offset on past the bytes written, so it works on copies while
  // the entry keeps the start of the record.
  int32_t p = at.page, o = at.off;
  if (len > 0) area_write(p, o, len, data, 7);
  else if (hwm_[7].page < 1) hwm_[7] = {1, 1};
  exd_entry_put(no, e);
  if (exd_ids_.size() <= size_t(no)) exd_ids_.resize(size_t(no) + 1, ExdId{0, 0, 1});
  exd_ids_[size_t(no)] = {kind, key, 0};
  if (kind >= 1 && kind <= 99) {
    ExdKind& d = exd_kind_[kind];
    ++d.total;
    ++d.live;
    // The highest key gives exd_put its next free key and is not lowered by a delete. `first` is
    // where searches for the kind begin, so it must never lie above a record of that kind.
    if (key > d.high) d.high = key;
    if (d.first == 0 || no < d.first) d.first = no;
  }
  return no;
}

// New bytes that fit the present length overwrite the old ones; longer ones go to the end of the
// area and the old place is no longer referred to. The length follows the last write: a record of
// 20 bytes rewritten with 12 and then with 16 moves on the second write.
void EngineExdata::exd_record_rewrite(int32_t no, const uint8_t* data, int32_t len) {
  ExdEnt e{};
  if (!exd_entry_get(no, e)) return;
  if (len > e.len) {
    Pos at = hwm_[7];
    if (at.page < 1) at = {1, 1};
    e.page = uint16_t(at.page);
    e.off = int16_t(at.off);
  }
  int32_t p = e.page, o = e.off;
  // A record that would grow past the capacity stays as it was.
  if (len > 0 && !area_room(7, p, o, len)) {
    db_error_set(3);
    return;
  }
  if (len > 0) area_write(p, o, len, data, 7);
  e.len = uint16_t(len);
  // Rewriting a deleted record brings it back to life, so the live count rises again. exd_put by
  // position depends on this.
  if (e.deleted) {
    e.deleted = 0;
    if (e.kind >= 1 && e.kind <= 99) ++exd_kind_[e.kind].live;
  }
  exd_entry_put(no, e);
  if (size_t(no) < exd_ids_.size()) exd_ids_[size_t(no)].deleted = 0;
}

// A live record of length 0 gives true with an empty vector; a deleted record, or one without a
// data page, gives false.
bool EngineExdata::exd_record_read(int32_t no, std::vector<uint8_t>& out) {
  out.clear();
  ExdEnt e{};
  if (!exd_entry_get(no, e) || e.off < 1 || e.deleted) return false;
  out.resize(e.len);
  int32_t p = e.page, o = e.off;
  if (e.len > 0) area_read(p, o, e.len, out.data(), 7);
  return true;
}

// Only marks the record. Its entry and bytes stay, so the numbers of the other records and the
// kind's total do not change.
void EngineExdata::exd_record_delete(int32_t no) {
  ExdEnt e{};
  if (!exd_entry_get(no, e) || e.deleted) return;
  e.deleted = 1;
  exd_entry_put(no, e);
  if (e.kind >= 1 && e.kind <= 99) {
    ExdKind& d = exd_kind_[e.kind];
    if (d.live > 0) --d.live;
    // exd_get answers a read by key from the remembered record without looking at the directory,
    // so the copy has to be given up with the record.
    if (d.ckey == e.key) d.ckey = -1;
  }
  if (size_t(no) < exd_ids_.size()) exd_ids_[size_t(no)].deleted = 1;
}

// ------------------------------------------------------------ open, close

void EngineExdata::exd_open() {
  exd_hdr_ = qor::ld_rec<AreaDesc>(exhdr_);
  exd_cp_k_ = exd_cp_p_ = 0;
  if (exd_hdr_.first == 0) exd_hdr_ = {0, 0, 0, 1, 1};
  if (exd_hdr_.count < 0) exd_hdr_.count = 0;  // a damaged header: no records
  hwm_[7] = {exd_hdr_.end_page, int16_t(exd_hdr_.end_off)};
  if (hwm_[7].page < 1 || hwm_[7].off < 1) hwm_[7] = {1, 1};
  // A count beyond the directory pages of the file that can be reached (a damaged
  // file) is cut back, so that the table ends where its entries end.
  if (exd_hdr_.count > 0) {
    // 300 entries need (300 - 1) / 146 + 1 = 3 pages. The loop counts in k how many of them can
    // really be reached.
    int32_t need = (exd_hdr_.count - 1) / kPer + 1, k = 0, prev = 0;
    std::vector<bool> seen(65536, false);
    while (k < need && k < int32_t(drawfile::kMaxMapPages)) {
      int32_t pg = exd_dir_page(k + 1);
      if (!directory_page_held(pg)) break;
      // Links hold 16-bit page numbers, so 65536 flags cover them all.
      if (seen[size_t(pg & 0xFFFF)]) {
        // A link back to a page of the chain ends it; the next page is
        // allocated afresh when it is needed.
        static const uint8_t zero[14] = {};
        if (prev > 0) page_put(prev, (kPer - 1) * 14 + 1, 14, zero);
        break;
      }
      seen[size_t(pg & 0xFFFF)] = true;
      prev = pg;
      ++k;
    }
    // The walk may have remembered a page behind a link that was just cleared, so the shortcut is
    // dropped before the table is used.
    exd_cp_k_ = exd_cp_p_ = 0;
    if (exd_hdr_.count > k * kPer - 1) {
      // k pages end at entry k * 146 - 1: with two reachable pages a count of 300 becomes 291, and
      // with none it becomes 0.
      exd_hdr_.count = std::max<int32_t>(0, k * kPer - 1);
      // The last entry of the last page: written back, it gets the link
      // to a next page.
      ExdEnt last{};
      exd_entry_get(exd_hdr_.count, last);
      if (exd_hdr_.count > 0) exd_entry_put(exd_hdr_.count, last);
    }
  }
  for (int k = 0; k < 100; ++k) exd_kind_[k] = ExdKind{};
  for (int k = 1; k < 100; ++k) exd_kind_[k].size = uint16_t(ex_record_length(k));
  exd_kind_[12].size = 59;
  exd_kind_[15].size = 97;
  exd_kind_[16].size = 48;
  exd_ids_.assign(size_t(std::max(int32_t(exd_hdr_.count), 0)) + 1, ExdId{0, 0, 1});
  exd_carry_.clear();
  exd_carry_kind_ = 0;
  pex_map_.clear();
  exl_map_.clear();
  exl_high_ = 0;
  pex_enum_elem_ = -1;
  pex_enum_slot_ = 0;
  // Entries that cannot be read or have no data page keep the deleted filler in exd_ids_. Only
  // kinds 1 to 14 and 99 enter the counters here. For kind 18 `first` stays 0 after opening, and
  // searches then begin at record 1.
  for (int32_t no = 1; no <= exd_hdr_.count; ++no) {
    if (no % kPer == 0) continue;
    ExdEnt e{};
    if (!exd_entry_get(no, e)) continue;
    int k = e.kind;
    if ((k >= 1 && k <= 14) || k == 99) {
      exd_ids_[size_t(no)] = {e.kind, e.key, e.deleted};
      ExdKind& d = exd_kind_[k];
      ++d.total;
      if (!e.deleted) ++d.live;
      if (e.key > d.high) d.high = e.key;
      if (d.first == 0) d.first = no;
    } else if (k == 15 || k == 16) {
      exd_ids_[size_t(no)] = {e.kind, e.key, e.deleted};
      std::vector<uint8_t> r;
      uint8_t head[4];
      int32_t p = e.page, o = e.off;
      if (e.len < 4 || e.off < 1) continue;
      uint8_t head8[8] = {};
      area_read(p, o, e.len >= 8 ? 8 : 4, head8, 7);
      std::memcpy(head, head8, 4);
      int32_t key = qor::ld_i32(head);
      // An item directory holds the element number in its second word (a
      // first word of 0); records with the number first are read too.
      if (k == 16 && key == 0) key = qor::ld_i32(head8 + 4);
      // Keys of a damaged record that no element or layer can have are
      // left out of the maps.
      if (key <= 0 || key > (k == 15 ? 65535 : std::max<int32_t>(id_conv(dir_.count, 2), 1))) continue;
      // The limit for kind 16 comes from dir_.count, so the element directory must be loaded
      // before this runs.
      auto& m = k == 15 ? exl_map_ : pex_map_;
      if (m.size() <= size_t(key)) m.resize(size_t(key) + 1, 0);
      // A negative number stands for a deleted record. Records are visited in rising order, so of
      // two with the same key the later one stays in the map.
      m[size_t(key)] = e.deleted ? -no : no;
      if (k == 15 && key > exl_high_) exl_high_ = key;
    } else if (k == 18) {
      exd_ids_[size_t(no)] = {e.kind, e.key, e.deleted};
    }
  }
}

void EngineExdata::exd_close() {
  exd_ids_.clear();
  pex_map_.clear();
  exl_map_.clear();
}

// ---------------------------------------------------------- record forms

std::vector<uint8_t> EngineExdata::exd_to_stored(int kind, const uint8_t* rec) {
  if (kind == kExName) {
    // The name record of the format module: number and the text, zero
    // padded.
    uint16_t freec = qor::ld_u16(rec + 258);
    // The caller's name record holds the count of unused text bytes at 258: a text of 5 bytes has
    // 251 there. A count above 256 is taken as an empty text.
    int len = freec > 256 ? 0 : 256 - freec;
    ExNameRecord r{};
    r.number = qor::ld_i16(rec);
    std::memcpy(r.text, rec + 2, size_t(len));
    std::vector<uint8_t> st(sizeof r);
    qor::st_rec(st.data(), r);
    return st;
  }
  if (kind == kExLine) {
    // The stored form ends after the last segment in use: 3 segments give 5 + 3 * 4 = 17 bytes.
    // The count is held to 10 and written back, so that it agrees with the bytes kept.
    int n = rec[4] > 10 ? 10 : rec[4];
    std::vector<uint8_t> s(rec, rec + 5 + 4 * n);
    s[4] = uint8_t(n);
    return s;
  }
  int size = exd_kind_[kind].size;
  return std::vector<uint8_t>(rec, rec + size);
}

// The caller's buffer must hold the full record size of the kind. It is zeroed first, so a shorter
// stored record leaves zeros behind its bytes. False means too few bytes for the fixed head of a
// name or line.
bool EngineExdata::exd_to_caller(int kind, const std::vector<uint8_t>& s, uint8_t* out) {
  int size = exd_kind_[kind].size;
  std::memset(out, 0, size_t(size));
  if (kind == kExName) {
    if (s.size() < 2) return false;
    std::memcpy(out, s.data(), 2);
    size_t len = 0;
    const uint8_t* text = s.data() + 2;
    // Two stored forms of a name are read. The fixed size of ExNameRecord means zero-ended text;
    // otherwise a count that fits the size exactly means the compact form, such as 9 bytes with a
    // count of 5. The size is tested first because text bytes could look like a count.
    int16_t counted = s.size() >= 4 ? qor::ld_i16(s.data() + 2) : -1;
    if (s.size() != sizeof(ExNameRecord) && counted >= 0 && size_t(counted) + 4 == s.size()) {
      // The compact form: text length and the text.
      text = s.data() + 4;
      len = size_t(counted);
    } else {
      while (2 + len < s.size() && len < 256 && text[len] != 0) ++len;
    }
    if (len > 256) len = 256;
    std::memcpy(out + 2, text, len);
    qor::st_u16(out + 258, uint16_t(256 - len));
    return true;
  }
  if (kind == kExLine) {
    if (s.size() < 5) return false;
    std::memcpy(out, s.data(), 5);
    int n = s[4] > 10 ? 10 : s[4];
    out[4] = uint8_t(n);
    // A count that claims more segments than are stored copies only the bytes present; the rest
    // stay zero.
    size_t have = std::min<size_t>(size_t(n) * 4, s.size() - 5);
    std::memcpy(out + 5, s.data() + 5, have);
    return true;
  }
  if (!s.empty()) std::memcpy(out, s.data(), std::min<size_t>(s.size(), size_t(size)));
  return true;
}

// Record number of the p-th record of a kind (deleted ones counted when
// `all`), 0 when there is none.
int32_t EngineExdata::exd_nth_live(int kind, int32_t p) {
  int32_t seen = 0;
  // The sign of p carries the choice: 3 asks for the third live record, -3 for the third one with
  // deleted records counted. A p of 0 finds nothing.
  bool all = p < 0;
  if (all) p = -p;
  for (int32_t no = std::max<int32_t>(exd_kind_[kind].first, 1); no < int32_t(exd_ids_.size()); ++no) {
    const ExdId& x = exd_ids_[size_t(no)];
    if (x.kind != kind) continue;
    if (x.deleted && !all) continue;
    if (++seen == p) return no;
  }
  return 0;
}

// The data record (kind 18) that a reference names: the record with that
// key, else the record of that number.
int32_t EngineExdata::exd_body_ref(int32_t n) {
  if (n <= 0) return 0;
  // Keys have 16 bits, so a number above 32767 can only be meant as a record number. Below that a
  // matching key wins over the record with that number.
  if (n <= 32767) {
    int32_t by_key = exd_find(kExBody, int16_t(n));
    if (by_key) return by_key;
  }
  if (size_t(n) < exd_ids_.size() && exd_ids_[size_t(n)].kind == kExBody) return n;
  return 0;
}

// Goes through the list in memory and returns the lowest numbered live record with the key, or 0.
int32_t EngineExdata::exd_find(int kind, int16_t key) {
  for (int32_t no = std::max<int32_t>(exd_kind_[kind].first, 1); no < int32_t(exd_ids_.size()); ++no) {
    const ExdId& x = exd_ids_[size_t(no)];
    if (x.kind == kind && x.key == key && !x.deleted) return no;
  }
  return 0;
}

// ---------------------------------------------------------- get and put

int16_t EngineExdata::exd_get(int16_t kind, int16_t& pos, uint8_t* buf, int32_t size, int16_t& len) {
  len = 0;
  if (!served(kind)) return -1;
  ExdKind& d = exd_kind_[kind];
  // The position chooses the work: 0 returns the number of live records in `pos`, -2 reads the
  // record whose key stands in the first word of `buf`, and a positive one reads records from that
  // live record on. The answer is 1, or -1 when nothing was read.
  if (pos == 0) {
    pos = d.live;
    return 1;
  }
  int rs = d.size;
  if (rs == 0) return -1;
  if (pos == -2) {
    if (positional(kind) || size < rs) return -1;
    int16_t key = qor::ld_i16(buf);
    // The record last read by key is kept for each kind. A `ckey` of -1 means that none is held,
    // so a request for key -1 goes to the search.
    if (d.ckey == key && d.ckey != -1 && int(d.crec.size()) == rs) {
      std::memcpy(buf, d.crec.data(), size_t(rs));
      len = int16_t(rs);
      return 1;
    }
    int32_t no = exd_find(kind, key);
    std::vector<uint8_t> s;
    if (no == 0 || !exd_record_read(no, s)) return -1;
    d.crec.assign(size_t(rs), 0);
    exd_to_caller(kind, s, d.crec.data());
    d.ckey = key;
    std::memcpy(buf, d.crec.data(), size_t(rs));
    len = int16_t(rs);
    return 1;
  }
  if (pos < 0 || pos > d.total) return -1;
  // Only whole records are returned: with records of 260 bytes, a size of 400 gives one.
  int want = size / rs;
  int16_t result = -1;
  int32_t seen = 0;
  int got = 0;
  for (int32_t no = std::max<int32_t>(d.first, 1); no < int32_t(exd_ids_.size()) && got < want; ++no) {
    const ExdId& x = exd_ids_[size_t(no)];
    if (x.kind != kind || x.deleted) continue;
    if (++seen < pos) continue;
    std::vector<uint8_t> s;
    if (!exd_record_read(no, s)) continue;
    exd_to_caller(kind, s, buf + got * rs);
    ++got;
    len = int16_t(len + rs);
    result = 1;
  }
  return result;
}

// The remembered copy is replaced along with the stored record, since a later read by key would
// otherwise return the old contents.
void EngineExdata::exd_store_record(int kind, int32_t no, const uint8_t* rec) {
  auto s = exd_to_stored(kind, rec);
  exd_record_rewrite(no, s.data(), int32_t(s.size()));
  ExdKind& d = exd_kind_[kind];
  if (!positional(kind) && d.ckey == qor::ld_i16(rec)) d.crec.assign(rec, rec + d.size);
}

int16_t EngineExdata::exd_put(int16_t kind, int16_t& pos, const uint8_t* data, int32_t size, int16_t& written) {
  written = 0;
  if (!served(kind)) return -1;
  if (pos == -2 && positional(kind)) return -1;
  ExdKind& d = exd_kind_[kind];
  int rs = d.size;
  if (rs == 0) return -1;
  // Positions beyond the end are drawn back to the next free one, so no gap can arise.
  if (pos > d.total) pos = int16_t(d.total + 1);
  std::vector<uint8_t> in;
  // Bytes left over from the last put of this kind go in front of the new ones. With records of
  // 260 bytes, a put of 400 at position 1 stores one and keeps 140; a put of 120 at position 2
  // completes the second. The caller must give the position of the unfinished record.
  if (!exd_carry_.empty() && exd_carry_kind_ == kind && pos > 0) in = exd_carry_;
  in.insert(in.end(), data, data + size);
  exd_carry_.clear();
  int16_t result = -1;
  auto add = [&](const uint8_t* rec, int16_t key) {
    // Colours, pens and widths are numbered by position: the key lives in
    // the directory entry only.
    std::vector<uint8_t> r(rec, rec + rs);
    if (!positional(kind)) qor::st_i16(r.data(), key);
    auto s = exd_to_stored(kind, r.data());
    if (exd_record_add(uint8_t(kind), key, s.data(), int32_t(s.size())) == 0) return;  // a full drawing
    written = int16_t(written + rs);
    result = 1;
  };
  size_t whole = in.size() / size_t(rs);
  if (pos == -2) {
    if (whole == 0) return -1;
    int16_t key = qor::ld_i16(in.data());
    int32_t no = exd_find(kind, key);
    if (no != 0) {
      exd_store_record(kind, no, in.data());
      written = int16_t(rs);
      result = 1;
    } else {
      add(in.data(), key);
    }
    return result;
  }
  if (pos == -1) {
    if (whole == 0) return -1;
    // The new key is one above the highest ever counted, so keys of deleted records are not given
    // out again while the drawing is open. It goes back through `pos` even when the add fails; the
    // result has to be checked.
    int16_t key = int16_t(d.high + 1);
    add(in.data(), key);
    pos = key;
    return result;
  }
  if (pos < 1) return -1;
  for (size_t i = 0; i < whole; ++i) {
    const uint8_t* rec = in.data() + i * size_t(rs);
    int32_t p = pos + int32_t(i);
    int16_t key = positional(kind) ? int16_t(p) : qor::ld_i16(rec);
    // Deleted records count as positions here, so writing to one revives it in its place and the
    // positions after it do not shift.
    int32_t no = exd_nth_live(kind, -p);
    if (no == 0) {
      add(rec, key);
      continue;
    }
    std::vector<uint8_t> r(rec, rec + rs);
    if (!positional(kind)) qor::st_i16(r.data(), key);
    exd_store_record(kind, no, r.data());
    exd_ids_[size_t(no)].key = key;
    // exd_record_rewrite leaves the key in the directory entry alone, so a changed key is written
    // separately.
    ExdEnt e{};
    if (exd_entry_get(no, e) && e.key != key) {
      e.key = key;
      exd_entry_put(no, e);
    }
    if (key > d.high) d.high = key;
    written = int16_t(written + rs);
    result = 1;
  }
  size_t rest = in.size() - whole * size_t(rs);
  if (rest > 0) {
    exd_carry_.assign(in.end() - long(rest), in.end());
    exd_carry_kind_ = kind;
  }
  return result;
}

// ---------------------------------------------------------------- names

int16_t EngineExdata::exd_name_number(std::string_view text) {
  if (text.empty()) return 0;
  // Cut before the search, so that the same long text finds the record it made earlier.
  if (text.size() > 256) text = text.substr(0, qor::safe_cut(text, 256));
  ExdKind& d = exd_kind_[kExName];
  for (int32_t no = std::max<int32_t>(d.first, 1); no < int32_t(exd_ids_.size()); ++no) {
    const ExdId& x = exd_ids_[size_t(no)];
    if (x.kind != kExName || x.deleted) continue;
    std::vector<uint8_t> s;
    if (!exd_record_read(no, s)) continue;
    uint8_t rec[260];
    // The comparison uses the caller's form, which makes both stored forms of a name comparable
    // with the text.
    if (!exd_to_caller(kExName, s, rec)) continue;
    size_t len = 256 - std::min<size_t>(qor::ld_u16(rec + 258), 256);
    if (len == text.size() && std::memcmp(rec + 2, text.data(), len) == 0) return x.key;
  }
  uint8_t rec[260] = {};
  std::memcpy(rec + 2, text.data(), text.size());
  qor::st_u16(rec + 258, uint16_t(256 - text.size()));
  int16_t pos = -1, w = 0;
  // A name a full drawing cannot keep gets no number.
  return exd_put(kExName, pos, rec, 260, w) == 1 ? pos : int16_t(0);
}

bool EngineExdata::exd_name_get(int16_t key, std::string& text) {
  text.clear();
  // Number 0 stands for the empty name, matching exd_name_number, and needs no record.
  if (key == 0) return true;
  uint8_t rec[260] = {};
  qor::st_i16(rec, key);
  int16_t pos = -2, len = 0;
  if (exd_get(kExName, pos, rec, 260, len) != 1) return false;
  uint16_t freec = qor::ld_u16(rec + 258);
  int n = freec > 256 ? 0 : 256 - freec;
  text.assign(reinterpret_cast<const char*>(rec + 2), size_t(n));
  return true;
}

// ---------------------------------------------------------------- streams

namespace {
// Unpacked form of the 21 bytes at the start of the caller's block; the parameters of a command
// follow at 21. `written` counts the bytes passed so far, in reading too, and `left` those of the
// old length still ahead.
struct Scb {
  int32_t no;
  int16_t kind, key;
  uint8_t state;  // 1 writing at the data end, 2 reading, 0 rewriting in place
  int32_t page, off;
  uint16_t written, left;
};
Scb scb_load(const uint8_t* p) {
  return {qor::ld_i32(p), qor::ld_i16(p + 4), qor::ld_i16(p + 6), p[8], qor::ld_i32(p + 9), qor::ld_i32(p + 13),
          qor::ld_u16(p + 17), qor::ld_u16(p + 19)};
}
// Offsets and widths must mirror scb_load, since the block carries the stream from one call to the
// next.
void scb_store(uint8_t* p, const Scb& s) {
  qor::st_i32(p, s.no);
  qor::st_i16(p + 4, s.kind);
  qor::st_i16(p + 6, s.key);
  p[8] = s.state;
  qor::st_i32(p + 9, s.page);
  qor::st_i32(p + 13, s.off);
  qor::st_u16(p + 17, s.written);
  qor::st_u16(p + 19, s.left);
}
}  // namespace

void EngineExdata::exd_stream(int16_t code, uint8_t* a) {
  uint8_t* cb = a;  // the control block at 286
  Scb s = scb_load(cb);
  auto open_new = [&](int16_t kind) {
    int16_t key = int16_t(exd_kind_[kind].high + 1);
    int32_t no = exd_record_add(uint8_t(kind), key, nullptr, 0);
    if (no == 0) {  // a full drawing: no record to write to
      s = Scb{};
      return int16_t(-1);
    }
    // The record is reserved: no bytes yet, not live until it is finished.
    ExdKind& d = exd_kind_[kind];
    // exd_record_add has just counted the record as live. That is taken back in the counter, the
    // list and the entry, so that searches do not meet it before finish.
    --d.live;
    exd_ids_[size_t(no)].deleted = 1;
    ExdEnt e{};
    exd_entry_get(no, e);
    e.deleted = 1;
    exd_entry_put(no, e);
    s = {no, kind, key, 1, e.page, e.off, 0, 0};
    return key;
  };
  auto open_read = [&](int32_t no) {
    ExdEnt e{};
    exd_entry_get(no, e);
    s = {no, int16_t(e.kind), e.key, 2, e.page, e.off, 0, e.len};
    return int16_t(e.len);
  };
  auto finish = [&]() {
    if (s.no <= 0) return;
    ExdEnt e{};
    if (!exd_entry_get(s.no, e)) return;
    if (s.state == 1) {
      e.len = s.written;
      // A record that outgrew its place is also in state 1 but was live all along. Only a reserved
      // one may raise the live count.
      bool was_reserved = exd_ids_.size() > size_t(s.no) && exd_ids_[size_t(s.no)].deleted;
      e.deleted = 0;
      exd_entry_put(s.no, e);
      if (was_reserved) {
        exd_ids_[size_t(s.no)].deleted = 0;
        if (s.kind >= 1 && s.kind <= 99) ++exd_kind_[s.kind].live;
      }
    } else if (s.state == 0) {
      // Rewriting in place never shortens a record: 100 bytes written over a record of 300 leave
      // its length at 300.
      if (s.written > e.len) e.len = s.written;
      exd_entry_put(s.no, e);
    }
  };
  // A control block that names no record of this drawing moves nothing.
  auto valid = [&]() {
    // Page and offset come from the caller's block and are used directly for reading and writing,
    // so they are checked against the directory entry and the limits of a 2048-byte page first.
    ExdEnt e{};
    return s.no > 0 && exd_entry_get(s.no, e) && e.kind == s.kind && s.page >= 1 && s.page <= 65535 &&
           s.off >= 1 && s.off <= 2048;
  };
  if ((code == 1424 || code == 1425) && !valid()) {
    if (code == 1425) qor::st_u16(a + 421, 0);
    return;
  }
  switch (code) {
    case 1421: {
      int16_t kind = qor::ld_i16(a + 21), pos = qor::ld_i16(a + 23);
      int16_t result = -1;
      if (kind >= 1 && kind <= 99) {
        // The answer differs by case: a new record gives its key, an existing one its length, and
        // -1 means that neither could be opened. Position -1 takes the first live record and makes
        // one only when there is none.
        if (pos == -2) {
          result = open_new(kind);
        } else if (pos == -1) {
          int32_t no = exd_nth_live(kind, 1);
          result = no ? open_read(no) : open_new(kind);
        } else if (pos > 0) {
          int32_t no = exd_nth_live(kind, pos);
          if (no) result = open_read(no);
        }
      }
      qor::st_i16(a + 25, result);
      break;
    }
    case 1424: {
      uint16_t n = qor::ld_u16(a + 421);
      if (n > 400) n = 400;
      const uint8_t* data = a + 21;
      if (s.no <= 0) break;
      // A piece a full drawing cannot keep ends the stream: the record
      // keeps what it had (a new one stays reserved, never live).
      const bool in_place = s.state != 1 && s.left >= n;
      // A record that has to move takes the bytes already passed with it, so room is asked for
      // those and the new piece together.
      const Pos end = hwm_[7].page < 1 ? Pos{1, 1} : hwm_[7];
      if (!(in_place || area_room(7, s.state == 1 ? s.page : end.page, s.state == 1 ? s.off : end.off,
                                  s.state == 1 ? n : s.written + n))) {
        db_error_set(3);
        s = Scb{};
        break;
      }
      if (s.state == 1) {
        int32_t p = s.page, o = s.off;
        // Appending goes at the data end of the area.
        area_write(p, o, n, data, 7);
        s.page = p;
        s.off = o;
        s.written = uint16_t(s.written + n);
      } else if (s.left >= n) {
        int32_t p = s.page, o = s.off;
        area_write(p, o, n, data, 7);
        s.page = p;
        s.off = o;
        s.written = uint16_t(s.written + n);
        s.left = uint16_t(s.left - n);
        s.state = 0;
      } else {
        // The piece no longer fits the old length, so the record moves to the end of the area.
        // With 1000 bytes and pieces of 400, two go in place; the third finds 200 left, so 800
        // bytes are copied and 400 added, and finish sets the length to 1200.
        ExdEnt e{};
        exd_entry_get(s.no, e);
        Pos at = hwm_[7];
        // The old place is taken from the entry before the entry is pointed at the new one; the
        // copy below still reads from there.
        int32_t sp = e.page, so = e.off, dp = at.page, dof = at.off;
        e.page = uint16_t(at.page);
        e.off = int16_t(at.off);
        int32_t left = s.written;
        uint8_t piece[500];
        while (left > 0) {
          int32_t k = left < 500 ? left : 500;
          area_read(sp, so, k, piece, 7);
          area_write(dp, dof, k, piece, 7);
          left -= k;
        }
        e.len = 0;
        exd_entry_put(s.no, e);
        area_write(dp, dof, n, data, 7);
        s.page = dp;
        s.off = dof;
        s.written = uint16_t(s.written + n);
        s.left = 0;
        s.state = 1;
      }
      drawing_changed_ = true;
      break;
    }
    case 1425: {
      uint16_t n = qor::ld_u16(a + 421);
      if (n > 400) n = 400;
      // At the end of the record the count returned at 421 is 0, which tells the caller to stop.
      if (n > s.left) n = s.left;
      if (n > 0) {
        int32_t p = s.page, o = s.off;
        area_read(p, o, n, a + 21, 7);
        s.page = p;
        s.off = o;
        s.left = uint16_t(s.left - n);
        s.written = uint16_t(s.written + n);
      }
      qor::st_u16(a + 421, n);
      break;
    }
    case 1426: qor::st_u16(a + 21, s.left); break;
    case 1422: {
      // The step to the next record depends on how this one was used: after reading, the next live
      // record of the kind is opened, or a new one reserved when there is none; after writing, a
      // new one is reserved.
      bool reading = s.state == 2;
      finish();
      if (reading) {
        int32_t next = 0;
        for (int32_t no = s.no < 1 ? 1 : s.no + 1; no < int32_t(exd_ids_.size()); ++no)
          if (exd_ids_[size_t(no)].kind == s.kind && !exd_ids_[size_t(no)].deleted) {
            next = no;
            break;
          }
        if (next) open_read(next);
        else if (s.kind >= 1 && s.kind <= 99) open_new(s.kind);
        else s = Scb{};
      } else if (s.kind >= 1 && s.kind <= 99) {
        open_new(s.kind);
      }
      break;
    }
    case 1423: {
      finish();
      // The kind is kept aside because clearing the block loses it, and the new record is reserved
      // for the same kind.
      int16_t kind = s.kind;
      s = Scb{};
      if (kind >= 1 && kind <= 99) open_new(kind);
      break;
    }
    default: break;
  }
  scb_store(cb, s);
}

// ------------------------------------------------------------ diagnostics

void EngineExdata::exd_debug(int32_t n) {
  // 1 lists the records as held in memory, 2 the directory entries as stored, 4 the names.
  // Comparing 1 with 2 shows where the two disagree.
  auto hp = qor::host_path("dbeng.log");
  if (!hp.ok()) return;
  auto line = [&](const std::string& t) {
    FILE* f = std::fopen(hp.path.c_str(), "ab");
    if (!f) return;
    std::fwrite(t.data(), 1, t.size(), f);
    std::fputs("\r\n", f);
    std::fclose(f);
  };
  line("DEBUG_EXD no[" + std::to_string(n) + "]" + std::string(30, '-'));
  if (n == 1) {
    for (size_t b = 0; b * 100 + 1 < exd_ids_.size(); ++b) {
      line("ID-LIST page[" + std::to_string(b + 1) + "]--------");
      // Listed in groups of 100 for reading only: record 101 appears as entry 1 of page 2.
      for (size_t s = 1; s <= 100 && b * 100 + s < exd_ids_.size(); ++s) {
        const ExdId& x = exd_ids_[b * 100 + s];
        line("  [" + std::to_string(s) + "] exid[" + std::to_string(b * 100 + s) + "] kind[" + std::to_string(x.kind) +
             "] datano[" + std::to_string(x.key) + "] isDel[" + (x.deleted ? "true" : "false") + "]");
      }
    }
  } else if (n == 2) {
    for (int32_t no = 1; no <= exd_hdr_.count; ++no) {
      ExdEnt e{};
      if (!exd_entry_get(no, e)) continue;
      line("id[" + std::to_string(no) + "] pno[" + std::to_string(e.page) + "] dno[" + std::to_string(e.off) +
           "] leng[" + std::to_string(e.len) + "] isDel[" + std::to_string(e.deleted) + "] kind[" +
           std::to_string(e.kind) + "] no[" + std::to_string(e.key) + "]");
      line("    entry pno[" + std::to_string(exd_dir_page((no - 1) / kPer + 1)) + "] dno[" +
           std::to_string(((no - 1) % kPer) * 14 + 1) + "]");
    }
  } else if (n == 4) {
    line("EXNAME");
    int32_t idx = 0;
    for (int32_t no = 1; no < int32_t(exd_ids_.size()); ++no) {
      const ExdId& x = exd_ids_[size_t(no)];
      if (x.kind != kExName || x.deleted) continue;
      ++idx;
      std::string t;
      if (exd_name_get(x.key, t)) line("index[" + std::to_string(idx) + "] no[" + std::to_string(x.key) + "] name[" + t + "]");
      else line("index[" + std::to_string(idx) + "] ERR !!!");
    }
  }
}

void EngineExdata::exd_command(int16_t code, uint8_t* b) {
  switch (code) {
    case 1400: case 1401: {
      int16_t kind = qor::ld_i16(b + 286), pos = qor::ld_i16(b + 288);
      int32_t size = qor::ld_i16(b + 690);
      if (size < 0) size = 0;
      // The data field runs from 290 to the size word at 690, which leaves 400 bytes; larger
      // records are sent in several puts and joined through exd_carry_.
      if (size > 400) size = 400;
      int16_t len = 0, r;
      if (code == 1400) r = exd_get(kind, pos, b + 290, size, len);
      else {
        r = exd_put(kind, pos, b + 290, size, len);
        drawing_changed_ = true;
      }
      // The position goes back to the caller because it can carry an answer: the live count from a
      // get at 0, or the new key from a put at -1.
      qor::st_i16(b + 288, pos);
      qor::st_i16(b + 692, len);
      qor::st_i16(b + 694, r);
      break;
    }
    case 1419: exd_carry_.clear(); break;
    case 1420: {
      std::string_view t(reinterpret_cast<const char*>(b + 286), 256);
      t = qor::get_fixed(t.data(), 256);
      qor::st_i16(b + 544, exd_name_number(t));
      drawing_changed_ = true;
      break;
    }
    case 1462: {
      std::string t;
      bool ok = exd_name_get(qor::ld_i16(b + 544), t);
      std::memset(b + 286, 0, 256);
      std::memcpy(b + 286, t.data(), std::min<size_t>(t.size(), 256));
      // The word at 544 is the name number on the way in and the outcome on the way out, so it is
      // read before it is overwritten.
      qor::st_i16(b + 544, ok ? 1 : -1);
      break;
    }
    case 1421: case 1422: case 1423: case 1424: case 1425: case 1426: exd_stream(code, b + 286); break;
    default: break;
  }
}

}  // namespace dbeng

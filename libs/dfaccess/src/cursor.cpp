// The element cursor and record access.
#include <cstddef>

#include "internal.h"
#include "qcore/record.h"

namespace dfa {

// Bytes 267..274 of the control block: length, position, page and offset
// of the cursor, as one little-endian word (length lowest). A step of a
// walk writes them in one store and a view reads them in one load, so that
// the load finds the store it follows.
static_assert(offsetof(dfa_dbcb, leng) == 267 && offsetof(dfa_dbcb, pos) == 269 &&
              offsetof(dfa_dbcb, r_pno) == 271 && offsetof(dfa_dbcb, l_dno) == 273);
[[gnu::always_inline]] static inline uint64_t load_place(const dfa_dbcb* cb) {
  uint64_t w;
  std::memcpy(&w, reinterpret_cast<const uint8_t*>(cb) + 267, 8);
  return w;
}
[[gnu::always_inline]] static inline void store_place(dfa_dbcb* cb, uint64_t w) {
  std::memcpy(reinterpret_cast<uint8_t*>(cb) + 267, &w, 8);
}

// The entry of `id` read from where the directory puts it (`reachable`
// false: nowhere), validated.
static df::PrmEntry prm_at(int32_t id, bool reachable, uint32_t page, size_t off) {
  df::PrmEntry e{};
  if (reachable) g.store.read(page, off, sizeof e, &e);
  if (e.off < 1 || e.off > 2048 || e.id != id) {
    uint8_t b11 = e.written;
    e = df::PrmEntry{id, 0, 1, 0, 1, b11, 0, 0, 0};
    if (reachable) g.elem.write(id, &e);
  }
  return e;
}

// The directory page of element entries last used, looked up once for all
// its entries: the view shows every write to the page and holds until the
// store is loaded or reset again.
static struct DirView {
  uint64_t loads = ~uint64_t(0);
  uint32_t index = ~0u;  // directory page from 0
  uint32_t page = 0;
  const uint8_t* bytes = nullptr;
  // The cursor ids from `from` on, `span` of them, whose next entry lies
  // on this page (not in its link slot): what db_skp steps over in one
  // comparison. The entry of such an id + 1 lies at bytes + 16 * (id - from + lead).
  uint32_t from = 0, span = 0, lead = 0;
} dir_view;

// The bytes of entry `id` (not reserved) in memory, with its page and
// offset as Directory::locate gives them; nullptr when it cannot be reached
// or its page is not held.
[[gnu::always_inline]] static inline const uint8_t* entry_bytes(int32_t id, uint32_t& page, size_t& off) {
  const uint32_t j = uint32_t(id - 1) / 128;
  if (dir_view.index != j || dir_view.loads != g.store.loads()) {
    uint32_t p;
    size_t o;
    const uint8_t* b = g.elem.locate(id, p, o) ? g.store.peek(p) : nullptr;
    if (!b) return nullptr;
    const uint32_t from = std::max<uint32_t>(j * 128, 1);
    dir_view = {g.store.loads(), j, p, b, from, j * 128 + 127 - from, from - j * 128};
    // A walk goes on to the next directory page: its first entries are
    // asked for now (the processor's own look-ahead stops at the edge of
    // a memory page).
    if (g.elem.locate(int32_t((j + 1) * 128 + 1), p, o))
      if (const uint8_t* next = g.store.peek(p)) __builtin_prefetch(next);
  }
  page = dir_view.page;
  off = size_t(uint32_t(id - 1) % 128) * sizeof(df::PrmEntry);
  return dir_view.bytes + off;
}

// The entry last written through prm_put, while no page changed since: a
// cursor move or an append reads back the entry it has just written, often
// several times over.
static struct LastPut {
  uint64_t changes = ~uint64_t(0);
  int32_t id = 0;
  df::PrmEntry e{};
} last_put;

df::PrmEntry prm_get(int32_t id) {
  if (id <= 0 || id % 128 == 0) return df::PrmEntry{};
  if (last_put.id == id && last_put.changes == g.store.changes()) return last_put.e;
  uint32_t page = 0;
  size_t off = 0;
  if (const uint8_t* b = entry_bytes(id, page, off)) {
    df::PrmEntry e;
    std::memcpy(&e, b, sizeof e);
    if (e.off >= 1 && e.off <= 2048 && e.id == id) return e;
    return prm_at(id, true, page, off);  // reset and written back
  }
  bool reachable = g.elem.locate(id, page, off);
  return prm_at(id, reachable, page, off);
}

void prm_put(int32_t id, const df::PrmEntry& e) {
  uint32_t page = 0;
  size_t off = 0;
  const bool written = id > 0 && id % 128 != 0 && entry_bytes(id, page, off)
                           ? g.store.write(page, off, sizeof e, &e)
                           : g.elem.write(id, &e);
  // Kept only as prm_at would give it back: written, and valid as it stands.
  if (written && e.off >= 1 && e.off <= 2048 && e.id == id) last_put = {g.store.changes(), id, e};
}

int32_t prm_last_id() { return g.elem.count(); }

// The element page elem_page gave last.
static struct ElemView {
  uint64_t changes = ~uint64_t(0);
  uint16_t logical = 0;
  const uint8_t* bytes = nullptr;
  // Position 1 on that page as bytes 269..272 of a control block hold it
  // (position, page): what db_view compares in one.
  uint32_t first_on = 0;
} elem_view;

const uint8_t* elem_page(uint16_t logical) {
  if (elem_view.changes == g.store.changes() && elem_view.logical == logical) return elem_view.bytes;
  const uint8_t* b = g.map.held(df::kAreaElem, logical);
  if (b) {
    elem_view = {g.store.changes(), logical, b, 1u | uint32_t(logical) << 16};
    // The walk of a page goes on to the next one: its first bytes are
    // asked for now, as for the directory pages.
    if (const uint8_t* next = logical < 0xFFFF ? g.map.held(df::kAreaElem, uint16_t(logical + 1)) : nullptr)
      __builtin_prefetch(next);
  }
  return b;
}

[[gnu::always_inline]] static inline bool kind_listed(int k) {
  int a = k < 0 ? -k : k;
  return (a >= 1 && a <= 20) || (a >= 24 && a <= 31) || (a >= 51 && a <= 81);
}

// Brings entry `e` up to date from its element's data (the entry as it
// stands is in `e`, which is not written back here).
static void refresh_entry(df::PrmEntry& e) {
  if (e.len < 8) {
    e.kind = 0;
    e.layer = 0;
    e.b15 = 0;
  } else {
    uint8_t h[8];
    df::AreaPos p{e.page, e.off};
    elem_read(p, h, 8);
    int16_t kind = qor::ld_i16(h), lay = qor::ld_i16(h + 2), vf = qor::ld_i16(h + 4);
    e.kind = kind_listed(kind) ? int8_t(kind & 0xFF) : 0;
    e.layer = lay;
    e.b15 = 0;
    if (vf != 0 && kind != 13 && kind != 24 && kind != 28 && kind != 63) {
      df::AreaPos q{e.page, e.off};
      df::PageMap::skip(q, 4);
      int16_t zero = 0;
      elem_write(q, &zero, 2);
    }
  }
  if (!e.deleted) e.written = 1;
}

void prm_refresh(int32_t id) {
  df::PrmEntry e = prm_get(id);
  if (e.page == 0) return;
  refresh_entry(e);
  prm_put(id, e);
}

bool elem_data(int32_t id, std::vector<uint8_t>& out, bool allow_deleted) {
  df::PrmEntry e = prm_get(id);
  if (e.page == 0 || (e.deleted && !allow_deleted)) return false;
  out.resize(e.len);
  df::AreaPos p{e.page, e.off};
  if (e.len > 0) elem_read(p, out.data(), e.len);  // an element of no bytes has no buffer to read into
  return true;
}

// A new element into which bytes were written (state 1, status 2) gets its
// length. A cursor that merely stands at the append position ends nothing:
// another cursor (a copy of the block) may have filled that element since.
void cur_end_pending(dfa_dbcb* cb) {
  if (g.moved.id == cb->id) g.moved = State::Moved{};
  if (cb->state == DFA_SINKI && cb->rtn1 == 2 && cb->id > 0) {
    df::PrmEntry e = prm_get(cb->id);
    e.len = uint16_t(cb->pos > 0 ? cb->pos - 1 : 0);
    e.written = 1;
    prm_put(cb->id, e);
    cb->leng = e.len;
  }
}

// After the first move that follows a write, the entry of the element the
// cursor stood on is brought up to date from its data.
static void after_move_refresh(int32_t prev) {
  if (g.wrote) {
    if (prev > 0) prm_refresh(prev);
    g.wrote = false;
  }
}

// cur_end_pending and after_move_refresh of a move from the element the
// cursor stands on: a new element that was written (the common end of an
// append) gets its length and the rest of its entry in one write of the
// entry, as the two steps would leave it.
static void end_and_refresh(dfa_dbcb* cb) {
  const int32_t id = cb->id;
  if (g.wrote && cb->state == DFA_SINKI && cb->rtn1 == 2 && id > 0 && g.elem.reachable(id)) {
    if (g.moved.id == id) g.moved = State::Moved{};
    df::PrmEntry e = prm_get(id);
    e.len = uint16_t(cb->pos > 0 ? cb->pos - 1 : 0);
    e.written = 1;
    cb->leng = e.len;
    if (e.page != 0) refresh_entry(e);
    prm_put(id, e);
    g.wrote = false;
    return;
  }
  cur_end_pending(cb);
  after_move_refresh(id);
}

// The append slot cur_append prepared last, with its entry, and the
// store's changes() after it: while that stays the same the entry is in
// its page as prepared.
static struct SlotReady {
  uint64_t changes = ~uint64_t(0);
  uint64_t loads = ~uint64_t(0);
  int32_t id = 0;
  uint16_t page = 0, off = 0;  // where the entry puts the slot's bytes
  // Element 1 was found live and valid while the slot stood so (see
  // stands_at_append_slot); an append ended in place hands it on.
  bool first_ok = false;
} slot_ready;

// The store's changes() after an append of bytes in place (cur_appended,
// the write of an element's data) that was the only write since the append
// slot was prepared with element 1 found as it should be: while it stays
// the same, element 1 is still so.
static uint64_t first_ok_changes = ~uint64_t(0);

// A page's bytes for writes in place (PageStore::in_place), kept while the
// store's in_place_views stays the same.
struct InPlaceView {
  uint64_t views = ~uint64_t(0);
  uint32_t page = 0;
  uint8_t* bytes = nullptr;

  [[gnu::always_inline]] uint8_t* get(uint32_t p) {
    if (bytes && page == p && views == g.store.in_place_views()) return bytes;
    page = p;
    views = g.store.in_place_views();
    bytes = g.store.in_place(p);
    return bytes;
  }
};
// The directory page appends write their entries into, and the element
// page they write their bytes into.
static InPlaceView entries_in_place, data_in_place;
// The logical page of the element area data_in_place holds (a logical page
// keeps its physical page until the store is loaded again, which moves the
// views).
static uint16_t data_logical = 0;

// The cursor on append slot `id` at the element area's end (status 1).
static void cur_at_slot(dfa_dbcb* cb, int32_t id, const df::AreaDesc& d) {
  cb->state = DFA_SINKI;
  cb->rtn1 = 1;
  cb->id = id;
  cb->leng = 0;
  cb->pos = 1;
  cb->r_pno = d.end_page;
  cb->l_dno = d.end_off;
}

// end_and_refresh and cur_append of cut_skp at the end of an append to the
// last element (cursor on the new element, status 2, written, its id the
// count and reachable), with both entries written in place; false, with
// nothing done, where any step would take its long way (an entry to reset,
// a head across a page end, a view field to clear, an element of no bytes,
// a page to allocate or link).
[[gnu::always_inline]] static inline bool end_append_in_place(dfa_dbcb* cb, uint32_t entry_page, size_t entry_off) {
  const int32_t id = cb->id;
  uint8_t* at = entries_in_place.get(entry_page);
  if (!at) return false;
  at += entry_off;
  // The entry is read and written field by field where it lies (a copy of
  // the packed record read back after some of its fields were set stalls
  // the processor more than the rest of the step costs).
  const uint16_t e_page = qor::ld_u16(at + 4), e_off = qor::ld_u16(at + 6);
  const uint16_t len = uint16_t(cb->pos > 0 ? cb->pos - 1 : 0);
  if (qor::ld_i32(at) != id || e_off < 1 || e_off > 2048 || e_page == 0 || len == 0) return false;
  // The next id must not link a directory page, and its entry must be
  // written in place too: the entry of `id` lies at most in the fourth last
  // slot of its page (the slot after it is then the next id, which is not
  // the last of the page; the link slot follows).
  static_assert(df::next_dir_id(125, 128) == 126 && df::next_dir_id(126, 128) == 127);
  if (uint32_t(id - 1) % 128 > 124) return false;
  const int32_t next = id + 1;
  // Its head: kind, layer, view field.
  int16_t kind = 0, layer = 0;
  if (len >= 8) {
    if (e_off - 1 + 8 > int(df::kPageSize)) return false;
    // Mostly the page its bytes were just written into.
    const uint8_t* page = e_page == data_logical && data_in_place.bytes &&
                                  data_in_place.views == g.store.in_place_views()
                              ? data_in_place.bytes
                              : g.map.held(df::kAreaElem, e_page);
    if (!page) return false;
    const uint8_t* h = page + (e_off - 1);
    kind = qor::ld_i16(h);
    layer = qor::ld_i16(h + 2);
    const int16_t vf = qor::ld_i16(h + 4);
    if (vf != 0 && kind != 13 && kind != 24 && kind != 28 && kind != 63) return false;
  }
  if (g.moved.id == id) g.moved = State::Moved{};
  // Element 1 stays as the slot found it when the only write since the
  // slot was prepared is the data of the element in place; the entries
  // written here lie after it.
  const bool first_ok = first_ok_changes == g.store.changes();
  static_assert(offsetof(df::PrmEntry, len) == 8 && offsetof(df::PrmEntry, written) == 11 &&
                offsetof(df::PrmEntry, kind) == 12 && offsetof(df::PrmEntry, layer) == 13 &&
                offsetof(df::PrmEntry, b15) == 15);
  qor::st_u16(at + 8, len);
  at[11] = 1;  // written
  at[12] = uint8_t(len >= 8 && kind_listed(kind) ? int8_t(kind & 0xFF) : 0);
  qor::st_i16(at + 13, layer);
  at[15] = 0;
  g.store.wrote_in_place();
  g.wrote = false;
  // The next append slot (cur_append after an entry of bytes; the id,
  // which links no page, as Directory::new_id gives it): {id, the area's
  // end, length 0, not deleted, written, kind -1, layer 0, 0}.
  const int32_t nid = next;
  g.elem.set_count(nid);
  const df::AreaDesc& d = g.elem.desc();
  uint8_t* slot = at + (nid - id) * sizeof(df::PrmEntry);
  qor::st_i32(slot, nid);
  qor::st_u16(slot + 4, d.end_page);
  qor::st_u16(slot + 6, d.end_off);
  qor::st_u32(slot + 8, 0x01000000u);  // length 0, not deleted, written
  qor::st_u32(slot + 12, 0x000000FFu);  // kind -1, layer 0, 0
  g.store.wrote_in_place();
  slot_ready = {g.store.changes(), g.store.loads(), nid, d.end_page, d.end_off, first_ok};
  cur_at_slot(cb, nid, d);
  return true;
}

// Bytes of a new element that stay inside a page of the element area
// changed already (the common append) are written in place, as db_put's
// way through the page map writes them there.
uint8_t* cur_append_room(dfa_dbcb* cb, int32_t count) {
  if (cb->state != DFA_SINKI || cb->rtn1 == 3 || cb->id <= 0 || cb->pos < 1 || count <= 0 ||
      int32_t(cb->pos) - 1 + count > 0xFFFF || cb->l_dno < 1 || cb->l_dno - 1 + count >= int32_t(df::kPageSize) ||
      cb->id > g.elem.count() ||
      !((cb->id == slot_ready.id && slot_ready.loads == g.store.loads()) || g.elem.reachable(cb->id)))
    return nullptr;
  if (cb->r_pno == data_logical && data_in_place.bytes && data_in_place.views == g.store.in_place_views())
    return data_in_place.bytes + (cb->l_dno - 1);
  const uint32_t physical = g.map.page_of(df::kAreaElem, cb->r_pno);
  uint8_t* page = physical ? data_in_place.get(physical) : nullptr;
  if (!page) return nullptr;
  data_logical = cb->r_pno;
  return page + (cb->l_dno - 1);
}

void cur_appended(dfa_dbcb* cb, int32_t count) {
  g.wrote = true;
  g.store.wrote_in_place();
  first_ok_changes = slot_ready.first_ok && slot_ready.changes + 1 == g.store.changes() ? g.store.changes() : ~uint64_t(0);
  cb->l_dno = uint16_t(cb->l_dno + count);
  df::AreaDesc& d = g.elem.desc();
  if (cb->r_pno > d.end_page || (cb->r_pno == d.end_page && cb->l_dno > d.end_off)) {
    d.end_page = cb->r_pno;
    d.end_off = cb->l_dno;
  }
  cb->leng = uint16_t(cb->leng + count);
  cb->pos = uint16_t(cb->pos + count);
  cb->rtn1 = 2;
}

static void cur_on(dfa_dbcb* cb, int32_t id, const df::PrmEntry& e) {
  cb->state = DFA_SKP_ON;
  cb->rtn1 = 0;
  cb->id = id;
  cb->leng = e.len;
  cb->pos = 1;
  cb->r_pno = e.page;
  cb->l_dno = e.off;
}

static void cur_append(dfa_dbcb* cb) {
  int32_t c = g.elem.count();
  int32_t id;
  df::PrmEntry e{};
  if (c > 0 && ((e = prm_get(c)).page == 0 || (e.len == 0 && !e.deleted))) id = c;
  else id = g.elem.new_id();
  const df::AreaDesc& d = g.elem.desc();
  const df::PrmEntry was = e;
  e = df::PrmEntry{id, d.end_page, d.end_off, 0, 0, 1, -1, 0, 0};
  // A directory without a page for another entry keeps its count: the
  // cursor stands at the end all the same and a write is refused. The slot
  // prepared by the last move (db_eof after cut_skp) already holds it.
  const bool reachable = g.elem.reachable(id);
  if (reachable && !(id == c && std::memcmp(&was, &e, sizeof e) == 0)) prm_put(id, e);
  else if (!reachable && id != c) g.elem.set_count(c);
  slot_ready = reachable ? SlotReady{g.store.changes(), g.store.loads(), id, e.page, e.off} : SlotReady{};
  cur_at_slot(cb, id, d);
}

[[gnu::always_inline]] static inline void cur_next_from(dfa_dbcb* cb, int32_t from) {
  int32_t c = std::min(g.elem.count(), g.elem.reachable_limit());
  int32_t id = from < 0 ? 0 : from;
  while (id < c) {
    ++id;
    if (id % 128 == 0) continue;
    uint32_t pg;
    size_t off;
    df::PrmEntry e;
    if (const uint8_t* b = entry_bytes(id, pg, off)) {
      std::memcpy(&e, b, sizeof e);
      if (e.off < 1 || e.off > 2048 || e.id != id) e = prm_at(id, true, pg, off);  // reset and written back
    } else {
      if (!g.elem.locate(id, pg, off)) {
        id = ((id - 1) / 128 + 1) * 128;  // the whole page cannot be reached
        continue;
      }
      e = prm_at(id, true, pg, off);
    }
    if (e.page != 0 && !e.deleted && e.len > 0) {
      cur_on(cb, id, e);
      return;
    }
  }
  cur_append(cb);
}

// The next bytes of the current element (the drawing is open).
uint8_t cur_get(dfa_dbcb* cb, void* buf, int16_t count) {
  if (cb->rtn1 != 0 || count < 0 || !buf) return cb->rtn1;
  int32_t n = count;
  if (cb->pos < 1) cb->pos = 1;
  if (int32_t(cb->pos) + n - 1 > cb->leng) {
    n = std::max<int32_t>(0, int32_t(cb->leng) - cb->pos + 1);
    cb->rtn1 = 2;
  }
  df::AreaPos p{cb->r_pno, cb->l_dno};
  elem_read(p, buf, size_t(n));
  cb->pos = uint16_t(cb->pos + n);
  cb->r_pno = p.page;
  cb->l_dno = p.off;
  cb->state = DFA_GET_PUT;
  return cb->rtn1;
}

void cur_first(dfa_dbcb* cb) {
  int32_t prev = cb->id;
  cur_end_pending(cb);
  after_move_refresh(prev);
  cur_next_from(cb, 0);
}

}  // namespace dfa

using namespace dfa;

extern "C" {

int16_t db_rtn(dfa_dbcb* cb, int32_t* number) {
  if (number) *number = df::elem_external(cb->id);
  return cb->rtn1;
}

uint8_t db_head(dfa_dbcb* cb) {
  DFA_NEED_OPEN(1);
  cur_first(cb);
  return cb->rtn1;
}

[[gnu::noinline]] static uint8_t skp_full(dfa_dbcb* cb) {
  int32_t prev = cb->id;
  if (g.moved.id == cb->id || cb->state == DFA_SINKI) end_and_refresh(cb);  // else it has nothing to do
  else after_move_refresh(prev);
  cur_next_from(cb, prev);
  return cb->rtn1;
}

[[gnu::noinline]] static uint8_t skp_checked(dfa_dbcb* cb) {
  DFA_NEED_OPEN(1);
  if (cb->rtn1 != 0 && cb->rtn1 != 2) return cb->rtn1;
  return skp_full(cb);
}

uint8_t db_skp(dfa_dbcb* cb) {
  // The step of a walk that only reads, onto the next entry when it lies
  // on the directory page in view and holds a live element: what the full
  // way does then, without a call. A view of the store's present load
  // holds only while the drawing is open.
  const int32_t cur = cb->id;
  const uint32_t k = uint32_t(cur) - dir_view.from;  // cur on the page in view, its next entry too
  if ((cb->rtn1 & 0xFD) == 0 && k < dir_view.span && cur < g.elem.count() && dir_view.loads == g.store.loads() &&
      cb->state != DFA_SINKI && !g.wrote && g.moved.id != cur) {
    // The entry of cur + 1: id, page, offset | length, deleted, ...
    const uint8_t* at = dir_view.bytes + size_t(k + dir_view.lead) * sizeof(df::PrmEntry);
    uint64_t w[2];  // little-endian as the file
    std::memcpy(w, at, sizeof w);
    // The entries a walk reaches some steps on are asked for now: the
    // processor's own look-ahead keeps up badly with the two runs of a walk
    // (entries, element bytes) and starts again at each memory page.
    __builtin_prefetch(at + 512);
    const uint64_t lo = w[0], hi = w[1];
    const uint16_t page = uint16_t(lo >> 32), off = uint16_t(lo >> 48), len = uint16_t(hi);
    // Valid (offset 1..2048, its own id), with bytes, not deleted.
    if (uint32_t(lo) == uint32_t(cur + 1) && page != 0 && uint16_t(off - 1) < 2048 && len != 0 &&
        uint8_t(hi >> 16) == 0) {
      cb->state = DFA_SKP_ON;
      cb->rtn1 = 0;
      cb->id = cur + 1;
      // Length, position 1, page and offset (bytes 267..274 of the block)
      // in one store, which db_view reads back as one.
      store_place(cb, uint64_t(len) | uint64_t(1) << 16 | (lo & 0xFFFFFFFF00000000ull));
      return 0;
    }
  }
  return skp_checked(cb);
}

[[gnu::noinline]] static uint8_t cut_full(dfa_dbcb* cb) {
  if (cb->rtn1 != 0 && cb->rtn1 != 2) return cb->rtn1;
  int32_t prev = cb->id;
  // The end of an append to the last element: it gets its entry and the
  // cursor the next append slot, as the way below leaves them (no entry
  // after it to step over).
  if (cb->state == DFA_SINKI && cb->rtn1 == 2 && g.wrote && prev > 0 && prev == g.elem.count()) {
    uint32_t page;
    size_t off;
    if (g.elem.locate(prev, page, off)) {  // reachable
      if (!end_append_in_place(cb, page, off)) {
        end_and_refresh(cb);
        cur_append(cb);
      }
      return cb->rtn1;
    }
  }
  if (cb->state != DFA_SINKI) {
    df::PrmEntry e = prm_get(prev);
    if (e.page != 0 && cb->pos >= 1 && cb->pos - 1 <= e.len) {
      bool refresh = !g.wrote && cb->pos <= cb->leng;
      if (refresh) prm_refresh(prev);
      e = prm_get(prev);
      e.len = uint16_t(cb->pos - 1);
      prm_put(prev, e);
      if (refresh) prm_refresh(prev);
    }
  }
  end_and_refresh(cb);
  cur_next_from(cb, prev);
  return cb->rtn1;
}

uint8_t cut_skp(dfa_dbcb* cb) {
  DFA_NEED_OPEN(1);
  // The common end of an append to the last element, its entry on the
  // directory page in view: end_append_in_place, as the full way below
  // takes it, without a call.
  const int32_t id = cb->id;
  if (cb->rtn1 == 2 && cb->state == DFA_SINKI && g.wrote && id > 0 && id == g.elem.count() && id % 128 != 0 &&
      dir_view.index == uint32_t(id - 1) / 128 && dir_view.loads == g.store.loads() &&
      end_append_in_place(cb, dir_view.page, size_t(uint32_t(id - 1) % 128) * sizeof(df::PrmEntry)))
    return cb->rtn1;
  return cut_full(cb);
}

// The bytes of the first directory page of the element table, looked up
// once for each load of the store.
static const uint8_t* first_entries() {
  static struct {
    uint64_t loads = ~uint64_t(0);
    const uint8_t* bytes = nullptr;
  } view;
  if (view.loads != g.store.loads() || !view.bytes) {
    uint32_t page;
    size_t off;
    view.bytes = g.elem.locate(1, page, off) ? g.store.peek(page) : nullptr;
    view.loads = g.store.loads();
  }
  return view.bytes;
}

// True when db_eof would leave the cursor as it stands: on the append slot
// that the last move prepared (nothing written into it, nothing pending,
// no page changed since, the area's end where it was), while the walk from
// the first entry that db_eof makes stops at element 1, live and valid,
// writing nothing.
static bool stands_at_append_slot(const dfa_dbcb* cb) {
  const int32_t id = cb->id;
  if (slot_ready.id != id || slot_ready.changes != g.store.changes() || cb->state != DFA_SINKI ||
      cb->rtn1 != 1 || g.wrote || id <= 1 || id != g.elem.count() || g.moved.id == id || cb->leng != 0 ||
      cb->pos != 1)
    return false;
  // The slot was prepared at the area's end as the cursor has it: with
  // the end still there, cur_append would prepare the same entry now.
  const df::AreaDesc& d = g.elem.desc();
  if (cb->r_pno != d.end_page || cb->l_dno != d.end_off || slot_ready.page != d.end_page ||
      slot_ready.off != d.end_off)
    return false;
  if (slot_ready.first_ok) return true;
  const uint8_t* first = first_entries();
  if (!first) return false;
  df::PrmEntry f;
  std::memcpy(&f, first, sizeof f);
  slot_ready.first_ok = f.id == 1 && f.off >= 1 && f.off <= 2048 && f.page != 0 && !f.deleted && f.len > 0;
  return slot_ready.first_ok;
}

uint8_t db_eof(dfa_dbcb* cb) {
  DFA_NEED_OPEN(1);
  if (stands_at_append_slot(cb)) return cb->rtn1;
  cur_first(cb);
  if (cb->rtn1 == 1) return cb->rtn1;
  cur_append(cb);
  return cb->rtn1;
}

uint8_t db_seek(dfa_dbcb* cb, int32_t number) {
  DFA_NEED_OPEN(3);
  int32_t prev = cb->id;
  cur_end_pending(cb);
  after_move_refresh(prev);
  int32_t id = df::elem_internal(number);
  if (id <= 0 || id > g.elem.count() || id % 128 == 0) {
    cb->rtn1 = 3;
    return 3;
  }
  df::PrmEntry e = prm_get(id);
  if (e.page == 0) {
    cb->rtn1 = 3;
    return 3;
  }
  cur_on(cb, id, e);
  if (e.deleted) cb->rtn1 = 3;
  return cb->rtn1;
}

uint8_t db_get(dfa_dbcb* cb, void* buf, int16_t count) {
  DFA_NEED_OPEN(cb->rtn1);
  return cur_get(cb, buf, count);
}

// A write that would need a page past the capacity stores nothing of the
// element: a new element goes back to an empty append slot (the bytes
// written so far are dropped and their room given back), an element moved
// to the end of the area for growing goes back to where it lay. The cursor
// answers 3, so that further writes are refused.
static uint8_t put_refused(dfa_dbcb* cb) {
  if (cb->state == DFA_SINKI && cb->id <= g.elem.count() && g.elem.reachable(cb->id)) {
    df::PrmEntry e = prm_get(cb->id);
    if (g.moved.id == cb->id) {
      e.page = g.moved.page;
      e.off = g.moved.off;
      e.len = g.moved.len;
      prm_put(cb->id, e);
    } else if (e.page != 0) {
      // Room taken by nobody after this element is given back.
      df::AreaDesc& d = g.elem.desc();
      if (d.end_page == cb->r_pno && d.end_off == cb->l_dno) {
        d.end_page = e.page;
        d.end_off = e.off;
      }
      cb->r_pno = e.page;
      cb->l_dno = e.off;
    }
    cb->leng = 0;
    cb->pos = 1;
  }
  if (g.moved.id == cb->id) g.moved = State::Moved{};
  cb->rtn1 = 3;
  return 3;
}

uint8_t db_put(dfa_dbcb* cb, const void* data, int16_t count) {
  DFA_NEED_OPEN(cb->rtn1);
  if (cb->rtn1 == 3 || count < 0 || !data || cb->id <= 0) return cb->rtn1;
  if (cb->pos < 1) cb->pos = 1;
  if (int32_t(cb->pos) - 1 + count > 0xFFFF) return cb->rtn1;  // an element holds at most 65535 bytes
  if (uint8_t* to = cur_append_room(cb, count)) {
    std::memcpy(to, data, size_t(count));
    cur_appended(cb, count);
    return 2;
  }
  // Every page the write needs must be there before a byte is written.
  bool fits = true;
  if (cb->state == DFA_SINKI)
    fits = cb->id <= g.elem.count() && g.elem.reachable(cb->id) &&
           g.map.room(df::kAreaElem, df::AreaPos{cb->r_pno, cb->l_dno}, size_t(count));
  else if (int32_t(cb->pos) + count - 1 > cb->leng)
    fits = g.map.room(df::kAreaElem, df::AreaPos{g.elem.desc().end_page, g.elem.desc().end_off},
                      size_t(cb->pos - 1 + count));
  if (!fits) return put_refused(cb);
  if (!g.wrote) {
    if (cb->state != DFA_SINKI) prm_refresh(cb->id);
    g.wrote = true;
  }
  if (cb->state != DFA_SINKI) {
    if (int32_t(cb->pos) + count - 1 <= cb->leng) {
      df::AreaPos p{cb->r_pno, cb->l_dno};
      elem_write(p, data, size_t(count));
      cb->pos = uint16_t(cb->pos + count);
      cb->r_pno = p.page;
      cb->l_dno = p.off;
      cb->state = DFA_PUT_CALL;
      cb->rtn1 = 0;
      return cb->rtn1;
    }
    // Relocate: copy the first pos - 1 bytes to the end of the element area.
    df::PrmEntry e = prm_get(cb->id);
    g.moved = {cb->id, e.page, e.off, e.len};
    const df::AreaDesc d = g.elem.desc();
    df::AreaPos src{e.page, e.off};
    df::AreaPos dst{d.end_page, d.end_off};
    uint8_t piece[256];
    for (int32_t left = cb->pos - 1; left > 0;) {
      int32_t k = std::min<int32_t>(left, 256);
      elem_read(src, piece, size_t(k));
      elem_write(dst, piece, size_t(k));
      left -= k;
    }
    e.page = d.end_page;
    e.off = d.end_off;
    e.written = 1;
    e.len = uint16_t(cb->pos - 1);
    prm_put(cb->id, e);
    cb->leng = uint16_t(cb->pos - 1);
    cb->r_pno = dst.page;
    cb->l_dno = dst.off;
    cb->state = DFA_SINKI;
  }
  df::AreaPos p{cb->r_pno, cb->l_dno};
  elem_write(p, data, size_t(count));
  cb->leng = uint16_t(cb->leng + count);
  cb->pos = uint16_t(cb->pos + count);
  cb->r_pno = p.page;
  cb->l_dno = p.off;
  cb->rtn1 = 2;
  return cb->rtn1;
}

void db_rest_record(dfa_dbcb* cb, int16_t* rest) {
  if (rest) *rest = int16_t(int32_t(cb->leng) - int32_t(cb->pos) + 1);
}

[[gnu::noinline]] static int32_t view_full(dfa_dbcb* cb, const uint8_t** bytes) {
  if (bytes) *bytes = nullptr;
  if (!g.open || !cb || !bytes || cb->id <= 0 || cb->state == DFA_SINKI || (cb->rtn1 != 0 && cb->rtn1 != 2))
    return -1;
  // Where the element starts: the cursor's own position while it stands
  // on its first byte, else its entry.
  df::AreaPos at{cb->r_pno, cb->l_dno};
  uint16_t len = cb->leng;
  if (cb->pos != 1) {
    if (cb->id > g.elem.count() || cb->id % 128 == 0) return -1;
    const df::PrmEntry e = prm_get(cb->id);
    if (e.page == 0 || e.deleted) return -1;
    at = {e.page, e.off};
    len = e.len;
  }
  if (at.off >= 1 && size_t(at.off) - 1 + len <= df::kPageSize)
    if (const uint8_t* page = elem_page(at.page)) {
      *bytes = page + (at.off - 1);
      return len;
    }
  static std::vector<uint8_t> gathered;
  gathered.resize(len);
  // Piece by piece from the pages it lies in, while each is held: the
  // page it ends in is then the one in view, where the walk's next element
  // starts. Otherwise as a read of the area gives it.
  df::AreaPos p = at;
  size_t done = 0;
  while (done < len && p.page != 0 && p.off >= 1 && p.off <= df::kPageSize) {
    const uint8_t* page = elem_view.logical == p.page && elem_view.changes == g.store.changes()
                              ? elem_view.bytes
                              : elem_page(p.page);
    if (!page) break;
    const size_t part = std::min<size_t>(len - done, df::kPageSize + 1 - p.off);
    std::memcpy(gathered.data() + done, page + (p.off - 1), part);
    done += part;
    // PageMap::skip over a part that ends at most at its page's end.
    if (p.off + part > df::kPageSize) {
      p.page = p.page == 0xFFFF ? 0 : uint16_t(p.page + 1);  // 0: past the last page number
      p.off = 1;
    } else {
      p.off = uint16_t(p.off + part);
    }
  }
  if (done < len) elem_read(at, gathered.data(), len);
  *bytes = gathered.data();
  return len;
}

int32_t db_view(dfa_dbcb* cb, const uint8_t** bytes) {
  // A cursor on the first byte of an element that lies whole in the page
  // elem_page gave last (the walk of a page): its bytes there, as below.
  // (A view of the store's present changes holds only while the drawing
  // is open.)
  if (cb && bytes && cb->id > 0 && cb->state != DFA_SINKI && (cb->rtn1 & 0xFD) == 0) {
    const uint64_t w = load_place(cb);
    // Offset - 1 (0xFFFF for offset 0, which no element has) and length.
    const uint32_t len = uint16_t(w), at = uint16_t((w >> 48) - 1);
    // Position 1 on the page in view, the element inside it.
    if (uint32_t(w >> 16) == elem_view.first_on && at + len <= df::kPageSize &&
        elem_view.changes == g.store.changes()) {
      *bytes = elem_view.bytes + at;
      __builtin_prefetch(*bytes + 1024);  // the bytes of the elements some steps on, as in db_skp
      return int32_t(len);
    }
  }
  return view_full(cb, bytes);
}

uint8_t db_iddel(dfa_dbcb* cb, int32_t number) {
  DFA_NEED_OPEN(1);
  int32_t id = df::elem_internal(number);
  if (id <= 0 || id > g.elem.count() || id % 128 == 0) return 1;
  df::PrmEntry e = prm_get(id);
  if (e.page == 0 || e.deleted) return 1;
  prm_refresh(id);
  e = prm_get(id);
  e.deleted = 1;
  prm_put(id, e);
  return 0;
}

void rep_prm_status(dfa_dbcb*, int32_t number, int16_t* length, uint8_t* deleted, uint8_t* written,
                    int16_t* kind, int16_t* layer, int16_t* b15) {
  int32_t id = df::elem_internal(number);
  df::PrmEntry e{};
  bool ok = g.open && id > 0 && id <= g.elem.count() && id % 128 != 0;
  if (ok) e = prm_get(id);
  if (length) *length = ok ? int16_t(e.len) : 0;
  if (deleted) *deleted = ok ? e.deleted : 1;
  if (written) *written = ok && e.written == 1 ? 1 : 0;
  if (kind) *kind = ok ? int16_t(e.kind) : 0;
  if (layer) *layer = ok ? e.layer : 0;
  if (b15) *b15 = ok ? int16_t(int8_t(e.b15)) : 0;
}

void prm_entry_get(int32_t id, void* entry16) {
  if (!entry16) return;
  df::PrmEntry e{};
  if (g.open) e = prm_get(id);
  std::memcpy(entry16, &e, 16);
}

void db_str_read(dfa_dbcb* cb, uint8_t* out) {
  DFA_NEED_OPEN();
  uint8_t b[82] = {};
  db_get(cb, b, 82);
  int16_t n = qor::ld_i16(b);
  if (n < 0) n = 0;
  if (n > 80) n = 80;
  if (!out) return;
  out[0] = uint8_t(n);
  std::memcpy(out + 1, b + 2, size_t(n));
  out[n + 1] = 0;
}

void db_str_write(dfa_dbcb* cb, const uint8_t* text) {
  DFA_NEED_OPEN();
  if (!text) return;
  int n = std::min<int>(text[0], 83);
  uint8_t b[85];
  qor::st_i16(b, int16_t(n));
  std::memcpy(b + 2, text + 1, size_t(n));
  db_put(cb, b, int16_t(n + 2));
}

void db_zuban_get(dfa_dbcb*, int16_t* value) {
  if (value) *value = g.open ? qor::ld_i16(g.mode + 514) : 0;
}
void db_zuban_set(dfa_dbcb*, int16_t) {}
void reflect_definition(dfa_dbcb*) {}

}  // extern "C"

// Element cursor and element records.
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "engine_records.h"

namespace dbeng {

namespace {
PrmCb load_cb(const uint8_t* dbcb) { return qor::ld_rec<PrmCb>(dbcb + kCbOff); }
// Field by field in the widths the cursor's fields are set in (cur_set and
// the writes set them just before): a copy of the whole record would read
// those stores back wider than they were made and wait until they are
// done. The empty statements keep the compiler from joining the copies.
void store_cb(uint8_t* dbcb, const PrmCb& c) {
  const auto* s = reinterpret_cast<const uint8_t*>(&c);
  uint8_t* d = dbcb + kCbOff;
  auto part = [&](size_t at, size_t n) {
    std::memcpy(d + at, s + at, n);
    asm volatile("" ::: "memory");
  };
  part(offsetof(PrmCb, state), 1);
  part(offsetof(PrmCb, rtn1), 1);
  part(offsetof(PrmCb, id), 4);
  part(offsetof(PrmCb, leng), 2);
  part(offsetof(PrmCb, pos), 2);
  part(offsetof(PrmCb, r_pno), 2);
  part(offsetof(PrmCb, l_dno), 2);
  static_assert(offsetof(PrmCb, open_mode) == 14 && sizeof(PrmCb) == 26);
  part(14, 12);  // open mode, drawing number, skeleton access, spare
}
}  // namespace

void EngineRecords::cur_set(PrmCb& c, const Entry& e, uint8_t state, uint8_t code) {
  c.state = state;
  c.rtn1 = (code == 0 && e.id == dir_.count && e.len == 0) ? 1 : code;
  c.id = e.id;
  c.leng = e.len;
  c.pos = 1;
  c.r_pno = e.page;
  c.l_dno = int16_t(e.off);
}

void EngineRecords::cur_init(PrmCb& c) {
  std::memset(&c, 0, sizeof c);
  c.state = QUIET;
  c.pos = 1;
  c.open_mode = 1;
  c.skltn_acs = 1;
}

// What a new append slot `id` takes, kept so that dropping it unused
// gives it back (new_slot_forget).
[[gnu::always_inline]] inline EngineRecords::NewSlot EngineRecords::slot_before(int32_t id) const {
  NewSlot s{};
  s.id = id;
  s.dir_in_use = dir_in_use_;
  s.dir_page = next_page_;
  if (next_page_ >= 0 && size_t(next_page_) < map_.size()) s.map = map_[size_t(next_page_)];
  s.cache = cache_[4];
  s.last_logical = last_logical_[4];
  return s;
}

// The entry of an empty append slot: at the end of the element area.
EngineRecords::Entry EngineRecords::slot_entry(int32_t id) const {
  Entry e{};
  e.id = id;
  e.page = uint16_t(hwm_[3].page);
  e.off = uint16_t(hwm_[3].off);
  e.len = 0;
  e.deleted = 0;
  e.written = 1;
  e.kind = -1;
  return e;
}

void EngineRecords::cur_new_slot(PrmCb& c) {
  int32_t id = 0;
  if (dir_.count != 0) {
    Entry last{};
    prm_entry_get(dir_.count, last);
    if (last.len == 0) id = dir_.count;
  }
  NewSlot before{};
  const bool fresh = id == 0;
  const int32_t count_before = dir_.count;
  if (fresh) {
    id = prm_new_id();
    before = slot_before(id);
  }
  const Entry e = slot_entry(id);
  if (fresh && !dir_holds(id)) {
    // The directory has no page left for another entry: the cursor stands
    // at the end all the same (a walk ends there), and a write is refused.
    dir_.count = count_before;
    cur_set(c, e, SINKI, 1);
    return;
  }
  prm_entry_put(id, e);  // may allocate the next directory page
  if (fresh) {
    if (next_page_ != before.dir_page + 1) before.dir_page = 0;
    new_slot_ = before;
  }
  cur_set(c, e, SINKI, 1);
}

void EngineRecords::cur_finish(PrmCb& c) {
  if (c.state == SINKI) {
    // A new slot is made with length 0, so a cursor that wrote nothing has
    // nothing to fix. It may be an old copy of a control block whose slot
    // another block has filled since: cutting it would lose that element.
    if (moved_.id == c.id) moved_ = Moved{};
    if (c.id <= 0 || c.pos <= 1) return;
    Entry e{};
    prm_entry_get(c.id, e);
    if (e.page != 0) {
      e.len = uint16_t(c.pos - 1);
      e.written = 1;
      prm_entry_put(c.id, e);
    }
  } else if (c.state == PUT_CALL) {
    Entry e{};
    prm_entry_get(c.id, e);
  }
}

void EngineRecords::cur_next_live(PrmCb& c) {
  int32_t id = c.id;
  for (;;) {
    if (id >= dir_.count) {
      cur_new_slot(c);
      return;
    }
    Entry e{};
    prm_entry_next(id, e);
    if (e.page != 0 && !(e.deleted & 1)) {
      e.id = id;
      cur_set(c, e, SKP_ON, 0);
      return;
    }
  }
}

// PRM_FLUSH_REDRAW.
void EngineRecords::flush_redraw(uint8_t* dbcb, int32_t p) {
  if (!redraw_pending_) return;
  if (!cfg_.db_only) view_dbid_set(qor::ld_i16(dbcb + kDbIdOff));
  // Without a view the redraw notes the element's head in its entry; an
  // entry held is noted here (view_push would do the same).
  if (!((cfg_.db_only || !view_open()) && p <= dir_.count && entry_head_note_held(p))) view_push(dbcb, p, true);
  redraw_pending_ = false;
}

void EngineRecords::cut_element(PrmCb& c) {
  Entry e{};
  prm_entry_get(c.id, e);
  e.len = uint16_t(c.pos - 1);
  e.written = 1;
  prm_entry_put(c.id, e);
}

// CUR_SEEK.
void EngineRecords::prm_seek(uint8_t* dbcb, int32_t ext) {
  PrmCb c = load_cb(dbcb);
  int32_t p = c.id;
  cur_finish(c);
  int32_t id = id_conv(ext, 1);
  if (id > dir_.count || id <= 0) {
    c.rtn1 = 3;
  } else {
    Entry e{};
    prm_entry_get(id, e);
    if (e.page == 0) c.rtn1 = 3;
    else {
      e.id = id;
      cur_set(c, e, SKP_ON, (e.deleted & 1) ? 3 : 0);
    }
  }
  store_cb(dbcb, c);
  flush_redraw(dbcb, p);
}

void EngineRecords::prm_rtn(uint8_t* dbcb) {
  PrmCb c = load_cb(dbcb);
  int32_t p = c.id;
  cur_finish(c);
  c.id = 0;
  cur_next_live(c);
  store_cb(dbcb, c);
  flush_redraw(dbcb, p);
}

// The entry of the first element when that element is live and its
// directory page in use (a walk from the head stops there, with no
// condition reported); false otherwise.
[[gnu::always_inline]] inline bool EngineRecords::first_live_on_page_in_use(Entry& one) const {
  const int32_t first = dir_.run >= 1 ? int32_t(dir_.first) : dir_pages_[1];
  const uint8_t* page = first > 0 && quiet(first) ? page_view(views_[8], uint32_t(first)) : nullptr;
  if (!page) return false;
  std::memcpy(&one, page, sizeof one);
  return one.page != 0 && !(one.deleted & 1);
}

// cur_new_slot after the last element `n`, which is not empty: a slot whose
// entry goes beside the held entry of `n` is made without looking the last
// entry up again; a slot whose directory page must link the next one, or
// any other case, goes the long way. `held`: the caller has just found the
// entry of `n` held, in its page and not empty, with `n` the last id.
[[gnu::always_inline]] inline void EngineRecords::new_slot_after(PrmCb& c, int32_t n, bool held) {
  const int32_t id = n + 1;
  if ((id & 127) == 127 ||
      (!held && (dir_.count != n || !held_plain(n) || held_.e.id != n || held_.e.off < 1 ||
                 held_.e.off > drawfile::kPageSize || held_.e.len == 0))) {
    cur_new_slot(c);
    return;
  }
  NewSlot before = slot_before(id);
  before.dir_page = 0;  // no directory page is taken
  const Entry e = slot_entry(id);
  dir_.count = id;
  if (dir_holds(id)) {
    // prm_entry_put of an entry not held, on the page dir_holds found
    // (no next page to link: see above).
    const int32_t dp = dir_page_of(id), off = ((id - 1) % 128) * 16 + 1;
    entry_flush();
    if (quiet(dp)) held_ = HeldEntry{id, dp, off, e};
    else page_put(dp, off, 16, &e);
    new_slot_ = before;
  } else {
    dir_.count = n;  // no directory page left: a write is refused
  }
  cur_set(c, e, SINKI, 1);
}

// Command 13 right after an element was appended at the end (a program
// appending element after element): the cursor stands on that element,
// whose entry is held, and the first element is live on a page in use. The
// steps of prm_rtn and cur_new_slot below, in their order, with what they
// look up known already; false (nothing done) when the case is another.
bool EngineRecords::end_after_append(uint8_t* dbcb) {
  PrmCb c = load_cb(dbcb);
  const int32_t n = c.id;
  if (c.state != SINKI || c.pos <= 1 || n <= 1 || n != dir_.count || !dir_is_open_ || !held_plain(n) ||
      held_.e.id != n || held_.e.page == 0 || held_.e.off < 1 || held_.e.off > drawfile::kPageSize)
    return false;
  Entry one;
  if (!first_live_on_page_in_use(one)) return false;
  // The element's length into its entry (cur_finish).
  if (moved_.id == n) moved_ = Moved{};
  held_.e.len = uint16_t(c.pos - 1);
  held_.e.written = 1;
  // To the first element (cur_next_live), the element drawn. Only a view
  // that draws it can see the cursor standing there (the block is stored
  // for it); without one the element's head goes into its entry, which
  // stays held, and the cursor moves on to the new slot from here.
  if (cfg_.db_only || !view_open()) {
    // The cursor would stand on the first element (answer 0: it is not the
    // last), which nothing looks at, and then on the new slot, which every
    // field of the cursor takes from. The redraw only notes the element's
    // head in its entry, which is the one held.
    bool kept = true;
    if (redraw_pending_) {
      if (!cfg_.db_only) view_dbid_set(qor::ld_i16(dbcb + kDbIdOff));
      kept = held_head_note(held_.e);
      if (!kept) view_push(dbcb, n, true);
      redraw_pending_ = false;
    }
    new_slot_after(c, n, kept);
    store_cb(dbcb, c);
    return true;
  }
  one.id = 1;
  cur_set(c, one, SKP_ON, 0);
  store_cb(dbcb, c);
  flush_redraw(dbcb, n);
  c = load_cb(dbcb);
  if (c.rtn1 != 1) {
    cur_finish(c);
    new_slot_after(c, n);
  }
  store_cb(dbcb, c);
  flush_redraw(dbcb, n);
  return true;
}

// Command 13 with the cursor on the empty append slot after the last
// element (a program that closed its element with a skip asks for the end
// again, or asks for it after a write that a full drawing refused):
// prm_rtn walks to the first element and cur_new_slot comes back to this
// very slot, its entry and the cursor as they are but for the cursor's
// answer, which is 1 again. Done without the walk when the first element
// is live on a page in use (where the walk stops) and the slot's entry is
// as cur_new_slot makes it; false (nothing done) when the case is another.
// A slot's directory page near the capacity reports its condition as the
// entry's read and write by cur_new_slot would (a full drawing's last
// pages), with the entry held before flushed as that write would flush it.
bool EngineRecords::end_on_append_slot(uint8_t* dbcb) {
  PrmCb c = load_cb(dbcb);
  int32_t located = 0;
  if ((c.rtn1 != 1 && c.rtn1 != 3) || redraw_pending_ || held_.id == 1 || !on_empty_slot(c, located)) return false;
  Entry one;
  if (!first_live_on_page_in_use(one)) return false;
  if (moved_.id == c.id) moved_ = Moved{};  // cur_finish of the slot
  if (located) {
    // The read and the write of the same page in one command report the
    // same condition; the bytes written are those the page holds.
    place_report(located);
    entry_flush();
  }
  if (c.rtn1 != 1) {
    c.rtn1 = 1;
    store_cb(dbcb, c);
  }
  return true;
}

// True when `c` stands on the empty append slot after the last element
// (nothing written to it yet) and the slot's entry is as cur_new_slot
// makes it: held, or on its directory page when that page is in use, in
// which case `located` is that page when its use reports a condition
// (near the capacity) and 0 otherwise. Neither a link slot nor the last
// slot of a directory page (their reads may link the next page).
bool EngineRecords::on_empty_slot(const PrmCb& c, int32_t& located) const {
  const int32_t n = c.id;
  located = 0;
  if (c.state != SINKI || c.pos != 1 || c.leng != 0 || n <= 1 || n != dir_.count || !dir_is_open_ ||
      (n & 127) == 0 || (n & 127) == 127)
    return false;
  Entry cur{};
  if (held_plain(n) && held_.e.id == n) {
    cur = held_.e;
  } else {
    if (held_.id == n) return false;
    const int32_t dp = dir_page_of(n);
    const uint8_t* dpage = dp > 0 && located_already(dp) ? store_.peek(uint32_t(dp)) : nullptr;
    if (!dpage) return false;
    if (!quiet(dp)) located = dp;
    std::memcpy(&cur, dpage + ((n - 1) % 128) * 16, sizeof cur);
  }
  const Entry slot = slot_entry(n);
  return std::memcmp(&cur, &slot, sizeof slot) == 0 && c.r_pno == slot.page && c.l_dno == int16_t(slot.off) &&
         slot.off >= 1 && slot.off <= drawfile::kPageSize;
}

void EngineRecords::prm_end_full(uint8_t* dbcb) {
  int32_t p = load_cb(dbcb).id;
  prm_rtn(dbcb);
  PrmCb c = load_cb(dbcb);
  if (c.rtn1 != 1) {
    cur_finish(c);
    cur_new_slot(c);
  }
  store_cb(dbcb, c);
  flush_redraw(dbcb, p);
}

void EngineRecords::prm_skp(uint8_t* dbcb) {
  PrmCb c = load_cb(dbcb);
  if (c.rtn1 != 0 && c.rtn1 != 2) return;
  int32_t p = c.id;
  view_dim_add(id_conv(p, 2));
  cur_finish(c);
  // From the last element cur_next_live makes the next slot at once.
  if (c.state == SINKI && c.id >= 1 && c.id == dir_.count) {
    // Without a view the element's redraw only notes its head in its entry.
    // Done here while that entry is held, before the new slot takes the
    // held place, it costs no page access; its bytes reach the page all the
    // same. The cases that touch the page store keep their order below.
    if (redraw_pending_ && (cfg_.db_only || !view_open()) && p == c.id && p % 128 != 0 &&
        entry_head_note_held(p)) {
      if (!cfg_.db_only) view_dbid_set(qor::ld_i16(dbcb + kDbIdOff));
      redraw_pending_ = false;
    }
    new_slot_after(c, c.id);
  } else
    cur_next_live(c);
  store_cb(dbcb, c);
  flush_redraw(dbcb, p);
}

void EngineRecords::prm_skp_update(uint8_t* dbcb) {
  PrmCb c = load_cb(dbcb);
  if (c.rtn1 != 0 && c.rtn1 != 2) return;
  int32_t p = c.id;
  view_dim_add(id_conv(p, 2));
  if (redraw_pending_) {
    cut_element(c);
    cur_next_live(c);
  } else if (c.pos <= c.leng) {
    view_push(dbcb, p, false);
    undo_prm_note(undo_, 3, p);
    cut_element(c);
    cur_next_live(c);
    view_push(dbcb, p, true);
  } else {
    cut_element(c);
    cur_next_live(c);
  }
  store_cb(dbcb, c);
  flush_redraw(dbcb, p);
}

// CUR_READ.
void EngineRecords::prm_read(uint8_t* dbcb, void* buf, int32_t count) {
  PrmCb c = load_cb(dbcb);
  if (c.rtn1 != 0) return;
  if (int32_t(c.pos) + count - 1 > int32_t(c.leng)) {
    count = int32_t(c.leng) - int32_t(c.pos) + 1;
    c.rtn1 = 2;
  }
  if (count > 0) {
    int32_t pg = c.r_pno, of = c.l_dno;
    area_read(pg, of, count, buf, 3);
    c.r_pno = uint16_t(pg);
    c.l_dno = int16_t(of);
    c.pos = uint16_t(c.pos + count);
  }
  c.state = GET_PUT;
  store_cb(dbcb, c);
}

// A write that would need a page past the capacity stores nothing of the
// element: a new element goes back to an empty append slot (its bytes
// written so far are dropped and their room given back), an element that
// was moved to the end of the area for growing goes back to where it lay.
// The cursor answers 3, so that further writes are refused, and the full
// drawing is reported.
void EngineRecords::write_refused(PrmCb& c) {
  // On the empty slot, as a write refused before leaves it: the entry's
  // read gives the cursor back the place it has, and the condition its
  // page reports is followed by the full drawing's within the command.
  int32_t located = 0;
  if (report_depth_ > 0 && moved_.id != c.id && on_empty_slot(c, located)) {
    c.rtn1 = 3;
    db_error_set(3);
    return;
  }
  if (c.state == SINKI && dir_holds(c.id)) {
    Entry e{};
    prm_entry_get(c.id, e);
    if (moved_.id == c.id) {
      e.page = moved_.page;
      e.off = moved_.off;
      e.len = moved_.len;
      prm_entry_put(c.id, e);
    } else if (e.page != 0) {
      // Room taken by nobody after this element is given back.
      if (hwm_[3].page == c.r_pno && hwm_[3].off == c.l_dno) hwm_[3] = {e.page, e.off};
      c.r_pno = e.page;
      c.l_dno = int16_t(e.off);
    }
    c.leng = 0;
    c.pos = 1;
  }
  if (moved_.id == c.id) moved_ = Moved{};
  c.rtn1 = 3;
  db_error_set(3);
}

// CUR_WRITE.
void EngineRecords::prm_write(uint8_t* dbcb, const void* buf, int32_t count) {
  PrmCb c = load_cb(dbcb);
  if (c.rtn1 == 3 || c.id <= 0) return;
  // Every page the write needs must be there before a byte is written.
  bool fits = true;
  if (c.state == SINKI)
    fits = dir_holds(c.id) && area_room(3, c.r_pno, c.l_dno, count);
  else if (int32_t(c.pos) + count - 1 > int32_t(c.leng))
    fits = area_room(3, hwm_[3].page, hwm_[3].off, int32_t(c.pos) - 1 + count);
  if (!fits) {
    write_refused(c);
    store_cb(dbcb, c);
    return;
  }
  if (!redraw_pending_) {
    if (c.rtn1 == 1) {
      undo_prm_note(undo_, 2, c.id);
    } else {
      view_push(dbcb, c.id, false);  // the old form leaves the view
      undo_prm_note(undo_, 3, c.id);
    }
    redraw_pending_ = true;
  }
  // `room_checked`: the room of this very run was found above.
  auto append = [&] [[gnu::always_inline]] (bool room_checked) {
    int32_t pg = c.r_pno, of = c.l_dno;
    area_write(pg, of, count, buf, 3, room_checked);
    c.r_pno = uint16_t(pg);
    c.l_dno = int16_t(of);
    c.leng = uint16_t(c.leng + count);
    c.pos = uint16_t(c.pos + count);
    c.rtn1 = 2;
  };
  if (c.state == SINKI) {
    append(true);
  } else if (int32_t(c.pos) + count - 1 <= int32_t(c.leng)) {
    int32_t pg = c.r_pno, of = c.l_dno;
    area_write(pg, of, count, buf, 3);
    c.r_pno = uint16_t(pg);
    c.l_dno = int16_t(of);
    c.pos = uint16_t(c.pos + count);
    c.state = PUT_CALL;
    c.rtn1 = 0;
  } else {
    // The element outgrows its place: its bytes before the position move
    // to the end of the area and the write continues there.
    Entry e{};
    prm_entry_get(c.id, e);
    moved_ = {c.id, e.page, e.off, e.len};
    Pos h = hwm_[3];
    int32_t sp = e.page, so = e.off, dp = h.page, dof = h.off;
    int32_t left = int32_t(c.pos) - 1;
    uint8_t piece[256];
    while (left > 0) {
      int32_t n = left < 256 ? left : 256;
      area_read(sp, so, n, piece, 3);
      area_write(dp, dof, n, piece, 3);
      left -= n;
    }
    e.page = uint16_t(h.page);
    e.off = uint16_t(h.off);
    e.written = 1;
    prm_entry_put(c.id, e);
    c.r_pno = uint16_t(dp);
    c.l_dno = int16_t(dof);
    c.leng = uint16_t(c.pos - 1);
    c.state = SINKI;
    append(false);
  }
  store_cb(dbcb, c);
}

void EngineRecords::element_put(uint8_t* dbcb, const void* buf, int32_t count) {
  prm_write(dbcb, buf, count);
  drawing_changed_ = true;
}

void EngineRecords::prm_iddel(uint8_t* dbcb, int32_t ext) {
  int32_t id = id_conv(ext, 1);
  // Only a live element is journalled: taking back the deletion of an
  // element that was already deleted would bring back an element deleted
  // before the journal began.
  bool live = false;
  if (id > 0 && id <= dir_.count && id % 128 != 0) {
    Entry x{};
    prm_entry_get(id, x);
    live = x.page != 0 && !(x.deleted & 1);
  }
  view_push(dbcb, id, false);
  if (live) undo_prm_note(undo_, 1, id);
  prm_delete(id);
  if (id > 0 && id <= dir_.count) {
    Entry e{};
    prm_entry_get(id, e);
    if (e.kind == 20 || e.kind == -20) view_push(dbcb, id, false);
  }
}

int16_t EngineRecords::prm_current_id(uint8_t* dbcb, int32_t& ext) {
  PrmCb c = load_cb(dbcb);
  ext = id_conv(c.id, 2);
  return c.rtn1;
}

void EngineRecords::prm_remaining(uint8_t* dbcb, int32_t& count) {
  PrmCb c = load_cb(dbcb);
  count = int32_t(c.leng) - int32_t(c.pos) + 1;
}

void EngineRecords::prm_info_get(int32_t ext, uint16_t& len, uint8_t& del, bool& changed, int16_t& kind,
                          int16_t& layer, int16_t& vf) {
  int32_t id = id_conv(ext, 1);
  if (id >= 1 && id <= prm_last_id()) {
    Entry e{};
    prm_entry_get(id, e);
    len = e.len;
    del = e.deleted;
    changed = e.written == 1;
    kind = e.kind;
    layer = e.layer;
    vf = int8_t(e.b15);
    return;
  }
  len = 0;
  del = 1;
  changed = false;
  kind = layer = vf = 0;
}

void EngineRecords::cur_abandon(PrmCb c) {
  if (c.state == SINKI && c.pos > 1 && c.id > 0) prm_delete(c.id);
}

}  // namespace dbeng

// The element records of the open drawing: the element cursor inside the
// callers' control blocks and the records it reads and writes, on the
// tables (engine_tables.h and the parts it stands on). What the cursor asks
// of the views and dimensions above it goes through four pure virtual
// calls, which the engine defines.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "engine_tables.h"

namespace dbeng {

// The element cursor inside a control block (control-block offsets 258-283).
struct QOR_PACKED PrmCb {
  uint8_t state;
  uint8_t rtn1;
  int32_t id;
  uint16_t leng;
  uint16_t pos;
  uint16_t r_pno;
  int16_t l_dno;
  uint8_t open_mode;
  uint8_t zuban;
  uint8_t skltn_acs;
  uint8_t spare[9];
};
QOR_RECORD(PrmCb, 26);
inline constexpr int kCbOff = 258;    // in the control block
inline constexpr int kDbIdOff = 256;  // db_id in the control block

enum CurState : uint8_t { GET_PUT = 0, SINKI = 1, SKP_ON = 2, QUIET = 3, PUT_CALL = 4 };

class EngineRecords : public EngineTables {
 public:
  using EngineTables::EngineTables;
  EngineRecords(const EngineRecords&) = delete;
  EngineRecords& operator=(const EngineRecords&) = delete;

 protected:
  ~EngineRecords() = default;

  // ---- cursor
  // The append slot before a slot is made after `id`, and the entry it takes.
  NewSlot slot_before(int32_t id) const;
  Entry slot_entry(int32_t id) const;
  void cur_set(PrmCb& c, const Entry& e, uint8_t state, uint8_t code);
  void cur_new_slot(PrmCb& c);
  void cur_finish(PrmCb& c);
  void cur_next_live(PrmCb& c);
  void flush_redraw(uint8_t* dbcb, int32_t p);
  // The note of an element's head in its directory entry (the engine's
  // entry_head_note, view_push.cpp) of an element whose entry is held and
  // whose head lies in the element page looked up last, when the note
  // changes nothing but
  // that entry (no view field to clear in the drawing): nothing is read or
  // written through the page store, so nothing can be reported. False
  // (nothing done) in any other case.
  bool entry_head_note_held(int32_t id) {
    Entry* const e = held_entry(id);
    return e && held_head_note(*e);
  }
  // entry_head_note_held on the held entry itself (held_entry gave it):
  // its head in the element page looked up last, and no view field to
  // clear in the drawing; false (nothing done) otherwise.
  [[gnu::always_inline]] bool held_head_note(Entry& e) {
    if (e.page == 0 || e.len < 8) return false;
    const uint8_t* const s = cached_page(e.page, e.off, 8, 3);
    if (!s) return false;
    const uint8_t* const head = s + e.off - 1;
    const int16_t kind = qor::ld_i16(head), vf = qor::ld_i16(head + 4);
    if (!varnok_ && vf != 0 && !keeps_view_field(kind)) return false;
    entry_kind_note(e, kind, qor::ld_i16(head + 2), vf);
    return true;
  }
  // Kinds that keep their view-field word in the newer product's system.
  static bool keeps_view_field(int kind) { return kind == 13 || kind == 24 || kind == 28 || kind == 63; }
  // The entry's cached kind, layer and view-field byte from the element's
  // head (a deleted element keeps those it has); the entry marked written.
  [[gnu::always_inline]] void entry_kind_note(Entry& e, int16_t kind, int16_t layer, int16_t vf) {
    if (!(e.deleted & 1)) {
      e.b15 = 0;
      e.layer = layer;
      const int ak = std::abs(kind);
      e.kind = int8_t((ak <= 20 || (ak >= 24 && ak <= 31)) ? kind : 0);
      if (varnok_ && !keeps_view_field(kind)) e.b15 = uint8_t(std::abs(vf));
      if (kind >= 51 && kind <= 81) e.kind = int8_t(kind);
    }
    e.written = 1;
  }
  bool end_after_append(uint8_t* dbcb);
  bool end_on_append_slot(uint8_t* dbcb);
  bool on_empty_slot(const PrmCb& c, int32_t& located) const;
  bool first_live_on_page_in_use(Entry& one) const;
  void new_slot_after(PrmCb& c, int32_t n, bool held = false);
  void prm_end_full(uint8_t* dbcb);
  void cut_element(PrmCb& c);
  void cur_init(PrmCb& c);
  void write_refused(PrmCb& c);
 public:
  void prm_seek(uint8_t* dbcb, int32_t ext);
  void prm_rtn(uint8_t* dbcb);
  // Command 13; right after an append to the end, the steps in one pass.
  void prm_end(uint8_t* dbcb) {
    if (!end_after_append(dbcb) && !end_on_append_slot(dbcb)) prm_end_full(dbcb);
  }
  void prm_skp(uint8_t* dbcb);
  void prm_skp_update(uint8_t* dbcb);
  void prm_read(uint8_t* dbcb, void* buf, int32_t count);
  void prm_write(uint8_t* dbcb, const void* buf, int32_t count);
  // The put of command 18: the write, and the drawing marked changed.
  void element_put(uint8_t* dbcb, const void* buf, int32_t count);
  void prm_iddel(uint8_t* dbcb, int32_t ext);
  int16_t prm_current_id(uint8_t* dbcb, int32_t& ext);
  void prm_remaining(uint8_t* dbcb, int32_t& count);
  void prm_info_get(int32_t ext, uint16_t& len, uint8_t& del, bool& changed, int16_t& kind,
                    int16_t& layer, int16_t& vf);
  void cur_abandon(PrmCb c);

 protected:
  // What the cursor asks of the views and the dimensions above it; the
  // engine defines them.
  virtual bool view_open() const = 0;
  virtual void view_dbid_set(int32_t id) = 0;
  // The element drawn (`draw`) or taken out of the views, its entry noted.
  virtual void view_push(uint8_t* dbcb, int32_t id, bool draw) = 0;
  virtual void view_dim_add(int32_t ext) = 0;

  // An element moved to the end of the area by a growing write, and where
  // it lay before, so that a write refused for want of pages can put it back.
  struct Moved {
    int32_t id = 0;
    uint16_t page = 0, off = 0, len = 0;
  } moved_;
  // A redraw of the element written last still owed to the views.
  bool redraw_pending_ = false;
};

}  // namespace dbeng

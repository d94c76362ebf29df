// Notes of every change to elements, layers and view fields in the undo
// and redo journals, the journals opened, closed and marked.
#include <cstring>

#include "engine_journal.h"

namespace dbeng {

namespace {
// Element bytes go into a journal in pieces of this size.
constexpr int32_t kNotePiece = 256;
}

// Room for a record of n bytes; a journal that cannot grow any further is
// given up whole (a journal with a hole would take the drawing back to a
// state it never had), recording stops and the condition is reported.
bool EngineJournal::journal_room(Journal& j, int64_t n) {
  if (cfg_.db_only) return false;
  if (j.room(n)) return true;
  j.empty();
  j.count = 0;
  j.recording = false;
  j.reset_filters();
  journal_overflow_ = true;
  db_error_set(2);
  return false;
}

void EngineJournal::journal_kind(Journal& j, uint8_t kind) {
  j.put(&kind, 1);
  ++j.count;
}

// UNDO_OPEN, with REDO_OPEN for the redo journal.
void EngineJournal::undo_open() {
  for (Journal* j : {&undo_, &redo_}) {
    j->empty();
    j->recording = false;
    j->count = 0;
    j->reset_filters();
  }
  journal_overflow_ = false;
  replaying_ = false;
}

void EngineJournal::undo_close() {
  undo_.empty();
  redo_.empty();
  undo_.count = redo_.count = 0;
  undo_.recording = redo_.recording = false;
}

void EngineJournal::undo_lay_note(Journal& j, int kind, int32_t slot, const uint8_t* rec) {
  if (!replaying_) jn_lay(j, kind, slot, rec);
}

void EngineJournal::undo_vie_note(Journal& j, int kind, int16_t n, const uint8_t* rec) {
  if (!replaying_) jn_vie(j, kind, n, rec);
}

void EngineJournal::jn_prm(Journal& j, int kind, int32_t id) {
  if (!j.recording || cfg_.db_only) return;
  // Within a block an element is noted once, with its oldest state; a
  // deletion is always noted, so that a change followed by a deletion is
  // taken back whole.
  if (kind != 1 && id == j.last_id) return;
  j.last_id = id;
  if (kind == 3) {
    if (id <= 0 || id > dir_.count) return;
    Entry e{};
    prm_entry_get(id, e);
    if (e.page == 0) return;
    int32_t len = e.len;
    if (!journal_room(j, int64_t(len) + 7)) return;
    int32_t p = e.page, o = e.off;
    uint8_t piece[kNotePiece];
    for (int32_t left = len; left > 0;) {
      int32_t n = left < kNotePiece ? left : kNotePiece;
      area_read(p, o, n, piece, 3);
      j.put(piece, n);
      left -= n;
    }
    uint16_t l16 = uint16_t(len);
    j.put(&l16, 2);
  } else if (!journal_room(j, 5)) {
    return;
  }
  j.put(&id, 4);
  journal_kind(j, uint8_t(kind));
}

void EngineJournal::jn_lay(Journal& j, int kind, int32_t slot, const uint8_t* rec) {
  if (!j.recording || cfg_.db_only) return;
  if (kind != 4 && slot == j.last_slot) return;
  j.last_slot = slot;
  if (!journal_room(j, kind == 6 ? 97 : 3)) return;
  if (kind == 6) j.put(rec, 94);
  uint16_t s = uint16_t(slot);
  j.put(&s, 2);
  journal_kind(j, uint8_t(kind));
}

void EngineJournal::jn_vie(Journal& j, int kind, int16_t n, const uint8_t* rec) {
  if (!j.recording || cfg_.db_only) return;
  if (!journal_room(j, kind == 9 ? 93 : 3)) return;
  if (kind == 9) j.put(rec, 90);
  j.put(&n, 2);
  journal_kind(j, uint8_t(kind));
}

void EngineJournal::journal_mark(Journal& j) {
  if (!j.recording || cfg_.db_only) return;
  j.reset_filters();
  if (!journal_room(j, 1)) return;
  journal_kind(j, 0);
}

void EngineJournal::journal_start() {
  undo_open();
  undo_.recording = true;
}

}  // namespace dbeng

// The engine's undo and redo journals and the notes that record a change
// into them (an element's bytes, a layer's or view field's record) before
// it is made, on the element directory. Taking changes back and forth
// (undo.cpp) redraws, so it stands at the top (engine.h); the notes of
// element items stand with those items.
#pragma once

#include <cstdint>

#include "engine_directory.h"
#include "journal.h"

namespace dbeng {

class EngineJournal : public EngineDirectory {
 public:
  using EngineDirectory::EngineDirectory;

  // ---- undo and redo journals
  void undo_open();
  void undo_close();
  // Nothing is noted while the journal is not recording (most appends).
  void undo_prm_note(Journal& j, int kind, int32_t id) {
    if (!replaying_ && j.recording) jn_prm(j, kind, id);
  }
  void undo_lay_note(Journal& j, int kind, int32_t slot, const uint8_t* rec);
  void undo_vie_note(Journal& j, int kind, int16_t n, const uint8_t* rec);
  void journal_mark(Journal& j);
  void journal_start();
  Journal& undo_journal() { return undo_; }
  Journal& redo_journal() { return redo_; }
  bool journal_overflowed() const { return journal_overflow_; }

 protected:
  // journals
  Journal undo_, redo_;
  bool replaying_ = false;
  bool journal_overflow_ = false;
  bool journal_room(Journal& j, int64_t n);
  void jn_prm(Journal& j, int kind, int32_t id);
  void jn_lay(Journal& j, int kind, int32_t slot, const uint8_t* rec);
  void jn_vie(Journal& j, int kind, int16_t n, const uint8_t* rec);
  void journal_kind(Journal& j, uint8_t kind);
};

}  // namespace dbeng

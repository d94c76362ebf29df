// Undo and redo: the undo step, the redo step and the backward walk.
#include <cstring>

#include "engine.h"

namespace dbeng {

namespace {
// Size of the stack buffer through which element_restore copies, so no element needs a buffer of
// its full length.
constexpr int32_t kPiece = 256;
}


// ------------------------------------------------------------ the steps

// Puts saved element bytes back: in place when they fit, otherwise at the
// end of the element area; the element's length becomes the saved length.
void Engine::element_restore(uint8_t* dbcb, int32_t id, Journal& src, int32_t len) {
  Entry e{};
  if (id <= 0 || id > dir_.count) return;
  prm_entry_get(id, e);
  if (e.page == 0) return;
  // Pushed once before and once after the change, so that both the old and the new state of the
  // element are passed on.
  vo_prm_push(dbcb, id, false);
  // Reads through a copy of the position: src.w stays at the start of the saved bytes, where the
  // next older record ends.
  Journal::Cur rc = src.w;
  int32_t p = e.page, o = e.off;
  // With 200 bytes in place, 120 saved bytes go back to the same spot, while 260 go to the end of
  // the area. The entry takes the new position before the writes move p and o on.
  if (len > e.len) {
    p = hwm_[3].page;
    o = hwm_[3].off;
    e.page = uint16_t(p);
    e.off = uint16_t(o);
  }
  uint8_t piece[kPiece];
  // A length of 600 is copied as 256, 256 and 88 bytes; a length of 0 copies nothing.
  for (int32_t left = len; left > 0;) {
    int32_t n = left < kPiece ? left : kPiece;
    src.read_fwd(rc, piece, n);
    area_write(p, o, n, piece, 3);
    left -= n;
  }
  e.len = uint16_t(len);
  e.written = 1;
  prm_entry_put(id, e);
  vo_prm_push(dbcb, id, true);
}

// Pops records from the end of src, applies each one and notes its opposite in dst, so that
// playing dst later reverses the step. The opposite is noted before the data changes, because
// afterwards the current state is gone.
void Engine::journal_play(uint8_t* dbcb, Journal& src, Journal& dst, bool redo, bool all) {
  src.save();
  replaying_ = true;
  // Taking everything back separates the blocks in the other journal by
  // block marks; a mark is put only between blocks that noted something,
  // so that no step of the other journal is left empty.
  int32_t noted = dst.count;
  while (src.count > 0 && !src.is_empty(src.w)) {
    uint8_t kind = 0;
    // The kind byte was written last and is therefore popped first; the fields must then be popped
    // in exactly the order used below, or every older record is misread.
    src.pop(src.w, &kind, 1);
    --src.count;
    if (kind == 0) {
      // A mark ends a single step and is used up by it. With all set the walk goes on through the
      // marks.
      if (!all) break;
      if (src.count > 0 && !src.is_empty(src.w) && dst.count > noted) {
        journal_mark(dst);
        noted = dst.count;
      }
      continue;
    }
    switch (kind) {
      case 1: case 2: {
        int32_t id;
        src.pop(src.w, &id, 4);
        // Kinds 1 and 2 are opposites: 1 clears the deletion and is noted as 2, 2 deletes and is
        // noted as 1.
        jn_prm(dst, kind == 1 ? 2 : 1, id);
        // an element taken back is erased, one brought back drawn
        if (kind == 2) vo_prm_push(dbcb, id, false);
        prm_deleted_set(kind == 1 ? 0 : 1, id);
        if (kind == 1) vo_prm_push(dbcb, id, true);
        break;
      }
      case 3: {
        int32_t id;
        uint16_t len;
        src.pop(src.w, &id, 4);
        src.pop(src.w, &len, 2);
        jn_prm(dst, 3, id);
        // The saved bytes are read forwards, so the position first goes back to their start.
        Journal::seek_back(src.w, len);
        element_restore(dbcb, id, src, len);
        break;
      }
      case 4: case 5: {
        uint16_t slot;
        src.pop(src.w, &slot, 2);
        // Kind 5 takes effect in a redo only. In an undo its slot is popped, to keep the position
        // right, and the record is dropped.
        bool restore = kind == 4, redelete = kind == 5 && redo;
        if (!restore && !redelete) break;
        jn_lay(dst, restore ? 5 : 4, slot, nullptr);
        uint8_t e[8];
        lay_entry_get(slot, e);
        int16_t n = qor::ld_i16(e + 2);
        n = int16_t(n < 0 ? -n : n);
        // The sign carries the deletion: positive for a restored entry, negative for a deleted
        // one. Taking the absolute value first makes the result independent of the present sign.
        qor::st_i16(e + 2, restore ? n : int16_t(-n));
        lay_entry_put(slot, e);
        break;
      }
      case 6: {
        uint16_t slot;
        uint8_t rec[94], cur[94];
        src.pop(src.w, &slot, 2);
        src.pop(src.w, rec, 94);
        // The current record is fetched before the saved one replaces it and becomes the content
        // of the opposite record.
        lay_record_rw(slot, cur, false);
        jn_lay(dst, 6, slot, cur);
        lay_record_rw(slot, rec, true);
        break;
      }
      case 7: case 8: {
        int16_t n;
        src.pop(src.w, &n, 2);
        bool restore = kind == 7, redelete = kind == 8 && redo;
        if (!restore && !redelete) break;
        jn_vie(dst, restore ? 8 : 7, n, nullptr);
        int16_t an = int16_t(n < 0 ? -n : n);
        if (restore) {
          // A deleted highest view lowered the highest number: raise it again.
          if (an > vf_dir_.h.count) vf_dir_.h.count = an;
          vf_entry_number_set(an, n);
        } else if (an == vf_dir_.h.count) {
          // Deleting the highest view lowers the count instead of clearing its entry. Multiples of
          // 256 are stepped over: deleting 257 gives 256 and then 255.
          int32_t m = an - 1;
          if (m > 0 && m % 256 == 0) --m;
          vf_dir_.h.count = m;
        } else {
          vf_entry_number_set(an, 0);
        }
        break;
      }
      case 9: {
        int16_t n;
        uint8_t rec[90], cur[90];
        src.pop(src.w, &n, 2);
        src.pop(src.w, rec, 90);
        vf_record_rw(n, cur, false);
        jn_vie(dst, 9, n, cur);
        vf_record_rw(n, rec, true);
        // The directory entry follows the record (number and name keys).
        uint8_t e[8];
        int16_t an = int16_t(n < 0 ? -n : n);
        // The entry is read first because just its first four bytes are replaced; the other four
        // must survive.
        dir8_get(vf_dir_, an, e);
        std::memcpy(e, rec, 2);
        e[2] = rec[2];
        e[3] = rec[5];
        dir8_put(vf_dir_, an, e);
        break;
      }
      case 10: case 11: case 12: {
        int32_t id, tag;
        src.pop(src.w, &id, 4);
        src.pop(src.w, &tag, 4);
        // 10 puts data and 11 deletes it, so they swap; 12 replaces data and stays 12.
        jn_exd(dst, kind == 10 ? 11 : kind == 11 ? 10 : 12, id, tag);
        int32_t ext = id_conv(id, 2);
        if (id > 0 && id <= dir_.count) vo_prm_push(dbcb, id, false);
        // A record of kind 11 carries no length and no data, so nothing more may be popped for it.
        if (kind == 11) {
          pex_delete(ext, tag, false);
        } else {
          uint16_t len;
          src.pop(src.w, &len, 2);
          std::vector<uint8_t> data(len);
          if (len > 0) src.pop(src.w, data.data(), len);
          pex_put(ext, tag, data.data(), len, false);
        }
        if (id > 0 && id <= dir_.count) vo_prm_push(dbcb, id, true);
        break;
      }
      default:
        // Not a record of this journal: stop at the start.
        src.w = Journal::Cur{};
        // A count of 0 ends the loop, since the break leaves the switch alone; replaying_ is still
        // reset below.
        src.count = 0;
        break;
    }
  }
  replaying_ = false;
}

void Engine::undo_play(uint8_t* dbcb, bool all) {
  if (cfg_.db_only || undo_.count == 0) return;
  // An empty redo journal is started afresh. One that already holds steps gets a mark, so that
  // this step can be redone separately from the earlier ones.
  if (redo_.count == 0) {  // REDO_START
    redo_.empty();
    redo_.recording = true;
    redo_.reset_filters();
  } else {  // REDO_RESUME, then REDO_MARK
    redo_.recording = true;
    redo_.reset_filters();
    journal_mark(redo_);
  }
  journal_play(dbcb, undo_, redo_, false, all);
}

void Engine::redo_step(uint8_t* dbcb) {
  if (cfg_.db_only || redo_.count == 0) return;
  undo_.recording = true;  // UNDO_RESUME, then UNDO_MARK
  undo_.reset_filters();
  // The undo journal is continued, not emptied, and the mark keeps the redone step apart from what
  // is already there.
  if (undo_.count > 0) journal_mark(undo_);
  journal_play(dbcb, redo_, undo_, true, false);
}

// -------------------------------------------------------- backward walk

int32_t Engine::undo_prev_element(int& kind) {
  // Moves undo_.scan back record by record and leaves undo_.w and the count alone. Answers the
  // element number, -2 at a block mark, or -1 with kind -1 at the start; records of kinds 4 to 9
  // concern no element and are stepped over.
  for (;;) {
    if (undo_.is_empty(undo_.scan)) {
      kind = -1;
      return -1;
    }
    uint8_t k = 0;
    undo_.pop(undo_.scan, &k, 1);
    kind = k;
    int32_t id = 0, tag = 0;
    uint16_t len = 0;
    switch (k) {
      case 0: return -2;
      case 1: case 2: undo_.pop(undo_.scan, &id, 4); return id;
      case 3:
        undo_.pop(undo_.scan, &id, 4);
        undo_.pop(undo_.scan, &len, 2);
        Journal::seek_back(undo_.scan, len);
        return id;
      case 10: case 11: case 12:
        undo_.pop(undo_.scan, &id, 4);
        undo_.pop(undo_.scan, &tag, 4);
        // Kind 11 has no data part to step over, as in journal_play.
        if (k != 11) {
          undo_.pop(undo_.scan, &len, 2);
          Journal::seek_back(undo_.scan, len);
        }
        return id;
      case 4: case 5: case 7: case 8: Journal::seek_back(undo_.scan, 2); break;
      // 96 is the slot of 2 bytes and the record of 94; for kind 9 below it is 2 and 90. Both must
      // agree with what journal_play pops.
      case 6: Journal::seek_back(undo_.scan, 96); break;
      case 9: Journal::seek_back(undo_.scan, 92); break;
      default: undo_.scan = Journal::Cur{}; break;
    }
  }
}

int32_t Engine::undo_scan_next() {
  int kind = 0;
  int32_t id;
  // Elements of kind 1 are passed over. The values -1 and -2 end the loop and are answered without
  // conversion.
  do {
    id = undo_prev_element(kind);
  } while (kind == 1 && id >= 0);
  return id < 0 ? id : id_conv(id, 2);
}

void Engine::undo_redraw(uint8_t* dbcb) {
  undo_.save();
  // Uses the same scan position as codes 308 and 309, so a redraw in the middle of such a scan
  // leaves it at the start of the journal.
  undo_.scan = undo_.w;
  int kind = 0;
  for (;;) {
    int32_t id = undo_prev_element(kind);
    // Only the start of the journal ends the walk; a block mark answers -2, which the range test
    // below drops.
    if (id == -1 && kind == -1) break;
    if (id > 0 && id <= dir_.count) vo_prm_push(dbcb, id, true);
  }
}

void Engine::journal_command(int16_t code, uint8_t* block, uint8_t* redrawn) {
  if (cfg_.db_only) return;
  uint8_t* a = block + kArg;
  uint8_t* dbcb = block + kDbcbOff;
  // 301 UNDO_JOURNAL_START, 302 UNDO_STOP, 303 UNDO_ALL, 304 UNDO_STEP,
  // 305 UNDO_MARK, 308 UNDO_SCAN_START, 309 UNDO_SCAN_NEXT, 310 UNDO_REDRAW,
  // 311 REDO_STEP.
  switch (code) {
    case 301: journal_start(); break;
    case 302:
      undo_.recording = false;
      save_in_place();
      break;
    case 303:  // UNDO_ALL; the redo journal stops (REDO_STOP)
      undo_.recording = false;
      undo_play(dbcb, true);
      undo_.reset_filters();
      undo_.count = 0;
      // Must follow undo_play, which switches the recording of the redo journal on.
      redo_.recording = false;
      *redrawn = 1;
      break;
    case 304: undo_play(dbcb, false); *redrawn = 1; break;
    case 305: journal_mark(undo_); break;
    case 308:
      // Sets the position that 309 moves back from, so it has to come before the first 309.
      undo_.save();
      undo_.scan = undo_.w;
      break;
    case 309: qor::st_i32(a, undo_scan_next()); break;
    case 310: undo_redraw(dbcb); *redrawn = 1; break;
    case 311: redo_step(dbcb); *redrawn = 1; break;
    default: break;
  }
}

}  // namespace dbeng

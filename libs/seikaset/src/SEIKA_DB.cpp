// The paged figure-formula file: 512-byte records, a control record with
// the chain heads of up to 99 pages, chained data records and a free list.
// Every chain walk is bounded by the records the file has, and every
// record number read from the file is checked against it: a damaged file
// gives -1 and is not written.
#include <cstring>

#include "seikaset/seikaset.h"
#include "y4nubexd/y4nubexd.h"

namespace {

constexpr int32_t kRec = 512;
constexpr int32_t kPages = 99;

// First records of the two chains a page owns; 0 means the page has none.
struct QOR_PACKED PageHeads {
  int16_t zusiki;
  int16_t taisyo;
};
// This is the layout of record 0 on disk: 6 bytes of counters, 99 pages of 4 bytes and 110 bytes
// of filler make 512. A new field has to come out of the filler.
struct QOR_PACKED SeikaCtl {
  int16_t page_count;
  int16_t max_rec;
  int16_t free_rec;
  PageHeads page[kPages];
  uint8_t zero[110];
};
QOR_RECORD(SeikaCtl, 512);

RECFILE file{};
bool is_open = false;
SeikaCtl ctl{};
// State of the one list that can be open. t_mode is 0 for none, 1 for writing, 2 for reading;
// t_buf holds the content of record t_rec, t_index is the next slot counted from 1, and t_steps
// counts the links followed.
int32_t t_mode = 0, t_rec = 0, t_index = 1, t_steps = 0;
SEIKA_REC t_buf{};

// Record 0 is the control record, so data records start at 1 and 0 is free to mean "no record",
// which head_ok also accepts.
bool rec_ok(int32_t r) { return r >= 1 && r <= ctl.max_rec; }
bool head_ok(int32_t r) { return r == 0 || rec_ok(r); }

bool ctl_ok(int32_t records) {
  if (ctl.page_count < 0 || ctl.page_count > kPages) return false;
  // Record 0 counts in `records`: a file of 5 records allows a max_rec of 4 at most.
  if (ctl.max_rec < 0 || ctl.max_rec >= records) return false;
  if (!head_ok(ctl.free_rec)) return false;
  for (const PageHeads& p : ctl.page)
    if (!head_ok(p.zusiki) || !head_ok(p.taisyo)) return false;
  return true;
}

// Puts the entry in front of the one that stood at `to` before the move. With A B C D, 1 to 3
// gives B A C D and 4 to 2 gives A D B C. To land behind the last used page, `to` must be one past
// it.
void move_entry(int32_t from, int32_t to) {
  const PageHeads e = ctl.page[from - 1];
  if (from < to) {
    for (int32_t i = from; i < to - 1; ++i) ctl.page[i - 1] = ctl.page[i];
    ctl.page[to - 2] = e;
  } else {
    for (int32_t i = from; i > to; --i) ctl.page[i - 1] = ctl.page[i - 2];
    ctl.page[to - 1] = e;
  }
}

}  // namespace

extern "C" int32_t STT_SEIKA_DB(const uint8_t* name) {
  if (is_open) END_SEIKA_DB();
  t_mode = 0;
  if (!L_FSTAT(name)) {
    std::memset(&ctl, 0, sizeof ctl);
    if (RECF_REWRITE(&file, name, kRec) != 0) return -1;
    const int32_t w = RECF_WRITE(&file, &ctl);
    if (RECF_CLOSE(&file) != 0 || w != 0) return -1;
  }
  const int32_t size = FILESIZE(name);
  if (size < kRec || size % kRec != 0) return -1;
  if (RECF_UPDATE(&file, name, kRec) != 0) return -1;
  // ctl is checked before the file counts as open, since the page functions index and follow its
  // values directly.
  if (RECF_SEEK(&file, 0) != 0 || RECF_READ(&file, &ctl) != 0 || !ctl_ok(size / kRec)) {
    RECF_CLOSE(&file);
    std::memset(&ctl, 0, sizeof ctl);
    return -1;
  }
  is_open = true;
  return 0;
}

// Page heads, page count and free list reach an existing file only here, while data records are
// written at once. A list being written must be ended with END_TAISYO first, because its last
// record is still in t_buf and is dropped here.
extern "C" int32_t END_SEIKA_DB() {
  if (!is_open) return 0;
  int32_t rc = RECF_SEEK(&file, 0);
  if (rc == 0) rc = RECF_WRITE(&file, &ctl);
  const int32_t c = RECF_CLOSE(&file);
  is_open = false;
  t_mode = 0;
  return rc != 0 || c != 0 ? -1 : 0;
}

extern "C" int32_t REP_SEIKA_DB(int32_t recno, SEIKA_REC* record) {
  if (!is_open || !rec_ok(recno)) return -1;
  return RECF_SEEK(&file, recno) == 0 && RECF_READ(&file, record) == 0 ? 0 : -1;
}

extern "C" int32_t DEF_SEIKA_DB(int32_t recno, const SEIKA_REC* record) {
  if (!is_open || !rec_ok(recno)) return -1;
  return RECF_SEEK(&file, recno) == 0 && RECF_WRITE(&file, record) == 0 ? 0 : -1;
}

extern "C" void INT_TAISYO_REC(SEIKA_REC* record) { std::memset(record, 0, sizeof *record); }

// Reuses the head of the free list before extending the file. A reused record still holds its old
// bytes and link, so the caller must write it whole.
extern "C" int32_t SEIKA_DB_NEW_PTR() {
  if (!is_open) return -1;
  if (ctl.free_rec != 0) {
    SEIKA_REC r{};
    const int32_t no = ctl.free_rec;
    // The link is checked before it becomes the new free head, so a damaged one leaves ctl
    // unchanged.
    if (REP_SEIKA_DB(no, &r) != 0 || !head_ok(r.link)) return -1;
    ctl.free_rec = r.link;
    return no;
  }
  // Record numbers are stored as int16_t, whose largest value is 32767.
  if (ctl.max_rec >= 32767) return -1;
  SEIKA_REC empty{};
  // max_rec grows only after the record exists in the file.
  if (RECF_SEEK(&file, ctl.max_rec + 1) != 0 || RECF_WRITE(&file, &empty) != 0) return -1;
  return ++ctl.max_rec;
}

// Frees a whole chain by putting it in front of the free list; only its last record is rewritten.
// With 9 as free head, freeing 3 -> 5 links 5 to 9 and makes 3 the head. The caller must then drop
// its own reference to the chain.
extern "C" int32_t GOMI_SYORI(int32_t recno) {
  if (!is_open || !rec_ok(recno)) return -1;
  int32_t last = recno;
  SEIKA_REC r{};
  for (int32_t steps = 0;; ++steps) {
    // More steps than there are records means the chain loops.
    if (steps > ctl.max_rec || REP_SEIKA_DB(last, &r) != 0 || !head_ok(r.link)) return -1;
    if (r.link == 0) break;
    last = r.link;
  }
  r.link = ctl.free_rec;
  if (DEF_SEIKA_DB(last, &r) != 0) return -1;
  ctl.free_rec = static_cast<int16_t>(recno);
  return 0;
}

extern "C" int16_t MAX_SEIKA_PAGE() { return ctl.page_count; }

extern "C" void MOV_SEIKA_PAGE(int32_t from, int32_t to, int32_t* rc) {
  *rc = 101;
  if (from < 1 || from > kPages || to < 1 || to > kPages) return;
  move_entry(from, to);
  *rc = 0;
}

extern "C" void DEL_SEIKA_PAGE(int32_t page, int32_t* rc) {
  *rc = 101;
  if (!is_open || page < 1 || page > ctl.page_count) return;
  // Moving the page behind the last one closes the gap; its entry is then the last and can be
  // emptied and cut off.
  move_entry(page, ctl.page_count + 1);
  PageHeads& e = ctl.page[ctl.page_count - 1];
  // When a chain can't be freed the page is still removed, and rc reports -1.
  if (e.zusiki != 0 && GOMI_SYORI(e.zusiki) != 0) *rc = -1;
  if (e.taisyo != 0 && GOMI_SYORI(e.taisyo) != 0) *rc = -1;
  e = PageHeads{};
  --ctl.page_count;
  // An untouched 101 means both chains were freed or absent.
  if (*rc == 101) *rc = 0;
}

extern "C" void INS_SEIKA_PAGE(int32_t page, int32_t* rc) {
  *rc = 101;
  if (!is_open || page < 1 || page > kPages || ctl.page_count >= kPages) return;
  // The unused entry behind the last page is moved in, which shifts the later pages: with 3 pages,
  // inserting at 2 turns pages 2 and 3 into 3 and 4.
  move_entry(ctl.page_count + 1, page);
  ctl.page[page - 1] = PageHeads{};
  ++ctl.page_count;
  *rc = 0;
}

extern "C" void GET_ZUSIKI(int32_t page, uint8_t* record298, int32_t* rc) {
  *rc = 101;
  if (!is_open || page < 1 || page > kPages || ctl.page[page - 1].zusiki == 0) return;
  SEIKA_REC r{};
  if (REP_SEIKA_DB(ctl.page[page - 1].zusiki, &r) != 0) {
    *rc = -1;
    return;
  }
  // Skips the first two bytes of the record. From there it holds 255 bytes, 37 bytes, a two-byte
  // mark and 6 bytes; the caller's 298 bytes have those 6 between the other two parts, at 255 to
  // 260.
  const uint8_t* s = reinterpret_cast<const uint8_t*>(&r) + 2;
  std::memcpy(record298, s, 255);
  std::memcpy(record298 + 261, s + 255, 37);
  if (s[292] == 1 && s[293] == 2) {
    std::memcpy(record298 + 255, s + 294, 6);
  } else {
    // Without the mark 1, 2 the six bytes are not in the record. They are filled with 3, 1 and
    // copies of bytes 249 to 252.
    record298[255] = 3;
    record298[256] = 1;
    std::memcpy(record298 + 257, record298 + 249, 2);
    std::memcpy(record298 + 259, record298 + 251, 2);
  }
  *rc = 0;
}

extern "C" void PUT_ZUSIKI(int32_t page, const uint8_t* record298, int32_t* rc) {
  *rc = 101;
  if (!is_open || page < 1 || page > kPages) return;
  int32_t no = ctl.page[page - 1].zusiki;
  // A page keeps its record when rewritten; one is taken only for a page that has none.
  if (no == 0) {
    no = SEIKA_DB_NEW_PTR();
    if (no < 0) {
      *rc = -1;
      return;
    }
    ctl.page[page - 1].zusiki = static_cast<int16_t>(no);
  }
  SEIKA_REC r{};
  uint8_t* s = reinterpret_cast<uint8_t*>(&r) + 2;
  std::memcpy(s, record298, 255);
  std::memcpy(s + 255, record298 + 261, 37);
  s[292] = 1;
  s[293] = 2;
  std::memcpy(s + 294, record298 + 255, 6);
  *rc = DEF_SEIKA_DB(no, &r) == 0 ? 0 : -1;
  // Writing beyond the last page extends the count: page 5 in a file of 3 pages makes 5, with page
  // 4 having no figure record yet.
  if (ctl.page_count < page) ctl.page_count = static_cast<int16_t>(page);
}

extern "C" void STT_TAISYO(int32_t mode, int32_t page, int32_t* rc) {
  *rc = 0;
  if (!is_open || page < 1 || page > ctl.page_count) return;
  PageHeads& e = ctl.page[page - 1];
  INT_TAISYO_REC(&t_buf);
  t_index = 1;
  t_steps = 0;
  if (mode == 1) {
    // The old chain is freed first, so the new list can reuse its records.
    if (e.taisyo != 0 && GOMI_SYORI(e.taisyo) != 0) {
      *rc = -1;
      return;
    }
    const int32_t no = SEIKA_DB_NEW_PTR();
    if (no < 0) {
      // The old chain is already on the free list; keeping its head here would give its records
      // two owners.
      e.taisyo = 0;
      *rc = -1;
      return;
    }
    e.taisyo = static_cast<int16_t>(no);
    t_rec = no;
    t_mode = 1;
  } else if (mode == 2) {
    t_rec = e.taisyo;
    // A page without a list leaves t_buf zeroed, so the first GET_TAISYO returns eid 0.
    if (t_rec != 0 && REP_SEIKA_DB(t_rec, &t_buf) != 0) {
      *rc = -1;
      return;
    }
    t_mode = 2;
  }
}

extern "C" void PUT_TAISYO(int32_t eid, int32_t* rc) {
  if (t_mode != 1) {
    *rc = 103;
    return;
  }
  *rc = 0;
  t_buf.eid[t_index - 1] = eid;
  if (++t_index > 127) {
    // The next record is taken before the full one is written, because the full one must carry its
    // number as link. The switch follows the 127th id at once, so a list of exactly 127 ends with
    // an empty second record.
    const int32_t no = SEIKA_DB_NEW_PTR();
    if (no < 0) {
      *rc = -1;
      return;
    }
    t_buf.link = static_cast<int16_t>(no);
    if (DEF_SEIKA_DB(t_rec, &t_buf) != 0) *rc = -1;
    INT_TAISYO_REC(&t_buf);
    t_rec = no;
    t_index = 1;
  }
}

extern "C" void GET_TAISYO(int32_t* eid, int32_t* rc) {
  if (t_mode != 2) {
    *rc = 102;
    return;
  }
  *rc = 0;
  if (t_index > 127) {
    const int32_t next = t_buf.link;
    INT_TAISYO_REC(&t_buf);
    // A link that leaves the file, or a chain longer than the file has
    // records (one that loops), ends the list with -1.
    if (next != 0 && (++t_steps > ctl.max_rec || REP_SEIKA_DB(next, &t_buf) != 0)) {
      // The cleared buffer makes this call return eid 0 along with the -1.
      INT_TAISYO_REC(&t_buf);
      *rc = -1;
    }
    t_rec = next;
    t_index = 1;
  }
  *eid = t_buf.eid[t_index - 1];
  // The index stays put on 0, so further calls keep returning the end of the list. An eid of 0
  // can't be an element for that reason.
  if (*eid != 0) ++t_index;
}

extern "C" void END_TAISYO(int32_t* rc) {
  if (t_mode == 0) {
    *rc = 104;
    return;
  }
  *rc = 0;
  // The last record, full or not, is written only here; without this call its ids would be lost.
  if (t_mode == 1 && DEF_SEIKA_DB(t_rec, &t_buf) != 0) *rc = -1;
  t_mode = 0;
}

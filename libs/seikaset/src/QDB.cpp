// The item file of the area tables (base name + ".QLY"): one 128-byte
// record per placed block, slots reused through a free list headed by
// record 0, and the frame and caption of every item on the current sheet
// drawn into the task's drawing.
#include <cstring>
#include <string>

#include "qcore/text.h"
#include "seikaset/seikaset.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"
#include "zkaku_internal.h"

namespace {

constexpr int32_t kRec = 128;
constexpr int32_t kWindow = 64;

RECFILE file{};
bool is_open = false;
int32_t max_rec = 0;
int32_t cur_sheet = 0;
uint8_t* dbcb = nullptr;

bool read_rec(int32_t no, QDB_ITEM* r) { return RECF_SEEK(&file, no) == 0 && RECF_READ(&file, r) == 0; }
bool write_rec(int32_t no, const QDB_ITEM& r) { return RECF_SEEK(&file, no) == 0 && RECF_WRITE(&file, &r) == 0; }

// A free-list link as stored: the end of the list, or a slot of the file.
bool link_ok(int32_t link) { return link == -1 || (link >= 1 && link <= max_rec); }

std::string caption_of(const QDB_ITEM& r) {
  std::string numbers = std::to_string(r.caption_no) + "." + std::to_string(qor::ld_i16(r.table_desc + 34));
  switch (r.item_kind) {
    case 4153: return (r.table_desc[1] == 'S' ? "丈(三) " : "丈(座) ") + numbers;
    case 4154:
    case 4164: return "残(求) " + numbers;
    case 4163: return "申(求) " + numbers;
    case 4165: return "機種名／計算式";
    case 4173: return "一覧 " + numbers;
    case 4174: return "ﾘｽﾄ(座)" + numbers;
    case 4175: return "ﾘｽﾄ(引)" + numbers;
    default: return {};
  }
}

// Characters of a text, a double-byte character counting once.
int32_t char_count(const std::string& s) {
  int32_t n = 0;
  for (size_t i = 0; i < s.size(); ++i, ++n) {
    const auto c = static_cast<uint8_t>(s[i]);
    if (((c >= 0x80 && c <= 0x9F) || c >= 0xE0) && i + 1 < s.size()) ++i;
  }
  return n;
}

void put_i16(std::string& b, int16_t v) { b.append(reinterpret_cast<const char*>(&v), 2); }
void put_f64(std::string& b, double v) { b.append(reinterpret_cast<const char*>(&v), 8); }

// Places the cursor for an element: a new one at the end (its number taken
// into `id`), or the one the item already has.
int32_t place(int32_t id) {
  if (id == -1) {
    DB_EOF(dbcb);
    DB_RTN(dbcb, &id);
  } else {
    DB_SEEK(dbcb, id);
  }
  return id;
}

void delete_element(int32_t id) {
  if (id == -1) return;
  DB_SEEK(dbcb, id);
  int32_t at = 0;
  if (DB_RTN(dbcb, &at) == 0) DB_IDDEL(dbcb, id);
}

// Draws the frame and the caption of an item (QDB_HDBVOD).
void draw(QDB_ITEM& r) {
  if (dbcb == nullptr) return;
  std::string frame;
  put_i16(frame, 6);
  put_i16(frame, 1);
  put_i16(frame, 0);
  put_i16(frame, ATT_LINE(dbcb, 3, 0, 0, 0, 0));
  put_i16(frame, ATT_FACE(dbcb, 3, 0));
  const double pts[8][2] = {{r.x1, r.y1}, {r.x2, r.y1}, {r.x2, r.y1}, {r.x2, r.y2},
                            {r.x2, r.y2}, {r.x1, r.y2}, {r.x1, r.y2}, {r.x1, r.y1}};
  for (const auto& p : pts) {
    put_f64(frame, p[0]);
    put_f64(frame, p[1]);
  }
  r.frame_id = place(r.frame_id);
  DB_PUT(dbcb, frame.data(), static_cast<int16_t>(frame.size()));
  DB_SKP(dbcb);

  const std::string caption = caption_of(r);
  if (caption.empty()) {
    if (r.caption_id != -1) DB_IDDEL(dbcb, r.caption_id);
    r.caption_id = -1;
    return;
  }
  const double n = char_count(caption);
  const double xm = r.x1 + (r.x2 - r.x1) / 2, ym = r.y1 + (r.y2 - r.y1) / 2;
  std::string text;
  put_i16(text, 7);
  put_i16(text, 1);
  put_i16(text, 0);
  put_i16(text, ATT_SYMB(dbcb, 4, 0, 10.0));
  put_f64(text, xm - 5 * n);
  put_f64(text, ym);
  put_f64(text, xm - 5 * n + 10 * n);
  put_f64(text, ym);
  put_f64(text, 0.0);
  put_i16(text, static_cast<int16_t>(caption.size()));
  text += caption;
  r.caption_id = place(r.caption_id);
  DB_PUT(dbcb, text.data(), static_cast<int16_t>(text.size()));
  CUT_SKP(dbcb);
}

// Reads the header; false when its link leaves the file or names a slot in
// use (a damaged file).
bool read_head(QDB_ITEM* head) {
  if (!read_rec(0, head) || !link_ok(head->link)) return false;
  if (head->link == -1) return true;
  QDB_ITEM first{};
  return read_rec(head->link, &first) && first.link != 0;
}

// Takes free slot `recno` off the free list, wherever it stands in it. The
// list is walked from its head at most once over every slot; a list that
// does not reach the slot, loops or leaves the file is damaged: -1, nothing
// written.
int32_t unlink_free(int32_t recno, const QDB_ITEM& slot) {
  QDB_ITEM head{};
  if (!read_head(&head) || !link_ok(slot.link)) return -1;
  if (head.link == recno) {
    QDB_ITEM h = slot;  // the header keeps a copy of an item's bytes
    return write_rec(0, h) ? 0 : -1;
  }
  int32_t prev = head.link;
  for (int32_t steps = 0; prev != -1 && steps < max_rec; ++steps) {
    QDB_ITEM p{};
    if (!read_rec(prev, &p) || p.link == 0 || !link_ok(p.link)) return -1;
    if (p.link == recno) {
      p.link = slot.link;
      return write_rec(prev, p) ? 0 : -1;
    }
    prev = p.link;
  }
  return -1;
}

}  // namespace

extern "C" void QDB_DBCB(uint8_t* block) { dbcb = block; }

uint8_t* seika_drawing() { return dbcb; }

extern "C" int32_t QDB_STT() {
  if (is_open) QDB_END();
  is_open = false;
  SEIKA_DB_LNK();
  uint8_t name80[81] = {};
  MKF_KYUSEKI_LAYNM(name80);
  if (!L_FSTAT(name80)) {
    // A new file: the header alone, no slot free.
    QDB_ITEM head{};
    head.link = -1;
    if (RECF_REWRITE(&file, name80, kRec) != 0) return -1;
    const int32_t w = RECF_WRITE(&file, &head);
    if (RECF_CLOSE(&file) != 0 || w != 0) return -1;
  }
  const int32_t size = FILESIZE(name80);
  // A file without its header or cut inside a record is not opened.
  if (size < kRec || size % kRec != 0) return -1;
  max_rec = size / kRec - 1;
  if (RECF_UPDATE(&file, name80, kRec) != 0) return -1;
  is_open = true;
  return 0;
}

extern "C" int32_t QDB_END() {
  if (!is_open) return 0;
  if (RECF_CLOSE(&file) != 0) return -1;
  is_open = false;
  return 0;
}

extern "C" void QDB_ZNOSET(int32_t sheet) { cur_sheet = sheet; }

extern "C" int32_t QDB_HDBGET(int32_t recno, int32_t* item_kind, int32_t* caption_no, int32_t* sheet_no,
                              int32_t* item_tag, double* x1, double* y1, double* x2, double* y2,
                              uint8_t* table_desc) {
  QDB_ITEM r{};
  if (!is_open || recno < 1 || recno > max_rec || !read_rec(recno, &r) || r.link != 0) return -1;
  *item_kind = r.item_kind;
  *caption_no = r.caption_no;
  *sheet_no = r.sheet_no;
  *item_tag = r.item_tag;
  *x1 = r.x1, *y1 = r.y1, *x2 = r.x2, *y2 = r.y2;
  std::memcpy(table_desc, r.table_desc, sizeof r.table_desc);
  return 0;
}

extern "C" int32_t QDB_HDBPUT(int32_t recno, int32_t item_kind, int32_t caption_no, int32_t sheet_no,
                              int32_t item_tag, double x1, double y1, double x2, double y2,
                              const uint8_t* table_desc) {
  if (!is_open || recno < 1 || recno > max_rec + 1) return -1;
  QDB_ITEM r{};
  if (recno <= max_rec) {
    if (!read_rec(recno, &r)) return -1;
    if (r.link != 0) {
      if (unlink_free(recno, r) != 0) return -1;
      r.frame_id = r.caption_id = -1;
    }
  } else {
    r.frame_id = r.caption_id = -1;
  }
  r.link = 0;
  r.item_kind = static_cast<int16_t>(item_kind);
  r.caption_no = static_cast<int16_t>(caption_no);
  r.sheet_no = static_cast<int16_t>(sheet_no);
  r.item_tag = item_tag;
  r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
  std::memcpy(r.table_desc, table_desc, sizeof r.table_desc);
  if (sheet_no == cur_sheet) draw(r);
  if (!write_rec(recno, r)) return -1;
  if (recno == max_rec + 1) ++max_rec;
  return 0;
}

extern "C" int32_t QDB_HDBDEL(int32_t recno) {
  QDB_ITEM r{}, head{};
  if (!is_open || recno < 1 || recno > max_rec || !read_rec(recno, &r)) return -1;
  if (r.link != 0) return 0;  // already free
  if (!read_head(&head)) return -1;
  if (r.sheet_no == cur_sheet && dbcb != nullptr) {
    delete_element(r.frame_id);
    delete_element(r.caption_id);
  }
  if (!write_rec(recno, head)) return -1;
  head.link = recno;
  return write_rec(0, head) ? 0 : -1;
}

extern "C" int32_t QDB_NEWHID(int32_t* recno) {
  if (!is_open) {
    *recno = 1;
    return 0;
  }
  QDB_ITEM head{};
  if (!read_head(&head)) {
    *recno = max_rec + 1;
    return -1;
  }
  *recno = head.link == -1 ? max_rec + 1 : head.link;
  return 0;
}

extern "C" int32_t QDB_PICHID(double x, double y, int32_t* recno) {
  *recno = -1;
  if (!is_open) return -1;
  for (int32_t first = 1; first <= max_rec; first += kWindow) {
    const int32_t end = first + kWindow > max_rec + 1 ? max_rec + 1 : first + kWindow;
    if (RECF_SEEK(&file, first) != 0) return -1;
    for (int32_t no = first; no < end; ++no) {
      QDB_ITEM r{};
      if (RECF_READ(&file, &r) != 0) return -1;
      if (r.link != 0 || r.sheet_no != cur_sheet) continue;
      if (r.x1 <= x && x <= r.x2 && r.y1 <= y && y <= r.y2) {
        *recno = no;
        return 0;
      }
    }
  }
  return 0;
}

// Table pieces of a coordinate list: the table type and its dimensions,
// the size of a piece, the split by line count or height, the merge into
// the previous piece, the placement on the shown sheet and the links of
// the pieces in the item file and of the list in the result table.
#include <cstring>
#include <string>
#include <vector>

#include "areatabl.h"
#include "framework/framework.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "seikaset/seikaset.h"
#include "y4appkit/sheet_db.h"

namespace areatabl {

namespace {

// Keeps a table that is cut into pieces as a chain of item records joined by prev and next record
// numbers, with the piece being worked on held in the shared state g. Loading a piece or entering
// a type sets the dimensions, a split chooses the last line, and placement writes the record and
// ties it to its neighbours. What is left of the list then becomes the next piece, until no lines
// remain. Absorbing a piece or cancelling a pending rest hands the lines back to the previous
// record. Piece number 0 means an undivided table, and numbers from 1 up a divided one.
const qor::PStr kForm("CRDLSHT1");

// One item record in memory: x1, y1 is the lower left corner and x2, y2 the upper right, in units
// ten times finer than the table sizes. The description d is stored and read back as raw bytes, so
// its layout is part of the record format.
struct Item {
  int32_t kind = 0, list_no = 0, sheet = 0, tag = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  TableDesc d{};
};

bool get_item(int32_t recno, Item& it) {
  // A link of 0 means no neighbour, so callers can pass prev or next unchecked and take false as
  // the end of the chain.
  return recno > 0 && QDB_HDBGET(recno, &it.kind, &it.list_no, &it.sheet, &it.tag, &it.x1, &it.y1, &it.x2, &it.y2,
                                 reinterpret_cast<uint8_t*>(&it.d)) == 0;
}

bool put_item(int32_t recno, const Item& it) {
  return QDB_HDBPUT(recno, it.kind, it.list_no, it.sheet, it.tag, it.x1, it.y1, it.x2, it.y2,
                    reinterpret_cast<const uint8_t*>(&it.d)) == 0;
}

// Adds delta to the piece number of every piece from `recno` along the
// next links.
void renumber_from(int32_t recno, int32_t delta) {
  // The guard ends the walk after 1000 records, should damaged links form a ring.
  for (int guard = 0; recno > 0 && guard < 1000; ++guard) {
    Item it;
    if (!get_item(recno, it)) break;
    PUT_QSEK_NM(delta, recno, it.list_no);
    recno = it.d.next;
  }
}

// The line count, size and lower edge of a piece whose last line changed.
void reshape(int32_t recno, const TableDesc& d) {
  // The size comes from g.dims, so those must be the dimensions of this piece's type when it is
  // called.
  const int32_t lines = d.last - d.first + 1;
  double h = 0, w = 0;
  QSK_SIZE(d.title_on, lines, g.dims, h, w);
  PUT_QSEK_NM(0, recno, g.list_no);
  PUT_QSEK_LIN(recno, h);
}

void show_piece_no() { show_int(0, 16, g.desc.piece, 2); }

}  // namespace

bool read_piece(int32_t recno, TableDesc& d) {
  Item it;
  if (!get_item(recno, it)) return false;
  d = it.d;
  return true;
}

void READ_QSK_SP(int32_t type, double* dims) {
  QSEK_ENTRY e{};
  int32_t st = 0;
  GET_QSEK_1DATA(type, 13, &e, &st);
  const auto* b = reinterpret_cast<const uint8_t*>(&e);
  // The six values are 16-bit hundredths, so 1250 becomes 12.5; if the type cannot be read they
  // all become 0.
  for (int i = 0; i < 6; ++i) dims[i] = st == 0 ? qor::ld_i16(b + 18 + 2 * i) * 0.01 : 0.0;
}

bool GET_Q_NAME(int32_t type, std::string& name) {
  QSEK_ENTRY e{};
  // Starting from -1 makes a type of 0 or less fail without a lookup, with the name left empty.
  int32_t st = -1;
  name.clear();
  if (type > 0) GET_QSEK_1DATA(type, 13, &e, &st);
  if (st != 0) return false;
  name.assign(reinterpret_cast<const char*>(e.qsek_name + 1), e.qsek_name[0] > 16 ? 16 : e.qsek_name[0]);
  return true;
}

// dims holds the width, the title height, a fixed height and the height per line, in that order.
// With 12, 1, 0.8 and 0.5, a titled piece of 10 lines is 1 + 0.8 + 5 = 6.8 high and 12 wide.
void QSK_SIZE(int title_on, int32_t lines, const double* dims, double& height, double& width) {
  width = dims[0];
  height = dims[1] * title_on + dims[2] + dims[3] * lines;
}

void DSP_Q_SIZE(double height, double width, int32_t lines) {
  show_int(11, 9, lines, 4);
  show_real(12, 9, height, 3, 2);
  show_real(13, 9, width, 3, 2);
}

namespace {
void show_size() {
  QSK_SIZE(g.desc.title_on, g.lines, g.dims, g.height, g.width);
  DSP_Q_SIZE(g.height, g.width, g.lines);
}
}  // namespace

void KATA_INP_SYORI(int32_t type) {
  std::string name;
  if (GET_Q_NAME(type, name)) {
    show(1, 9, fit(name, 12));
    READ_QSK_SP(type, g.dims);
    g.type = type;
    g.desc.type = uint8_t(type);
    g.field = 3;
    g.flags |= 4;
  } else {
    APERROR(1, "型式が登録されていません");
    // Bit 4 says that a registered type is set; the earlier type and dimensions stay in g.
    g.flags &= uint16_t(~4u);
  }
}

void SET_SYORI() {
  g.set.title_on = g.desc.title_on;
  g.set.second = g.desc.second;
  g.type = g.desc.type;
  g.first = g.desc.first;
  g.last = g.desc.last;
  // The total is the last line of this piece, not of the whole list, so a new split divides only
  // the lines the piece already has.
  g.total = g.last;
  g.flags = 7;
  show_piece_no();
  std::string name;
  show_int(1, 5, g.type, 2);
  if (GET_Q_NAME(g.type, name)) {
    show(1, 9, fit(name, 12));
    g.field = 8;
  } else {
    show(1, 9, fit("未登録の型式", 12));
    g.flags &= uint16_t(~4u);
    g.field = 2;
  }
  READ_QSK_SP(g.type, g.dims);
  g.top = 0;
  DSP_EID_DAT(g.top);
  show(10, 7, g.set.title_on ? "有" : "無");
  g.lines = g.last - g.first + 1;
  show_size();
}

void BUNKATSU_KAZU(int32_t total, int32_t first, int32_t& last, int32_t& lines, int32_t n) {
  last = first + n - 1;
  if (last > total) last = total;
  lines = last - first + 1;
}

void BUNKATSU_TATE(int32_t total, int32_t first, int32_t& last, int32_t& lines, double h) {
  double used = g.dims[1] * g.desc.title_on + g.dims[2];
  int32_t line = first;
  while (used + g.dims[3] <= h && line < total) {
    used += g.dims[3];
    ++line;
  }
  last = line;
  lines = last - first + 1;
}

namespace {

void BUNKATSU_ATO_SYORI() {
  // The first cut turns an undivided table, number 0, into piece 1.
  if (g.desc.piece == 0 && g.last != g.total) {
    g.desc.piece = 1;
    show_piece_no();
  }
  show_size();
  g.desc.last = int16_t(g.last);
  g.field = 8;
}

// A piece from `first` to `last` of `lines` lines, or the rest of the list.
void split_to(int32_t last, int32_t lines) {
  g.rest = g.total - g.first + 1;
  if (g.rest > lines) {
    if (g.desc.piece >= kMaxPieces) {
      APERROR(1, "分割の制限(99)を越えます");
      show_size();
      g.field = 8;
      return;
    }
    g.lines = lines;
    g.last = last;
    BUNKATSU_ATO_SYORI();
    g.split = true;
    return;
  }
  // A first piece with no follower is the whole table again, so it goes back to number 0.
  if (g.desc.piece == 1 && g.desc.next == 0) {
    g.desc.piece = 0;
    show_piece_no();
  }
  g.lines = g.rest;
  g.last = g.first + g.lines - 1;
  g.desc.last = int16_t(g.last);
  show_size();
  g.field = 8;
  g.split = false;
}

}  // namespace

void split_by_count(int32_t n) {
  // A count of 0 on a later piece means giving its lines back to the piece before it.
  if (g.desc.piece > 1 && n == 0) {
    KYUSYU_SYORI();
    return;
  }
  if (n <= 0) {
    BUZZER(&g.con);
    show_int(11, 9, g.lines, 4);
    return;
  }
  int32_t last = 0, lines = 0;
  BUNKATSU_KAZU(g.total, g.first, last, lines, n);
  // Passes the wished count n, not the clipped one; split_to compares it with the rest and does
  // not use last when n reaches the end.
  split_to(last, n);
}

void split_by_height(double h) {
  if (h <= 0) {
    BUZZER(&g.con);
    show_size();
    return;
  }
  g.split_height = h;
  int32_t last = 0, lines = 0;
  BUNKATSU_TATE(g.total, g.first, last, lines, h);
  split_to(last, lines);
}

void clear_list_state() {
  show(0, 8, "[    ]-[  ]");
  DSP_CLR();
  g.field = 0;
  g.list_no = 0;
  g.desc.piece = 0;
  g.piece_rec = 0;
  g.split = false;
  g.pending = false;
  g.flags = 0;
  g.lines = 0;
}

void KYUSYU_SYORI() {
  Item cur;
  if (!get_item(g.piece_rec, cur)) {
    BUZZER(&g.con);
    return;
  }
  // The copy keeps the links and the last line, which are needed after the record is deleted.
  const TableDesc gone = cur.d;
  QDB_HDBDEL(g.piece_rec);
  Item prev;
  const int32_t prev_rec = gone.prev;
  if (get_item(prev_rec, prev)) {
    prev.d.last = gone.last;
    prev.d.next = gone.next;
    if (prev.d.piece == 1 && prev.d.next == 0) prev.d.piece = 0;
    put_item(prev_rec, prev);
    Item next;
    if (get_item(gone.next, next)) {
      next.d.prev = prev_rec;
      put_item(gone.next, next);
      // Must follow the put above: the renumbering reads the record afresh, and storing next
      // afterwards would bring back the old number.
      renumber_from(gone.next, -1);
    }
    // Comes after prev is stored, because it rereads that record to move the lower edge.
    reshape(prev_rec, prev.d);
  }
  clear_list_state();
}

void PUT_QSEK_NM(int32_t delta, int32_t recno, int32_t) {
  Item it;
  if (!get_item(recno, it)) return;
  it.d.piece = int16_t(it.d.piece + delta);
  put_item(recno, it);
}

void PUT_QSEK_LIN(int32_t recno, double height) {
  Item it;
  if (!get_item(recno, it)) return;
  // The upper edge stays fixed: with y2 at 200 and a height of 6.8, y1 becomes 132.
  it.y1 = it.y2 - 10 * height;
  put_item(recno, it);
}

// Drops the entries without a mark from the list and pulls total, last and the line count down to
// match. The final show_size also refreshes g.height and g.width, which placement relies on.
void CHK_DATA_SET() {
  std::vector<Entry> kept;
  for (const Entry& e : g.list)
    if (e.mark) kept.push_back(e);
  if (kept.size() != g.list.size()) {
    VO_CLEAR_STT();
    // Runs over the old list, so it has to come before kept replaces it.
    for (const Entry& e : g.list)
      if (!e.mark) VO_CLEAR(e.eid);
    VO_CLEAR_END();
    g.list = kept;
    g.top = 0;
    g.count = int32_t(kept.size());
    if (g.total > int32_t(kept.size())) g.total = int32_t(kept.size());
    if (g.last > g.total) g.last = g.total;
    g.lines = g.last - g.first + 1;
    DSP_EID_DAT(g.top);
  }
  show_size();
}

namespace {

// Stores the list's points as records 1, 2, ... of item 2 of its sheet.
// False when the sheet cannot be read: the piece is then not placed, so no
// item names a sheet that does not hold its points.
bool write_point_sheet() {
  int32_t rc = 0;
  SHEET_REC rec{};
  // Without a sheet number -1 is passed; the number found in rec is kept below, so the next call
  // goes to the same sheet.
  READ_SHEET(kForm.raw(), g.desc.sheet > 0 ? g.desc.sheet : -1, &rec, &rc);
  if (rc != 0) {
    qor::PStr m("ワークシートが開けません [0002]");
    SKA_ERR_WND(m.raw());
    return false;
  }
  int32_t dbno = 0, r2 = 0;
  CSD_LABEL_DBNO(&rec, 2, &dbno, &r2);
  if (r2 == 0) {
    uint8_t handle[6] = {};
    CSD_DBH_GET(&rec, 2, handle, &r2);
    if (r2 == 0) CSD_INIT_DB(handle, &r2);
  }
  int16_t n = 0;
  for (const Entry& e : g.list) {
    int32_t r = 0;
    PUT_SDBM_DATA(&rec, 2, ++n, &e.eid, 4, false, &r);
  }
  // Records left from a longer list read as no point.
  const int16_t had = GET_SDBM_MAXRNO(&rec, 2);
  const int32_t zero = 0;
  // If 30 records were there and 27 points remain, records 28 to 30 are set to zero. The test k >
  // 0 ends the loop if the 16-bit counter wraps after 32767.
  for (int16_t k = int16_t(n + 1); k <= had && k > 0; ++k) {
    int32_t r = 0;
    PUT_SDBM_DATA(&rec, 2, k, &zero, 4, false, &r);
  }
  WRITE_SHEET(&rec, &rc);
  if (rc != 0) return false;
  g.sheet = rec;
  g.sheet_no = rec.sheet;
  g.desc.sheet = rec.sheet;
  return true;
}

}  // namespace

void HAICHI_SYORI(double height, double width, double x, double y, int32_t& recno) {
  CHK_DATA_SET();
  g.desc.last = int16_t(g.last);
  // CHK_DATA_SET may have changed the line count, so the sizes passed in are replaced by the fresh
  // ones.
  height = g.height;
  width = g.width;
  recno = 0;
  // The first piece writes the points for the whole list; later pieces carry the same sheet number
  // in their description.
  if (g.desc.piece <= 1 && !write_point_sheet()) return;
  if (g.split) renumber_from(g.desc.next, 1);
  if (g.piece_rec > 0) QDB_HDBDEL(g.piece_rec);
  const double w = width * 10, h = height * 10;
  // By default the point is the upper left corner. A table 12 wide and 6.8 high at 100, 200 covers
  // x 100 to 220 and y 132 to 200; with -125 the point is the lower right corner, giving x -20 to
  // 100 and y 200 to 268.
  double x1 = x, x2 = x + w, y1 = y - h, y2 = y;
  if (g.set.corner == -123) {
    x1 = x - w;
    x2 = x;
  } else if (g.set.corner == -124) {
    y1 = y;
    y2 = y + h;
  } else if (g.set.corner == -125) {
    x1 = x - w;
    x2 = x;
    y1 = y;
    y2 = y + h;
  }
  g.desc.one = 1;
  // The description keeps the upper left corner, whichever corner was used for placing.
  g.desc.x = x1;
  g.desc.y = y2;
  Item it;
  it.kind = kPieceItemKind;
  it.list_no = g.list_no;
  it.sheet = g.layout_sheet;
  it.x1 = x1;
  it.y1 = y1;
  it.x2 = x2;
  it.y2 = y2;
  it.d = g.desc;
  recno = 0;
  if (QDB_NEWHID(&recno) != 0 || !put_item(recno, it)) {
    recno = 0;
    return;
  }
  Item nb;
  // The piece has a new record number, so both neighbours must be pointed at it or the chain would
  // break here.
  if (get_item(g.desc.prev, nb)) {
    nb.d.next = recno;
    put_item(g.desc.prev, nb);
  }
  if (get_item(g.desc.next, nb)) {
    nb.d.prev = recno;
    put_item(g.desc.next, nb);
  }
  // The result table names only the first piece's record; the others are reached from it through
  // the next links.
  if (g.desc.piece <= 1) {
    QSK_ITEM q{};
    uint8_t* b = reinterpret_cast<uint8_t*>(&q);
    qor::st_i32(b, g.desc.sheet);
    b[4] = 'L';
    b[5] = g.desc.type;
    qor::st_i16(b + 6, 0);
    qor::st_i32(b + 8, recno);
    std::memcpy(b + 12, g.qsk_carry, 8);
    PUT_QSK_DATA(g.list_no, &q);
  }
  g.piece_rec = recno;
}

void HAICHI_ATO_SYORI(int32_t recno) {
  if (g.desc.last >= g.total) {
    clear_list_state();
    return;
  }
  g.desc.piece = int16_t(g.desc.piece + 1);
  g.first = g.desc.last + 1;
  g.last = g.total;
  g.lines = g.rest = g.last - g.first + 1;
  g.desc.first = int16_t(g.first);
  g.desc.last = int16_t(g.last);
  g.desc.prev = recno;
  g.desc.next = 0;
  // Cleared so that placing the rest does not delete the record just stored.
  g.piece_rec = 0;
  show_size();
  g.field = 8;
  show_piece_no();
  // The copy lets BUN_CAN_SYORI hand the rest back even if g.desc is changed by a further split.
  g.saved = g.desc;
  g.saved_list_no = g.list_no;
  g.pending = true;
  g.split = false;
}

void BUN_CAN_SYORI() {
  if (!g.pending) return;
  // Cleared first, so a second call does nothing.
  g.pending = false;
  Item prev;
  const int32_t prev_rec = g.saved.prev;
  if (!get_item(prev_rec, prev)) return;
  // The previous piece takes back the lines up to the end of the rest: 1-10 becomes 1-30 again.
  prev.d.last = g.saved.last;
  prev.d.next = g.saved.next;
  if (prev.d.prev == 0 && prev.d.next == 0) prev.d.piece = 0;
  put_item(prev_rec, prev);
  Item next;
  if (get_item(g.saved.next, next)) {
    next.d.prev = prev_rec;
    put_item(g.saved.next, next);
    renumber_from(g.saved.next, -1);
  }
  reshape(prev_rec, prev.d);
}

void place_at(double x, double y) {
  const double hd = g.set.h_dir == 1.0f ? 1 : -1, vd = g.set.v_dir == 1.0f ? 1 : -1;
  // Offsets are scaled by 10 to sheet units and their sign follows the direction: an offset of 0.5
  // at x 100 gives 95 when h_dir is 1, otherwise 105.
  const double cx = x - 10 * g.set.h_off * hd, cy = y - 10 * g.set.v_off * vd;
  int32_t recno = 0;
  HAICHI_SYORI(g.height, g.width, cx, cy, recno);
  // After a failed placement recno is 0, and the work does not move on to the next piece.
  if (recno > 0) HAICHI_ATO_SYORI(recno);
}

}  // namespace areatabl

// The tool run of the area-table program: its window, fields and command
// loop.
#include <cmath>
#include <cstring>
#include <string>

#include "areatabl.h"
#include "framework/framework.h"
#include "qcore/char_find.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "seikaset/seikaset.h"
#include "y4appkit/blocks.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4appkit/entity_input.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/survey.h"
#include "y4appkit/view_range.h"
#include "y4dbcal/pick.h"
#include "y4dbcal/y4dbcal.h"
#include "y4selsrv/y4selsrv.h"
#include "y4tokuji/y4tokuji.h"

namespace areatabl {

namespace {

// Splits a code into its two bytes, high byte first. A code of 0 gives two blanks, so the columns
// after it keep their place.
std::string code2(uint16_t c) {
  std::string s(2, ' ');
  if (c != 0) {
    s[0] = char(c >> 8);
    s[1] = char(c & 0xFF);
  }
  return s;
}

void show_title() { show(10, 7, g.set.title_on ? "有" : "無"); }

void show_dirs() {
  show(16, 2, g.set.v_dir == 1.0f ? "下" : "上");
  show(17, 2, g.set.h_dir == 1.0f ? "左" : "右");
}

// The cells are listed in the order of the codes -122 to -125, which are also the hit codes set in
// build_screen. For -124, i is 2 and the cell at row 17, column 16 is highlighted; the other three
// are set back to normal.
void REVERSE_KIJYUN() {
  const int32_t cells[4][2] = {{16, 16}, {16, 18}, {17, 16}, {17, 18}};
  for (int i = 0; i < 4; ++i)
    CON_ATTR_COLOR(&g.con, cells[i][0], cells[i][1], cells[i][0], cells[i][1] + 1, -122 - i == g.set.corner ? 2 : 0);
}

void show_xy() {
  show_real(18, 4, g.x, 5, 2);
  show_real(18, 14, g.y, 5, 2);
}

// Builds the whole window as one text with a colour string beside it. The special characters are
// loaded first because the rows contain their codes; the hit groups follow once the window is
// open.
void build_screen() {
  const qor::PStr pkg("A:SVYSEIKA.PAT");
  PKG_TOKUJI_LOAD(pkg.raw());
  uint8_t codes[16] = {};
  GET_PKG_TOKUJI_CODE(52, codes, 8);
  // Each code arrives as two bytes, high byte first: 0x81 and 0x40 give 0x8140.
  for (int i = 0; i < 8; ++i) g.mark_codes[i] = uint16_t(codes[2 * i] << 8 | codes[2 * i + 1]);
  GET_PKG_TOKUJI_CODE(72, codes, 2);
  for (int i = 0; i < 2; ++i) g.head_codes[i] = uint16_t(codes[2 * i] << 8 | codes[2 * i + 1]);

  std::string text, colour;
  int32_t tp = 0, cp = 0;
  // Text and colours grow together, one colour character for each of the 22 columns; a row added
  // to only one of them would shift all colours after it.
  auto row = [&](const std::string& t, char c) {
    PUT_CON_BUFF(tp, t, text);
    PUT_CON_BUFF(cp, std::string(22, c), colour);
  };
  row("リストNO[    ]-[  ]", '1');
  row("型式[  ](            )", '1');
  row("測点[                ]", '1');
  row(" " + code2(g.head_codes[0]) + code2(g.head_codes[1]) + "▲" + std::string(12, ' ') + "▲ ", '4');
  for (int i = 0; i < 5; ++i) row(std::string(22, ' '), '3');
  row(" ─────────▼ ", '4');
  row("ﾀｲﾄﾙ欄[  ]", '1');
  row("明細行数[    ]行", '1');
  row("サイズ縦[     ]mm", '1');
  row("      横(     )mm", '1');
  row("──────────────────────", '4');
  row("ｵﾌｾｯﾄ量       配置基準", '1');
  // The corner-box grid: four marks a row from column 14, the boxes at
  // columns 16-17 and 18-19.
  std::string grid[2];
  for (int i = 0; i < 8; ++i) grid[i / 4] += code2(g.mark_codes[i]);
  row("  上[    ]mm  " + grid[0], '1');
  row("  右[    ]mm  " + grid[1], '1');
  row("  X[       ]Y[       ]", '1');
  const qor::PStr title("座標リスト");
  // The 19 rows are those built above. Hit areas and field positions use fixed row numbers, so
  // inserting a row means moving all that lie below it.
  OPN_WND2(&g.con, 19, 22, title.raw(), 3, 0);
  g.grp1 = GET_HIT_BID(&g.con);
  SET_HIT_AREA(&g.con, g.grp1, 0, 9, 0, 12, nullptr, -101);
  SET_HIT_AREA(&g.con, g.grp1, 0, 16, 0, 17, nullptr, -102);
  SET_HIT_AREA(&g.con, g.grp1, 3, 1, 3, 4, nullptr, -133);
  SET_HIT_AREA(&g.con, g.grp1, 3, 5, 3, 18, nullptr, -129);
  SET_HIT_AREA(&g.con, g.grp1, 3, 19, 3, 20, nullptr, -131);
  SET_HIT_AREA(&g.con, g.grp1, 9, 1, 9, 18, nullptr, -130);
  SET_HIT_AREA(&g.con, g.grp1, 9, 19, 9, 20, nullptr, -132);
  g.grp2 = GET_HIT_BID(&g.con);
  SET_HIT_AREA(&g.con, g.grp2, 10, 7, 10, 8, nullptr, -120);
  SET_HIT_AREA(&g.con, g.grp2, 11, 9, 11, 12, nullptr, -105);
  SET_HIT_AREA(&g.con, g.grp2, 12, 9, 12, 13, nullptr, -106);
  SET_HIT_AREA(&g.con, g.grp2, 16, 2, 16, 3, nullptr, -126);
  SET_HIT_AREA(&g.con, g.grp2, 17, 2, 17, 3, nullptr, -127);
  SET_HIT_AREA(&g.con, g.grp2, 16, 5, 16, 8, nullptr, -107);
  SET_HIT_AREA(&g.con, g.grp2, 17, 5, 17, 8, nullptr, -108);
  SET_HIT_AREA(&g.con, g.grp2, 16, 16, 16, 17, nullptr, -122);
  SET_HIT_AREA(&g.con, g.grp2, 16, 18, 16, 19, nullptr, -123);
  SET_HIT_AREA(&g.con, g.grp2, 17, 16, 17, 17, nullptr, -124);
  SET_HIT_AREA(&g.con, g.grp2, 17, 18, 17, 19, nullptr, -125);
  SET_HIT_AREA(&g.con, g.grp2, 18, 4, 18, 10, nullptr, -109);
  SET_HIT_AREA(&g.con, g.grp2, 18, 14, 18, 20, nullptr, -110);
  // The type and point fields have a group of their own, so that ETOZ_TOOL can switch them off
  // while the table is split.
  g.grp3 = GET_HIT_BID(&g.con);
  SET_HIT_AREA(&g.con, g.grp3, 1, 5, 1, 6, nullptr, -103);
  SET_HIT_AREA(&g.con, g.grp3, 2, 0, 2, 3, nullptr, -500);
  SET_HIT_AREA(&g.con, g.grp3, 2, 5, 2, 20, nullptr, -104);
  STT_HIT(&g.con, g.grp1);
  STT_HIT(&g.con, g.grp2);
  STT_HIT(&g.con, g.grp3);
  CON_COLOR(&g.con, -1);
  CON_LOCATE(&g.con, 0, 0);
  SET_CON_COLOR(&g.con, cp - 2, colour.data());
  DSP_STRING(&g.con, tp - 2, text.data());
  // These fields are blank in the text just sent, so they can be filled only after it.
  show_title();
  show_dirs();
  REVERSE_KIJYUN();
  show_xy();
}

void show_offsets() {
  show_real(16, 5, g.set.v_off, 2, 2);
  show_real(17, 5, g.set.h_off, 2, 2);
}

// Field 0: a list number typed, or a piece picked on the drawing.
void take_list_number(int32_t list_no, bool picked, int32_t rec) {
  // A piece picked from the list already loaded keeps the point list and only changes the current
  // piece. A typed number comes with rec 0 and so loads the list again.
  if (list_no == g.prev_list_no && rec > 0) {
    BUN_CAN_SYORI();
    if (read_piece(rec, g.desc)) {
      g.piece_rec = rec;
      SET_SYORI();
    }
    return;
  }
  DSP_CLR();
  g.list_no = list_no;
  g.prev_list_no = list_no;
  QSK_ITEM item{};
  int32_t st = 0;
  GET_QSK_DATA(list_no, &item, &st);
  const uint8_t* b = reinterpret_cast<const uint8_t*>(&item);
  // Eight bytes of the item are carried along unchanged in g.qsk_carry.
  std::memcpy(g.qsk_carry, b + 12, 8);
  // A failed read counts as a list without a sheet, and the code below then starts a new one.
  const int32_t sheet = st == 0 ? qor::ld_i32(b) : 0;
  if (sheet <= 0) {
    std::memset(&g.desc, 0, sizeof g.desc);
    g.desc.one = 1;
    g.desc.first = 1;
    g.desc.y = g.paper_h;
    g.desc.title_on = g.set.title_on;
    g.desc.second = g.set.second;
    g.desc.one2 = 1;
    // -1 marks a descriptor that has no sheet yet.
    g.desc.sheet = -1;
    g.first = 1;
    g.piece_rec = 0;
    // Bits 1 and 2 open the piece and type fields to field_key. Bit 4, which point entry and
    // placing need, stays off, and the input goes on with the type.
    g.flags = 3;
    g.field = 2;
    show_int(0, 16, 0, 2);
    return;
  }
  SHEET_REC rec_sheet{};
  int32_t rc = 0;
  const qor::PStr form("CRDLSHT1");
  READ_SHEET(form.raw(), sheet, &rec_sheet, &rc);
  if (rc != 0) {
    const qor::PStr m("ワークシートが開けません [0001]");
    SKA_ERR_WND(m.raw());
    g.list_no = 0;
    show_int(0, 9, 0, 4);
    return;
  }
  const int16_t n = GET_SDBM_MAXRNO(&rec_sheet, 2);
  for (int16_t k = 1; k <= n; ++k) {
    int32_t eid = 0, r = 0;
    bool found = false;
    GET_SDBM_DATA(&rec_sheet, 2, k, &eid, 4, &found, &r);
    // Records are numbered from 1. A missing or empty one, or one whose element is gone, is
    // skipped, so the loaded list can be shorter than n.
    if (!found || eid <= 0) continue;
    int32_t id = eid, jk = 0, fk = 0, fip = 0, oprc = 0;
    uint8_t enm[41] = {};
    RDA_INF_FM_EID(EDB, &id, &jk, enm, &fk, &fip, &oprc);
    if (id <= 0) continue;
    int32_t added = 1;
    EID_DAT_ADD(eid, list_name(enm), added);
  }
  WRITE_SHEET(&rec_sheet, &rc);
  // Copied after WRITE_SHEET, so g.sheet holds the record as that call left it.
  g.sheet = rec_sheet;
  g.sheet_no = sheet;
  // A typed number starts from the piece record stored in the item; a picked piece brings its own
  // record.
  if (!picked) rec = qor::ld_i32(b + 8);
  if (rec > 0 && read_piece(rec, g.desc)) {
    g.piece_rec = rec;
  } else {
    // Without a readable piece the table is described as one whole: entries 1 to the list size,
    // the type from the item and the top of the paper as its height position. Piece 0 stands for
    // an unsplit table.
    std::memset(&g.desc, 0, sizeof g.desc);
    g.desc.one = 1;
    g.desc.type = b[5];
    g.desc.first = 1;
    g.desc.last = int16_t(g.list.size());
    g.desc.y = g.paper_h;
    g.desc.title_on = g.set.title_on;
    g.desc.second = g.set.second;
    g.desc.one2 = 1;
    g.desc.sheet = sheet;
    g.piece_rec = 0;
  }
  // For a split list that was typed, the operator still has to say which piece is meant, so the
  // input stops at field 1 and SET_SYORI waits for take_piece_number.
  if (g.desc.piece != 0 && !picked) {
    g.first = g.desc.first;
    g.last = g.desc.last;
    g.total = g.last;
    g.flags = 7;
    show_int(0, 16, g.desc.piece, 2);
    g.field = 1;
    return;
  }
  SET_SYORI();
}

// Field 1: another piece of the list by its number.
void take_piece_number(int32_t n) {
  if (n == g.desc.piece) {
    SET_SYORI();
    return;
  }
  const TableDesc was = g.desc;
  const int32_t was_rec = g.piece_rec;
  if (n > g.desc.piece) {
    // Later pieces are reached through the next links. Records are read into d and g.desc changes
    // only on a match, so a number that does not exist leaves the current piece in place.
    int32_t rec = g.desc.next;
    TableDesc d{};
    while (rec > 0 && read_piece(rec, d)) {
      if (d.piece == n) {
        g.desc = d;
        g.piece_rec = rec;
        SET_SYORI();
        return;
      }
      rec = d.next;
    }
    BUZZER(&g.con);
    g.desc = was;
    g.piece_rec = was_rec;
    show_int(0, 16, was.piece, 2);
    return;
  }
  // Noted before BUN_CAN_SYORI runs, so the search below goes by the state on entry.
  const bool had_pending = g.pending;
  BUN_CAN_SYORI();
  int32_t rec = g.desc.prev;
  TableDesc d{};
  while (rec > 0 && read_piece(rec, d)) {
    // In the pending case a piece without a successor also ends the search, even if its number is
    // not n: asked for 1 from piece 4, the walk stops at piece 3 when that has no next.
    if (d.piece == n || (had_pending && d.next == 0)) {
      g.desc = d;
      g.piece_rec = rec;
      if (!had_pending) {
        SET_SYORI();
      } else {
        g.last = g.desc.last;
        g.total = g.last;
        // The pending case goes on from the piece found, as after a placing, with the list range
        // ending at that piece's last entry.
        HAICHI_ATO_SYORI(rec);
      }
      return;
    }
    rec = d.prev;
  }
  BUZZER(&g.con);
  show_int(0, 16, was.piece, 2);
}

// Adds the points of one element and makes the table cover the whole list again, from 1 to the new
// total. GMN_SEIGYO runs before DSP_EID_DAT because it sets the g.top that is drawn, and QSK_SIZE
// before DSP_Q_SIZE because it works out the height and width shown.
void take_point(int32_t eid) {
  take_element(eid);
  g.total = int32_t(g.list.size());
  g.first = 1;
  g.last = g.total;
  g.lines = g.total;
  g.desc.first = 1;
  g.desc.last = int16_t(g.total);
  GMN_SEIGYO(0);
  DSP_EID_DAT(g.top);
  QSK_SIZE(g.desc.title_on, g.lines, g.dims, g.height, g.width);
  DSP_Q_SIZE(g.height, g.width, g.lines);
}

// Unlike take_point, this keeps g.first and the scroll position: with first 4 and 10 entries,
// lines is 7.
void show_list_again() {
  g.total = int32_t(g.list.size());
  g.last = g.total;
  g.lines = g.total - g.first + 1;
  g.desc.last = int16_t(g.total);
  DSP_EID_DAT(g.top);
  QSK_SIZE(g.desc.title_on, g.lines, g.dims, g.height, g.width);
  DSP_Q_SIZE(g.height, g.width, g.lines);
}

void place_here() {
  // The count of marked entries decides here, so a list whose marks are all off cannot be placed.
  if (g.count <= 0) {
    APERROR(1, "対象が選択されていません");
    return;
  }
  place_at(g.x, g.y);
}

bool split_table() { return g.desc.piece != 0; }

void refuse_split() {
  BUZZER(&g.con);
  APERROR(1, "分割されている場合は変更できません");
}

// Reads the active field. A value that has been taken is reported as -10000, which input_key
// swallows; other keys go on to dispatch. Only field 3 can return an eid, and it leaves its key 0
// for input_key to act on.
void read_field(int32_t& key, int32_t& eid) {
  int32_t oprc = 0;
  key = 0;
  eid = 0;
  switch (g.field) {
    case 0: {
      // The field is entered again on each turn of the loop, so BUN_CAN_SYORI runs before every
      // list number input.
      BUN_CAN_SYORI();
      int32_t list_no = g.list_no, piece = 0, rec = 0;
      bool picked = false;
      HYO_INPUT(0, 9, list_no, piece, rec, picked, key);
      if (key == 0) {
        g.picked = picked;
        take_list_number(list_no, picked, rec);
      }
      key = key == 0 ? -10000 : key;
      return;
    }
    case 1: {
      int32_t v = g.desc.piece;
      KEY_INT(&g.con, 0, 16, 2, &oprc, &v, &key);
      if (key == 0) take_piece_number(v);
      key = key == 0 ? -10000 : key;
      return;
    }
    case 2: {
      const qor::PStr item("型式一覧");
      SET_POPUP(&g.con, item.raw(), -135);
      int32_t v = g.type;
      KEY_INT(&g.con, 1, 5, 2, &oprc, &v, &key);
      CLR_POPUP(&g.con);
      if (key == 0) {
        // A split table keeps its type: a different number is refused and the old one shown again,
        // while entering the same number passes without a message.
        if (split_table() && v != g.type) {
          refuse_split();
          show_int(1, 5, g.type, 2);
        } else if (v > 0 && !split_table()) {
          KATA_INP_SYORI(v);
          if (!g.list.empty() && (g.flags & 4)) {
            QSK_SIZE(g.desc.title_on, g.lines, g.dims, g.height, g.width);
            DSP_Q_SIZE(g.height, g.width, g.lines);
          } else {
            show_int(1, 5, g.type, 2);
          }
        }
      }
      key = key == 0 ? -10000 : key;
      return;
    }
    case 3: {
      const char* items[] = {"全ての データに■", "全■マーククリア", " セレクタ情報の参照 ", " 図 形  範 囲 指 定 ",
                             " 属 性  範 囲 指 定 "};
      const int32_t codes[] = {-301, -302, -401, -403, -404};
      for (int i = 0; i < 5; ++i) {
        // Texts and codes are paired by index, and the codes come back as keys to dispatch; both
        // arrays and the loop bound must change together.
        const qor::PStr t(items[i]);
        SET_POPUP(&g.con, t.raw(), codes[i]);
      }
      std::string name;
      EDB_PIC_NAM2(g.finf_kind, eid, name, key);
      CLR_POPUP(&g.con);
      // A picked element is handled like a typed one. Key 6 itself is left to input_key for
      // placing the table from fields 8 and 9.
      if (key == 6) key = 0;
      return;
    }
    case 4: {
      int32_t v = g.lines;
      KEY_INT(&g.con, 11, 9, 4, &oprc, &v, &key);
      if (key == 0) split_by_count(v);
      key = key == 0 ? -10000 : key;
      return;
    }
    case 5: {
      double v = g.height;
      KEY_REAL(&g.con, 12, 9, 3, 3, &oprc, &v, &key);
      if (key == 0) split_by_height(v);
      key = key == 0 ? -10000 : key;
      return;
    }
    case 6:
    case 7: {
      // Field 6 is the vertical offset on row 16 and field 7 the horizontal one on row 17.
      double v = g.field == 6 ? g.set.v_off : g.set.h_off;
      KEY_REAL(&g.con, g.field == 6 ? 16 : 17, 5, 2, 2, &oprc, &v, &key);
      if (key == 0) {
        if (g.field == 6) {
          g.set.v_off = v;
          g.field = 7;
        } else {
          g.set.h_off = v;
          // Goes to the first step that can be done: the position if there are points, else point
          // entry if bit 4 allows it, else the type if bit 2 does, else the list number.
          g.field = !g.list.empty() ? 8 : (g.flags & 4) ? 3 : (g.flags & 2) ? 2 : 0;
        }
      }
      key = key == 0 ? -10000 : key;
      return;
    }
    case 8:
    case 9: {
      const qor::PStr item("移動量入力");
      SET_POPUP(&g.con, item.raw(), -200);
      double v = g.field == 8 ? g.x : g.y;
      ZAHYO_INPUT(18, g.field == 8 ? 4 : 14, v, key);
      CLR_POPUP(&g.con);
      if (key == 0) {
        if (g.field == 8) {
          g.x = v;
          g.field = 9;
          // Y can be clicked directly only after X has been entered; field_key tests this bit for
          // -110.
          g.flags |= 0x100;
        } else {
          g.y = v;
          // Y is the last value, so entering it places the table at once.
          place_here();
        }
      }
      key = key == 0 ? -10000 : key;
      return;
    }
    default:
      g.field = 0;
      key = -10000;
  }
}

// The console keys and the picks: a value taken, a point or a range picked,
// a place given, the ends and the size; false for another key.
bool input_key(int32_t key, int32_t eid) {
  const bool entries = !g.list.empty();
  switch (key) {
    case -10000:  // a value taken by its field
      return true;
    case 0:
      if (g.field == 3 && eid > 0) take_point(eid);
      return true;
    case 18:
      if (g.field == 3) {
        // The elements of a range, one after another.
        for (int guard = 0; eid > 0 && guard < 100000; ++guard) {
          // eid arrives holding the first element of the range, so it is taken before the next is
          // asked for; NXT_PIC_EID gives 0 at the end and stops the loop. The list is drawn once
          // afterwards, not for each element.
          take_element(eid);
          NXT_PIC_EID(eid);
        }
        show_list_again();
      }
      return true;
    case 6:
      // A point on the drawing places the table only from the X or Y field and with points in the
      // list; elsewhere key 6 is swallowed.
      if ((g.field == 8 || g.field == 9) && entries) {
        double x = 0, y = 0, r = 0;
        CON_RTN2(&g.con, &x, &y, &r);
        g.x = x;
        g.y = y;
        show_xy();
        place_here();
      }
      return true;
    case 5:
      // Key 5 ends the tool at the list number and closes the point entry at field 3, going on to
      // the position; in other fields it does nothing.
      if (g.field == 0) {
        g.end = true;
      } else if (g.field == 3 && entries) {
        QSK_SIZE(g.desc.title_on, g.lines, g.dims, g.height, g.width);
        DSP_Q_SIZE(g.height, g.width, g.lines);
        g.field = 8;
      }
      return true;
    case 7:
    case 8:
      g.end = true;
      return true;
    default:
      return false;
  }
}

// The settings of the table: its title, its corner and its directions;
// false for another key.
bool setting_key(int32_t key) {
  switch (key) {
    case -120:
      g.set.title_on = g.set.title_on ? 0 : 1;
      // The title is kept in the settings for later tables and in the descriptor of this one. The
      // size is worked out again because QSK_SIZE takes the title into account.
      g.desc.title_on = g.set.title_on;
      show_title();
      QSK_SIZE(g.desc.title_on, g.lines, g.dims, g.height, g.width);
      DSP_Q_SIZE(g.height, g.width, g.lines);
      return true;
    case -122:
    case -123:
    case -124:
    case -125:
      // The key code itself is stored as the corner; REVERSE_KIJYUN and ZAHYO_INPUT compare
      // against the same numbers.
      g.set.corner = int16_t(key);
      REVERSE_KIJYUN();
      return true;
    case -126:
      // Switches between 1 and -1; any value other than 1 becomes 1.
      g.set.v_dir = g.set.v_dir == 1.0f ? -1.0f : 1.0f;
      show_dirs();
      return true;
    case -127:
      g.set.h_dir = g.set.h_dir == 1.0f ? -1.0f : 1.0f;
      show_dirs();
      return true;
    default:
      return false;
  }
}

// The moves between the fields; false for another key.
bool field_key(int32_t key) {
  const bool entries = !g.list.empty();
  switch (key) {
    case -101:
      g.field = 0;
      return true;
    case -102:
      // The bits of g.flags open the fields step by step: 1 the piece, 2 the type, 4 all from
      // point entry on. The piece also needs a split table. A refused click still counts as
      // handled, and the cursor stays where it is.
      if ((g.flags & 1) && g.desc.piece != 0) g.field = 1;
      return true;
    case -103:
      if (g.flags & 2) g.field = 2;
      return true;
    case -104:
      if ((g.flags & 4) && !split_table()) g.field = 3;
      return true;
    case -105:
    case -106:
      if (entries && (g.flags & 4)) g.field = key == -105 ? 4 : 5;
      return true;
    case -107:
    case -108:
      if (g.flags & 4) g.field = key == -107 ? 6 : 7;
      return true;
    case -109:
      if (entries && (g.flags & 4)) g.field = 8;
      return true;
    case -110:
      if ((g.flags & 0x100) && (g.flags & 4)) g.field = 9;
      return true;
    case 1:
      // Going back skips fields that cannot be entered: from the type an unsplit table goes to the
      // list number, and from the line count a split table goes there too, since its points are
      // closed. The other fields step back by one.
      if (g.field == 1) {
        g.field = 0;
      } else if (g.field == 2) {
        g.field = g.desc.piece == 0 ? 0 : 1;
      } else if (g.field == 4) {
        g.field = g.desc.piece == 0 ? 3 : 0;
      } else if (g.field > 0) {
        --g.field;
      }
      return true;
    case 4:
      if (g.field == 0 && g.desc.piece != 0) g.field = 1;
      return true;
    case 2:
      if (g.field == 1) g.field = 0;
      if (g.field == 9) g.field = 8;
      return true;
    default:
      return false;
  }
}

// The moves through the list, a delete and the order; false for another
// key.
bool list_key(int32_t key) {
  const bool entries = !g.list.empty();
  switch (key) {
    case -129:
      if (g.top > 0) {
        --g.top;
        DSP_EID_DAT(g.top);
      } else {
        BUZZER(&g.con);
      }
      return true;
    case -130:
      // Scrolling down is possible until the last entry stands in the top row, with blank rows
      // below it.
      if (g.top + 1 < g.list.size()) {
        ++g.top;
        DSP_EID_DAT(g.top);
      } else {
        BUZZER(&g.con);
      }
      return true;
    case -131:
    case 10:
      if (g.top == 0) {
        BUZZER(&g.con);
      } else {
        // A page moves by four of the five rows, so one row stays in view: top 6 becomes 2 and top
        // 3 becomes 0.
        g.top = g.top > 4 ? g.top - 4 : 0;
        DSP_EID_DAT(g.top);
      }
      return true;
    case -132:
    case 11:
      if (g.top + 1 >= g.list.size()) {
        BUZZER(&g.con);
      } else {
        // With 10 entries and top 7, 11 would be past the end, so top becomes 9. The test above
        // has shown that the list is not empty, so size - 1 cannot wrap.
        g.top = g.top + 4 < g.list.size() ? g.top + 4 : g.list.size() - 1;
        DSP_EID_DAT(g.top);
      }
      return true;
    case -128:
      // The question comes last in the condition, so it is asked only when a marked entry exists.
      if (entries && CHK_DEL() && DISP_MSG_ERR("削除してもよろしいですか？")) {
        EID_DAT_DEL();
        if (g.list.empty()) {
          DSP_CLR();
          g.field = 3;
          // With no points left, the Y field is closed until X is entered again.
          g.flags &= uint16_t(~0x100u);
        } else {
          show_list_again();
        }
      }
      return true;
    case -133:
      // The descriptors of a split table hold first and last as positions in this list, so its
      // order is kept.
      if (entries && !split_table()) {
        NARABI_SYORI(g.list);
        DSP_EID_DAT(g.top);
      }
      return true;
    default:
      return false;
  }
}

void dispatch(int32_t key, int32_t eid) {
  // The handlers are tried in turn and the first that returns true ends the call; a key reaches
  // the switch below only when all four refuse it. A code added to one of them hides the same code
  // further on.
  if (input_key(key, eid) || setting_key(key) || field_key(key) || list_key(key)) return;
  const bool entries = !g.list.empty();
  switch (key) {
    case -200:
      move_with_lotshift();
      return;
    case -401:
    case -403:
    case -404:
      if (g.field == 3 && !split_table()) {
        int32_t count = 0;
        // Turns the popup codes into the selection modes: -401 gives 1, -403 gives 3 and -404
        // gives 4.
        SET_FM_SELSRV_DLL(key == -401 ? 1 : key == -403 ? 3 : 4, count);
        show_list_again();
      }
      return;
    case -500: {
      // INP_EKND_SEL: the element kind of point entry.
      int32_t kind = 0;
      uint8_t name[9] = {};
      if (EDB_EKD_SEL(EDB, &kind, name)) {
        g.kind_filter = kind;
        // Both values change together: kind_filter is used for checking elements and finf_kind,
        // derived from it, for name entry.
        g.finf_kind = GET_FINF_KIND(EDB, kind);
        std::string label(reinterpret_cast<const char*>(name + 1), name[0]);
        label = qor::copy_chars(label, 4, 1);
        // Cut and then padded to four columns, so the label fills its place exactly and does not
        // run into the bracket of the field.
        label.resize(4, ' ');
        show(2, 0, label);
      }
      return;
    }
    case -135:
      if (split_table()) {
        refuse_split();
      } else {
        const int32_t t = GET_QSEK_ICHIRAN('I', 'Z');
        // A type is set only when the list window returns one above 0; otherwise the old type
        // stays.
        if (t > 0) {
          show_int(1, 5, t, 2);
          KATA_INP_SYORI(t);
          if (entries && (g.flags & 4)) {
            QSK_SIZE(g.desc.title_on, g.lines, g.dims, g.height, g.width);
            DSP_Q_SIZE(g.height, g.width, g.lines);
          }
        }
      }
      return;
    case -301:
    case -302:
      if (split_table()) {
        refuse_split();
      } else {
        CHECK_MODE_CHENGE(key == -301);
        DSP_EID_DAT(g.top);
      }
      return;
    case 511:
      // After a refresh the entries are shown again, but only the marked ones.
      DSP_VO_REFRESH();
      VO_DISP_EID_STT();
      for (const Entry& e : g.list)
        if (e.mark) VO_DISP_EID(e.eid);
      VO_DISP_EID_END();
      return;
    default:
      // The codes -1 to -5 come from the rows that DSP_EID_DAT made clickable.
      if (key <= -1 && key >= -5) {
        if (split_table()) {
          refuse_split();
        } else {
          toggle_mark(-key);
        }
      }
      return;
  }
}

}  // namespace

// Runs the tool from a fresh state to the end of its window loop. The settings are read before the
// window is built, because the title, the directions, the corner and the offsets are drawn from
// g.set.
void ETOZ_TOOL() {
  // Resets all shared state, so nothing from an earlier run in the same process is carried over.
  g = Run{};
  EDB_EKD_SEL_INIT(EDB);
  for (int32_t k : {1, 3, 5, 4}) EDB_SEL_EKD_SET(EDB, k);
  g.kind_filter = 1;
  g.finf_kind = GET_FINF_KIND(EDB, 1);
  read_settings();
  build_screen();
  show_offsets();
  STT_MKDRAFT();
  QDB_STT();
  STT_QSEK();
  SDBM_LNK(SDBM);
  SET_SDBM(SDBM);
  EDB_SELECT_STT(DBCB, EDB);
  STT_QSK_DATA(3);
  GET_MKF_MTR_INF(&g.layout_sheet);
  QDB_ZNOSET(g.layout_sheet);
  SET_EORZ(101);
  SET_SORM(1);
  g.opened = true;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GET_PSIZE(DBCB, &x1, &y1, &x2, &y2);
  // The absolute differences give the paper size whichever corner comes first; the start position
  // is then x 0 at the full paper height.
  g.paper_w = std::fabs(x2 - x1);
  g.paper_h = std::fabs(y2 - y1);
  g.x = 0;
  g.y = g.paper_h;
  show_xy();
  while (!g.end) {
    // The type and point areas are switched off on each turn and on again only while the table is
    // unsplit, because the field just handled may have changed the piece.
    END_HIT(&g.con, g.grp3);
    if (g.desc.piece == 0) STT_HIT(&g.con, g.grp3);
    int32_t key = 0, eid = 0;
    read_field(key, eid);
    dispatch(key, eid);
  }
  BUN_CAN_SYORI();
  // The drawing is cleared while g.list still holds the ids to clear; emptying the list first
  // would leave the marks standing.
  VO_CLEAR_STT();
  for (const Entry& e : g.list) VO_CLEAR(e.eid);
  VO_CLEAR_END();
  g.list.clear();
  EDB_EKD_SEL_FINI(EDB);
}

}  // namespace areatabl

// Console routines of the area-table program: the line buffers of its
// window, list-number input (typed or a picked table piece), X/Y input with
// the dragged outline, the error and question windows, and the sort of the
// point list.
#include <cstring>
#include <string>
#include <vector>

#include "areatabl.h"
#include "framework/framework.h"
#include "qcore/char_find.h"
#include "qcore/text.h"
#include "seikaset/seikaset.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4appkit/enames.h"
#include "y4appkit/pick_lists.h"

namespace areatabl {

// pos is both the length to keep and the new length: buf is cut to pos before the row is added, so
// a pos of 0 starts the buffer afresh. With pos 0, "AB" gives 4 and a following "C" gives 7,
// because the "\n\r" after each row is counted. Callers therefore send pos - 2 bytes, which leaves
// out the last line end and keeps the cursor from moving past the last row.
void PUT_CON_BUFF(int32_t& pos, const std::string& text, std::string& buf) {
  buf.resize(size_t(pos));
  buf += text;
  buf += "\n\r";
  pos = int32_t(buf.size());
}

// The result has exactly width bytes, padded with blanks, so drawing it over a longer text leaves
// none of the old characters standing.
std::string fit(const std::string& s, size_t width) {
  std::string r = qor::copy_chars(s, int32_t(width), 1);
  r.resize(width, ' ');
  return r;
}

void show(int32_t row, int32_t col, const std::string& text) {
  CON_LOCATE(&g.con, row, col);
  DSP_STRING(&g.con, int32_t(text.size()), text.data());
}

void show_int(int32_t row, int32_t col, int32_t value, int32_t width) {
  CON_LOCATE(&g.con, row, col);
  DSP_INT(&g.con, value, width);
}

void show_real(int32_t row, int32_t col, double value, int32_t places, int32_t decimals) {
  CON_LOCATE(&g.con, row, col);
  DSP_REAL(&g.con, value, places, decimals, 0);
}

// Stays in the field until a number is accepted, a table piece is picked or a key arrives that the
// caller has to handle. Key 0 means that list_no, piece, rec and picked are all set; with any
// other key they keep the caller's values.
void HYO_INPUT(int32_t row, int32_t col, int32_t& list_no, int32_t& piece, int32_t& rec, bool& picked,
               int32_t& key) {
  CHG_CURSOL(&g.con, 2);
  for (;;) {
    int32_t oprc = 0, value = list_no;
    KEY_INT(&g.con, row, col, 4, &oprc, &value, &key);
    if (key == 0) {
      // A number below 1 is not accepted; list_no is unchanged, so the next round offers the old
      // number again.
      if (value < 1) {
        key = 9;
        continue;
      }
      const int32_t highest = MAX_QSK_DATA();
      // One past the highest existing list is the largest number accepted, which opens a new list:
      // with 12 lists, 40 becomes 13 while 12 stays 12. The field is redrawn to show the number
      // really taken.
      list_no = value > highest ? highest + 1 : value;
      show_int(row, col, list_no, 4);
      picked = false;
      piece = 0;
      // rec 0 tells take_list_number that no piece was pointed at, so it loads the list even when
      // the number is the same as before.
      rec = 0;
      return;
    }
    if (key == 6) {
      double x = 0, y = 0, r = 0;
      CON_RTN2(&g.con, &x, &y, &r);
      int32_t found = -1;
      if (QDB_PICHID(x, y, &found) == 0 && found > 0) {
        int32_t kind = 0, no = 0, sheet = 0, tag = 0;
        double x1, y1, x2, y2;
        TableDesc d{};
        // The item's data is read straight over the descriptor, so the layout of TableDesc must
        // match the stored bytes. The descriptor counts only when the item kind is kPieceItemKind;
        // another item sounds the buzzer and the input goes on.
        if (QDB_HDBGET(found, &kind, &no, &sheet, &tag, &x1, &y1, &x2, &y2, reinterpret_cast<uint8_t*>(&d)) == 0 &&
            kind == kPieceItemKind) {
          rec = found;
          list_no = no;
          piece = d.piece;
          show_int(row, col, list_no, 4);
          picked = true;
          // A pick is reported as key 0, like a typed number, so the caller has one path for both;
          // picked tells them apart.
          key = 0;
          return;
        }
      }
      BUZZER(&g.con);
      continue;
    }
    if (key < 0 || key == 1 || key == 5 || key == 7 || key == 8 || key == 10 || key == 11) return;
  }
}

// The table outline follows the cursor while the number is typed, so the drag must be started
// before KEY_REAL and ended after it. For width 100, height 50 and no offsets, w is 1000 and h is
// 500; the start point is then (0, 500) for the default corner, (1000, 500) for -123, (0, 0) for
// -124 and (1000, 0) for -125.
void ZAHYO_INPUT(int32_t row, int32_t col, double& value, int32_t& key) {
  const double w = g.width * 10, h = g.height * 10;
  ZVO_DRG_RECT(0, 0, w, -h);
  // A direction of 1 adds the offset and any other value subtracts it: an offset of 2 gives 20 or
  // -20.
  const double hh = g.set.h_off * 10 * (g.set.h_dir == 1.0f ? 1 : -1);
  const double vv = g.set.v_off * 10 * (g.set.v_dir == 1.0f ? 1 : -1);
  double dx = hh, dy = h + vv;
  if (g.set.corner == -123) dx = w + hh;
  if (g.set.corner == -124) dy = vv;
  if (g.set.corner == -125) {
    dx = w + hh;
    dy = vv;
  }
  ZVO_DRG_STT(dx, dy);
  int32_t oprc = 0;
  KEY_REAL(&g.con, row, col, 7, 2, &oprc, &value, &key);
  ZVO_DRG_END();
}

void APERROR(int32_t, const std::string& text) {
  qor::PStr m(text);
  SKA_ERR_WND(m.raw());
}

// Asks in a one-line window of its own, sized from the byte length of the text. Keys 5 and 8 mean
// yes; any other key that ends KEY_FUNC means no.
bool DISP_MSG_ERR(const std::string& text) {
  CCB con{};
  CON_OPEN(&con, int32_t(text.size()) + 2, 1);
  CON_COLOR(&con, 8);
  CON_LOCATE(&con, 0, 1);
  DSP_STRING(&con, int32_t(text.size()), text.data());
  int32_t oprc = 0, key = 0;
  KEY_FUNC(&con, 0, 0, &oprc, &key);
  CON_CLOSE(&con);
  return key == 5 || key == 8;
}

// Makes a plain text comparison order the digits by value, by moving them to the right end of a
// 16-byte field. "K2" becomes "K", 14 blanks and "2", "K10" becomes "K", 13 blanks and "10"; a
// blank sorts before "1", so K2 comes first.
std::string SORT_MOJI_HENKAN(const std::string& part) {
  size_t d = part.size();
  for (size_t i = 0; i < part.size();) {
    const auto c = static_cast<uint8_t>(part[i]);
    if (c >= '0' && c <= '9') {
      d = i;
      break;
    }
    // A Shift_JIS lead byte takes its second byte along, so the scan stays on character
    // boundaries.
    i += ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ? 2 : 1;
  }
  if (d == part.size()) return part;
  const std::string head = part.substr(0, d), digits = part.substr(d);
  // The sizes are unsigned, so the length is tested before subtracting; a name of 16 bytes or more
  // gets no fill.
  const size_t fill = head.size() + digits.size() < 16 ? 16 - head.size() - digits.size() : 0;
  return head + std::string(fill, ' ') + digits;
}

namespace {

// The entity name of a list name: a blank in front, ":" back to "#".
std::string entity_name(const std::string& name) {
  std::string e = " " + name;
  // Undoes list_name: the blank in front moves the separator from index 5 to index 6, so "ABCDE:1"
  // becomes " ABCDE#1".
  if (e.size() > 6 && e[6] == ':') e[6] = '#';
  return e;
}

int32_t number_of(const Entry& e) {
  qor::PStr n(entity_name(e.name));
  int32_t no = 0;
  GET_NO_FM_ENAME(n.raw(), &no);
  return no;
}

std::string part_of(const Entry& e) {
  qor::PStr n(entity_name(e.name));
  uint8_t part[17] = {};
  GET_NM_FM_ENAME(n.raw(), part);
  return SORT_MOJI_HENKAN(std::string(reinterpret_cast<const char*>(part + 1), part[0]));
}

}  // namespace

void sort_entries(std::vector<Entry>& list, int key, int order) {
  // An exchange sort that works out both keys again for each pair. Writing i + 1 < size keeps an
  // empty list from wrapping the unsigned bound. Entries with equal keys can change places: B, b,
  // A with B equal to b ends as A, b, B.
  for (size_t i = 0; i + 1 < list.size(); ++i)
    for (size_t j = i + 1; j < list.size(); ++j) {
      bool out;
      if (key == 1) {
        const int32_t a = number_of(list[i]), b = number_of(list[j]);
        out = order == 1 ? b < a : a < b;
      } else {
        const std::string a = part_of(list[i]), b = part_of(list[j]);
        out = order == 1 ? b < a : a < b;
      }
      if (out) std::swap(list[i], list[j]);  // IREKAE: mark, id and name
    }
}

void NARABI_SYORI(std::vector<Entry>& list) {
  CCB con{};
  CON_OPEN(&con, 26, 4);
  std::string text;
  int32_t pos = 0;
  PUT_CON_BUFF(pos, "種類[ ]   1:ＮＯ    2:名称", text);
  PUT_CON_BUFF(pos, "方法[ ]   1:昇順    2:降順", text);
  PUT_CON_BUFF(pos, "──────────────────────────", text);
  PUT_CON_BUFF(pos, "確認:", text);
  CON_LOCATE(&con, 0, 0);
  DSP_STRING(&con, pos - 2, text.data());
  const int32_t box = GET_HIT_BID(&con);
  SET_HIT_AREA(&con, box, 0, 0, 0, 6, nullptr, -145);
  SET_HIT_AREA(&con, box, 1, 0, 1, 6, nullptr, -146);
  SET_HIT_AREA(&con, box, 0, 10, 0, 15, nullptr, -201);
  SET_HIT_AREA(&con, box, 0, 19, 0, 25, nullptr, -202);
  SET_HIT_AREA(&con, box, 1, 10, 1, 15, nullptr, -211);
  SET_HIT_AREA(&con, box, 1, 19, 1, 25, nullptr, -212);
  SET_HIT_AREA(&con, box, 3, 0, 3, 4, nullptr, -147);
  STT_HIT(&con, box);
  // field is the active line: 1 the sort key, 2 the order, 3 the confirmation. Choices stay in
  // these locals, so the list is untouched until the window has closed.
  int32_t key_kind = 1, order = 1, field = 1;
  bool sort = false;
  for (;;) {
    CON_LOCATE(&con, 0, 5);
    DSP_INT(&con, key_kind, 1);
    CON_LOCATE(&con, 1, 5);
    DSP_INT(&con, order, 1);
    int32_t oprc = 0, key = 0;
    if (field == 3) {
      KEY_FUNC(&con, 3, 5, &oprc, &key);
    } else {
      int32_t v = field == 1 ? key_kind : order;
      KEY_INT(&con, field - 1, 5, 1, &oprc, &v, &key);
      // A number other than 1 or 2 is dropped, but the cursor still moves on and the redraw shows
      // the old value.
      if (key == 0 && (v == 1 || v == 2)) (field == 1 ? key_kind : order) = v;
    }
    if (key == 0) {
      field = field < 3 ? field + 1 : 3;
    } else if (key == 1) {
      field = field > 1 ? field - 1 : 1;
    } else if (key == 3) {
      field = field < 3 ? field + 1 : 3;
    } else if (key == -145 || key == -146 || key == -147) {
      // The hit codes are turned into values by arithmetic: -145 to -147 give fields 1 to 3, -201
      // and -202 give keys 1 and 2, -211 and -212 give orders 1 and 2. Renumbering an area means
      // changing its formula too.
      field = int32_t(-key - 144);
    } else if (key == -201 || key == -202) {
      key_kind = -key - 200;
    } else if (key == -211 || key == -212) {
      order = -key - 210;
    } else if (key == 5 || key == 8) {
      // Only on the confirmation line do keys 5 and 8 sort; on the other two lines they close the
      // window and leave the order as it was.
      sort = field == 3;
      break;
    } else if (key == 7) {
      break;
    }
  }
  KILL_HIT(&con, box);
  CON_CLOSE(&con);
  if (sort) sort_entries(list, key_kind, order);
}

}  // namespace areatabl

// The list screen of the area tables: the tables of a group set up in the
// list file, ten lines to a page, sorted by list number; answers the
// chosen table's list number, 0 when cancelled.
#include <cstring>
#include <string>
#include <vector>

#include "areatabl.h"
#include "seikaset/seikaset.h"
#include "y4appkit/console_input.h"

namespace areatabl {

namespace {

// Fills a small console window with a page of table names and runs a key loop until a row is
// chosen or the list is left. GET_QSEK_ICHIRAN draws the fixed frame once, collects the rows for
// the kinds that kinds_of gives, sorts them and then works on the 1-based number of the top entry.
// Each change of that number goes through show_page, which redraws the ten lines and replaces
// their hit box, while the box of the frame stays until the end.
struct Row {
  uint8_t kind;
  uint8_t list_no;
  std::string name;  // 16 bytes, blank padded
};

// The kinds a group lists by its method ("not fixed" cells list nothing):
// the choice DATA_DSP_SET1 to DATA_DSP_SET5 make.
std::vector<int32_t> kinds_of(char group, char method) {
  switch (group) {
    case 'Q':
      if (method == 'S') return {1, 2};
      if (method == 'Z' || method == 'I') return {3, 4, 15, 16};
      return {};
    case 'L':
      if (method == 'S') return {5, 6};
      if (method == 'Z') return {7, 8};
      return {};
    case 'R':
      if (method == 'S') return {9, 10};
      if (method == 'Z') return {11, 12};
      return {};
    case 'I':
      if (method == 'Z') return {13};
      if (method == 'I') return {14};
      return {};
    default:
      return {};
  }
}

// User-defined characters of the console font: frame, page up, page down,
// scroll bar.
const std::string kFrame = "\xF0\xD7";
const std::string kPageUp = "\xF0\x40";
const std::string kPageDown = "\xF0\x41";
const std::string kBar = "\xF2\x4B";

// DSP_DATA1.
void show_page(CCB* con, int32_t& rows_box, const std::vector<Row>& rows, size_t top) {
  // The old box goes first because its areas belong to the previous page; the caller's variable
  // then holds the new id, which the next call or the final clean-up kills.
  KILL_HIT(con, rows_box);
  rows_box = GET_HIT_BID(con);
  for (int r = 1; r <= 10; ++r) {
    const size_t k = top + r - 1;  // 1-based entry
    // Lines past the end are still written as 20 blanks, which wipes text left from the previous
    // page, and they get no hit area.
    std::string text(20, ' ');
    if (k <= rows.size()) {
      const Row& e = rows[k - 1];
      std::string no = std::to_string(e.list_no);
      // Padding the number to two places gives 2 + 1 + 16 + 1 = 20 characters, the width of the
      // list column.
      if (no.size() == 1) no = " " + no;
      text = no + "(" + e.name + ")";
      SET_HIT_AREA(con, rows_box, r, 0, r, 19, nullptr, -r);
    }
    CON_LOCATE(con, r, 0);
    DSP_STRING(con, int32_t(text.size()), text.data());
  }
  STT_HIT(con, rows_box);
}

}  // namespace

// len is the 1-based position where the next line starts, so a new buffer begins with 1. Adding 20
// bytes of text and the line end to it gives 23.
void QSEK_PUT_CON_BUFF(int32_t& len, const std::string& text, std::string& buf) {
  buf.resize(size_t(len - 1));
  buf += text;
  buf += "\r\n";
  len = int32_t(buf.size()) + 1;
}

int32_t GET_QSEK_ICHIRAN(char group, char method) {
  CCB con{};
  // DSP_OPEN_GAMEN.
  CON_OPEN(&con, 22, 13);
  std::string text, colour;
  int32_t tl = 1, cl = 1;
  std::string frame5;
  for (int i = 0; i < 5; ++i) frame5 += kFrame;
  std::string frame4;
  for (int i = 0; i < 4; ++i) frame4 += kFrame;
  QSEK_PUT_CON_BUFF(tl, frame4 + "▲" + frame5 + kPageUp, text);
  QSEK_PUT_CON_BUFF(cl, std::string(22, '4'), colour);
  for (int r = 1; r <= 10; ++r) {
    QSEK_PUT_CON_BUFF(tl, std::string(20, ' ') + kBar, text);
    QSEK_PUT_CON_BUFF(cl, std::string(20, '5') + "44", colour);
  }
  QSEK_PUT_CON_BUFF(tl, frame4 + "▼" + frame5 + kPageDown, text);
  QSEK_PUT_CON_BUFF(cl, std::string(22, '4'), colour);
  QSEK_PUT_CON_BUFF(tl, " ：" + std::string(18, ' '), text);
  QSEK_PUT_CON_BUFF(cl, std::string(22, '1'), colour);
  CON_COLOR(&con, -1);
  CON_LOCATE(&con, 0, 0);
  // cl and tl stand one past the end, so taking off 2 sends all but the last byte, the final line
  // feed.
  SET_CON_COLOR(&con, cl - 2, colour.data());
  DSP_STRING(&con, tl - 2, text.data());
  const int32_t fixed = GET_HIT_BID(&con);
  // Taken before the first page is shown, since show_page starts by killing the box it is given.
  int32_t rows_box = GET_HIT_BID(&con);
  SET_HIT_AREA(&con, fixed, 0, 0, 0, 19, nullptr, 1);
  SET_HIT_AREA(&con, fixed, 11, 0, 11, 19, nullptr, 3);
  SET_HIT_AREA(&con, fixed, 0, 20, 0, 21, nullptr, 10);
  SET_HIT_AREA(&con, fixed, 11, 20, 11, 21, nullptr, 11);
  STT_HIT(&con, fixed);

  std::vector<Row> rows;
  for (int32_t kind : kinds_of(group, method)) {
    std::vector<QSEK_NAME_ROW> names(QSEK_NAME_ROWS);
    int32_t st = 0;
    GET_QSEK_QNAME(kind, names.data(), &st);
    if (st != 0) continue;
    for (const QSEK_NAME_ROW& n : names) {
      // A zero length byte ends the names of this kind, and the list as a whole stops at 20 rows.
      if (rows.size() >= 20 || n.name[0] == 0) break;
      const int16_t no = n.list_no;
      rows.push_back({uint8_t(kind), uint8_t(no),
                      fit(std::string(reinterpret_cast<const char*>(n.name + 1), n.name[0]), 16)});
    }
  }
  // DATA_SORT_SET.
  // The exchange order of the original: equal numbers keep it.
  for (size_t i = 0; i + 1 < rows.size(); ++i)
    for (size_t j = i + 1; j < rows.size(); ++j)
      if (rows[j].list_no < rows[i].list_no) std::swap(rows[i], rows[j]);

  const size_t n = rows.size();
  size_t top = 1;
  show_page(&con, rows_box, rows, top);
  int32_t result = 0;
  for (;;) {
    int32_t oprc = 0, key = 0;
    KEY_FUNC(&con, 12, 2, &oprc, &key);
    if (key <= -1 && key >= -10) {
      // Row codes are negative so that they cannot meet the frame's codes: with top 4, key -3 is
      // entry 4 + 3 - 1 = 6.
      const size_t k = top + size_t(-key) - 1;
      if (k <= n) {
        result = rows[k - 1].list_no;
        break;
      }
      continue;
    }
    if (key == 5 || key == 7 || key == 8) break;
    if (key == 1 && top > 1) {
      --top;
    } else if (key == 3 && top < n) {
      ++top;
    } else if (key == 10 && top > 1) {
      // Paging moves nine entries, so one line of the old page stays in view.
      top = top <= 9 ? 1 : top - 9;
    } else if (key == 11 && top < n) {
      // For n below 9 the unsigned n - 9 wraps to a huge value, and the second test catches that
      // case. With 20 entries the top goes 1, 10, 19, 20.
      top = n - 9 <= top || n < 9 ? n : top + 9;
    } else {
      continue;
    }
    show_page(&con, rows_box, rows, top);
  }
  KILL_HIT(&con, fixed);
  KILL_HIT(&con, rows_box);
  CON_CLOSE(&con);
  return result;
}

}  // namespace areatabl

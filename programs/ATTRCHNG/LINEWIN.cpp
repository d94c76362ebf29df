// The windows of the line-type table: "線名称参照" (page through the
// names, select one, mark and delete user entries) and "線名称登録"
// (register the pattern being edited under a typed name).
#include <algorithm>
#include <cstring>
#include <string>

#include "dsp_utl.h"
#include "lineptn.h"
#include "qcore/text.h"
#include "taskwin/taskwin.h"
#include "y4conlib/y4conlib.h"

namespace {

using namespace attrchng;

// The thirteen rows are the header at 0, ten list rows, the paging row at 11 and the number field
// at 12. draw() and hits() use these positions as literals, so a change of size must reach them
// too.
constexpr int32_t kRefWidth = 46;
constexpr int32_t kRefHeight = 13;
// Ten is also built into the click codes: -1 to -10 for names and -11 to -20 for mark columns. An
// eleventh row would make the two ranges overlap.
constexpr int32_t kListRows = 10;

// Both windows use this one control block, so they cannot be open at the same time.
CCB g_window{};
bool g_open = false;

// Puts the high byte first: 0xF3A0 becomes the bytes F3 A0.
std::string dbcs(uint16_t code) {
  return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}
const std::string kMarkGlyph = dbcs(0xF3A0);

// Returns exactly width bytes: longer text is shortened at the position safe_cut gives, then
// blanks fill the rest. Callers depend on this because their colour strings have a fixed length.
std::string pad(std::string s, size_t width) {
  s.resize(qor::safe_cut(s, width));
  s.resize(width, ' ');
  return s;
}

// Right-aligns in two columns, so 7 gives " 7". A number of three digits would push the rest of
// its row to the right.
std::string two(int32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "%2d", v);
  return b;
}

// The colour string holds one digit per byte of text, and the two lengths are passed on
// separately, so callers must keep them equal.
void put(int32_t row, int32_t column, const std::string& text, const std::string& colours) {
  CON_LOCATE(&g_window, row, column);
  SET_CON_COLOR(&g_window, static_cast<int32_t>(colours.size()), colours.data());
  DSP_STRING(&g_window, static_cast<int32_t>(text.size()), text.data());
}

void open_window(int32_t width, int32_t height, const char* title) {
  g_window = CCB{};
  CON_OPEN(&g_window, width, height);
  qor::PStr t(title);
  DSP_TITLE(&g_window, t.raw());
  g_open = true;
}

// The flag makes a second call harmless, which lets LINE_TYPE_WINDOW_CLOSE run when no window is
// open. The hit boxes go while the console they belong to still exists.
void close_window() {
  if (!g_open) return;
  HIT_BOX_ALLKILL(&g_window);
  CON_CLOSE(&g_window);
  g_open = false;
}

// ------------------------------------------------------------ reference

struct Reference {
  // A reference to the shared table, not a copy: marks and deletions made in the window change the
  // table itself.
  LineTypeTable& t = line_type_table();
  int32_t first = 1;      // index of the entry on the first list row
  int32_t selected = 0;
  bool range_mode = false;
  int32_t range_end = 0;  // the end fixed first, 0 none
  int16_t group = 0;

  int32_t count() const { return static_cast<int32_t>(t.entry.size()); }
  // System entries occupy 1 to system_count and user entries follow. The upper bound also rejects
  // list rows below the last entry.
  bool user(int32_t index) const { return index > t.system_count && index <= count(); }
  // Indexes start at 1 and are not checked here, so callers test against count() or user() first.
  LineTypeEntry& at(int32_t index) { return t.entry[index - 1]; }

  void draw() {
    std::string row0 = "削除" + pad("▲", 33) + "[" + two(first) + "/" + two(count()) + "]" + "△";
    put(0, 0, row0, "5555" + std::string(33, '5') + "1221221" + "55");
    for (int32_t r = 1; r <= kListRows; ++r) {
      const int32_t index = first + r - 1;
      // Rows past the last entry are written as blanks, which wipes names left there by the
      // previous page.
      std::string text(44, ' ');
      if (index <= count()) {
        LineTypeEntry& e = at(index);
        // System entries show no box because they cannot be marked; for user entries bit 0 of mark
        // picks the glyph.
        const std::string mark = !user(index) ? "  " : (e.mark & 1) ? kMarkGlyph : "□";
        const std::string name(qor::pstr_view(e.name));
        text = pad(mark + " " + two(index) + "." + line_type_display_name(name), 44);
      }
      put(r, 0, text + dbcs(0xF24B), "33" + std::string(42, '1') + "44");
    }
    put(11, 0, pad("▼", 44) + "▽", std::string(44, '5') + "55");
    put(12, 0, "選択[" + (selected ? two(selected) : std::string("  ")) + "]", "11111221");
    const char* prompt = !range_mode ? "" : range_end == 0 ? "開始位置を指示して下さい"
                                                           : "終了位置を指示して下さい";
    put(12, 22, pad(prompt, 24), std::string(24, '1'));
    // The boxes depend on which entries are on screen, so they are rebuilt with every repaint.
    hits();
  }

  void hits() {
    HIT_BOX_CLEAR(&g_window, group);
    HIT_ANY(&g_window, group, 0, 0, 1, 4, -100);
    HIT_ANY(&g_window, group, 0, 4, 1, 33, 1);
    HIT_ANY(&g_window, group, 0, 37, 1, 7, 16);
    HIT_ANY(&g_window, group, 0, 44, 1, 2, 12);
    HIT_ANY(&g_window, group, 11, 0, 1, 44, 3);
    HIT_ANY(&g_window, group, 11, 44, 1, 2, 13);
    for (int32_t r = 1; r <= kListRows; ++r) {
      const int32_t index = first + r - 1;
      if (index > count()) break;
      // Only user entries get a mark box. On list row 3 it returns -13, while the name beside it
      // returns -3.
      if (user(index)) HIT_ANY(&g_window, group, r, 0, 1, 2, -10 - r);
      HIT_ANY(&g_window, group, r, 3, 1, 41, -r);
    }
    HIT_BOX_AWAKE(&g_window, group);
  }

  void mark_range(int32_t a, int32_t b) {
    // The two ends may come in either order. System entries inside the range are passed over, and
    // marks already set stay set.
    for (int32_t i = std::min(a, b); i <= std::max(a, b); ++i)
      if (user(i)) at(i).mark |= 1;
  }

  // A click on a row or a mark column in range mode: true when handled.
  bool range_click(int32_t index) {
    if (!range_mode) return false;
    // The first click only stores its index; the second marks everything between the two and
    // leaves range mode.
    if (range_end == 0) {
      range_end = index;
    } else {
      mark_range(range_end, index);
      range_mode = false;
      range_end = 0;
    }
    return true;
  }

  void delete_marked() {
    const std::string question = kMarkGlyph + "のデータを削除します。よろしいですか？";
    qor::PStr q(question), none("");
    if (!DSP_UTL(true, q.raw(), none.raw())) return;
    // Runs from the back, because erasing an entry shifts only those behind it, which have already
    // been examined. System entries are never reached.
    for (int32_t i = count(); i > t.system_count; --i)
      if (at(i).mark & 1) t.entry.erase(t.entry.begin() + (i - 1));
    // With an empty list this sets first to 0; the clamp in the caller's loop lifts it back to 1.
    if (first > count()) first = count();
    if (selected > count()) selected = 0;
  }
};

void set_popup(CCB* ccb) {
  const std::string items[3] = {" 画面内の行範囲で" + kMarkGlyph + " ",
                                " 全ての データに " + kMarkGlyph + " ",
                                " 全 " + kMarkGlyph + " マーククリア "};
  for (int32_t i = 0; i < 3; ++i) {
    qor::PStr p(items[i]);
    // The menu codes -200 to -202 lie clear of the row codes, so one switch can tell them apart.
    SET_POPUP_MENU(ccb, p.raw(), -200 - i);
  }
}

}  // namespace

extern "C" {

// Returns true with all four outputs filled, or false with none of them touched. The caller
// provides 256 bytes for name and ten doubles for the intervals.
bool LINE_TYPE_REFERENCE(uint8_t* name, double* intervals10, int32_t* count, int32_t* kind) {
  Reference ref;
  if (ref.count() == 0) {
    error_box("線名称が登録されていません。");
    return false;
  }
  open_window(kRefWidth, kRefHeight, "線名称参照");
  GET_HITBOX_ID(&g_window, &ref.group);
  set_popup(&g_window);
  int32_t chosen = 0;
  bool ended = false;
  while (!ended && chosen == 0) {
    ref.draw();
    int32_t value = ref.selected;
    double x = 0, y = 0, r = 0;
    int32_t code = 0;
    INPUT_I(&g_window, 12, 5, 2, &value, &x, &y, &r, &code);
    switch (code) {
      case 0:
        // A number outside the list only sounds the buzzer, and the loop asks again.
        if (value >= 1 && value <= ref.count()) chosen = value;
        else BUZZER(&g_window);
        break;
      case 1: --ref.first; break;
      case 3: ++ref.first; break;
      // Paging by nine keeps one row in view: from first = 1 the next page starts at 10, the
      // former bottom row. Overshoot is corrected by the clamp after the switch.
      case 12: ref.first -= 9; break;
      case 13: ref.first += 9; break;
      case 10: ref.first = 1; break;
      case 11: ref.first = ref.count(); break;
      case 16: {
        int32_t v = ref.first, c = 0;
        INPUT_I(&g_window, 0, 38, 2, &v, &x, &y, &r, &c);
        // Any other end code or a number outside the list leaves the page where it was.
        if (c == 0 && v >= 1 && v <= ref.count()) ref.first = v;
        break;
      }
      case -200:
        ref.range_mode = !ref.range_mode;
        ref.range_end = 0;
        break;
      case -201:
        for (int32_t i = ref.t.system_count + 1; i <= ref.count(); ++i) ref.at(i).mark |= 1;
        break;
      case -202:
        for (int32_t i = ref.t.system_count + 1; i <= ref.count(); ++i) ref.at(i).mark &= ~1;
        break;
      case -100: ref.delete_marked(); break;
      case 5: case 8: BUZZER(&g_window); break;
      case 7: ended = true; break;
      default:
        if (code <= -1 && code >= -10) {
          // With first = 11, a click on row 3 gives -3, and 11 + 3 - 1 = 13. In range mode
          // range_click() consumes the click, so nothing is chosen.
          const int32_t index = ref.first - code - 1;
          if (index <= ref.count() && !ref.range_click(index)) chosen = index;
        } else if (code <= -11 && code >= -20) {
          // The same row's mark column gives -13, and 11 + 13 - 11 is again 13.
          const int32_t index = ref.first - code - 11;
          if (ref.user(index) && !ref.range_click(index)) ref.at(index).mark ^= 1;
        }
        break;
    }
    ref.first = std::clamp(ref.first, 1, std::max(1, ref.count()));
    // Deleting the last remaining entry ends the window with nothing chosen, so the function
    // returns false.
    if (ref.count() == 0) break;
  }
  close_window();
  if (chosen == 0) return false;
  const LineTypeEntry& e = ref.at(chosen);
  std::memcpy(name, e.name, 256);
  for (int32_t i = 0; i < 10; ++i) intervals10[i] = e.interval[i];
  *kind = e.kind;
  *count = e.count;
  // Kinds 2 to 5 report three intervals whatever count was stored, and kind 2 has its third forced
  // to zero. Other kinds keep the stored count.
  if (e.kind == 2) {
    *count = 3;
    intervals10[2] = 0.0;
  } else if (e.kind >= 3 && e.kind <= 5) {
    *count = 3;
  }
  return true;
}

void LINE_TYPE_REGISTER(const double* intervals10, int32_t count, int32_t kind) {
  const bool free = kind == 6;
  const int32_t width = free ? 52 : 34;
  const int32_t height = free ? 7 : 5;
  const int32_t name_width = free ? 45 : 27;
  open_window(width, height, "線名称登録");
  std::string frame;
  for (int32_t i = 0; i + 1 < width; i += 2) frame += dbcs(0xF262);
  const std::string ones(width, '1');
  put(0, 0, pad("名称 [" + std::string(name_width, ' ') + "]", width), ones);
  put(1, 0, pad("線種 ( )", width), ones);
  // The running row puts the confirm line at 6 for kind 6 and at 4 otherwise, the last row of
  // either window.
  int32_t row = 2;
  if (free) {
    put(row++, 0, pad("間隔数(  )", width), ones);
    put(row++, 0, pad("間隔L 1(     ) 2(     ) 3(     ) 4(     ) 5(     )", width), ones);
    put(row++, 0, pad("      6(     ) 7(     ) 8(     ) 9(     )10(     )", width), ones);
  } else {
    put(row++, 0, pad("間隔 L1(     )L2(     )L3(     )", width), ones);
  }
  put(row++, 0, frame, std::string(width, '4'));
  put(row, 0, pad("確認：", width), ones);
  const int32_t confirm_row = row;
  DSPLY_I(&g_window, 1, 6, 1, kind);
  // Columns just inside the brackets of the interval rows, nine apart; the short form uses the
  // first three.
  constexpr int32_t kColumns[5] = {8, 17, 26, 35, 44};
  if (free) {
    DSPLY_I(&g_window, 2, 7, 2, count);
    for (int32_t i = 0; i < 10; ++i) {
      // Five values per row: i = 7 goes to row 4, column 26.
      const int32_t r = 3 + i / 5, c = kColumns[i % 5];
      if (i < count) DSPLY_R(&g_window, r, c, 2, 3, 0, intervals10[i]);
      else put(r, c, "     ", "11111");
    }
  } else {
    for (int32_t i = 0; i < 3; ++i) DSPLY_R(&g_window, 2, kColumns[i], 2, 3, 0, intervals10[i]);
  }
  int16_t group = 0;
  GET_HITBOX_ID(&g_window, &group);
  HIT_ANY(&g_window, group, 0, 6, 1, name_width, 9);
  HIT_BOX_AWAKE(&g_window, group);

  uint8_t name[256] = {};
  // 0 is typing the name, 1 waiting at the confirm line, 2 finished.
  int32_t state = 0;
  while (state != 2) {
    int32_t code = 0;
    if (state == 0) {
      uint8_t typed[256];
      // Editing works on a copy, so leaving the field by anything but Enter keeps the name entered
      // before.
      std::memcpy(typed, name, sizeof typed);
      int32_t length = name_width;
      CON_LOCATE(&g_window, 0, 6);
      GET_STRING_SCROOL(&g_window, name_width, &length, typed);
      double x, y, r;
      code = CON_RTN2(&g_window, &x, &y, &r);
      if (code == 0) {
        std::memcpy(name, typed, sizeof name);
        put(0, 6, pad(std::string(qor::pstr_view(name)), name_width), std::string(name_width, '2'));
      }
    } else {
      CON_LOCATE(&g_window, confirm_row, 6);
      GET_FUNCTION(&g_window);
      code = CON_RTN(&g_window);
    }
    if (code == 0 && state == 0) {
      state = 1;
    } else if (code == 1 || code == 9) {
      state = 0;
    } else if (code == 5 || code == 8) {
      // The entry is added only from the confirm line; in the name field the same codes just close
      // the window.
      if (state == 1) {
        LineTypeTable& t = line_type_table();
        if (static_cast<int32_t>(t.entry.size()) >= kLineTypeMax) {
          error_box("99件以上の線種は登録できません。");
        } else {
          LineTypeEntry e{};
          std::memcpy(e.name, name, sizeof e.name);
          e.kind = static_cast<int8_t>(kind);
          // Clamped because the table keeps the count in one byte. Interval slots from count
          // onward are stored as zero.
          e.count = static_cast<uint8_t>(std::clamp(count, 0, 255));
          for (int32_t i = 0; i < 10; ++i)
            e.interval[i] = i < count ? static_cast<float>(intervals10[i]) : 0.0f;
          t.entry.push_back(e);
        }
      }
      state = 2;
    } else if (code == 7) {
      state = 2;
    }
  }
  close_window();
}

void LINE_TYPE_WINDOW_CLOSE(void) { close_window(); }

}  // extern "C"

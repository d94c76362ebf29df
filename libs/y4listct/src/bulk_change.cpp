// The bulk-change table (BULK_CHANGE_TABLE of module IKA_TBL) and its
// screen "一括変更".
#include <algorithm>
#include <cstring>
#include <string>

#include "bulk_module.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "taskwin/taskwin.h"
#include "y4appkit/console_input.h"
#include "y4conlib/y4conlib.h"
#include "y4listct/form.h"
#include "y4listct/screen.h"
#include "y4zvqsub/y4zvqsub.h"

namespace y4listct {
namespace {

// Keeps one process-wide set of check marks and item values for a change applied to many records,
// and runs the window where the user edits them. IKA_TBL_STT clears the set for a form,
// IKA_TBL_EDIT changes it in place, and IKA_TBL_GET, IKA_TBL_CHK and IKA_BUF_GET read it
// afterwards. Table row p stands for item p + 1, so item 1, the key, is not offered. The edit loop
// reads one field, acts on the returned code, then redraws the rows from the shared set.
constexpr int32_t kRows = 10;
constexpr int32_t kWidth = 56;
constexpr int32_t kValueColumn = 23;
// These three also serve as the loop's mode. The first two are pick codes as well; kValueField is
// a mode only, since value cells return -301 to -310.
constexpr int32_t kPrompt = -101;
constexpr int32_t kFirstRowField = -102;
constexpr int32_t kValueField = -103;
constexpr const char* kCheck = "\xF3\xA0";
constexpr const char* kPiece = "\xF0\xD7";

// The two arrays are indexed differently: flags[p - 1] belongs to item p + 1, whose value is
// values.slots[p]. Row 1 is flags[0] and slots[1].
struct Bulk {
  bool flags[kFormItems]{};
  ITEM_VALUES values{};
};
Bulk& bulk() {
  static Bulk b;
  return b;
}

// Rows: display_count - 1.
int32_t rows_of(const FORM_TABLE* form) {
  // The upper bound of 31 keeps item p + 1 within the 32 slots; a form with no displayed items
  // gives 0 rows, not -1.
  return std::clamp<int32_t>(FORM_MAX_GET(form) - 1, 0, kFormItems - 1);
}

std::string text_of(void (*get)(const FORM_TABLE*, int32_t, uint8_t*), const FORM_TABLE* form,
                    int32_t item) {
  uint8_t t[81];
  get(form, item, t);
  return std::string(qor::pstr_view(t));
}

// The cut may come out shorter than width, so the padding follows it and the next column still
// starts at its place.
void fit(std::string& s, size_t width, char fill) {
  s.resize(size_t(qor::safe_cut(s, width)));
  s.resize(width, fill);
}

struct Screen {
  uint8_t* edb;
  FORM_TABLE* form;
  LIST_SCREEN* screen;
  CCB ccb{};
  int32_t first = 1;
  int16_t box = 0;
  bool fresh = true;

  void IKA_LIST_DISP() {
    // Pick areas depend on which rows are shown, so the old box is dropped before each redraw; the
    // first draw has none to drop.
    if (!fresh) KILL_HIT(&ccb, box);
    fresh = false;
    GET_HITBOX_ID(&ccb, &box);
    const int32_t n = rows_of(form);
    for (int32_t r = 1; r <= kRows; ++r) {
      const int32_t p = r + first - 1;
      std::string text(54, ' '), colours = "44" + std::string(52, '1');
      if (p <= n) {
        const int32_t item = p + 1;
        uint8_t name[81] = {};
        char kind = 0;
        FORM_GET_KOU_NAME(form, item, name, &kind);
        text = std::string(bulk().flags[p - 1] ? kCheck : "□") + std::string(qor::pstr_view(name));
        fit(text, 22, ' ');
        text += text_of(FORM_GET_INP_MSG, form, item);
        fit(text, 54, ' ');
        uint8_t line[81];
        qor::pstr_set(line, text, 80);
        MAKE_MSG(edb, form, &bulk().values, line, kValueColumn, item);
        text = std::string(qor::pstr_view(line));
        colours = "44" + std::string(20, '1') + text_of(FORM_GET_INP_CLR, form, item);
        fit(colours, 54, '1');
        // The codes carry the window line, not the table row; the loop adds first back when it
        // decodes them. Lines past the last row get no areas.
        SET_HIT_LIST(&ccb, box, r, 0, r, 1, qor::PStr("").raw(), -200 - r);
        SET_HIT_LIST(&ccb, box, r, kValueColumn, r,
                     kValueColumn + form->items[item - 1].field_width - 1, qor::PStr("").raw(),
                     -300 - r);
      }
      CS_CLRSET_ONE(&ccb, qor::PStr(colours + "44").raw(), r);
      CS_MSGSET_ONE(&ccb, qor::PStr(text + "\xF2\x4B").raw(), r);
    }
    OINT(&ccb, 0, 48, 2, first);
    OINT(&ccb, 0, 51, 2, n);
    HIT_BOX_AWAKE(&ccb, box);
  }

  void frame() {
    std::string top = std::string(kPiece) + kPiece + "▲";
    for (int32_t i = 0; i < 20; ++i) top += kPiece;
    // The bar before this is 4 + 2 + 40 = 46 bytes in code page 932, which puts the two number
    // fields at columns 48 and 51, where IKA_LIST_DISP writes them.
    top += " [  /  ]";
    fit(top, 54, ' ');
    top += "\xF0\x40";
    std::string bottom = std::string(kPiece) + kPiece + "▼";
    while (bottom.size() < 54) bottom += kPiece;
    bottom += "\xF0\x41";
    std::string prompt = "確認:";
    fit(prompt, kWidth, ' ');
    BUFFER(&ccb);
    BUFFER_STR_SET(&ccb, qor::PStr("44444444444444444444444444444444444444444444444422422444").raw());
    for (int32_t r = 0; r < kRows; ++r)
      BUFFER_STR_SET(&ccb, qor::PStr("44111111111111111111112222222222222222222222222222222244").raw());
    BUFFER_STR_SET(&ccb, qor::PStr(std::string(kWidth, '4')).raw());
    BUFFER_STR_SET(&ccb, qor::PStr(std::string(kWidth, '1')).raw());
    BUFFER_COLOR_OUT(&ccb, 0);
    BUFFER_NEW2(&ccb);
    BUFFER_STR_SET2(&ccb, qor::PStr(top).raw());
    for (int32_t r = 0; r < kRows; ++r) BUFFER_STR_SET2(&ccb, qor::PStr(std::string(kWidth, ' ')).raw());
    BUFFER_STR_SET2(&ccb, qor::PStr(bottom).raw());
    BUFFER_STR_SET2(&ccb, qor::PStr(prompt).raw());
    BUFFER_STR_OUT(&ccb, 0);
    int16_t areas = 0;
    GET_HITBOX_ID(&ccb, &areas);
    auto hit = [&](int32_t line, int32_t a, int32_t b, int32_t code) {
      SET_HIT_LIST(&ccb, areas, line, a, line, b, qor::PStr("").raw(), code);
    };
    hit(0, 0, 45, 1);
    hit(11, 0, 53, 3);
    hit(0, 54, 55, 10);
    hit(11, 54, 55, 11);
    hit(0, 48, 49, kFirstRowField);
    hit(12, 5, 6, kPrompt);
    HIT_BOX_AWAKE(&ccb, areas);
  }
};

}  // namespace

// The set is not tied to a form, so marks left from another form would fall on this form's items
// by row number.
void IKA_TBL_STT(const FORM_TABLE* form) {
  Bulk& b = bulk();
  std::fill(b.flags, b.flags + kFormItems, false);
  IBUFF_CLR(form, &b.values);
}

// Here i is a row number: 1 asks about item 2.
bool IKA_TBL_GET(const FORM_TABLE* form, int32_t i) {
  if (i < 1 || i > FORM_MAX_GET(form) || i > kFormItems) return false;
  return bulk().flags[i - 1];
}

bool IKA_TBL_CHK(const FORM_TABLE* form) {
  for (int32_t i = 1; i <= rows_of(form); ++i)
    if (bulk().flags[i - 1]) return true;
  return false;
}

// Copies every slot, marked or not; IKA_TBL_GET tells which ones were chosen.
void IKA_BUF_GET(ITEM_VALUES* values) { std::memcpy(values, &bulk().values, sizeof *values); }

// True when the user ends with 5 or 8 and at least one row is marked. Key 7 gives false, but marks
// and values changed before it stay in the set.
bool IKA_TBL_EDIT(uint8_t* edb, FORM_TABLE* form, LIST_SCREEN* screen) {
  Screen sc{edb, form, screen};
  CON_OPEN(&sc.ccb, kWidth, 13);
  DSP_TITLE(&sc.ccb, qor::PStr("一括変更").raw());
  sc.frame();
  sc.IKA_LIST_DISP();
  const int32_t n = rows_of(form);
  int32_t current = 1, mode = kPrompt, code = 0;
  int32_t number = 0, date = 0, point_number = 0, parcel_number = 0;
  double real = 0;
  uint8_t text[81] = {}, point_name[81] = {}, parcel_name[81] = {};
  for (;;) {
    int32_t typed_first = sc.first;
    if (mode == kPrompt) {
      IFUN(&sc.ccb, 12, 6, &code);
    } else if (mode == kFirstRowField) {
      IINT(&sc.ccb, 0, 48, 2, &typed_first, &code);
    } else {
      const int32_t item = current + 1;
      const uint8_t* slot = bulk().values.slots[item - 1];
      // The slot is loaded in every form it can have; the item's kind decides which variable
      // counts.
      number = date = point_number = parcel_number = qor::ld_i32(slot);
      real = qor::ld_f64(slot);
      qor::pstr_set(text, qor::trim_right(std::string_view(reinterpret_cast<const char*>(slot), kItemSlot)), 80);
      CS_I_FLD_IKA(edb, form, screen, &sc.ccb, item, current - sc.first + 1, kValueColumn, &number,
                   text, &real, &date, point_name, parcel_name, &point_number, &parcel_number,
                   &code);
    }
    // Leaving comes before the value check, so an entry ended by one of these keys is not stored.
    if (code == 5 || code == 7 || code == 8) break;
    const int32_t before = sc.first;
    if (code == 0 && mode == kValueField) {
      // The check writes to a copy, and the shared values change only once it is accepted.
      // Otherwise the mode stays and the same field is read again. Storing a value does not set
      // the row's mark.
      ITEM_VALUES copy;
      std::memcpy(&copy, &bulk().values, sizeof copy);
      bool changed = false;
      NON_FUNCTION_CHK_IKA(&changed, form, screen, &sc.ccb, current + 1,
                           current - sc.first + 1, kValueColumn, true, &number, text, &real,
                           &date, &point_number, &parcel_number, &copy);
      if (changed) {
        std::memcpy(&bulk().values, &copy, sizeof copy);
        if (current >= n) {
          mode = kPrompt;
        } else {
          ++current;
          if (current > sc.first + kRows - 1) ++sc.first;
        }
      }
    } else if (code == 0 && mode == kFirstRowField) {
      if (typed_first >= 1 && typed_first <= FORM_MAX_GET(form)) {
        sc.first = typed_first;
        mode = kPrompt;
      } else {
        BUZZER(&sc.ccb);
      }
    } else if (code == 1 || code == 3) {
      sc.first += code == 1 ? -1 : 1;
    } else if (code == 10 || code == 12 || code == 11 || code == 13) {
      // A page moves 9 of the 10 lines, keeping one row in view: from first 1 to 10, the bottom
      // row becomes the top one.
      sc.first += code == 10 || code == 12 ? -9 : 9;
    } else if (code == kPrompt || code == kFirstRowField) {
      mode = code;
    } else if (code <= -301 && code >= -300 - kRows) {
      // Code -303 with first 4 gives row 6, item 7.
      current = -300 - code + sc.first - 1;
      mode = kValueField;
    } else if (code <= -201 && code >= -200 - kRows) {
      const int32_t p = -200 - code + sc.first - 1;
      if (p >= 1 && p <= n) bulk().flags[p - 1] = !bulk().flags[p - 1];
    }
    sc.first = std::clamp(sc.first, 1, std::max(n, 1));
    // The field is read at line current - first + 1, so current must stay within the ten lines
    // shown. Scrolling first from 5 to 4 with current 14 moves it to 13.
    if (mode == kValueField) {
      if (sc.first < before) current = std::min(current, sc.first + kRows - 1);
      if (sc.first > before) current = std::max(current, sc.first);
    }
    sc.IKA_LIST_DISP();
  }
  CON_CLOSE(&sc.ccb);
  return IKA_TBL_CHK(form) && code != 7;
}

}  // namespace y4listct

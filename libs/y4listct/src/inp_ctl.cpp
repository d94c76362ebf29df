// The list input control: the loop of the list screen over the form's
// keyed table and the caller's position table (module FORM_DSP).
#include <algorithm>
#include <cstring>
#include <string>

#include "qcore/record.h"
#include "qcore/text.h"
#include "bulk_module.h"
#include "check_list_module.h"
#include "select_module.h"
#include "sort_module.h"
#include "taskwin/taskwin.h"
#include "y4appkit/console_input.h"
#include "y4appkit/enames.h"
#include "y4appkit/entity_input.h"
#include "y4listct/control.h"
#include "y4listct/form.h"
#include "y4listct/keyed.h"
#include "y4listct/parcels.h"
#include "y4listct/position.h"
#include "y4listct/screen.h"
#include "y4zvqsub/y4zvqsub.h"
#include "zvq_calls.h"

namespace {

// Current fields besides the items' -(200 + i).
constexpr int32_t kKeyField = -201;
// The key field while a delete or bulk-change selection is on; it replaces kKeyField then, so that
// enter() and end_key() can tell the two uses apart.
constexpr int32_t kSelectField = -702;
constexpr int32_t kParcelField = -701;
constexpr int32_t kCounterField = -501;
// Other places depend on this number: the row keys -301 .. -313 in dispatch(), the steps of 12 in
// store() and UP_DOWN_PROC, and the distance of 13 between first_list_row and bottom_bar_row in
// INP_CTL. They have to change together.
constexpr int32_t kListRows = 13;

// The state of one run of INP_CTL. The tables, the form and the screen belong to the caller and
// are only pointed to. Two values steer everything: s->mode (0 edit, 1 delete, 2 bulk change) and
// field, the place of the next input. Methods that change the mode set both, since kSelectField
// belongs to modes 1 and 2 and the item fields to mode 0.
struct Control {
  uint8_t* edb;
  TBL_POS_TABLE* positions;
  RDB_ACS_BLOCK* access;
  FORM_TABLE* form;
  LIST_SCREEN* s;
  CCB ccb{};
  int32_t field = kKeyField;
  ITEM_VALUES values{};  // the record being edited
  ITEM_VALUES scratch{};
  int32_t number = 0, date = 0, point_number = 0, parcel_number = 0, position = 0;
  double real = 0;
  uint8_t text[81]{}, point_name[81]{}, parcel_name[81]{};
  // False only with button set 2 until a parcel has been entered. Until then enter() drops item
  // input, end_key() stores nothing and follow_up() lets no item but the key be reached.
  bool parcel_chosen = true;
  int32_t parent = 0;  // the undetermined-boundary parcel of button set 2
  int32_t result = 0;

  int32_t count() const { return TBL_POS_MAX_GET(positions); }
  int32_t shown() const { return std::min<int32_t>(FORM_MAX_GET(form), kFormItems); }
  // Item i has the field code -(200 + i): item 3 is -203, and FLD_NO_IPOS(-203) gives 3 again.
  static bool is_item_field(int32_t code) { return code <= -201 && code >= -200 - kFormItems; }
  static int32_t FLD_NO_IPOS(int32_t code) { return -(code + 200); }
  // True when item i lies outside the visible columns. The key item stands apart from the scrolled
  // columns, so callers exclude item 1 before they ask.
  bool DSP_CLMNO_STT_END_CHECK(int32_t i) const {
    return i < s->first_visible || i > s->last_visible;
  }
  bool read(int32_t key, ITEM_VALUES* record) {
    int32_t rc = 0;
    RDB_ACS_GET(access, form, key, record, &rc);
    return rc == 0;
  }
  // The record of a key becomes the record being edited; a failed read
  // leaves it as it was.
  void load(int32_t key) {
    if (read(key, &scratch)) std::memcpy(&values, &scratch, sizeof values);
  }
  // With the list starting in row 3 and position 21 on top, position 25 stands in row 3 + 25 - 21
  // = 7.
  int32_t row_of(int32_t p) const { return s->first_list_row + p - s->top_position; }
  bool on_screen(int32_t p) const {
    return p >= s->top_position && p < s->top_position + kListRows;
  }
  void background(int32_t p, int32_t colour) {
    // Positions outside the window are passed over, so callers can run through a whole range
    // without testing each one.
    if (on_screen(p)) CON_BACK_COLOR(&ccb, row_of(p), 0, row_of(p), s->screen_width - 3, colour);
  }

  void MODE_DISP() {
    OMSG_ATTR(&ccb, s->button_row, 0, qor::PStr("編集").raw(), s->mode == 0 ? 2 : 0);
    OMSG_ATTR(&ccb, s->button_row, 5, qor::PStr("削除").raw(), s->mode == 1 ? 2 : 0);
    // Button set 3 has no bulk button.
    if (s->button_set <= 2)
      OMSG_ATTR(&ccb, s->button_row, 10, qor::PStr("一括").raw(), s->mode == 2 ? 2 : 0);
  }

  std::string key_input(bool colours) const {
    uint8_t t[81];
    (colours ? FORM_GET_INP_CLR : FORM_GET_INP_MSG)(form, 1, t);
    return std::string(qor::pstr_view(t));
  }

  void MAKE_MSG_SELECT(uint8_t* text80) const {
    std::string t = s->mode == 1 ? "削除" : s->mode == 2 ? "変更" : "    ";
    t += "ﾃﾞｰﾀ指示" + key_input(false) + " (     )件";
    if (s->range_mode == 1) t += "開始位置指示";
    if (s->range_mode == 2) t += "終了位置指示";
    // Filled up with blanks to the screen width, so that a longer line written before, such as one
    // with the range hint, leaves no remains.
    if (int32_t(t.size()) < s->screen_width) t.append(size_t(s->screen_width) - t.size(), ' ');
    qor::pstr_set(text80, t.substr(0, qor::safe_cut(t, 80)), 80);
  }

  void MAKE_CLR_SELECT(uint8_t* colours80) const {
    // Must match the text of MAKE_MSG_SELECT column by column: 12 for the label, then the key
    // input, then 10 for the counter, which are two before the digits, five digits and three after
    // them.
    std::string c = "111111111111" + key_input(true) + "1122222111";
    if (int32_t(c.size()) < s->screen_width) c.append(size_t(s->screen_width) - c.size(), '2');
    qor::pstr_set(colours80, c.substr(0, 80), 80);
  }

  void DISP_SELECT_MODE() {
    uint8_t line[81];
    MAKE_CLR_SELECT(line);
    CS_CLRSET_ONE(&ccb, line, s->input_row);
    MAKE_MSG_SELECT(line);
    CS_MSGSET_ONE(&ccb, line, s->input_row);
    // The number of flagged positions goes over the five blanks between the brackets, so it has to
    // follow the text. Its column is the 12 of the label, the key input and the 2 of " (".
    OINT(&ccb, s->input_row, int32_t(key_input(false).size()) + 14, 5,
         TBL_POS_ACT_MAX_GET(positions));
  }

  void write_input_row() {
    uint8_t line[81];
    GAMEN_MSG_GET(form, s, LIST_INPUT, line);
    MAKE_MSG_ALL(edb, form, s, &values, line);
    CS_MSGSET_ONE(&ccb, line, s->input_row);
  }

  void SELECT_MODE() {
    // In edit mode the input row carries the record and HIT_SET makes the boxes of its fields. In
    // the other modes one box over the key input is enough; it answers with kSelectField.
    if (s->mode == 0) {
      uint8_t line[81];
      GAMEN_MSG_GET(form, s, LIST_INPUT_COLOURS, line);
      CS_CLRSET_ONE(&ccb, line, s->input_row);
      write_input_row();
      HIT_SET(form, s, &ccb);
      return;
    }
    DISP_SELECT_MODE();
    // input_box_free means that no box is held. Without this test the first call on a new screen
    // would release a number it never got.
    if (!s->input_box_free) KILL_HIT(&ccb, s->input_box);
    s->input_box_free = false;
    int16_t box = 0;
    GET_HITBOX_ID(&ccb, &box);
    s->input_box = box;
    const int32_t width = form->items[0].field_width;
    // The box covers field_width columns from 13 on: a width of 6 covers 13 to 18.
    SET_HIT_LIST(&ccb, s->input_box, s->input_row, 13, s->input_row, 13 + width - 1,
                 qor::PStr("").raw(), kSelectField);
    HIT_BOX_AWAKE(&ccb, s->input_box);
  }

  void LIST_DISP() {
    // The row boxes are made anew at each call, because rows beyond the end of the list must not
    // keep a box from the time when they held a record.
    if (!s->list_box_free) KILL_HIT(&ccb, s->list_box);
    s->list_box_free = false;
    int16_t box = 0;
    GET_HITBOX_ID(&ccb, &box);
    s->list_box = box;
    uint8_t line[81];
    // Titles, row colours and the input row are written only when redraw asks for it; the 13 rows
    // and the counter below are written at every call.
    if (s->redraw) {
      GAMEN_MSG_GET(form, s, LIST_TITLE_COLOURS, line);
      CS_CLRSET_ONE(&ccb, line, s->title_row);
      GAMEN_MSG_GET(form, s, LIST_TITLES, line);
      CS_MSGSET_ONE(&ccb, line, s->title_row);
      GAMEN_MSG_GET(form, s, LIST_ROW_COLOURS, line);
      BUFFER(&ccb);
      for (int32_t r = 0; r < kListRows; ++r) BUFFER_STR_SET(&ccb, line);
      BUFFER_COLOR_OUT(&ccb, s->first_list_row);
      GAMEN_MSG_GET(form, s, LIST_INPUT_COLOURS, line);
      CS_CLRSET_ONE(&ccb, line, s->input_row);
      s->redraw = false;
      if (s->mode == 0) {
        write_input_row();
        HIT_SET(form, s, &ccb);
      } else {
        DISP_SELECT_MODE();
      }
    }
    const int32_t n = count();
    BUFFER_NEW2(&ccb);
    for (int32_t r = 1; r <= kListRows; ++r) {
      const int32_t p = s->top_position + r - 1;
      const int32_t row = s->first_list_row + r - 1;
      GAMEN_MSG_GET(form, s, LIST_ROW, line);
      if (p <= n) {
        const int32_t key = TBL_POS_GET(positions, p);
        ITEM_VALUES record;
        // A position whose record cannot be read still gets a row, with unset values and its key,
        // so that it can be seen and picked.
        if (!read(key, &record)) {
          IBUFF_CLR(form, &record);
          qor::st_i32(record.slots[0], key);
        }
        MAKE_MSG_ALL(edb, form, s, &record, line);
        // Row 5 answers with -305, which dispatch() turns back into 5 for pick_line.
        SET_HIT_LIST(&ccb, s->list_box, row, 0, row, s->screen_width - 3, qor::PStr("").raw(),
                     -300 - r);
      } else {
        CLR_MSG(line);
      }
      // p <= n comes first, so no flag is asked for beyond the end. Colour 0 is written for the
      // other rows too, which wipes the marks left from before.
      const bool marked = p <= n && s->mode != 0 && TBL_POS_ACT_FLG_GET(positions, p) == 1;
      CON_BACK_COLOR(&ccb, row, 0, row, s->screen_width - 3, marked ? 1 : 0);
      BUFFER_STR_SET2(&ccb, line);
    }
    BUFFER_STR_OUT(&ccb, s->first_list_row);
    OINT(&ccb, s->button_row, s->counter_column + 1, 5, s->top_position);
    OINT(&ccb, s->button_row, s->counter_column + 7, 5, n);
    HIT_BOX_AWAKE(&ccb, s->list_box);
  }

  void TOEDITMODE() {
    if (s->mode == 0) return;
    // The mode is changed before the three calls below, since each of them draws according to it.
    s->mode = 0;
    MODE_DISP();
    SELECT_MODE();
    LIST_DISP();
    field = kKeyField;
  }

  void range_off() {
    s->range_mode = 0;
    s->range_start = 0;
    s->range_end = 0;
  }

  // Keys 1 and 3 move by one, 10 to 13 by 12, which leaves one of the 13 rows in view. From top 5,
  // key 10 gives -7 and so 1. The lower limit is applied last: an empty list has count 0 and must
  // still end at 1.
  void UP_DOWN_PROC(int32_t key) {
    int32_t top = s->top_position;
    if (key == 1) top -= 1;
    if (key == 10 || key == 12) top -= 12;
    if (key == 3) top += 1;
    if (key == 11 || key == 13) top += 12;
    s->top_position = std::max(std::min(top, count()), 1);
  }

  // -601 and -603 move by one item, -602 and -604 go to the first or last. Item 2 is the leftmost
  // that scrolls, as the key stays.
  void LR_PROC(int32_t key) {
    const int32_t n = shown();
    if (key == -601 && s->first_visible > 2) POS_CALC_LEFT(form, s, s->first_visible - 1);
    if (key == -602 && s->first_visible != 2) POS_CALC_LEFT(form, s, 2);
    if (key == -603 && s->last_visible < n) POS_CALC_RIGHT(form, s, s->last_visible + 1);
    if (key == -604 && s->last_visible != n) POS_CALC_RIGHT(form, s, n);
    LIST_DISP();
    if (s->mode != 0) return;
    // An item field that has been scrolled out cannot take input, so the input goes back to the
    // key.
    if (field == kParcelField || field == kCounterField ||
        (is_item_field(field) && FLD_NO_IPOS(field) > 1 &&
         DSP_CLMNO_STT_END_CHECK(FLD_NO_IPOS(field))))
      field = kKeyField;
  }

  // Does nothing for an item already in view, so it can follow every step of the field.
  void make_visible(int32_t item) {
    if (item > s->last_visible) {
      POS_CALC_RIGHT(form, s, item);
      LIST_DISP();
    } else if (item < s->first_visible) {
      POS_CALC_LEFT(form, s, item);
      LIST_DISP();
    }
  }

  // The name variable of a point or parcel key (none without the entity
  // block).
  void key_name(int32_t key) {
    if (!edb) return;
    const char kind = form->items[0].kind;
    if (kind == 'P') EDB_NUM_SRC0(edb, key, 1, point_name);
    if (kind == 'F') EDB_NUM_SRC0(edb, key, 37, parcel_name);
  }

  // Writes the edited record under the key in its first slot, brings the position table up to
  // date, then loads the following record so that input can go on down the list.
  void store() {
    // KEY_NO_GET.
    const int32_t k = qor::ld_i32(values.slots[0]);
    bool added = false;
    if (s->button_set == 2) {
      // A component parcel under the chosen parent: never a parent itself
      // nor the parent, and moved from another parent only when asked.
      // A refusal writes nothing; the screen goes on as after a store.
      MCBN_IBUFF_OUT(parent, &values);
      int32_t other = 0;
      bool moved = false, write = false;
      // The order of the tests counts: the two refusals come first, and only a parcel that passes
      // both is looked up under other parents. write stays false after a refusal.
      if (MCBN_CHK(k, access, form)) {
        MCBN_CHK_MSG(edb, k);
      } else if (MCBN_CHK2(k, parent)) {
        MCBN_CHK_MSG2();
      } else {
        moved = MCBN_OTHER_CHK(k, parent, &other, access, form);
        // The question is put only when the component belongs to another parent; without one the
        // record is written at once.
        write = !moved || MCBN_OTHER_CHK_MSG(edb, k, other, parent);
      }
      if (write && RDB_ACS_DEF(access, form, k, &values, &added) == 0) {
        // A component taken over from another parent was not in this list, so the list is made
        // anew for the parent; a newly added record is just appended through TBL_POS_ADD.
        if (moved) MCBN_LST_MAKE(parent, positions, access, form);
        if (added) TBL_POS_ADD(positions, k);
      }
    } else if (RDB_ACS_DEF(access, form, k, &values, &added) == 0 && added) {
      TBL_POS_ADD(positions, k);
    }
    const int32_t p = TBL_POS_SEK(positions, k);
    // A record outside the window is brought to its last row: position 30 gives top 18, and rows
    // 18 to 30 are shown. A key that was not found has p = 0 and leads to top 1.
    if (p < s->top_position || p > s->top_position + 12)
      s->top_position = std::max(p - 12, 1);
    // After the last position, or a key without one, the stored record itself is loaded again.
    int32_t next = k;
    if (p > 0 && p < count()) {
      next = TBL_POS_GET(positions, p + 1);
      key_name(next);
    }
    load(next);
    // Back to the columns of the start. The column numbers depend on the first visible item, so
    // FORM_CLM_DEF must follow, and redraw brings titles and colours into line.
    s->first_visible = s->home_first;
    s->last_visible = s->home_last;
    FORM_CLM_DEF(form, s->first_visible);
    s->redraw = true;
    LIST_DISP();
    field = kKeyField;
  }

  void enter() {
    if (field == kSelectField) {
      // A buffer of its own, so that a key typed in a selection does not disturb the record being
      // edited.
      ITEM_VALUES picked;
      IBUFF_CLR(form, &picked);
      bool changed = false;
      NON_FUNCTION_CHK_SEL(&changed, form, s, &ccb, &number, text, &real, &date, &point_number,
                           &parcel_number, &picked);
      if (changed) {
        const int32_t p = TBL_POS_SEK(positions, qor::ld_i32(picked.slots[0]));
        // A key that is not in the list flags nothing; the line below is written again in either
        // case.
        if (p > 0) {
          TBL_POS_ACT_FLG_ON(positions, p);
          background(p, 1);
        }
      }
      DISP_SELECT_MODE();
    } else if (field == kParcelField) {
      field = kKeyField;
      // Entering the same parcel again keeps the list and the values. Another one replaces the
      // positions, starts at the top and empties the input, so that no value of the former
      // parent's component is carried over.
      if (parcel_number != parent) {
        MCBN_LST_MAKE(parcel_number, positions, access, form);
        s->top_position = 1;
        IBUFF_CLR(form, &values);
        LIST_DISP();
        parent = parcel_number;
      }
      parcel_chosen = true;
    } else if (field == kCounterField) {
      field = s->mode != 0 ? kSelectField : kKeyField;
      if (position > 0 && position <= count()) {
        // position is taken over only when it lies in the list; otherwise the counter is written
        // back with the old top.
        s->top_position = position;
        LIST_DISP();
      } else {
        BUZZER(&ccb);
        OINT(&ccb, s->button_row, s->counter_column + 1, 5, s->top_position);
      }
    } else if (is_item_field(field)) {
      const int32_t i = FLD_NO_IPOS(field);
      bool changed = false;
      NON_FUNCTION_CHK_FLD(&changed, form, s, &ccb, i, &number, text, &real, &date,
                           &point_number, &parcel_number, &values);
      if (!parcel_chosen || !changed) return;
      // Input accepted in the last displayed item completes the record.
      if (i >= shown()) {
        store();
        return;
      }
      field = -(200 + i + 1);
      if (i == 1) {
        // A key that has a record brings that record into the input row. For a new key load()
        // changes nothing, so the values already there serve as the start of the new record.
        load(qor::ld_i32(values.slots[0]));
        write_input_row();
      }
      make_visible(i + 1);
    }
  }

  // Key 5: a delete carried out, or the end of the input of a field.
  int32_t end_key() {
    // Whether SEL_CTL agrees or not, the selection ends here and the screen returns to edit mode
    // with an empty input.
    if (field == kSelectField) {
      range_off();
      if (s->mode == 1 &&
          y4listct::SEL_CTL(edb, form, positions, access, qor::PStr("削除").raw()))
        delete_selected();
      if (s->mode == 2 &&
          y4listct::SEL_CTL(edb, form, positions, access, qor::PStr("変更").raw()))
        change_selected();
      field = kKeyField;
      s->mode = 0;
      s->redraw = true;
      MODE_DISP();
      IBUFF_CLR(form, &values);
      LIST_DISP();
      return 0;
    }
    // Key 5 ends the whole screen from the parcel field and from the key field; from other items
    // it only moves on or stores. The 0 returned in those cases keeps the loop of INP_CTL running.
    if (field == kParcelField) return 5;
    if (!is_item_field(field)) return 0;
    const int32_t i = FLD_NO_IPOS(field);
    if (i >= shown()) {
      if (parcel_chosen) store();
      return 0;
    }
    field = -(200 + i + 1);
    if (i == 1) return 5;
    make_visible(i + 1);
    return 0;
  }

  // The selected records deleted and their positions removed. A record the
  // table keeps (its delete failed) keeps its position, and the user is
  // told; a position whose record is gone already is removed.
  void delete_selected() {
    const int32_t n = count();
    PROGRESS_STT(qor::PStr("削除中・・・ ").raw(), n);
    bool failed = false;
    for (int32_t p = 1; p <= n; ++p) {
      PROGRESS_MID(p);
      if (TBL_POS_ACT_FLG_GET(positions, p) != 1) continue;
      const int32_t key = TBL_POS_GET(positions, p);
      int32_t rc = 0;
      RDB_ACS_DEL(access, key, &rc);
      ITEM_VALUES record;
      if (rc != 0 && read(key, &record)) {
        // Taking the flag off is what keeps the position, as remove_flagged drops those still
        // flagged. Positions are not removed inside the loop, so p and n stay valid throughout.
        TBL_POS_ACT_FLG_OFF(positions, p);
        failed = true;
      }
    }
    // Every flagged position removed (TBL_POS_DEL of each from the last
    // to the first), in one pass.
    y4listct::remove_flagged(positions);
    PROGRESS_END();
    s->top_position = 1;
    if (failed) ERRWND(qor::PStr("削除できなかったデータがあります").raw());
  }

  // The bulk-change selection, entered when the bulk-change screen was
  // accepted; the titles are the full ones while that screen is up.
  void bulk_mode() {
    s->mode = 2;
    MODE_DISP();
    // Saved before the switch and set back after both branches, so that a refused screen does not
    // change the title mode either.
    const bool short_mode = form->short_mode;
    FORM_KYO_MODE_CHG(form, false);
    if (y4listct::IKA_TBL_EDIT(edb, form, s)) {
      // Old flags go before SELECT_MODE, which shows their number.
      TBL_POS_ACT_FLG_ALL_OFF(positions);
      SELECT_MODE();
      field = kSelectField;
    } else {
      s->mode = 0;
      MODE_DISP();
    }
    FORM_KYO_MODE_CHG(form, short_mode);
  }

  // The flagged items of every selected record take the bulk values; a
  // selected key without a record gets one of the bulk values.
  void change_selected() {
    const int32_t n = count();
    PROGRESS_STT(qor::PStr("変更中・・・ ").raw(), n);
    ITEM_VALUES changes, record;
    y4listct::IKA_BUF_GET(&changes);
    for (int32_t p = 1; p <= n; ++p) {
      PROGRESS_MID(p);
      if (TBL_POS_ACT_FLG_GET(positions, p) != 1) continue;
      const int32_t key = TBL_POS_GET(positions, p);
      if (read(key, &record)) {
        // Row j stands for item j + 1, whose value is in slot j: row 1 is item 2 in slots[1]. Slot
        // 0, the key, is thus not touched, and the last row is shown() - 1.
        for (int32_t j = 1; j <= shown() - 1; ++j)
          if (y4listct::IKA_TBL_GET(form, j))
            std::memcpy(record.slots[j], changes.slots[j], kItemSlot);
      } else {
        std::memcpy(&record, &changes, sizeof record);
        qor::st_i32(record.slots[0], key);
      }
      bool added = false;
      RDB_ACS_DEF(access, form, key, &record, &added);
    }
    PROGRESS_END();
  }

  // Row r of the window is position top + r - 1: with 21 on top, row 5 is position 25. A row
  // beyond the end is ignored.
  void pick_line(int32_t r) {
    const int32_t p = s->top_position + r - 1;
    if (p > count()) return;
    const int32_t key = TBL_POS_GET(positions, p);
    if (s->mode != 0) {
      pick_selection(p);
      return;
    }
    ITEM_VALUES record;
    if (!read(key, &record)) {
      IBUFF_CLR(form, &record);
      qor::st_i32(record.slots[0], key);
    }
    // From the key, parcel or counter field the whole record is taken over for editing. From an
    // item field only that item's value is copied, so a value can be fetched from another record
    // while the rest of the input stays.
    if (field == kParcelField || field == kCounterField || field == kKeyField) {
      values = record;
      key_name(key);
      if (field == kKeyField && shown() >= 2) {
        field = -202;
        make_visible(2);
      }
    } else if (is_item_field(field)) {
      const int32_t i = FLD_NO_IPOS(field);
      std::memcpy(values.slots[i - 1], record.slots[i - 1], kItemSlot);
      if (i < shown()) {
        field = -(200 + i + 1);
        make_visible(i + 1);
      }
    }
    write_input_row();
  }

  // range_mode 0 flips the one position; 1 keeps it as the start and waits; 2 takes it as the end,
  // flags the range and returns to 0.
  void pick_selection(int32_t p) {
    if (s->range_mode == 0) {
      const bool on = TBL_POS_ACT_FLG_GET(positions, p) == 1;
      on ? TBL_POS_ACT_FLG_OFF(positions, p) : TBL_POS_ACT_FLG_ON(positions, p);
      DISP_SELECT_MODE();
      background(p, on ? 0 : 1);
    } else if (s->range_mode == 1) {
      s->range_start = p;
      s->range_mode = 2;
      DISP_SELECT_MODE();
    } else {
      s->range_end = p;
      // The ends can be picked in either order: start 9 and end 4 are exchanged, and 4 to 9 are
      // flagged.
      if (s->range_start > s->range_end) {
        const int32_t start = s->range_start;
        s->range_start = s->range_end;
        s->range_end = start;
      }
      for (int32_t q = s->range_start; q <= s->range_end; ++q) {
        TBL_POS_ACT_FLG_ON(positions, q);
        background(q, 1);
      }
      s->range_mode = 0;
      DISP_SELECT_MODE();
    }
  }

  void all_flags(bool on) {
    range_off();
    // The flags are set over the whole list, not just the rows in view; the second loop only
    // colours the 13 rows of the window.
    for (int32_t p = 1; p <= count(); ++p)
      on ? TBL_POS_ACT_FLG_ON(positions, p) : TBL_POS_ACT_FLG_OFF(positions, p);
    for (int32_t p = s->top_position; p < s->top_position + kListRows && p <= count(); ++p)
      background(p, on ? 1 : 0);
    DISP_SELECT_MODE();
  }

  // In a selection keys 2 and 4 scroll the columns, as there is only one field. In edit mode they
  // move the field and scroll only when it would leave the view.
  void field_step(int32_t key) {
    const int32_t n = shown();
    if (s->mode != 0) {
      if (key == 2 && s->first_visible > 2) {
        POS_CALC_LEFT(form, s, s->first_visible - 1);
        LIST_DISP();
      }
      if (key == 4 && s->last_visible < n) {
        POS_CALC_RIGHT(form, s, s->last_visible + 1);
        LIST_DISP();
      }
      return;
    }
    if (field == kParcelField || field == kCounterField) {
      field = kKeyField;
      return;
    }
    if (!is_item_field(field)) return;
    const int32_t i = FLD_NO_IPOS(field);
    if (key == 2 && i > 1) {
      field = -(200 + i - 1);
      // The key, item 1, stays in view, so stepping back to it needs no scrolling.
      if (i - 1 > 1 && DSP_CLMNO_STT_END_CHECK(i - 1)) {
        POS_CALC_LEFT(form, s, i - 1);
        LIST_DISP();
      }
    }
    if (key == 4 && i < n) {
      field = -(200 + i + 1);
      make_visible(i + 1);
    }
  }

  // Closes the screen and opens it again with the other title mode. Edit mode is restored while
  // the old screen is still up.
  void reopen(const uint8_t* title80) {
    FORM_KYO_MODE_CHG(form, !form->short_mode);
    range_off();
    TOEDITMODE();
    GAMEN_OFF(&ccb);
    s->side_scroll = false;
    // The boxes belonged to the closed screen; marked as free, they are not released again when
    // the next ones are made.
    s->list_box_free = true;
    s->input_box_free = true;
    GAMEN_ON(title80, form, s, &ccb);
    MODE_DISP();
    LIST_DISP();
  }

  // The input of the current field: its key.
  int32_t input() {
    int32_t key = 0;
    if (field == kSelectField) {
      // The menu entries are set for this input only and cleared after it, so that they do not
      // appear at other fields.
      SET_POPUP_MENU(&ccb, qor::PStr("画面内範囲指定選択").raw(), -803);
      SET_POPUP_MENU(&ccb, qor::PStr("画面表示内容全選択").raw(), -802);
      SET_POPUP_MENU(&ccb, qor::PStr("画面表示内容全解除").raw(), -804);
      CS_I_SEL(edb, form, s, &ccb, &number, text, &real, &date, &point_number, &parcel_number,
               &key);
      CLR_POPUP_MENU(&ccb);
    } else if (field == kParcelField) {
      SET_POPUP_MENU(&ccb, qor::PStr("筆界未定地一覧").raw(), -401);
      CS_I_ENM(edb, &ccb, s->parcel_row, 1, 4, 37, 1, parcel_name, &key);
      if (key == 0) EDB_ENM_NUM(edb, parcel_name, &parcel_number);
      CLR_POPUP_MENU(&ccb);
      // A parcel chosen from the list counts as one typed in: key 0 lets enter() load its
      // components.
      if (key == -401 && HM_CTL(edb, access, form, &parcel_number)) {
        key = 0;
        uint8_t shown_name[81] = {};
        qor::pstr_set(shown_name, "", 80);
        if (edb) {
          EDB_NUM_SRC0(edb, parcel_number, 37, parcel_name);
          y4listct::zvq::enm_format(parcel_name, shown_name);
        }
        OMSG(&ccb, s->parcel_row, 1, shown_name);
      }
    } else if (field == kCounterField) {
      position = s->top_position;
      IINT(&ccb, s->button_row, s->counter_column + 1, 5, &position, &key);
    } else if (is_item_field(field)) {
      const uint8_t* slot = values.slots[FLD_NO_IPOS(field) - 1];
      // The slot is read in each form it may have, as number, real and text; CS_I_FLD is given all
      // of them along with the item, so the current value is there whatever its kind.
      number = date = point_number = parcel_number = qor::ld_i32(slot);
      real = qor::ld_f64(slot);
      qor::pstr_set(text, qor::trim_right(std::string_view(reinterpret_cast<const char*>(slot), kItemSlot)), 80);
      CS_I_FLD(edb, form, s, &ccb, FLD_NO_IPOS(field), &number, text, &real, &date, point_name,
               parcel_name, &point_number, &parcel_number, &key);
    }
    return key;
  }

  // Carries out a key and returns what INP_CTL looks at next: 5, 7 and 8 end the loop, anything
  // else goes to follow_up. Cases that finish the input return 5 on their own account, with result
  // telling -907 (1) from -908 (2).
  int32_t dispatch(int32_t key, const uint8_t* title80) {
    switch (key) {
      case -802:
      case -804:
        all_flags(key == -802);
        return key;
      case -803:
        s->range_mode = s->range_mode == 0 ? 1 : 0;
        s->range_start = 0;
        s->range_end = 0;
        DISP_SELECT_MODE();
        return key;
      case 0:
        enter();
        return key;
      case 5:
        return end_key();
      case -901:
        range_off();
        TOEDITMODE();
        return key;
      case -902:
        range_off();
        // The button of the mode that is on works as a switch and leaves it. From bulk change,
        // TOEDITMODE first ends that mode before delete begins.
        if (s->mode == 1) {
          TOEDITMODE();
          return key;
        }
        TOEDITMODE();
        s->mode = 1;
        MODE_DISP();
        TBL_POS_ACT_FLG_ALL_OFF(positions);
        SELECT_MODE();
        field = kSelectField;
        return key;
      case -903:
        range_off();
        if (s->mode == 2) {
          TOEDITMODE();
          return key;
        }
        TOEDITMODE();
        bulk_mode();
        return key;
      case -904:
        // Sorting moves positions, so a selection is ended first. SORT_INIT, the sort and SORT_END
        // belong together and run only when the sort screen was accepted.
        TOEDITMODE();
        if (y4listct::SORT_TBL_EDIT(form)) {
          y4listct::SORT_INIT(positions, access, form);
          y4listct::KOU_SORT_SP_NEW2(edb, positions, access, form, 1, count());
          y4listct::SORT_END(access, form);
          LIST_DISP();
        }
        return key;
      case -905:
        range_off();
        TOEDITMODE();
        {
          // The list prints full titles.
          const bool short_mode = form->short_mode;
          FORM_KYO_MODE_CHG(form, false);
          y4listct::CHK_LIST(edb, form, s, access, positions);
          FORM_KYO_MODE_CHG(form, short_mode);
        }
        return key;
      case -906:
        reopen(title80);
        return key;
      case -907:
        result = 1;
        return 5;
      case -908:
        result = 2;
        return 5;
      case 1:
      case 3:
      case 10:
      case 11:
      case 12:
      case 13:
        UP_DOWN_PROC(key);
        LIST_DISP();
        return key;
      case -601:
      case -602:
      case -603:
      case -604:
        LR_PROC(key);
        return key;
      case 2:
      case 4:
        field_step(key);
        return key;
      case 7:
        // Key 7 goes back one level at a time: first out of a range, then out of the selection,
        // and only from plain edit mode out of the screen.
        if (s->range_mode != 0) {
          range_off();
          DISP_SELECT_MODE();
          return 0;
        }
        if (s->mode != 0) {
          TOEDITMODE();
          return 0;
        }
        return 7;
      default:
        // The keys of the 13 row boxes: -305 is row 5.
        if (key <= -301 && key >= -313) pick_line(-300 - key);
        return key;
    }
  }

  // A click on a field arrives as that field's code, which becomes the current field. Other keys
  // leave the field as dispatch() set it.
  void follow_up(int32_t key) {
    if (key == kSelectField || key == kParcelField || key == kCounterField || key == kKeyField)
      field = key;
    if (field == kParcelField) {
      if (s->range_mode != 0 || s->range_start != 0 || s->range_end != 0) {
        range_off();
        DISP_SELECT_MODE();
      }
      // The parcel field changes the whole list, so a selection does not outlive the step to it.
      TOEDITMODE();
    }
    // An item other than the key can be reached directly only when the key in the input passes
    // VAL_CHECK; otherwise values would be entered for a record without a usable key.
    if (key <= -202 && key >= -200 - shown() && parcel_chosen && VAL_CHECK(form, 1, &values))
      field = key;
  }
};

}  // namespace

extern "C" {

void INP_CTL(const uint8_t* title80, uint8_t* edb, TBL_POS_TABLE* positions,
             RDB_ACS_BLOCK* access, FORM_TABLE* form, LIST_SCREEN* screen, int16_t button_set,
             int16_t sheet_selector, int32_t* result) {
  uint8_t title[81];
  qor::pstr_set(title, qor::pstr_view(title80).substr(0, qor::safe_cut(qor::pstr_view(title80), 80)), 80);
  DEF_NO_NM_LIMIT(5, 10);
  y4listct::SORT_TBL_STT(form);
  y4listct::IKA_TBL_STT(form);
  Control c{edb, positions, access, form, screen};
  LIST_SCREEN& s = *screen;
  s.side_scroll = false;
  PAT_ICON_GET(s.left_bar_text, s.right_bar_text);
  // No box is held yet, so the first LIST_DISP and SELECT_MODE must not release one.
  s.list_box_free = true;
  s.input_box_free = true;
  s.top_position = 1;
  s.redraw = false;
  s.mode = 0;
  s.range_mode = 0;
  s.range_start = 0;
  s.range_end = 0;
  s.button_set = button_set;
  s.sheet_selector = sheet_selector;
  // Button set 2 moves everything down by two rows for the parcel field: the list takes rows 5 to
  // 17 and the input row is 19, instead of 3 to 15 and 17. All rows must be set before GAMEN_ON
  // draws the screen.
  s.parcel_row = button_set == 2 ? 2 : 0;
  s.button_row = 0;
  s.title_row = int16_t(s.parcel_row + 1);
  s.top_bar_row = int16_t(s.parcel_row + 2);
  s.first_list_row = int16_t(s.parcel_row + 3);
  s.bottom_bar_row = int16_t(s.parcel_row + 16);
  s.input_row = int16_t(s.parcel_row + 17);
  s.screen_height = int16_t(s.parcel_row + 18);
  // The components of an undetermined-boundary parcel are chosen through
  // the parcel field; until one is, nothing is stored.
  c.parcel_chosen = button_set != 2;
  c.field = button_set == 2 ? kParcelField : kKeyField;
  GAMEN_ON(title, form, screen, &c.ccb);
  c.MODE_DISP();
  IBUFF_CLR(form, &c.values);
  c.LIST_DISP();
  // One round reads the current field, carries out the key and then lets follow_up move the field.
  // follow_up is skipped when the loop ends.
  for (;;) {
    int32_t key = c.input();
    key = c.dispatch(key, title);
    if (key == 5 || key == 7 || key == 8) break;
    c.follow_up(key);
  }
  GAMEN_OFF(&c.ccb);
  y4listct::SORT_TBL_END();
  *result = c.result;
}

void INP_CTL_NORMAL(const uint8_t* title80, uint8_t* edb, TBL_POS_TABLE* positions,
                    RDB_ACS_BLOCK* access, FORM_TABLE* form, LIST_SCREEN* screen,
                    int32_t* result) {
  // Button set 0 shows the bulk button, and sheet selector 1 prints the check list on "ZVQLST_Y".
  INP_CTL(title80, edb, positions, access, form, screen, 0, 1, result);
}

void INP_CTL_TAI(const uint8_t* title80, uint8_t* edb, TBL_POS_TABLE* positions,
                 RDB_ACS_BLOCK* access, FORM_TABLE* form, LIST_SCREEN* screen, int32_t* result) {
  // Button set 3 leaves out the bulk button, and selector 0 prints on "ZVQLST_T".
  INP_CTL(title80, edb, positions, access, form, screen, 3, 0, result);
}

}  // extern "C"

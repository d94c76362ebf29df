// The attribute check list: a free-format list in an output sheet.
#include "check_list_module.h"

#include <string>
#include <vector>

#include "qcore/record.h"
#include "qcore/text.h"
#include "taskwin/taskwin.h"
#include "y4appkit/free_list.h"
#include "y4appkit/outmode.h"
#include "y4appkit/output_sheet.h"
#include "y4cdclep/bracket.h"
#include "y4listct/form.h"
#include "y4listct/keyed.h"
#include "y4listct/parcels.h"
#include "y4listct/position.h"
#include "y4listct/screen.h"
#include "y4nam_ma/y4nam_ma.h"
#include "y4zvqsub/y4zvqsub.h"

namespace y4listct {
namespace {

void text(const uint8_t* t) { FREE_ST_TEXT(t); }

// With parcel_column set, the heading of the form's last item (FORM_MAX_GET_JITU counts the
// non-displayed ones too) comes first, then the displayed items 1 to FORM_MAX_GET. With 5
// displayed items and 6 in all, the order is 6, 1, 2, 3, 4, 5, the same order in which
// PUT_MEISAI_HITUM prints a row.
void title_line(const FORM_TABLE* form, bool parcel_column) {
  FREE_ST_TOP();
  FREE_ST_TITLE(qor::PStr("属性チェックリスト").raw());
  FREE_ST_LF(1);
  uint8_t t[81];
  if (parcel_column) {
    FORM_GET_KOU_MSG_LST(form, FORM_MAX_GET_JITU(form), t);
    text(t);
  }
  for (int32_t k = 1; k <= FORM_MAX_GET(form); ++k) {
    FORM_GET_KOU_MSG_LST(form, k, t);
    text(t);
  }
  FREE_ST_LF(1);
}

void PUT_TITLE(const FORM_TABLE* form) { title_line(form, false); }
void PUT_TITLE_HITUM(const FORM_TABLE* form) { title_line(form, true); }

bool read(RDB_ACS_BLOCK* access, const FORM_TABLE* form, int32_t key, ITEM_VALUES* values) {
  IBUFF_CLR(form, values);
  int32_t rc = 0;
  RDB_ACS_GET(access, form, key, values, &rc);
  return rc == 0;
}

// MAKE_MSG_LST writes the value into the item's own template, so the template is fetched anew for
// each item. The items run in the order of title_line, which keeps each value under its heading.
void item_texts(uint8_t* edb, const FORM_TABLE* form, const ITEM_VALUES& values) {
  for (int32_t k = 1; k <= FORM_MAX_GET(form); ++k) {
    uint8_t t[81];
    FORM_GET_LST_MSG_LST(form, k, t);
    MAKE_MSG_LST(edb, form, &values, t, 1, k);
    text(t);
  }
}

// A record that cannot be read prints as unset values with its key.
void PUT_MEISAI(uint8_t* edb, const FORM_TABLE* form, RDB_ACS_BLOCK* access,
                const TBL_POS_TABLE* positions, int32_t i) {
  const int32_t key = TBL_POS_GET(positions, i);
  ITEM_VALUES values;
  if (!read(access, form, key, &values)) {
    // Cleared a second time, so that nothing a failed read may have put into the buffer reaches
    // the list; only the key is then set.
    IBUFF_CLR(form, &values);
    qor::st_i32(values.slots[0], key);
  }
  item_texts(edb, form, values);
  FREE_ST_LF(1);
}

// The parcel column is filled on the first row of a group only; a record
// that cannot be read is an empty line.
void PUT_MEISAI_HITUM(uint8_t* edb, const FORM_TABLE* form, RDB_ACS_BLOCK* access,
                      const TBL_POS_TABLE* positions, int32_t j, bool first) {
  ITEM_VALUES values;
  if (read(access, form, TBL_POS_GET(positions, j), &values)) {
    const int32_t parcel_item = FORM_MAX_GET_JITU(form);
    uint8_t t[81];
    FORM_GET_LST_MSG_LST(form, parcel_item, t);
    // The parcel item is a non-displayed one read from the same record. On later rows its text is
    // replaced by blanks of the template's length: a template of 14 characters gives 14 blanks,
    // and the item columns behind it stay in place.
    if (first)
      MAKE_MSG_LST(edb, form, &values, t, 1, parcel_item);
    else
      qor::pstr_set(t, std::string(t[0], ' '), 80);
    text(t);
    item_texts(edb, form, values);
  }
  FREE_ST_LF(1);
}

// What is kept of a position while parcel_list uses the table for its own lists: the key and the
// three sort values. A selection flag is not among them.
struct Saved {
  int32_t key, sort1, sort2, sort3;
};

void plain_list(uint8_t* edb, const FORM_TABLE* form, RDB_ACS_BLOCK* access,
                const TBL_POS_TABLE* positions) {
  PUT_TITLE(form);
  const int32_t count = TBL_POS_MAX_GET(positions);
  PROGRESS_STT(qor::PStr("属性ﾁｪｯｸﾘｽﾄ作成中...").raw(), count);
  for (int32_t i = 1; i <= count; ++i) {
    PROGRESS_MID(i);
    // The row before the last asks for two lines instead of one, so that the last row does not
    // stand alone under a new title. With 10 positions, row 9 asks for 2. A single position asks
    // for 1, as i never equals 0.
    if (!FREE_ST_CHECK(i == count - 1 ? 2 : 1)) PUT_TITLE(form);
    PUT_MEISAI(edb, form, access, positions, i);
  }
  PROGRESS_END();
}

void parcel_list(uint8_t* edb, const FORM_TABLE* form, RDB_ACS_BLOCK* access,
                 TBL_POS_TABLE* positions) {
  // The positions are the work list; the caller's come back afterwards.
  std::vector<Saved> saved;
  // Must run before the first MCBN_LST_MAKE, which refills the same table with the components of a
  // parcel.
  for (int32_t p = 1; p <= TBL_POS_MAX_GET(positions); ++p) {
    Saved s{TBL_POS_GET(positions, p), 0, 0, 0};
    TBL_POS_GET_CBN(positions, p, &s.sort1, &s.sort2, &s.sort3);
    saved.push_back(s);
  }
  HM_TBL_STT();
  HM_TBL_MAKE(access, form);
  PUT_TITLE_HITUM(form);
  const int32_t parcels = HM_MAX_GET();
  PROGRESS_STT(qor::PStr("属性チェックリスト作成中...").raw(), parcels);
  for (int32_t i = 1; i <= parcels; ++i) {
    PROGRESS_MID(i);
    int32_t parcel = 0, components = 0;
    HM_TBL_GET(i, &parcel, &components);
    MCBN_LST_MAKE(parcel, positions, access, form);
    // Read after MCBN_LST_MAKE and again for each parcel, since the table now holds this parcel's
    // components.
    const int32_t m = TBL_POS_MAX_GET(positions);
    for (int32_t j = 1; j <= m; ++j) {
      bool first = j == 1;
      // After a page change the row counts as a first one again, so the parcel is named at the
      // head of the new page too.
      if (!FREE_ST_CHECK(j == m - 1 ? 2 : 1)) {
        PUT_TITLE_HITUM(form);
        first = true;
      }
      PUT_MEISAI_HITUM(edb, form, access, positions, j, first);
    }
    // The blank line only separates groups: none after the last parcel, and none where the page
    // has no room left.
    if (i < parcels && FREE_ST_CHECK(1)) FREE_ST_LF(1);
  }
  PROGRESS_END();
  HM_TBL_END();
  TBL_POS_END(positions);
  TBL_POS_STT(positions);
  // The rows are put back in their old order. k counts from 0 and positions from 1, so saved[0]
  // returns as position 1 with its sort values.
  for (size_t k = 0; k < saved.size(); ++k) {
    TBL_POS_ADD2(positions, saved[k].key);
    TBL_POS_PUT(positions, int32_t(k + 1), saved[k].key, saved[k].sort1, saved[k].sort2,
                saved[k].sort3);
  }
}

}  // namespace

void GET_CHKLIST(uint8_t* edb, const FORM_TABLE* form, const LIST_SCREEN* screen,
                 RDB_ACS_BLOCK* access, TBL_POS_TABLE* positions) {
  STT_NAM_MAKE();
  int32_t sense = 0;
  GET_OM_SENSE(&sense);
  // Output mode 3 holds for the making of the sheet only. There is no return between here and the
  // last line, which puts the old mode back; an early return would leave mode 3 set for the rest
  // of the process.
  PUT_OM_SENSE(3);
  const bool y = screen->sheet_selector == 1;
  const qor::PStr name(y ? "ZVQLST_Y" : "ZVQLST_T");
  SHEET_REC sheet{};
  int32_t result = 0;
  OPN_MAKE_SHEET(name.raw(), -1, &sheet, &result);
  // A sheet that was not opened gets no lines, but the closing call and the reset of the output
  // mode below run in both cases.
  if (result == 0) {
    FREE_ST_OPEN(&sheet, y ? 38 : 44, 1, 2);
    if (screen->button_set == 2)
      parcel_list(edb, form, access, positions);
    else
      plain_list(edb, form, access, positions);
    FREE_ST_CLOSE();
  }
  uint8_t title[256] = {};
  qor::pstr_set(title, "属性ﾁｪｯｸﾘｽﾄ");
  CLS_MAKE_SHEET_CSK(&sheet, name.raw(), title, &result);
  PUT_OM_SENSE(int8_t(sense));
}

void CHK_LIST(uint8_t* edb, const FORM_TABLE* form, const LIST_SCREEN* screen,
              RDB_ACS_BLOCK* access, TBL_POS_TABLE* positions) {
  // Asked before the bracket is opened, so that a refusal leaves no START without its END.
  if (!ERRWND2(qor::PStr("属性ﾁｪｯｸﾘｽﾄを成果ﾊﾞｲﾝﾀﾞに綴じます").raw())) return;
  EPCDMVOKAPSTART();
  GET_CHKLIST(edb, form, screen, access, positions);
  EPCDMVOKAPEND();
}

}  // namespace y4listct

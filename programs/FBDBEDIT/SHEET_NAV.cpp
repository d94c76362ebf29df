// Moving through the sheet's list: scroll keys, pages, the record-number
// field and the line of a list row.
#include <algorithm>

#include "consrv.h"
#include "rdb_memo.h"
#include "sdbsrv.h"
#include "sheet.h"

namespace fbdbedit {

// Turns scroll keys, a typed record number or a picked row into a list position. The first
// functions only propose a new top, which may lie outside the list; SHEET_CLAMP must follow to
// bound it, store it and redraw. SHEET_PICK instead leads from a drawn row to its stored record.
void STT_JUMP(int32_t* new_top) {
  SheetState& s = SHEET();
  int32_t n = SDB_DSPMAX(), key = 0;
  GET_INT_SP(&s.ccb, 1, 51, 5, 0, 99999, &n, &key);
  if (key == 0) *new_top = n;
}

// Walks up from the top, counting the records that fit together with their headings. With 12 rows,
// top 20 and a single station, the heading leaves room for 11 records, so the new top is 20 - 11 +
// 1 = 10 and record 20 is drawn last.
void ZEN_PAGE_CNT(int32_t* new_top) {
  SheetState& s = SHEET();
  int32_t candidate = s.top, count = 0;
  int32_t prev_instrument = 0, prev_backsight = 0;
  bool first = true;
  for (int32_t i = 1; i <= s.rows; ++i) {
    if (candidate <= 1) break;
    int32_t instrument = 0, backsight = 0, target = 0;
    EMEM2REP(candidate, &instrument, &backsight, &target);
    if (s.list_mode == kGrouped &&
        (first || instrument != prev_instrument || backsight != prev_backsight))
      ++i;  // its heading takes a row as well
    first = false;
    prev_instrument = instrument;
    prev_backsight = backsight;
    if (i <= s.rows) {
      --candidate;
      ++count;
    }
  }
  // A top already on the first record stays there.
  *new_top = std::min(s.top, s.top - count + 1);
}

bool SHEET_SCROLL(int32_t key, int32_t* new_top) {
  SheetState& s = SHEET();
  switch (key) {
    case 10: *new_top = s.top - 1; return true;
    case 11: *new_top = s.top + 1; return true;
    case 12:
      // Pages overlap by one record: with 12 rows, top 16 goes back to 5, and from 5 the last
      // record drawn is 16 again.
      if (s.list_mode == kFlat) *new_top = s.top - s.rows + 1;
      else ZEN_PAGE_CNT(new_top);
      return true;
    case 13: *new_top = s.last; return true;
    default: return false;
  }
}

// An empty list gives 1. Nothing is redrawn when the top does not change.
void SHEET_CLAMP(int32_t* new_top) {
  SheetState& s = SHEET();
  *new_top = std::max(1, std::min(*new_top, SDB_DSPMAX()));
  if (*new_top == s.top) return;
  s.top = *new_top;
  SDB_LIST();
}

// With top 21, j = 3 means record 23, reached by skipping 22 from the start. rec is filled only
// after every step has succeeded.
bool SHEET_PICK(int32_t j, YACYOU_REC* rec) {
  const int32_t n = SHEET().top + j - 1;
  int32_t status = 0;
  SDB_RTOP(&status);
  if (status != 0) return false;
  if (n > 1) SDB_RSKP(n - 1, &status);
  if (status != 0) return false;
  int32_t b = 0, i = 0, t = 0;
  if (!EMEM2REP(n, &i, &b, &t)) return false;
  // The backsight comes first here, whereas EMEM2REP delivers the instrument first.
  SSRDB_SEK(b, i, t, &status);
  if (status != 0) return false;
  SDB_RGET(rec);
  return true;
}

}  // namespace fbdbedit

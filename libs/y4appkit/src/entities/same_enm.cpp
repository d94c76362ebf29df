// Module SAMEENM: the choice among entities that share a name part, in a
// window listing their numbers a page of five at a time.
#include <cstdio>
#include <string>
#include <vector>

#include "clients/appkit_clients.h"
#include "entities/enames_internal.h"
#include "entities/entity_internal.h"
#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4appkit/enames.h"
#include "y4appkit/nmrec.h"
#include "y4conlib/y4conlib.h"

using namespace appkit;

namespace {

// Lists the entities of a figure kind that share a name part, keeping only their numbers, and
// turns the row chosen back into a full name. SELECT_SAME_ENM drives it: numbers_of walks the
// matching names once, the hit areas and keys come back as codes, and position_on repeats the walk
// up to the chosen index. The index only means something while both walks yield the same order, so
// the entity data must not change while the window is open.
constexpr int32_t kPage = 5, kWidth = 22;

// Function codes of the window.
constexpr int32_t kUp = 1, kDown = 3, kFirstPage = 10, kLastPage = 11;
constexpr int32_t kRowBase = -300;  // -300: a new entity; -301 .. -305 the rows

// The next call gets neither kind nor part, so the walk relies on the position left in edb by the
// first call. A nonzero rc ends it, and a first call that fails gives an empty list.
std::vector<int32_t> numbers_of(void* edb, int32_t fk, const uint8_t* part) {
  std::vector<int32_t> out;
  uint8_t enm[41];
  int32_t rc = 0;
  GET_ENM_FM_NM(edb, fk, part, enm, &rc);
  while (rc == 0) {
    int32_t n = 0;
    GET_NO_FM_ENAME(enm, &n);
    out.push_back(n);
    NXT_ENM_FM_NM(edb, enm, &rc);
  }
  return out;
}

// The entity `index` (from 0) of the name.
void position_on(void* edb, int32_t fk, const uint8_t* part, int32_t index, uint8_t* enm) {
  int32_t rc = 0;
  GET_ENM_FM_NM(edb, fk, part, enm, &rc);
  uint8_t next[41];
  for (int32_t i = 0; i < index && rc == 0; ++i) {
    NXT_ENM_FM_NM(edb, next, &rc);
    // Copied only on success, so enm keeps the last name reached if the walk ends before the
    // index.
    if (rc == 0) copy_text(enm, next, 40);
  }
}

// The colours need kWidth characters, one for each column, whatever the length of the text.
void put_line(CCB* ccb, int32_t line, const std::string& text, const char* colours) {
  CON_LOCATE(ccb, line, 0);
  SET_CON_COLOR(ccb, kWidth, colours);
  CON_COLOR(ccb, -1);
  DSP_STRING(ccb, int32_t(text.size()), text.data());
}

void new_entity(int32_t fk, const uint8_t* part, uint8_t* enm) {
  NMREC rec{};
  rec.FK = int8_t(fk);
  rec.sense = 0;
  qor::pstr_set(rec.name, text_upto(part, 16), 80);
  RCVR_ENM_FM_DAT(&rec, enm);
}

}  // namespace

extern "C" {

// On return rc is 0, or 255 when key 7 closed the window; enm is filled in that case too. With
// new_name set no window opens and the name comes straight from RCVR_ENM_FM_DAT.
void SELECT_SAME_ENM(void* edb, bool new_name, int32_t fk, const uint8_t* part_in, uint8_t* enm,
                     int32_t* rc) {
  *rc = 0;
  uint8_t part[17];
  qor::pstr_set(part, text_upto(part_in, 16), 16);
  if (new_name) {
    NMREC rec{};
    rec.FK = int8_t(fk);
    rec.sense = 3;
    qor::pstr_set(rec.name, text_upto(part, 16), 80);
    RCVR_ENM_FM_DAT(&rec, enm);
    return;
  }
  const std::vector<int32_t> numbers = numbers_of(edb, fk, part);
  const int32_t count = int32_t(numbers.size());
  const int32_t rows = count < kPage ? count : kPage;

  CCB ccb{};
  uint8_t title[81];
  qor::pstr_set(title, "同一名称選択", 80);
  OPN_WND2(&ccb, rows + 4, kWidth, title, 2, 2);

  std::string name = text_upto(part, 16);
  name.resize(16, ' ');
  const std::string top_frame = "┌────────┐", bottom_frame = "└────────┘";
  put_line(&ccb, 0, "名称(" + name + ")", "1111122222222222222221");
  put_line(&ccb, 1, top_frame + "▲", "4444444444444444444444");
  put_line(&ccb, rows + 2, bottom_frame + "▼", "4444444444444444444444");
  char last[32];
  std::snprintf(last, sizeof last, "：           Max(%4d)", int(count));
  put_line(&ccb, rows + 3, last, "1111111111111111122221");

  const int16_t hits = GET_HIT_BID(&ccb);
  qor::PStr none;
  SET_HIT_AREA(&ccb, hits, 1, 0, 1, 19, none.raw(), kUp);
  SET_HIT_AREA(&ccb, hits, rows + 2, 0, rows + 2, 19, none.raw(), kDown);
  SET_HIT_AREA(&ccb, hits, 1, 20, 1, 21, none.raw(), kFirstPage);
  SET_HIT_AREA(&ccb, hits, rows + 2, 20, rows + 2, 21, none.raw(), kLastPage);
  for (int32_t i = 1; i <= rows; ++i)
    SET_HIT_AREA(&ccb, hits, i + 1, 0, i + 1, kWidth - 1, none.raw(), kRowBase - i);
  STT_HIT(&ccb, hits);

  int32_t top = 0, selected = 0;  // first entity shown, entity chosen (from 0)
  for (;;) {
    for (int32_t i = 0; i < rows; ++i) {
      char row[32];
      // The index stays in range because top is kept between 0 and count - rows by each scrolling
      // branch below.
      std::snprintf(row, sizeof row, "       <%5d>      ", int(numbers[size_t(top + i)]));
      put_line(&ccb, i + 2, std::string(row) + "│", "5555555555555555555544");
      CON_ATTR_COLOR(&ccb, i + 2, 0, i + 2, 19, top + i == selected ? 2 : 0);
    }
    const int32_t code = UIF_FUNC(&ccb, rows + 3, 2);
    if (code == kUp) {
      if (top > 0) --top;
    } else if (code == kDown) {
      if (top + rows < count) ++top;
    } else if (code == kFirstPage) {
      top = 0;
    } else if (code == kLastPage) {
      // With 12 entities and 5 rows top becomes 7, which shows indexes 7 to 11; when all fit it is
      // 0.
      top = count - rows;
    } else if (code <= kRowBase - 1 && code >= kRowBase - rows) {
      // Undoes the code given to the row: -303 with top 4 gives 4 + 3 - 1 = 6. Scrolling leaves
      // this choice alone, so it may lie outside the rows shown.
      selected = top + (kRowBase - code) - 1;
    } else if (code == 5 || code == 8 || code == 7) {
      position_on(edb, fk, part, selected, enm);
      if (code == 7) *rc = 255;
      break;
    } else if (code == kRowBase) {
      new_entity(fk, part, enm);
      break;
    }
  }
  END_HIT(&ccb, hits);
  KILL_HIT(&ccb, hits);
  CLS_WND(&ccb);
}

}  // extern "C"

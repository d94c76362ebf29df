// HM_TABLE, the undetermined-boundary parcels of a list with their
// component counts in the order first met, and its pick screen.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "parcel_module.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "taskwin/taskwin.h"
#include "y4conlib/y4conlib.h"
#include "y4listct/parcels.h"
#include "y4zvqsub/y4zvqsub.h"

namespace {

// Counts the components of each parent parcel and lets the user pick a parent from a scrolling
// window. HM_TBL_MAKE walks the component records and raises the count of each nonzero parent. The
// entries live in one shared table, numbered from 1 and stored in pages. HM_CTL empties and fills
// that table, shows it through HM_LIST_DISP and empties it again before returning, so a list built
// earlier does not survive the call.
constexpr int32_t kPageEntries = 100;
constexpr int32_t kPages = 1000;
constexpr int32_t kWidth = 28;
constexpr int32_t kRows = 10;

struct HM_ENTRY {
  int32_t parcel;
  int32_t count;
};

// count is the highest entry number put so far; a page stays null until an entry in it is first
// written.
struct HmTable {
  int32_t count = 0;
  std::array<std::unique_ptr<HM_ENTRY[]>, kPages> pages;
};

HmTable& table() {
  static HmTable t;
  return t;
}

// Entry 100 is the last of page 0 and entry 101 the first of page 1. Gives null outside 1 to
// 100000, and for a page not yet made unless make is set.
HM_ENTRY* entry(int32_t i, bool make) {
  if (i < 1 || i > kPages * kPageEntries) return nullptr;
  auto& page = table().pages[size_t((i - 1) / kPageEntries)];
  if (!page) {
    if (!make) return nullptr;
    // make_unique zeroes the entries, so one that was skipped reads as parcel 0 with count 0.
    page = std::make_unique<HM_ENTRY[]>(kPageEntries);
  }
  return &page[size_t((i - 1) % kPageEntries)];
}

void line(CCB* ccb, int32_t row, const std::string& text, const char* colours) {
  CS_CLRSET_ONE(ccb, qor::PStr(colours).raw(), row);
  CS_MSGSET_ONE(ccb, qor::PStr(text).raw(), row);
}

}  // namespace

void HM_TBL_STT(void) {
  HmTable& t = table();
  t.count = 0;
  for (auto& page : t.pages) page.reset();
}

void HM_TBL_END(void) { HM_TBL_STT(); }

// Rewriting an earlier entry leaves the table's count as it is; a number beyond the last page is
// dropped without a sign to the caller.
void HM_TBL_PUT(int32_t i, int32_t parcel, int32_t count) {
  if (HM_ENTRY* e = entry(i, true)) {
    e->parcel = parcel;
    e->count = count;
    table().count = std::max(table().count, i);
  }
}

void HM_TBL_GET(int32_t i, int32_t* parcel, int32_t* count) {
  const HM_ENTRY* e = i <= table().count ? entry(i, false) : nullptr;
  *parcel = e ? e->parcel : 0;
  *count = e ? e->count : 0;
}

// Linear search; 0 can mean not found because entries start at 1.
int32_t HM_TBL_SEK(int32_t parcel) {
  for (int32_t i = 1; i <= table().count; ++i) {
    const HM_ENTRY* e = entry(i, false);
    if (e && e->parcel == parcel) return i;
  }
  return 0;
}

// A new parcel starts at 1, since the record that brings it in is itself a component.
void HM_TBL_ADD(int32_t parcel) {
  if (const int32_t i = HM_TBL_SEK(parcel); i > 0)
    ++entry(i, false)->count;
  else
    HM_TBL_PUT(table().count + 1, parcel, 1);
}

void HM_TBL_MAKE(RDB_ACS_BLOCK* access, const FORM_TABLE* form) {
  y4listct::for_each_record(access, form, [](const ITEM_VALUES& values) {
    int32_t parent = 0;
    MCBN_IBUFF_INP(&parent, &values);
    if (parent != 0) HM_TBL_ADD(parent);
    return true;
  });
}

int32_t HM_MAX_GET(void) { return table().count; }

void HM_LIST_DISP(uint8_t* edb, CCB* ccb, int32_t first) {
  const int32_t count = HM_MAX_GET();
  for (int32_t r = 1; r <= kRows; ++r) {
    std::string text;
    // Row r shows entry first + r - 1. Rows past the end are still written, as blanks, so that
    // text from an earlier scroll position disappears.
    const int32_t e = r + first - 1;
    if (e >= 1 && e <= count) {
      int32_t parcel = 0, components = 0;
      HM_TBL_GET(e, &parcel, &components);
      char n[16];
      std::snprintf(n, sizeof n, "%5d", int(components));
      text = "(" + y4listct::parcel_text(edb, parcel) + ") (" + n + ")";
    }
    // Cut and then padded to exactly 26 bytes, so that the two-byte end piece fills the last two
    // of the 28 columns.
    text.resize(size_t(qor::safe_cut(text, kWidth - 2)));
    text.resize(kWidth - 2, ' ');
    line(ccb, r + 1, text + "\xF2\x4B", "5555555555555555555555555544");
  }
  OINT(ccb, 1, 14, 5, first);
  OINT(ccb, 1, 20, 5, count);
}

bool HM_CTL(uint8_t* edb, RDB_ACS_BLOCK* access, const FORM_TABLE* form, int32_t* parcel) {
  *parcel = 0;
  HM_TBL_STT();
  HM_TBL_MAKE(access, form);
  const int32_t count = HM_MAX_GET();
  CCB ccb{};
  CON_OPEN(&ccb, kWidth, 13);
  line(&ccb, 0, "    筆界未定地    構成筆数  ", "1111111111111111111111111111");
  std::string top;
  for (int i = 0; i < 5; ++i) top += "\xF0\xD7";
  line(&ccb, 1, top + "▲ [     /     ]\xF0\x40", "4444444444444422222422222444");
  std::string bottom = "\xF0\xD7\xF0\xD7▼";
  for (int i = 0; i < 10; ++i) bottom += "\xF0\xD7";
  line(&ccb, 12, bottom + "\xF0\x41", "4444444444444444444444444444");
  int16_t box = 0;
  GET_HITBOX_ID(&ccb, &box);
  auto hit = [&](int32_t row, int32_t from, int32_t to, int32_t code) {
    SET_HIT_LIST(&ccb, box, row, from, row, to, qor::PStr("").raw(), code);
  };
  hit(1, 0, 11, 1);
  hit(12, 0, 25, 3);
  hit(1, 26, 27, 10);
  hit(12, 26, 27, 11);
  // List row r answers -100 - r, so the ten rows give -101 to -110, which the key loop turns back
  // into entries.
  for (int32_t r = 1; r <= kRows; ++r) hit(r + 1, 0, 25, -100 - r);
  HIT_BOX_AWAKE(&ccb, box);

  int32_t first = 1, key = 0;
  bool picked = false;
  HM_LIST_DISP(edb, &ccb, first);
  for (;;) {
    int32_t n = first;
    IINT(&ccb, 1, 14, 5, &n, &key);
    int32_t step = 0;
    if (key == 0) {
      if (n >= 1 && n <= count)
        first = n;
      else
        BUZZER(&ccb);
    } else if (key == 1 || key == 3) {
      step = key == 1 ? -1 : 1;
    } else if (key == 10 || key == 12 || key == 11 || key == 13) {
      // Nine entries for a window of ten rows, so one row stays in view across a page step.
      step = key == 10 || key == 12 ? -9 : 9;
    } else if (key <= -101 && key >= -100 - kRows) {
      // With first at 11, key -103 is row 3 and so entry 13. A hit on a blank row below the last
      // entry is ignored.
      const int32_t e = -100 - key + first - 1;
      if (e <= count) {
        int32_t components = 0;
        HM_TBL_GET(e, parcel, &components);
        picked = true;
        // Takes the shared way out of the loop; picked tells this apart from leaving by key.
        key = 5;
      }
    }
    if (key == 5 || key == 7 || key == 8) break;
    // With 25 entries, stepping 9 on from 20 stops at 25. The lower bound is applied last, so an
    // empty list gives 1 and not 0.
    first = std::max(1, std::min(first + step, count));
    HM_LIST_DISP(edb, &ccb, first);
  }
  CON_CLOSE(&ccb);
  HM_TBL_END();
  return picked;
}

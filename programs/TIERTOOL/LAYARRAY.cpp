// LAYARRAY: the sort array of the layer catalogue, records held in pages of
// 100, and its quicksort with an explicit stack.
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "laybuff.h"
#include "qcore/text.h"

namespace {

// Holds layer records in 100-record pages that are added on demand, and sorts them in place. The
// calls run from LAYARRAYINIT through LAYARRAYPUTDATA and LAYARRAYSORTDATA to reading back by
// position, then LAYARRAYFINI; they share PDATA and NDATACOUNT. Comparison goes through order(),
// which settles ties by layer number, so equal names or notes still come out in a definite order.
constexpr int32_t kPageRecords = 100;
constexpr int32_t kMaxPages = 1000;
constexpr int32_t kMaxRecords = kPageRecords * kMaxPages;

std::vector<std::unique_ptr<lay_rec[]>> PDATA;
int32_t NDATACOUNT = 0;

// Positions start at 1: 100 is slot 99 of page 0, 101 is slot 0 of page 1. There is no range check
// here, so the caller must keep i within the pages that exist.
lay_rec& record(int32_t i) {
  const int32_t page = (i - 1) / kPageRecords;
  return PDATA[size_t(page)][size_t((i - 1) % kPageRecords)];
}

// Ordering of two records by the sort type: <0 before, 0 same, >0 after.
int order(const lay_rec& a, const lay_rec& b, uint8_t style) {
  auto by_no = [&] { return a.lay_no < b.lay_no ? -1 : a.lay_no > b.lay_no ? 1 : 0; };
  auto by_text = [&](const uint8_t* x, const uint8_t* y) {
    switch (COMP_STRING(x, y)) {
      case 1: return 1;
      case 3: return -1;
      default: return by_no();
    }
  };
  switch (style) {
    case tiertool::So_LayNm: return by_text(a.lay_nm, b.lay_nm);
    case tiertool::So_LayGrpNo:
      if (a.grp_no != b.grp_no) return a.grp_no < b.grp_no ? -1 : 1;
      return by_no();
    case tiertool::So_Note: return by_text(a.note, b.note);
    default: return by_no();
  }
}

bool IS_DATA1_SMALL(const lay_rec& a, const lay_rec& key, uint8_t style) { return order(a, key, style) < 0; }
bool IS_DATA1_BIG(const lay_rec& a, const lay_rec& key, uint8_t style) { return order(a, key, style) > 0; }

}  // namespace

extern "C" {

// Returns 1 when ST1 is greater, 2 when equal, 3 when smaller; this is not a signed result. Bytes
// compare as unsigned, and a prefix is the smaller: "AB" against "ABC" gives 3.
int32_t COMP_STRING(const uint8_t* ST1, const uint8_t* ST2) {
  const std::string_view a = qor::pstr_view(ST1), b = qor::pstr_view(ST2);
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const uint8_t x = uint8_t(a[i]), y = uint8_t(b[i]);
    if (x != y) return x > y ? 1 : 3;
  }
  if (a.size() == b.size()) return 2;
  return a.size() > b.size() ? 1 : 3;
}

void LAYARRAYINIT(void) {
  PDATA.clear();
  PDATA.push_back(std::make_unique<lay_rec[]>(kPageRecords));
  NDATACOUNT = 0;
}

void LAYARRAYFINI(void) {
  PDATA.clear();
  NDATACOUNT = 0;
}

void LAYARRAYCLEAR(void) {
  // The first page is kept for reuse. Its old records stay in place, but a count of 0 puts them
  // out of reach of the get and swap calls.
  if (PDATA.size() > 1) PDATA.resize(1);
  NDATACOUNT = 0;
}

int32_t LAYARRAYCOUNT(void) { return NDATACOUNT; }

void LAYARRAYPUTDATA(const lay_rec* data) {
  // A null record, or one beyond 100,000, leaves the array unchanged.
  if (!data || NDATACOUNT >= kMaxRecords) return;
  const int32_t i = NDATACOUNT + 1;
  const size_t page = size_t((i - 1) / kPageRecords);
  while (PDATA.size() <= page) PDATA.push_back(std::make_unique<lay_rec[]>(kPageRecords));
  record(i) = *data;
  NDATACOUNT = i;
}

void LAYARRAYGETDATA(lay_rec* data, int32_t cnt) {
  if (!data || cnt < 1 || cnt > NDATACOUNT) return;
  *data = record(cnt);
}

void LAYARRAYSWPDATA(int32_t cnt1, int32_t cnt2) {
  if (cnt1 < 1 || cnt1 > NDATACOUNT || cnt2 < 1 || cnt2 > NDATACOUNT) return;
  std::swap(record(cnt1), record(cnt2));
}

// Records 2 to the count; the first (the auxiliary layer) stays first.
void LAYARRAYSORTDATA(uint8_t style, bool upsort) {
  if (NDATACOUNT < 2) return;
  // The smaller part is always sorted first, so 50 pairs are plenty.
  std::array<int32_t, 50> FSTACK{}, RSTACK{};
  int32_t STACK_P = 0;
  FSTACK[0] = 2;
  RSTACK[0] = NDATACOUNT;
  STACK_P = 1;
  while (STACK_P > 0) {
    --STACK_P;
    int32_t f = FSTACK[size_t(STACK_P)], r = RSTACK[size_t(STACK_P)];
    while (f < r) {
      // A copy, not a reference, because the swaps below can move the record it came from.
      const lay_rec key = record((f + r) / 2);
      int32_t i = f, j = r;
      do {
        // Descending order swaps the two tests, which turns the tie rule round too: equal names
        // then run from high to low layer number.
        if (upsort) {
          while (i <= r && IS_DATA1_SMALL(record(i), key, style)) ++i;
          while (j >= f && IS_DATA1_BIG(record(j), key, style)) --j;
        } else {
          while (i <= r && IS_DATA1_BIG(record(i), key, style)) ++i;
          while (j >= f && IS_DATA1_SMALL(record(j), key, style)) --j;
        }
        // Equal indices must pass as well, so that both move on and the loop can end.
        if (i <= j) {
          LAYARRAYSWPDATA(i, j);
          ++i;
          --j;
        }
      } while (i <= j);
      // With f = 2, j = 4, i = 6, r = 10 the widths are 2 and 4, so 6 to 10 is stacked and 2 to 4
      // goes on.
      if (j - f < r - i) {
        if (i < r) {
          FSTACK[size_t(STACK_P)] = i;
          RSTACK[size_t(STACK_P)] = r;
          ++STACK_P;
        }
        r = j;
      } else {
        if (f < j) {
          FSTACK[size_t(STACK_P)] = f;
          RSTACK[size_t(STACK_P)] = j;
          ++STACK_P;
        }
        f = i;
      }
    }
  }
}

}  // extern "C"

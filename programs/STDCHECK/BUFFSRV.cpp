// BUFFSRV: the result buffer of the drafting-standard check.
#include "buffsrv.h"

#include <array>
#include <bitset>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Keeps the findings of a check in one buffer for the whole process: six lists by kind, the line
// widths in use, and the paper and area results. RESULT_BUFF_INIT has to run before the standard
// tests, since it fills the width and height tables they compare with; until then nothing counts
// as standard. Records enter through ADD_DATA, which drops duplicates by key, and are found by
// linear search and handed out as copies. Callers count records from 1, the vectors from 0.
constexpr double kSizeTolerance = 0.009999;
constexpr int kKinds = 6;
constexpr int kFlaggedWidths = 1000;  // width numbers 0-999

constexpr double kLineWidths[] = {0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};
constexpr double kTextHeights[] = {1.8, 2.5, 3.5, 5.0, 7.0, 10.0, 14.0, 20.0};

struct Buffer {
  bool started = false;
  std::array<std::vector<CHECK_RESULT>, kKinds> lists;
  std::vector<stdcheck::UsedWidth> used;
  // Numbers can be flagged here through flag_width without having an entry in the used list.
  std::bitset<kFlaggedWidths> flagged;
  stdcheck::BufferFlags flags;
  PAPER_INFO paper{};
  AREA_INFO area{};
  std::vector<double> widths;
  std::vector<double> heights;
};

Buffer& buf() {
  static Buffer b;
  return b;
}

bool valid_kind(int16_t kind) { return kind >= 1 && kind <= kKinds; }
// Does no test of its own: kind 1 is slot 0, and a kind outside 1 to 6 would index past the array,
// so callers test valid_kind first or pass a fixed kind.
std::vector<CHECK_RESULT>& list(int16_t kind) { return buf().lists[size_t(kind - 1)]; }

// The limit lies just under 0.01, so 2.5 and 2.509 are the same size while 2.5 and 2.51 are two.
bool same_size(double a, double b) { return std::fabs(a - b) < kSizeTolerance; }

// Two records of one kind are the same finding when their keys are equal.
bool same_key(const CHECK_RESULT& a, const CHECK_RESULT& b) {
  // Only source values form the key; the destination and the repair mark play no part, so a second
  // finding for the same source counts as a duplicate.
  switch (a.kind) {
    case kResultLayer: return a.lay.src_layer == b.lay.src_layer;
    case kResultColor:
    case kResultPaintColor:
    case kResultLineKind: return a.num.layer == b.num.layer && a.num.src == b.num.src;
    case kResultLineWidth: return a.wid.src == b.wid.src;
    case kResultCharSize: return same_size(a.siz.src, b.siz.src);
    default: return false;
  }
}

// Record order: by kind, then by the kind's key fields.
int compare(const CHECK_RESULT& a, const CHECK_RESULT& b) {
  auto cmp = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
  if (a.kind != b.kind) return cmp(a.kind, b.kind);
  switch (a.kind) {
    case kResultLayer: return cmp(a.lay.src_layer, b.lay.src_layer);
    case kResultColor:
    case kResultPaintColor:
    case kResultLineKind: {
      int c = cmp(a.num.layer, b.num.layer);
      return c != 0 ? c : cmp(a.num.src, b.num.src);
    }
    case kResultLineWidth: return cmp(a.wid.src, b.wid.src);
    // Compared exactly, unlike in same_key. With the tolerance 2.500 would equal 2.508 and 2.508
    // equal 2.516, yet 2.500 would be less than 2.516, and a sort needs an order without such
    // contradictions.
    case kResultCharSize: return cmp(a.siz.src, b.siz.src);
    default: return 0;
  }
}

// Quicksort with an explicit stack of ranges: the smaller part is sorted
// next and the larger one stacked, so the stack stays shallow.
template <class T, class Less>
void quicksort(std::vector<T>& v, Less less) {
  if (v.size() < 2) return;
  struct Range { long lo, hi; };
  // What is left to sort at least halves with each range stacked, so 50 places would serve some
  // 2^50 elements.
  Range stack[50];
  int top = 0;
  stack[top++] = {0, long(v.size()) - 1};
  while (top > 0) {
    Range r = stack[--top];
    long lo = r.lo, hi = r.hi;
    while (lo < hi) {
      // Copied, not referenced, because the swaps below may move the element that served as pivot.
      const T pivot = v[size_t((lo + hi) / 2)];
      long i = lo, j = hi;
      do {
        while (i <= hi && less(v[size_t(i)], pivot)) ++i;
        while (j >= lo && less(pivot, v[size_t(j)])) --j;
        // Equality is let through so that both indexes pass the meeting point and the loop ends.
        // Elements equal to the pivot are swapped too, so equal records may change their order.
        if (i <= j) {
          std::swap(v[size_t(i)], v[size_t(j)]);
          ++i;
          --j;
        }
      } while (i <= j);
      if (j - lo < hi - i) {
        if (i < hi && top < 50) stack[top++] = {i, hi};
        // The part from lo to j is the smaller one and is sorted next; anything between j and i
        // equals the pivot and is already in place.
        hi = j;
      } else {
        if (lo < j && top < 50) stack[top++] = {lo, j};
        lo = i;
      }
    }
  }
}

// Returns the first match in list order, which RESULT_BUFF_SORT can change. The record may be null
// when only the answer matters, and it is left untouched when nothing matches.
template <class Match>
bool find_first(int16_t kind, CHECK_RESULT* record, Match match) {
  for (const CHECK_RESULT& r : list(kind)) {
    if (match(r)) {
      if (record) *record = r;
      return true;
    }
  }
  return false;
}

bool in_table(const std::vector<double>& table, double value) {
  for (double t : table)
    if (same_size(t, value)) return true;
  return false;
}

}  // namespace

namespace stdcheck {

BufferFlags& buffer_flags() { return buf().flags; }
int32_t used_width_count() { return int32_t(buf().used.size()); }
// The index must lie within 1 and used_width_count(); it is not tested here.
UsedWidth used_width(int32_t index) { return buf().used[size_t(index - 1)]; }
bool width_flagged(int32_t number) { return number >= 0 && number < kFlaggedWidths && buf().flagged[size_t(number)]; }
void flag_width(int32_t number) {
  // Numbers out of range are ignored, as bitset::set would throw on them.
  if (number >= 0 && number < kFlaggedWidths) buf().flagged.set(size_t(number));
}

}  // namespace stdcheck

extern "C" {

void RESULT_BUFF_INIT(void) {
  Buffer& b = buf();
  for (auto& l : b.lists) {
    l.clear();
    l.reserve(100);
  }
  b.used.clear();
  b.flagged.reset();
  // Refilled from the constants on each start, so both tables hold the standard values again.
  b.widths.assign(std::begin(kLineWidths), std::end(kLineWidths));
  b.heights.assign(std::begin(kTextHeights), std::end(kTextHeights));
  b.flags = {};
  b.paper = {};
  b.area = {};
  b.started = true;
}

void RESULT_BUFF_FINI(void) {
  Buffer& b = buf();
  if (!b.started) return;
  // Swapping with an empty vector gives the memory back, which clear() would not do.
  for (auto& l : b.lists) std::vector<CHECK_RESULT>().swap(l);
  b.started = false;
}

void RESULT_BUFF_CLEAR(int32_t mask) {
  // A negative mask means everything: the six lists and the two bits for paper and area.
  if (mask < 0) mask = 0xFF;
  Buffer& b = buf();
  for (int16_t k = 1; k <= kKinds; ++k)
    if (mask & ERRTYP_TO_ERRKND(k)) list(k).clear();
  // 0x10 is the bit of kind 5, so the used widths and their flags go together with that list.
  if (mask & 0x10) {
    b.used.clear();
    b.flagged.reset();
  }
  // These three flags are reset whatever the mask says.
  b.flags.added_font = b.flags.circled = b.flags.parts = false;
  if (mask & 0x40) {
    b.flags.paper_error = false;
    b.paper = {};
  }
  if (mask & 0x80) {
    b.flags.area_error = false;
    b.area = {};
  }
}

int16_t RESULT_BUFF_CNT(int16_t kind) { return valid_kind(kind) ? int16_t(list(kind).size()) : 0; }

int16_t RESULT_BUFF_CNT_REP(int16_t kind) {
  if (!valid_kind(kind)) return 0;
  int16_t n = 0;
  for (const CHECK_RESULT& r : list(kind))
    if (r.repair & 1) ++n;
  return n;
}

void RESULT_BUFF_GET(int16_t kind, int16_t index, CHECK_RESULT* record) {
  // An index out of range leaves the caller's record as it was, so a caller that cannot be sure of
  // it should clear the record beforehand.
  if (!valid_kind(kind) || index < 1 || index > RESULT_BUFF_CNT(kind)) return;
  *record = list(kind)[size_t(index - 1)];
}

void RESULT_BUFF_PUT(int16_t kind, int16_t index, const CHECK_RESULT* record) {
  if (!valid_kind(kind) || index < 1 || index > RESULT_BUFF_CNT(kind)) return;
  // Overwrites in place without looking for duplicates; a changed key is the caller's
  // responsibility.
  list(kind)[size_t(index - 1)] = *record;
}

void ADD_DATA(const CHECK_RESULT* record) {
  if (!valid_kind(record->kind)) return;
  auto& l = list(record->kind);
  // A full list drops the new record without a sign to the caller.
  if (l.size() >= size_t(kResultMaxRecords)) return;
  // SEK_DATA writes the record it finds over its argument, so the search is given a copy.
  CHECK_RESULT probe = *record;
  if (SEK_DATA(&probe)) return;
  l.push_back(*record);
}

bool SEK_DATA(CHECK_RESULT* record) {
  if (!valid_kind(record->kind)) return false;
  const CHECK_RESULT key = *record;
  return find_first(key.kind, record, [&](const CHECK_RESULT& r) { return same_key(r, key); });
}

// Kind 1 gives 1, kind 5 gives 0x10 and kind 8 gives 0x80; other kinds give 0, which selects
// nothing in a mask.
int32_t ERRTYP_TO_ERRKND(int16_t kind) { return kind >= 1 && kind <= 8 ? 1 << (kind - 1) : 0; }

bool RESULT_BUFF_SEKBYSRCLAYERNO(int16_t layer, CHECK_RESULT* record) {
  return find_first(kResultLayer, record, [&](const CHECK_RESULT& r) { return r.lay.src_layer == layer; });
}
bool RESULT_BUFF_SEKBYDESTLAYERNO(int16_t layer, CHECK_RESULT* record) {
  return find_first(kResultLayer, record, [&](const CHECK_RESULT& r) { return r.lay.dst_layer == layer; });
}

// Both forms match the record's one layer field as well; only the number compared is the source or
// the destination.
#define STDCHECK_SEK_NUMBER(NAME, KIND, FIELD)                                                \
  bool NAME(int16_t layer, int16_t value, CHECK_RESULT* record) {                             \
    return find_first(KIND, record,                                                           \
                      [&](const CHECK_RESULT& r) { return r.num.layer == layer && r.num.FIELD == value; }); \
  }
STDCHECK_SEK_NUMBER(RESULT_BUFF_SEKBYSRCCOLORNO, kResultColor, src)
STDCHECK_SEK_NUMBER(RESULT_BUFF_SEKBYDESTCOLORNO, kResultColor, dst)
STDCHECK_SEK_NUMBER(RESULT_BUFF_SEKBYSRCPCOLORNO, kResultPaintColor, src)
STDCHECK_SEK_NUMBER(RESULT_BUFF_SEKBYDESTPCOLORNO, kResultPaintColor, dst)
STDCHECK_SEK_NUMBER(RESULT_BUFF_SEKBYSRCLINEKINDNO, kResultLineKind, src)
STDCHECK_SEK_NUMBER(RESULT_BUFF_SEKBYDESTLINEKINDNO, kResultLineKind, dst)
#undef STDCHECK_SEK_NUMBER

bool RESULT_BUFF_SEKBYSRCLINEWIDTHNO(int16_t width, CHECK_RESULT* record) {
  return find_first(kResultLineWidth, record, [&](const CHECK_RESULT& r) { return r.wid.src == width; });
}
bool RESULT_BUFF_SEKBYDESTLINEWIDTHNO(int16_t width, CHECK_RESULT* record) {
  return find_first(kResultLineWidth, record, [&](const CHECK_RESULT& r) { return r.wid.dst == width; });
}
bool RESULT_BUFF_SEKBYSRCCHARSIZE(double height, CHECK_RESULT* record) {
  return find_first(kResultCharSize, record, [&](const CHECK_RESULT& r) { return same_size(r.siz.src, height); });
}
bool RESULT_BUFF_SEKBYDESTCHARSIZE(double height, CHECK_RESULT* record) {
  return find_first(kResultCharSize, record, [&](const CHECK_RESULT& r) { return same_size(r.siz.dst, height); });
}

void RESULT_BUFF_SORT(void) {
  for (int16_t k = 1; k <= kKinds; ++k)
    quicksort(list(k), [](const CHECK_RESULT& a, const CHECK_RESULT& b) { return compare(a, b) < 0; });
}

void SORT_WIDTH(void) {
  quicksort(buf().used, [](const stdcheck::UsedWidth& a, const stdcheck::UsedWidth& b) { return a.width < b.width; });
}

void ADD_WIDTH(int16_t number, double width) {
  Buffer& b = buf();
  if (number < 0 || number >= kFlaggedWidths) return;
  if (b.used.size() >= size_t(kUsedWidthMax)) return;
  // The first width stored for a number stays; a later call with another width for it changes
  // nothing.
  for (const auto& u : b.used)
    if (u.number == number) return;
  b.used.push_back({number, width});
  b.flagged.set(size_t(number));
}

bool IS_CALS_LINEWIDTH(double width) { return in_table(buf().widths, width); }
bool IS_CALS_CHARSIZE(double height) { return in_table(buf().heights, height); }
int16_t CHARSIZE_BUFF_CNT(void) { return int16_t(buf().heights.size()); }

void CHARSIZE_BUFF_GET(int16_t index, double* height) {
  if (index >= 1 && index <= CHARSIZE_BUFF_CNT()) *height = buf().heights[size_t(index - 1)];
}

int16_t RESULT_BUFF_PAPERERROR(void) { return buf().flags.paper_error ? 1 : 0; }
void RESULT_BUFF_PAPERINFO(PAPER_INFO* info) { *info = buf().paper; }
void RESULT_BUFF_PAPERINFO_PUT(const PAPER_INFO* info) { buf().paper = *info; }
// Changes just the apply mark of the stored paper result, which RESULT_BUFF_REPAIR requires to be
// 1.
void RESULT_BUFF_PAPERFLAG_PUT(uint8_t flag) { buf().paper.apply = flag; }
int16_t RESULT_BUFF_AREAERROR(void) { return buf().flags.area_error ? 1 : 0; }
void RESULT_BUFF_AREAINFO(AREA_INFO* info) { *info = buf().area; }
void RESULT_BUFF_AREAINFO_PUT(const AREA_INFO* info) { buf().area = *info; }

}  // extern "C"

// The filtered record list: storage in blocks, the filtered read of the
// angle table, the sort by target number and the searches by number.
#include <array>
#include <string>
#include <utility>

#include "consrv.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "rdb_memo.h"
#include "triple_blocks.h"
#include "wildcard.h"
#include "y4edbdll/y4edbdll.h"

namespace fbdbedit {

namespace {

using Blocks = TripleBlocks<EMEM2_BLOCKS>;
// Two separate lists share the EMEM2 functions, and g_active decides which of them a call reads or
// changes. Outside the life of a PrintList object it points at the sheet's list.
Blocks g_sheet_list, g_print_list;
Blocks* g_active = &g_sheet_list;

Blocks& blocks() { return *g_active; }

// The print list in use for the life of the object.
struct PrintList {
  // The member initialiser runs before the constructor's body, so before holds the list that was
  // active earlier. The destructor puts that one back on every way out of the scope, and nested
  // objects unwind correctly.
  Blocks* before = g_active;
  PrintList() { g_active = &g_print_list; }
  ~PrintList() { g_active = before; }
};

// Entries are (instrument, backsight, target).
using Entry = TripleBlocks<EMEM2_BLOCKS>::Triple;
// Indexes start at 1. The result can be null, which EMEM2REP, EMEM2SEK and EMEM2CHG test for.
Entry* entry(int32_t index) { return blocks().at(index); }

// Point figure kind of the names looked up for a pattern.
constexpr int32_t kPointKind = 1;

// Compares the part after '#' with the pattern last given to WILD_CARD_SET, so EMEM2READING must
// set that pattern before its first call here.
bool name_matches(uint8_t* edb, int32_t number) {
  uint8_t name[41] = {}, part[41] = {};
  EDB_SRCN_NUM(edb, kPointKind, number, name);
  ENM_NAME(name, part);
  return WILD_CARD_CHK(part);
}

// The sort's explicit stack of ranges.
struct Stack {
  // Depth isn't checked on a push. Fifty is enough because the sort stores the larger part and
  // goes on with the smaller, so each stored range at least halves the one still being worked on.
  std::array<std::pair<int32_t, int32_t>, 50> ranges;
  int32_t depth = 0;
};
void PUSH_STACK(Stack& s, int32_t l, int32_t r) { s.ranges[size_t(s.depth++)] = {l, r}; }
void POP_STACK(Stack& s, int32_t* l, int32_t* r) {
  const auto& top = s.ranges[size_t(--s.depth)];
  *l = top.first;
  *r = top.second;
}

int32_t target_of(int32_t index) { return entry(index)->third; }

// The walk of a search by number: from the key on, while `go` says so,
// adding the records that `take` accepts.
template <typename Go, typename Take>
void search_walk(const RDB_TABLE_BLOCK* table, const std::string& key, Go go, Take take,
                 int32_t* count) {
  // Seeking and skipping work on a copy, which leaves the caller's block as it was.
  RDB_TABLE_BLOCK walk = *table;
  const qor::PStr k(key);
  int32_t st = 0;
  // The status of the seek and of the later skips isn't tested. The walk ends when NUM3GET gives a
  // result other than 0 or when go refuses a record.
  RDB_SEK(&walk, k.raw(), &st);
  for (;;) {
    int32_t i = 0, b = 0, t = 0, result = 0;
    NUM3GET(&walk, &i, &b, &t, &result);
    if (result != 0 || !go(i, b, t)) return;
    if (take(i, b, t)) EMEM2ADD(i, b, t, count);
    RDB_SKP(&walk, &st);
  }
}

}  // namespace

void EMEM2INIT() { blocks().clear(); }

void EMEM2FINI() { blocks().clear(); }

void EMEM2POSCAL(int32_t index, int32_t* block, int32_t* slot) {
  TripleBlocks<EMEM2_BLOCKS>::poscal(index, block, slot);
}

bool EMEM2REP(int32_t index, int32_t* instrument, int32_t* backsight, int32_t* target) {
  const Entry* e = entry(index);
  *instrument = e ? e->first : 0;
  *backsight = e ? e->second : 0;
  *target = e ? e->third : 0;
  return e != nullptr;
}

bool EMEM2DEF(int32_t index, int32_t instrument, int32_t backsight, int32_t target) {
  return blocks().put(index, {instrument, backsight, target});
}

bool EMEM2_BLOCK_USED(int32_t b) { return blocks().used(b); }

bool NUM3CHK(int32_t a1, int32_t a2, int32_t a3, int32_t b1, int32_t b2, int32_t b3) {
  return a1 == b1 && a2 == b2 && a3 == b3;
}

// Returns the index of the first equal record, or count + 1 if there is none. With 3 records a
// miss gives 4, so callers test the result against count.
int32_t EMEM2SEK(int32_t count, int32_t instrument, int32_t backsight, int32_t target) {
  for (int32_t i = 1; i <= count; ++i) {
    const Entry* e = entry(i);
    if (e && NUM3CHK(e->first, e->second, e->third, instrument, backsight, target))
      return i;
  }
  return count + 1;
}

// The count rises only when a record is really stored. A full list, a duplicate or a refused
// EMEM2DEF leaves it alone, so repeated searches can add to the same list.
void EMEM2ADD(int32_t instrument, int32_t backsight, int32_t target, int32_t* count) {
  if (*count >= EMEM2_MAX) return;
  if (EMEM2SEK(*count, instrument, backsight, target) <= *count) return;
  if (EMEM2DEF(*count + 1, instrument, backsight, target)) ++*count;
}

void EMEM2CHG(int32_t i, int32_t j) {
  Entry* a = entry(i);
  Entry* b = entry(j);
  if (a && b) std::swap(*a, *b);
}

// Quicksort by target number only; records with equal targets may change their order. Targets 5,
// 3, 9, 1 take pivot 3 and become 1, 3, 9, 5; the range 3 to 4 is stored and later sorted to 5, 9.
void EMEM_NO_SORT(int32_t count) {
  if (count > EMEM2_MAX) count = EMEM2_MAX;
  Stack stack;
  // A count of 0 stores the range 1 to 0, which the test l < r drops at once.
  PUSH_STACK(stack, 1, count);
  while (stack.depth > 0) {
    int32_t l = 0, r = 0;
    POP_STACK(stack, &l, &r);
    while (l < r) {
      // The pivot is kept as a value because the swaps below can move the record it came from.
      const int32_t pivot = target_of((l + r) / 2);
      int32_t i = l, j = r;
      do {
        while (target_of(i) < pivot) ++i;
        while (target_of(j) > pivot) --j;
        // Equal indexes must pass too: the record is swapped with itself, and i and j then cross,
        // which ends the loop.
        if (i <= j) {
          EMEM2CHG(i, j);
          ++i;
          --j;
        }
      } while (i <= j);
      if (j - l < r - i) {
        if (i < r) PUSH_STACK(stack, i, r);
        r = j;
      } else {
        if (l < j) PUSH_STACK(stack, l, j);
        l = i;
      }
    }
  }
}

// The record begins with three numbers of five characters each, so k = 2 reads characters 10 to
// 14. When the result isn't 0 the three outputs keep their old values.
void NUM3GET(RDB_TABLE_BLOCK* table, int32_t* instrument, int32_t* backsight, int32_t* target,
             int32_t* result) {
  uint8_t record[kRdbRecordBytes] = {};
  RDB_GET(table, record, result);
  if (*result != 0) return;
  int32_t* out[3] = {instrument, backsight, target};
  for (int k = 0; k < 3; ++k) {
    uint8_t t[81] = {};
    qor::pstr_set(t, std::string_view(reinterpret_cast<const char*>(record) + 5 * k, 5), 80);
    *out[k] = STR_INT(t);
  }
}

// "12#K1" gives "K1"; a name without '#' gives an empty part.
void ENM_NAME(const uint8_t* name41, uint8_t* part41) {
  const std::string_view s = qor::pstr_view(name41).substr(0, 40);
  const size_t hash = qor::find_single(s, '#');
  qor::pstr_set(part41, hash == std::string_view::npos ? std::string_view() : s.substr(hash + 1),
                40);
}

// Must keep the order and widths that NUM3GET reads: instrument, backsight, target, five
// characters each.
std::string angle_key(int32_t instrument, int32_t backsight, int32_t target) {
  std::string k;
  for (const int32_t v : {instrument, backsight, target}) k += int_text(v, 5);
  return k;
}

void EMEM2READING(const RDB_TABLE_BLOCK* table, uint8_t* edb, bool flat, int32_t target_from,
                  int32_t target_to, const uint8_t* target_pattern80, int32_t instrument_from,
                  int32_t instrument_to, const uint8_t* instrument_pattern80, int32_t order,
                  int32_t* count) {
  *count = 0;
  const int32_t from = flat ? target_from : instrument_from;
  const int32_t to = flat ? target_to : instrument_to;
  // The range test is off only when both ends are 0. From 0 to 20 is still a range.
  const bool range = from + to > 0;
  const uint8_t* pattern = flat ? target_pattern80 : instrument_pattern80;
  const bool named = qor::pstr_view(pattern).size() > 0;
  if (named) {
    WILD_CARD_CLEAR();
    WILD_CARD_SET(pattern);
  }
  RDB_TABLE_BLOCK walk = *table;
  // Only the copy gets the changed order field, and it is set before RDB_TOP picks the first
  // record.
  if (order == 1) qor::st_i16(walk.bytes + kRdbOrderAt, 0);
  int32_t st = 0;
  RDB_TOP(&walk, &st);
  while (st == 0) {
    int32_t i = 0, b = 0, t = 0, result = 0;
    NUM3GET(&walk, &i, &b, &t, &result);
    if (result != 0) break;
    const int32_t k = flat ? t : i;
    // The name is looked up only for a number that has passed the range, and only if a pattern was
    // given.
    const bool pass = !(range && (k < from || k > to)) && !(named && !name_matches(edb, k));
    // Unlike EMEM2ADD, this doesn't look for duplicates. Once EMEM2_MAX is reached, further
    // records are passed over.
    if (pass && *count < EMEM2_MAX && EMEM2DEF(*count + 1, i, b, t)) ++*count;
    RDB_SKP(&walk, &st);
  }
  if (order == 3) EMEM_NO_SORT(*count);
}

// Zero for the instrument or backsight accepts any number there. The walk doesn't stop at a target
// above the upper end, because a later backsight can begin again with low targets. From 300 to 200
// is read as 200 to 300.
void EMEM2SNOFROM(const RDB_TABLE_BLOCK* table, int32_t instrument, int32_t backsight,
                  int32_t from, int32_t to, int32_t* count) {
  if (from > to) std::swap(from, to);
  search_walk(
      table, angle_key(instrument, backsight, from),
      [&](int32_t i, int32_t b, int32_t) {
        return !(instrument != 0 && i != instrument) && !(backsight != 0 && b != backsight);
      },
      [&](int32_t, int32_t, int32_t t) { return from <= t && t <= to; }, count);
}

void EMEM2BNOFROM(const RDB_TABLE_BLOCK* table, int32_t instrument, int32_t from, int32_t to,
                  int32_t* count) {
  if (from > to) std::swap(from, to);
  search_walk(
      table, angle_key(instrument, from, 0),
      [&](int32_t i, int32_t, int32_t) { return !(instrument != 0 && i != instrument); },
      [&](int32_t, int32_t b, int32_t) { return from <= b && b <= to; }, count);
}

// The same test serves as go and take, so the first instrument outside the range ends the walk.
void EMEM2KNOFROM(const RDB_TABLE_BLOCK* table, int32_t from, int32_t to, int32_t* count) {
  if (from > to) std::swap(from, to);
  search_walk(
      table, angle_key(from, 0, 0), [&](int32_t i, int32_t, int32_t) { return from <= i && i <= to; },
      [&](int32_t i, int32_t, int32_t) { return from <= i && i <= to; }, count);
}

void PRIN2INIT() { g_print_list.clear(); }
void PRIN2FINI() { g_print_list.clear(); }

void PRIN2READING(const RDB_TABLE_BLOCK* table, uint8_t* edb, bool flat, int32_t target_from,
                  int32_t target_to, const uint8_t* target_pattern80, int32_t instrument_from,
                  int32_t instrument_to, const uint8_t* instrument_pattern80, int32_t order,
                  int32_t* count) {
  PrintList use;
  EMEM2READING(table, edb, flat, target_from, target_to, target_pattern80, instrument_from,
               instrument_to, instrument_pattern80, order, count);
}

// The index refers to the print list, which is active for this one call only; the sheet's own list
// is not touched.
bool PRIN2REP(int32_t index, int32_t* instrument, int32_t* backsight, int32_t* target) {
  PrintList use;
  return EMEM2REP(index, instrument, backsight, target);
}

}  // namespace fbdbedit

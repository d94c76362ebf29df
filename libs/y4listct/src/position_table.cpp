// The position table: pages of entries made when first needed, positions
// appended, overwritten, flagged and removed.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "y4listct/position.h"

namespace {

// The pages this library made and has not freed, so that a table started
// again frees its pages and memory that was never a page is left alone;
// and per table the number of positions that hold each key, so that
// TBL_POS_ADD looks a key up at once.
struct Registry {
  std::mutex lock;
  std::unordered_set<TBL_POS_ENTRY*> pages;
  std::unordered_map<const TBL_POS_TABLE*, std::unordered_map<int32_t, int32_t>> keys;
};

Registry& registry() {
  static Registry r;
  return r;
}

// Positions count from 1. Gives null for a null table, a position past count or a page that is not
// there, and most functions here rely on this as their range check.
TBL_POS_ENTRY* entry(const TBL_POS_TABLE* t, int32_t position) {
  if (!t || position < 1 || position > t->count || position > kPosMax) return nullptr;
  TBL_POS_ENTRY* page = t->pages[(position - 1) / kPosPerPage];
  return page ? &page[(position - 1) % kPosPerPage] : nullptr;
}

void free_pages(TBL_POS_TABLE* t) {
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  for (int p = 0; p < kPosPages; ++p) {
    TBL_POS_ENTRY* page = t->pages[p];
    // erase finds nothing for a null or unknown pointer, so only pages made by TBL_POS_ADD2 are
    // deleted; the slot is cleared either way.
    if (r.pages.erase(page) > 0) delete[] page;
    t->pages[p] = nullptr;
  }
  r.keys.erase(t);
}

// The key counts of a table, made from its entries when the table has none
// yet (a table copied by its caller).
std::unordered_map<int32_t, int32_t>& key_counts(const TBL_POS_TABLE* t) {
  // Takes no lock itself: the caller must hold the registry's lock, also for as long as it uses
  // the returned map.
  Registry& r = registry();
  auto [it, made] = r.keys.try_emplace(t);
  if (made)
    for (int32_t p = 1; p <= t->count; ++p)
      if (const TBL_POS_ENTRY* e = entry(t, p)) ++it->second[e->key];
  return it->second;
}

void count_key(const TBL_POS_TABLE* t, int32_t key, int32_t step) {
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  auto& counts = key_counts(t);
  // A key that falls to zero is erased and not kept at 0, because TBL_POS_ADD takes its mere
  // presence in the map as a duplicate.
  if ((counts[key] += step) <= 0) counts.erase(key);
}

}  // namespace

extern "C" {

// Leaves the table empty, with no pages and no key counts; pages come back with the first append.
void TBL_POS_STT(TBL_POS_TABLE* table) {
  free_pages(table);
  table->count = 0;
  table->active_count = 0;
}

void TBL_POS_END(TBL_POS_TABLE* table) {
  free_pages(table);
  table->count = 0;
  table->active_count = 0;
}

// Appends without looking for the key, so the same key may stand at several positions. A table at
// kPosMax gives LISTCT_FULL and stays as it was.
int32_t TBL_POS_ADD2(TBL_POS_TABLE* table, int32_t key) {
  if (table->count < 0 || table->count >= kPosMax) return LISTCT_FULL;
  const int32_t p = table->count / kPosPerPage;
  // The page may exist already, since removing positions does not free pages.
  if (!table->pages[p]) {
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.lock);
    table->pages[p] = new TBL_POS_ENTRY[kPosPerPage]();
    r.pages.insert(table->pages[p]);
  }
  // Raised before entry is called, which refuses positions beyond count.
  table->count += 1;
  // The slot is reset because a removed position may have left its flag and sort values there.
  TBL_POS_ENTRY* e = entry(table, table->count);
  *e = TBL_POS_ENTRY{};
  e->key = key;
  count_key(table, key, +1);
  return LISTCT_OK;
}

int32_t TBL_POS_ADD(TBL_POS_TABLE* table, int32_t key) {
  {
    // The lock is held for this block only: TBL_POS_ADD2 takes the same mutex, which is not
    // recursive, so calling it from inside would deadlock. A key already present gives LISTCT_OK
    // and changes nothing.
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.lock);
    if (key_counts(table).count(key) > 0) return LISTCT_OK;
  }
  return TBL_POS_ADD2(table, key);
}

// Overwrites the key and sort values and leaves the flag as it is; a position outside the table is
// ignored.
void TBL_POS_PUT(TBL_POS_TABLE* table, int32_t position, int32_t key, int32_t sort1,
                 int32_t sort2, int32_t sort3) {
  TBL_POS_ENTRY* e = entry(table, position);
  if (!e) return;
  // The counts move while the entry still holds the old key, which the first call needs.
  if (e->key != key) {
    count_key(table, e->key, -1);
    count_key(table, key, +1);
  }
  e->key = key;
  e->sort1 = sort1;
  e->sort2 = sort2;
  e->sort3 = sort3;
}

// A missing position gives 0, which a caller cannot tell from a stored key of 0.
int32_t TBL_POS_GET(const TBL_POS_TABLE* table, int32_t position) {
  const TBL_POS_ENTRY* e = entry(table, position);
  return e ? e->key : 0;
}

void TBL_POS_DEL(TBL_POS_TABLE* table, int32_t position) {
  TBL_POS_ENTRY* gone = entry(table, position);
  if (!gone) return;
  if (gone->flag != 0) table->active_count -= 1;
  count_key(table, gone->key, -1);
  // Closes the gap and keeps the order: removing position 2 of 4 moves 3 to 2 and 4 to 3. count
  // must drop only afterwards, because entry has to reach the last position.
  for (int32_t p = position; p < table->count; ++p) *entry(table, p) = *entry(table, p + 1);
  table->count -= 1;
}

int32_t TBL_POS_MAX_GET(const TBL_POS_TABLE* table) { return table->count; }

// Gives the lowest position that holds the key, or 0; the scan is linear, as the key counts do not
// record positions.
int32_t TBL_POS_SEK(const TBL_POS_TABLE* table, int32_t key) {
  for (int32_t p = 1; p <= table->count; ++p) {
    const TBL_POS_ENTRY* e = entry(table, p);
    if (e && e->key == key) return p;
  }
  return 0;
}

void TBL_POS_ACT_FLG_ON(TBL_POS_TABLE* table, int32_t position) {
  TBL_POS_ENTRY* e = entry(table, position);
  if (!e) return;
  // Counts only the change from 0, so switching a position on twice raises the count once.
  if (e->flag == 0) table->active_count += 1;
  e->flag = 1;
}

void TBL_POS_ACT_FLG_OFF(TBL_POS_TABLE* table, int32_t position) {
  TBL_POS_ENTRY* e = entry(table, position);
  if (!e) return;
  if (e->flag == 1) table->active_count -= 1;
  e->flag = 0;
}

void TBL_POS_ACT_FLG_PUT(TBL_POS_TABLE* table, int32_t position, int32_t flag) {
  if (TBL_POS_ENTRY* e = entry(table, position)) e->flag = flag;
}

int32_t TBL_POS_ACT_FLG_GET(const TBL_POS_TABLE* table, int32_t position) {
  const TBL_POS_ENTRY* e = entry(table, position);
  return e ? e->flag : 0;
}

void TBL_POS_ACT_FLG_ALL_OFF(TBL_POS_TABLE* table) {
  for (int32_t p = 1; p <= table->count; ++p) entry(table, p)->flag = 0;
  table->active_count = 0;
}

int32_t TBL_POS_ACT_MAX_GET(const TBL_POS_TABLE* table) { return table->active_count; }

void TBL_POS_GET_CBN(const TBL_POS_TABLE* table, int32_t position, int32_t* sort1,
                     int32_t* sort2, int32_t* sort3) {
  const TBL_POS_ENTRY* e = entry(table, position);
  *sort1 = e ? e->sort1 : 0;
  *sort2 = e ? e->sort2 : 0;
  *sort3 = e ? e->sort3 : 0;
}

}  // extern "C"

namespace y4listct {

// Removes the positions with flag 1 in one pass and keeps the order of the rest. With flags 0, 1,
// 0, 1, 0 the entries at 3 and 5 move to 2 and 3, and count becomes 3.
void remove_flagged(TBL_POS_TABLE* table) {
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  auto& counts = key_counts(table);
  int32_t kept = 0;
  for (int32_t p = 1; p <= table->count; ++p) {
    TBL_POS_ENTRY* e = entry(table, p);
    if (!e) break;
    if (e->flag == 1) {
      table->active_count -= 1;
      // Adjusts the map directly, because count_key would take the lock this function already
      // holds.
      auto it = counts.find(e->key);
      if (it != counts.end() && --it->second <= 0) counts.erase(it);
      continue;
    }
    // kept never runs ahead of p, so the copy cannot overwrite an entry not yet looked at.
    if (++kept != p) *entry(table, kept) = *e;
  }
  // Lowered only after the pass, since entry goes by count.
  table->count = kept;
}

}  // namespace y4listct

// The drawing table: 200 entries of the drawings at the current cabinet
// position, their destination names, numbers, remarks and marks.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>

#include "memo.h"
#include "names.h"
#include "qcore/text.h"
#include "y4nubexd/y4nubexd.h"

namespace drwexprt {
namespace {

// The table exists only between MEM_INIT and MEM_FINI. Entries are numbered from 1 outside and
// stored from 0, and only the first g_count slots are in use.
std::unique_ptr<MemEntry[]> g_table;
int32_t g_count = 0;

std::string no_blanks(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c != ' ') out += c;
  }
  return out;
}

void swap_entries(int32_t i, int32_t j) { std::swap(g_table[i - 1], g_table[j - 1]); }

// Newest first by date key, entries from..count, the exchange sort of the
// table.
void sort_by_date(int32_t from) {
  for (int32_t i = from; i <= g_count - 1; ++i) {
    for (int32_t j = g_count; j >= i + 1; --j) {
      // Swaps only on a strictly larger key, so a pair with equal dates is not exchanged.
      if (g_table[j - 1].date_key > g_table[i - 1].date_key) swap_entries(i, j);
    }
  }
}

// Moves the entries whose flag is set to the front, then sorts the rest by
// date; false when nothing moved.
template <typename Flag>
bool flagged_first(Flag flag) {
  // k counts the flagged entries met so far and is also the slot the next one goes to. With flags
  // on entries 2 and 4, entry 2 swaps with 1 and entry 4 with 2, so the flagged ones keep their
  // order while the others are mixed.
  int32_t k = 0;
  bool moved = false;
  for (int32_t i = 1; i <= g_count; ++i) {
    if (!flag(g_table[i - 1])) continue;
    if (++k != i) {
      swap_entries(k, i);
      moved = true;
    }
  }
  // With the flagged entries already in front the table is left untouched, and the rest is not
  // sorted either.
  if (!moved) return false;
  sort_by_date(k + 1);
  return true;
}

// The check memory holds entry numbers, which point to other drawings once entries are swapped. It
// is therefore refilled from the marks, which move with their entries, in ascending order.
void rebuild_check_order() {
  CHKMEM_CLEAR();
  for (int32_t i = 1; i <= g_count; ++i) {
    if (g_table[i - 1].mark) CHKMEM_ON(i);
  }
}

std::string two_digits(int32_t v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v % 100);
  return b;
}

}  // namespace

std::string field(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

void set_field(uint8_t* p, const std::string& s, size_t capacity) { qor::pstr_set(p, s, capacity); }

void MEM_INIT() {
  g_table = std::make_unique<MemEntry[]>(kMaxEntries);
  std::memset(g_table.get(), 0, sizeof(MemEntry) * kMaxEntries);
  g_count = 0;
}

void MEM_FINI() {
  g_table.reset();
  g_count = 0;
}

int32_t MEM_COUNT() { return g_count; }

// Gives nullptr for numbers outside 1..g_count, on which the REP_ and DEF_ calls rely. The pointer
// refers to a slot, not a drawing: after a sort the same slot may hold another one.
MemEntry* MEM_ENTRY(int32_t index) {
  if (!g_table || index < 1 || index > g_count) return nullptr;
  return &g_table[index - 1];
}

bool MEM_ADD(const MemEntry& entry) {
  if (!g_table || g_count >= kMaxEntries) return false;
  g_table[g_count++] = entry;
  return true;
}

// Fills the table from the sheets of the cabinet position, newest first. MEM_INIT must have run.
void MAKE_MEM_TBL(int32_t* count) {
  CHKMEM_CLEAR();
  g_count = 0;
  if (STT_Vok_BIN_READ()) {
    std::string uname, path;
    while (g_count < kMaxEntries && MDL_Vok_BIN_READ(&uname, &path)) {
      int16_t first = 0, year = 0, month = 0, day = 0;
      // A drawing whose header cannot be read is skipped and takes up no entry.
      if (!DRAFT_DIRECT_REP(path, &first, &year, &month, &day)) continue;
      MemEntry e{};
      set_field(e.uname, uname, 20);
      set_field(e.src_path, path, 80);
      // The proposed destination name is the sheet name without blanks, passed through
      // CHECK_FNAME2 and fitted to 8 characters; blanks present after that are removed too.
      std::string name = no_blanks(uname);
      CHECK_FNAME2(&name);
      set_field(e.dst_name, no_blanks(fitted(name, 8)), 16);
      // Rounded up to whole KB, so 1025 bytes show as 2.
      int32_t kb = (FILESIZE(qor::PStr(path).raw()) - 1) / 1024 + 1;
      char size[16];
      std::snprintf(size, sizeof size, "%5d", kb);
      set_field(e.size_text, size, 5);
      // A key for comparing only, with months taken as 30 days: 15 March 2024 gives 44 * 365 + 90
      // + 15 = 16165.
      e.date_key = (year - 1980) * 365 + month * 30 + day;
      std::string date = two_digits(year % 100) + "/" + two_digits(month) + "/" + two_digits(day);
      set_field(e.date_text, date, 8);
      set_field(e.biko, std::string(60, ' '), 60);
      MEM_ADD(e);
    }
  }
  // Also reached when the start failed; END_Vok_BIN_READ checks for that itself.
  END_Vok_BIN_READ();
  sort_by_date(1);
  *count = g_count;
}

void REP_SRC_UNAME(int32_t index, std::string* name) {
  const MemEntry* e = MEM_ENTRY(index);
  *name = e ? field(e->uname) : "";
}

void REP_SRC_FNAME(int32_t index, std::string* path) {
  const MemEntry* e = MEM_ENTRY(index);
  *path = e ? field(e->src_path) : "";
}

void REP_DST_FNAME(int32_t index, std::string* name) {
  const MemEntry* e = MEM_ENTRY(index);
  *name = e ? field(e->dst_name) : "";
}

void REP_BKO(int32_t index, std::string* remarks) {
  const MemEntry* e = MEM_ENTRY(index);
  *remarks = e ? field(e->biko) : "";
}

void REP_DST_RNO(int32_t index, int32_t* number) {
  const MemEntry* e = MEM_ENTRY(index);
  *number = e ? e->rno : 0;
}

void DEF_DST_FNAME(int32_t index, const std::string& name) {
  if (MemEntry* e = MEM_ENTRY(index)) set_field(e->dst_name, name, 16);
}

void DEF_BKO(int32_t index, const std::string& remarks) {
  if (MemEntry* e = MEM_ENTRY(index)) set_field(e->biko, remarks, 60);
}

void DEF_DST_RNO(int32_t index, int32_t number) {
  if (MemEntry* e = MEM_ENTRY(index)) e->rno = int16_t(number);
}

// Flags the entry for MEM_TBL_UWAGAKI_SORT, which moves flagged entries to the front.
void DEF_UWAGAKI(int32_t index, bool flag) {
  if (MemEntry* e = MEM_ENTRY(index)) e->uwagaki = flag ? 1 : 0;
}

// The mark in the table and the check memory must change together, so marks are set through
// CHECK_ON and CHECK_OFF and not in the entry directly.
void CHECK_ON(int32_t index) {
  MemEntry* e = MEM_ENTRY(index);
  if (!e) return;
  e->mark = 1;
  CHKMEM_ON(index);
}

void CHECK_OFF(int32_t index) {
  MemEntry* e = MEM_ENTRY(index);
  if (!e) return;
  e->mark = 0;
  CHKMEM_OFF(index);
}

bool CHECKKING(int32_t index) {
  const MemEntry* e = MEM_ENTRY(index);
  return e && e->mark;
}

bool CHECKKING_ARI() {
  for (int32_t i = 1; i <= g_count; ++i) {
    if (g_table[i - 1].mark) return true;
  }
  return false;
}

// Builds the text of one list row: name, size, date, then the destination name and number in
// brackets. Number 0 means none and shows as a dash; an unknown entry gives an empty line.
void GET_DSP_INF(int32_t index, std::string* line) {
  const MemEntry* e = MEM_ENTRY(index);
  if (!e) {
    line->clear();
    return;
  }
  *line = fitted(field(e->uname), 20) + " " + field(e->size_text) + " " + field(e->date_text) +
          "\xF0\xA2" + "[" + fitted(field(e->dst_name), 9) + (e->rno == 0 ? std::string("－") : two_digits(e->rno)) + "]";
}

// Tells whether another entry already uses the destination name; the entry itself is left out, so
// keeping its own name is no clash.
bool DEF_FNAME_CHECK(int32_t index, const std::string& name) {
  for (int32_t i = 1; i <= g_count; ++i) {
    if (i != index && field(g_table[i - 1].dst_name) == name) return true;
  }
  return false;
}

// As above for a name and number together. Entries with number 0 have none and cannot clash.
bool DEF_RNO_CHECK(int32_t index, const std::string& name, int32_t number) {
  for (int32_t i = 1; i <= g_count; ++i) {
    const MemEntry& e = g_table[i - 1];
    if (i != index && e.rno > 0 && field(e.dst_name) == name && e.rno == number) return true;
  }
  return false;
}

// Finds the lowest free number for the name: with 1, 2 and 4 taken the answer is 3. It returns 0
// when 1 to 99 are all in use.
int16_t GET_NXT_RNO(const std::string& name) {
  std::set<int32_t> taken;
  for (int32_t i = 1; i <= g_count; ++i) {
    const MemEntry& e = g_table[i - 1];
    if (e.rno > 0 && field(e.dst_name) == name) taken.insert(e.rno);
  }
  for (int16_t n = 1; n <= 99; ++n) {
    if (!taken.count(n)) return n;
  }
  return 0;
}

// Brings the marked entries to the front. If nothing moved, the entry numbers are still valid and
// the check memory stays as it is.
void MEM_TBL_SORT() {
  if (!flagged_first([](const MemEntry& e) { return e.mark != 0; })) return;
  rebuild_check_order();
}

void MEM_TBL_UWAGAKI_SORT() {
  if (!flagged_first([](const MemEntry& e) { return e.uwagaki != 0; })) return;
  // Cleared after the move, so that these entries are not pulled forward again by a later sort.
  for (int32_t i = 1; i <= g_count; ++i) g_table[i - 1].uwagaki = 0;
  rebuild_check_order();
}

}  // namespace drwexprt

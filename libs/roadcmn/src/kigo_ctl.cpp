// Modules GETF_FNM and GETS_FNM: the control tables that map each
// cross-section (its added distance) to its numbered symbol file, with the
// library's open and close. Every change is written to the control file at
// once (replaced whole), so a program that ends without KIGO_CLS loses
// nothing, and a symbol file never lies in the folder without its entry
// (whose number would be handed out again).
#include <cstring>
#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "roadcmn/symbols.h"
#include "roadcmn/utl.h"
#include "whole_file.h"
#include "y4gr_zus/y4gr_zus.h"

namespace road {

namespace {

// Keeps two tables in memory, each linking a distance key to the number of a symbol file, and
// mirrors them to their control files. The FCTL and SCTL calls are thin wrappers that run the same
// helpers on g_f or g_s. A table is loaded first; then name_get looks up a key and remembers the
// key and its slot in the Set, and name_put stores the record there, so a put relies on the get
// before it. Changes go through save, which sorts and rewrites the whole file.
struct Set {
  const char* file;    // the control file in the system folder
  const char* prefix;  // of the symbol files
  bool sort_in_use_only;
  KIGO_CTL_REC slots[kKigoSlots + 1] = {};  // slots 1..500
  int32_t count = 0;
  bool changed = false;
  double cur_key = 0;
  int32_t cur_slot = 0;
};

Set g_f{"ODNKIGOF.CTL", "FKIGO", false};
Set g_s{"ODNKIGOS.CTL", "SKIGO", true};
// Remembers which table KIGO_OPN loaded, so that KIGO_CLS closes the same one: 0 means g_s, any
// other value g_f.
uint8_t g_mode = 1;

bool in_use(const KIGO_CTL_REC& r) { return (r.flags & 1) != 0; }

std::filesystem::path sys_file(const std::string& name) {
  return host_file(y4gr_zus::join(y4gr_zus::folder("SYSDIR", "B:\\ROAD\\SYS\\"), name));
}

void clear(Set& s) {
  // Only the slots are blanked; count is left alone, which is why load sets it to 0 itself.
  for (auto& r : s.slots) r = KIGO_CTL_REC{};
}

void load(Set& s) {
  s.count = 0;
  s.changed = false;
  clear(s);
  const auto bytes = read_whole(sys_file(s.file), size_t(kKigoSlots) * sizeof(KIGO_CTL_REC));
  if (!bytes || bytes->empty()) return;
  // Whole records only are taken: a shorter piece at the end of the file is ignored.
  for (size_t at = 0; at + sizeof(KIGO_CTL_REC) <= bytes->size(); at += sizeof(KIGO_CTL_REC))
    std::memcpy(&s.slots[++s.count], bytes->data() + at, sizeof(KIGO_CTL_REC));
}

void sort(Set& s) {
  for (int32_t i = 1; i < s.count; ++i)
    for (int32_t j = i + 1; j <= s.count; ++j) {
      // In g_s a slot that is not in use keeps its place, and only the records in use are ordered
      // around it.
      if (s.sort_in_use_only && !(in_use(s.slots[i]) && in_use(s.slots[j]))) continue;
      // Keys no more than 0.00001 apart count as equal and are not exchanged.
      if (s.slots[i].key - s.slots[j].key > 0.00001) std::swap(s.slots[i], s.slots[j]);
    }
}

// The table, sorted, written whole; the current slot follows its record.
void save(Set& s) {
  // The current record is copied before the sort moves it, and is then found again by its bytes.
  // With no valid current slot the copy is blank, fails in_use, and cur_slot stays as it was.
  const KIGO_CTL_REC cur = s.cur_slot >= 1 && s.cur_slot <= s.count ? s.slots[s.cur_slot] : KIGO_CTL_REC{};
  sort(s);
  for (int32_t i = 1; i <= s.count; ++i)
    if (std::memcmp(&s.slots[i], &cur, sizeof cur) == 0 && in_use(cur)) s.cur_slot = i;
  std::vector<uint8_t> bytes(size_t(s.count) * sizeof(KIGO_CTL_REC));
  if (s.count) std::memcpy(bytes.data(), &s.slots[1], bytes.size());
  // A failed write leaves changed set, so the table's EXIT call tries once more.
  if (replace_whole(sys_file(s.file), bytes)) s.changed = false;
}

// Gives the lowest file number no record in use holds: with two records holding 1 and 3 it is 2,
// with 1 and 2 it is 3. Since count records can take at most count numbers, count + 1 is free when
// the loop finds none.
void free_number(const Set& s, int32_t& no) {
  for (int32_t n = 1; n <= s.count; ++n) {
    bool taken = false;
    for (int32_t i = 1; i <= s.count && !taken; ++i) taken = in_use(s.slots[i]) && s.slots[i].file == n;
    if (!taken) return void(no = n);
  }
  no = s.count + 1;
}

// idx has two meanings: the slot of the record when the result is true, a free file number when it
// is false.
bool find(const Set& s, double key, int32_t& idx) {
  for (int32_t i = 1; i <= s.count; ++i)
    if (in_use(s.slots[i]) && SAME_TL(s.slots[i].key, key)) return idx = i, true;
  free_number(s, idx);
  return false;
}

void name_get(Set& s, double key, uint8_t* fname) {
  s.cur_key = key;
  int32_t idx = 0, no = 0;
  if (find(s, key, idx)) {
    no = s.slots[idx].file;
    s.cur_slot = idx;
  } else {
    no = idx;
    // A new key is aimed at the slot just past the last record; count grows only when name_put
    // fills it.
    s.cur_slot = s.count + 1;
  }
  uint8_t prefix[17];
  qor::pstr_set(prefix, s.prefix, 16);
  FNM_MAKE(no, prefix, fname);
}

void name_put(Set& s, const uint8_t* fname) {
  if (s.cur_slot < 1 || s.cur_slot > kKigoSlots) return;  // the table is full
  int32_t no = 0;
  // The file number comes from the name passed in, while the key and the slot come from the last
  // name_get on this table.
  FNM_NO_GET(fname, no);
  KIGO_CTL_REC& r = s.slots[s.cur_slot];
  r.key = s.cur_key;
  r.file = uint16_t(no);
  r.flags = 1;
  if (s.cur_slot > s.count) ++s.count;
  s.changed = true;
  save(s);
}

void no_erase(Set& s, double key) {
  int32_t i = 0;
  if (!find(s, key, i)) return;
  // The records behind the erased one move down a slot, so an index from an earlier search no
  // longer holds after this.
  for (int32_t k = i; k < s.count; ++k) s.slots[k] = s.slots[k + 1];
  s.slots[s.count] = KIGO_CTL_REC{};
  --s.count;
  s.changed = true;
  save(s);
}

void erase(Set& s, double key) {
  uint8_t fname[17];
  name_get(s, key, fname);
  const auto file = sys_file(std::string(qor::pstr_view(fname)));
  std::error_code ec;
  // Without a regular file of that name the call ends here and the table keeps its entry.
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return;
  no_erase(s, key);
  std::filesystem::remove(file, ec);
}

bool size_ok(const Set& s) {
  std::error_code ec;
  const auto f = sys_file(s.file);
  return !f.empty() && std::filesystem::is_regular_file(f, ec) && std::filesystem::file_size(f, ec) > 0;
}

}  // namespace

void KIGO_OPN(uint8_t mode, int32_t& status) {
  g_mode = mode;
  if (mode == 0) SCTL_INIT();
  else FCTL_INIT();
  // The status tells only whether the symbol code table's file exists, not whether the control
  // file could be loaded.
  KIGO_DATA_INIT(status);
}

void KIGO_CLS() {
  if (g_mode == 0) SCTL_EXIT();
  else FCTL_EXIT();
}

void FCTL_INIT() { load(g_f); }
void FCTL_EXIT() {
  // Puts and erases save at once, so there is something to write here only when such a save
  // failed.
  if (g_f.changed) save(g_f);
}
void FCTL_DATA_INIT() { clear(g_f); }
bool FCTL_SIZE_OK() { return size_ok(g_f); }
void FCTL_DATA_SORT() { sort(g_f); }
void CHK_F_AKINO(int32_t& no) { free_number(g_f, no); }
bool FCTL_SERCH(double key, int32_t& idx) { return find(g_f, key, idx); }
void FCTL_KIGOUNM_GET(double key, uint8_t* fname16) { name_get(g_f, key, fname16); }
void FCTL_KIGOUNM_PUT(const uint8_t* fname16) { name_put(g_f, fname16); }
void FCTL_NO_ERASE(double key) { no_erase(g_f, key); }
void FCTL_ERASE(double key) { erase(g_f, key); }
void FKIGO_ERASE(double key) { FCTL_ERASE(key); }

void SCTL_INIT() { load(g_s); }
void SCTL_EXIT() {
  if (g_s.changed) save(g_s);
}
void SCTL_DATA_INIT() { clear(g_s); }
bool SCTL_SIZE_OK() { return size_ok(g_s); }
void SCTL_DATA_SORT() { sort(g_s); }
void CHK_S_AKINO(int32_t& no) { free_number(g_s, no); }
bool SCTL_SERCH(double key, int32_t& idx) { return find(g_s, key, idx); }
void SCTL_KIGOUNM_GET(double key, uint8_t* fname16) { name_get(g_s, key, fname16); }
void SCTL_KIGOUNM_PUT(const uint8_t* fname16) { name_put(g_s, fname16); }
void SCTL_NO_ERASE(double key) { no_erase(g_s, key); }
void SCTL_ERASE(double key) { erase(g_s, key); }

int32_t fctl_count() { return g_f.count; }
// Returns a copy, and a blank record for an index outside 1..500. Slots beyond the count but
// within 500 can be asked for too.
KIGO_CTL_REC fctl_slot(int32_t i) { return i >= 1 && i <= kKigoSlots ? g_f.slots[i] : KIGO_CTL_REC{}; }

}  // namespace road

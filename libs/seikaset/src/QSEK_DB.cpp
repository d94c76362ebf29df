// The area-table list file "KYS1LIST.HMN": the control record of 120 named
// entries, held in memory while the file is open, and the form pages
// (records 1..120) of the entries.
#include <cstring>

#include "qcore/text.h"
#include "seikaset/seikaset.h"
#include "y4nubexd/y4nubexd.h"

namespace {

constexpr const char* kListFile = "KYS1LIST.HMN";

// The working copy of record 0. Entry changes touch only this copy and reach the file in END_QSEK,
// while form pages are written at once. A list_no of 0 marks a free entry, whatever its other
// bytes still hold.
QSEK_CTL ctl{};
RECFILE file{};
bool is_open = false;
// Scratch rows, rebuilt by each get_kata_max call.
QSEK_NAME_ROW name_table[QSEK_NAME_ROWS];

// The group of mutually exclusive kinds a kind belongs to (0 = none).
int group_of(int kind) {
  switch (kind) {
    case 1: case 2: return 1;
    case 3: case 4: case 15: case 16: return 2;
    case 5: case 6: return 3;
    case 7: case 8: return 4;
    case 9: case 10: return 5;
    case 11: case 12: return 6;
    default: return 0;
  }
}

void new_control() {
  std::memset(&ctl, 0, sizeof ctl);
  ctl.qsek_ver = 100;
}

// -1 when the list number holds an entry of another kind of the kind's group.
int32_t kata_and_lst_chk(int32_t kind, int32_t list_no) {
  for (int i = 0; i < QSEK_ENTRIES; ++i) {
    if (ctl.list_no[i] == 0 || ctl.list_no[i] != list_no) continue;
    // These two kinds belong to no group, so nothing can conflict with them.
    if (kind == 13 || kind == 14) return 0;
    int k = ctl.entry[i].qsek_kind;
    // With a number held by kind 15, asking for kind 4 gives -1 (both in group 2), while kind 5
    // (group 3) passes.
    if (k != kind && group_of(kind) != 0 && group_of(k) == group_of(kind)) return -1;
  }
  return 0;
}

// Index of the first entry with this list number and kind, -1 when none.
int find(int32_t list_no, int32_t kind) {
  // Zero marks free entries, so a search for it could match a deleted entry whose kind is still
  // there.
  if (list_no <= 0) return -1;
  for (int i = 0; i < QSEK_ENTRIES; ++i)
    if (ctl.list_no[i] == list_no && ctl.entry[i].qsek_kind == kind) return i;
  return -1;
}

// Packs the entries of one kind to the front of name_table in slot order. The rows behind the
// returned count stay zero.
int32_t get_kata_max(int32_t kind) {
  std::memset(name_table, 0, sizeof name_table);
  int32_t count = 0;
  for (int i = 0; i < QSEK_ENTRIES; ++i) {
    if (ctl.list_no[i] == 0 || ctl.entry[i].qsek_kind != kind) continue;
    QSEK_NAME_ROW& row = name_table[count++];
    const uint8_t* n = ctl.entry[i].qsek_name;
    // The name is length-prefixed; a stored length above 16 is read as 16, so a damaged byte can't
    // stretch the name.
    std::string_view name(reinterpret_cast<const char*>(n + 1), n[0] > 16 ? 16 : n[0]);
    qor::pstr_set(row.name, name, 20);
    row.list_no = ctl.list_no[i];
  }
  return count;
}

bool page_ok(int32_t page_no) { return page_no >= 1 && page_no <= QSEK_ENTRIES; }

// Counts the control record too: a result of 4 means record 0 and pages 1 to 3.
int32_t records_in_file() {
  const int32_t size = FILESIZE(qor::PStr(kListFile).raw());
  return size / QSEK_PAGE;
}

}  // namespace

extern "C" int32_t STT_QSEK() {
  qor::PStr name(kListFile);
  // Closing first writes the control record of the open file back before ctl is overwritten below.
  if (is_open) END_QSEK();
  if (L_FSTAT(name.raw())) {
    // A file shorter than its control record, or cut inside a page, is
    // not one this module wrote: it is left as it is.
    const int32_t size = FILESIZE(name.raw());
    if (size < QSEK_PAGE || size % QSEK_PAGE != 0) {
      // Entries left from a file opened earlier must not pass for those of this one.
      new_control();
      return -1;
    }
    if (RECF_UPDATE(&file, name.raw(), QSEK_PAGE) != 0) return -1;
    is_open = true;
    if (RECF_SEEK(&file, 0) != 0 || RECF_READ(&file, &ctl) != 0) {
      RECF_CLOSE(&file);
      is_open = false;
      new_control();
      return -1;
    }
    return 0;
  }
  new_control();
  // The new file gets its control record alone, then is closed and reopened for update like an
  // existing one. Form pages are added later by PUT_QSEK_FORM.
  if (RECF_REWRITE(&file, name.raw(), QSEK_PAGE) != 0) return -1;
  const int32_t w = RECF_WRITE(&file, &ctl);
  RECF_CLOSE(&file);
  if (w != 0) return -1;
  if (RECF_UPDATE(&file, name.raw(), QSEK_PAGE) != 0) return -1;
  is_open = true;
  return 0;
}

// The only place that writes ctl to an existing file. The file is closed even when that write
// fails, and a second call then returns 0 without trying again.
extern "C" int32_t END_QSEK() {
  if (!is_open) return 0;
  int32_t rc = RECF_SEEK(&file, 0);
  if (rc == 0) rc = RECF_WRITE(&file, &ctl);
  const int32_t c = RECF_CLOSE(&file);
  is_open = false;
  return rc != 0 || c != 0 ? -1 : 0;
}

extern "C" void GET_QSEK_CTL(QSEK_CTL* out) { std::memcpy(out, &ctl, sizeof ctl); }
// Replaces every entry and last_page in memory without checking them; END_QSEK stores the result.
extern "C" void PUT_QSEK_CTL(const QSEK_CTL* in) { std::memcpy(&ctl, in, sizeof ctl); }

extern "C" int32_t GET_QSEK_FORM(int32_t page_no, uint8_t* page) {
  // Page n is record n, because record 0 is the control record. A page number already given out
  // but not yet written can lie past the end and gives -1.
  if (!is_open || !page_ok(page_no) || page_no >= records_in_file()) return -1;
  if (RECF_SEEK(&file, page_no) != 0) return -1;
  return RECF_READ(&file, page) == 0 ? 0 : -1;
}

extern "C" int32_t PUT_QSEK_FORM(int32_t page_no, const uint8_t* page) {
  if (!is_open || !page_ok(page_no)) return -1;
  // A page past the end of the file goes to the end.
  const int32_t recs = records_in_file();
  if (RECF_SEEK(&file, page_no < recs ? page_no : recs) != 0) return -1;
  return RECF_WRITE(&file, page) == 0 ? 0 : -1;
}

// Hands out 1 to 120 in order and then -1. Deleting an entry does not lower last_page; its page
// stays with the slot instead.
extern "C" int32_t GET_QSEK_NEWPNO(int32_t* page_no) {
  if (ctl.last_page < 0 || ctl.last_page >= QSEK_ENTRIES) return -1;
  ctl.last_page = static_cast<int16_t>(ctl.last_page + 1);
  *page_no = ctl.last_page;
  return 0;
}

// Status 0 means found, -2 that the number is held by another kind of the same group, -1
// everything else.
extern "C" void GET_QSEK_1DATA(int32_t list_no, int32_t kind, QSEK_ENTRY* entry, int32_t* status) {
  const int i = find(list_no, kind);
  if (i >= 0) {
    std::memcpy(entry, &ctl.entry[i], sizeof *entry);
    *status = 0;
    return;
  }
  *status = list_no > 0 && kata_and_lst_chk(kind, list_no) != 0 ? -2 : -1;
}

extern "C" void PUT_QSEK_1DATA(int32_t list_no, const QSEK_ENTRY* entry, int32_t* status) {
  *status = -1;
  if (list_no <= 0 || list_no > 255) return;
  // An entry with the same number and kind is overwritten in place; otherwise the first free slot
  // is taken, and with all 120 in use the status stays -1.
  int i = find(list_no, entry->qsek_kind);
  if (i < 0) {
    for (int j = 0; j < QSEK_ENTRIES && i < 0; ++j)
      if (ctl.list_no[j] == 0) i = j;
  }
  if (i < 0) return;
  // The form page belongs to the slot, not to the caller's entry: the form_page passed in is
  // ignored. A slot that had page 5 before it was deleted keeps page 5 for its next entry, so no
  // new number is used up.
  const int16_t page = ctl.entry[i].form_page;
  ctl.entry[i] = *entry;
  ctl.entry[i].form_page = page;
  ctl.list_no[i] = static_cast<uint8_t>(list_no);
  *status = 0;
}

// Copies the whole table whatever the count, so the caller must provide QSEK_NAME_ROWS rows.
// Status -1 means no entry of the kind.
extern "C" void GET_QSEK_QNAME(int32_t kind, QSEK_NAME_ROW* names, int32_t* status) {
  const int32_t count = get_kata_max(kind);
  std::memcpy(names, name_table, sizeof name_table);
  *status = count == 0 ? -1 : 0;
}

extern "C" void PUT_QSEK_1FORM(int32_t list_no, int32_t kind, const uint8_t* page, int32_t* status) {
  *status = -1;
  const int i = find(list_no, kind);
  if (i < 0) return;
  int32_t no = ctl.entry[i].form_page;
  // An entry gets its page number on its first form; later forms overwrite the same page.
  if (!page_ok(no)) {
    if (GET_QSEK_NEWPNO(&no) != 0) return;
    ctl.entry[i].form_page = static_cast<int16_t>(no);
  }
  *status = PUT_QSEK_FORM(no, page);
}

extern "C" void GET_QSEK_1FORM(int32_t list_no, int32_t kind, uint8_t* page, int32_t* status) {
  *status = -1;
  const int i = find(list_no, kind);
  if (i < 0) return;
  *status = GET_QSEK_FORM(ctl.entry[i].form_page, page);
}

// Only the number is cleared. The entry's bytes and its form page stay in the slot until
// PUT_QSEK_1DATA takes it again.
extern "C" void DEL_QSEK_DATA(int32_t list_no, int32_t kind) {
  const int i = find(list_no, kind);
  if (i >= 0) ctl.list_no[i] = 0;
}

// Here the entry is named by its position, counted from 1, and not by its list number.
extern "C" void DEL_QSEK_CTL(int32_t i) {
  if (i >= 1 && i <= QSEK_ENTRIES) ctl.list_no[i - 1] = 0;
}

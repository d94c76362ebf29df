// The layout database of a result set: 512-byte pages, page 0 the
// directory (held in memory while open), one layout page per sheet (one
// held in memory at a time) and the pages of the attached figures, free
// pages on a list. Every page number read from the file is checked against
// the file and every list walk is bounded by its pages: a damaged file
// gives -1 and is not written.
#include <cstring>
#include <ctime>

#include "qcore/record.h"
#include "seikaset/seikaset.h"
#include "y4nubexd/y4nubexd.h"
#include "zkaku_internal.h"

namespace {

// One database is open at a time and its state is shared here. dir is the directory in memory, and
// layout is the sheet whose page is loaded_page, where 0 means that no sheet is loaded. Changes to
// both stay in memory: unload writes the layout, END_ZUKAKU_DB the directory.
RECFILE file{};
bool is_open = false;
ZKAKU_DIR dir{};
ZKAKU_LAYOUT layout{};
int32_t loaded_page = 0;

// Page 0 fails this test, so read_page and write_page can never touch the directory. ref_ok also
// accepts 0, which in a stored reference means "no page".
bool page_ok(int32_t p) { return p >= 1 && p <= dir.page_count; }
bool ref_ok(int32_t p) { return p == 0 || page_ok(p); }

bool read_page(int32_t p, void* buf) {
  return page_ok(p) && RECF_SEEK(&file, p) == 0 && RECF_READ(&file, buf) == 0;
}
bool write_page(int32_t p, const void* buf) {
  return page_ok(p) && RECF_SEEK(&file, p) == 0 && RECF_WRITE(&file, buf) == 0;
}

// The attached-figure lists of a layout page: where the count and the
// pages lie, and how many pages the list has room for.
struct FigList {
  size_t count_at;
  int32_t cap;
  size_t pages_at;
};
// The lists lie end to end in the record: kind 0 has 50 two-byte entries from byte 6, so it ends
// at 106, where the count of kind 1 stands. Any other kind gets the list at 150, which serves kind
// 3.
FigList list_of(int kind) {
  switch (kind) {
    case 0: return {4, 50, 6};
    case 1: return {106, 10, 108};
    case 2: return {128, 10, 130};
    default: return {150, 10, 152};
  }
}
int16_t get16(const ZKAKU_LAYOUT& l, size_t at) { return qor::ld_i16(reinterpret_cast<const uint8_t*>(&l) + at); }
void set16(ZKAKU_LAYOUT& l, size_t at, int32_t v) {
  qor::st_i16(reinterpret_cast<uint8_t*>(&l) + at, static_cast<int16_t>(v));
}
int32_t fig_count(const ZKAKU_LAYOUT& l, const FigList& f) { return get16(l, f.count_at); }
// Entries are numbered from 1: for kind 1, entry 3 is read at byte 108 + 2 * 2 = 112.
int32_t fig_page(const ZKAKU_LAYOUT& l, const FigList& f, int32_t i) { return get16(l, f.pages_at + 2 * (i - 1)); }

// Checks entries up to the capacity and not just up to the count, because DEL_ZUKAKU_INF frees
// every nonzero entry. A negative page number fails ref_ok too.
bool layout_ok(const ZKAKU_LAYOUT& l) {
  if (!ref_ok(l.locmap_page)) return false;
  for (int k = 0; k < 4; ++k) {
    const FigList f = list_of(k);
    if (fig_count(l, f) < 0 || fig_count(l, f) > f.cap) return false;
    for (int32_t i = 1; i <= f.cap; ++i)
      if (!ref_ok(fig_page(l, f, i))) return false;
  }
  return true;
}

// Needs the file open and dir already read, since it follows the free list through read_page.
// `pages` includes the directory, so a file of 3 pages allows a page_count of 2 at most. That
// bound is tested first because the later page checks rely on page_count.
bool dir_ok(int32_t pages) {
  if (dir.page_count < 0 || dir.page_count >= pages) return false;
  if (dir.sheet_count < 0 || dir.sheet_count > ZKAKU_SHEETS) return false;
  if (!ref_ok(dir.free_head) || !ref_ok(dir.lot_page)) return false;
  for (int32_t z = 0; z < ZKAKU_SHEETS; ++z)
    if (!ref_ok(dir.sheet_page[z])) return false;
  // The free list ends within as many steps as the file has pages.
  int32_t p = dir.free_head;
  // A list without a loop has at most page_count entries. With 3 pages, a fourth page still to
  // visit means that the list runs in a circle.
  for (int32_t steps = 0; p != 0; ++steps) {
    ZKAKU_LAYOUT f{};
    if (steps >= dir.page_count || !read_page(p, &f) || !ref_ok(f.page_link)) return false;
    p = f.page_link;
  }
  return true;
}

// Writes the loaded layout record back and unloads it.
void unload() {
  if (loaded_page != 0) write_page(loaded_page, &layout);
  loaded_page = 0;
}

// Answers a zeroed page, or 0 when none can be had. Freed pages are used before the file grows.
// The caller must store the number in the directory or in a layout, since nothing else records
// that the page is taken.
int32_t new_page() {
  ZKAKU_LAYOUT zero{};
  if (dir.free_head != 0) {
    ZKAKU_LAYOUT f{};
    const int32_t p = dir.free_head;
    // The link to the next free page has to be read before the page is cleared, or the rest of the
    // list would be lost.
    if (!read_page(p, &f) || !ref_ok(f.page_link)) return 0;
    dir.free_head = f.page_link;
    write_page(p, &zero);
    return p;
  }
  // Page numbers are stored as 16-bit signed values, so 32767 is the last one that fits.
  if (dir.page_count >= 32767) return 0;
  // The new page lies one past page_count, which write_page would refuse, so it is written
  // directly. The count goes up only after the write has worked.
  if (RECF_SEEK(&file, dir.page_count + 1) != 0 || RECF_WRITE(&file, &zero) != 0) return 0;
  return ++dir.page_count;
}

// Puts the page at the head of the free list, so the page freed last is reused first: freeing 7
// and then 4 makes new_page answer 4, then 7. The head moves only when the link is on file. The
// caller clears its own reference.
void free_page(int32_t p) {
  if (!page_ok(p)) return;
  ZKAKU_LAYOUT f{};
  f.page_link = dir.free_head;
  if (write_page(p, &f)) dir.free_head = static_cast<int16_t>(p);
}

// Loads the layout record of sheet z for a get (the sheet must exist) or a
// put (a page is made for a new sheet). 0, 201 or -1 (a damaged page).
int32_t load(int32_t z, bool put) {
  if (!is_open || z < 1 || z > ZKAKU_SHEETS) return ZKAKU_NO_SHEET;
  int32_t p = dir.sheet_page[z - 1];
  if (!put && (z > dir.sheet_count || p == 0)) return ZKAKU_NO_SHEET;
  if (p == 0) {
    // The sheet held so far must be written before its record in memory is replaced by the empty
    // one.
    unload();
    p = new_page();
    if (p == 0) return -1;
    dir.sheet_page[z - 1] = static_cast<int16_t>(p);
    // A new sheet may leave a gap: storing sheet 4 after sheet 1 makes the count 4, while sheets 2
    // and 3 have page 0 and a get answers 201 for them.
    if (z > dir.sheet_count) dir.sheet_count = static_cast<int16_t>(z);
    layout = ZKAKU_LAYOUT{};
    loaded_page = p;
    return 0;
  }
  if (p == loaded_page) return 0;
  unload();
  // Read into a local record first, so that `layout` only takes over a page that passed layout_ok.
  // After a failure no sheet is loaded and nothing is written back later.
  ZKAKU_LAYOUT l{};
  if (!read_page(p, &l) || !layout_ok(l)) return -1;
  layout = l;
  loaded_page = p;
  return 0;
}

// A figure page of the loaded layout: read into `data`, or written from it
// (a new page for an empty entry).
bool fig_read(int32_t p, uint8_t* data, size_t n) {
  // The data starts at byte 2 of the page, so n may be at most ZKAKU_PAGE - 2. fig_write keeps to
  // the same offset and leaves the unused bytes zero.
  uint8_t b[ZKAKU_PAGE] = {};
  if (!read_page(p, b)) return false;
  std::memcpy(data, b + 2, n);
  return true;
}
bool fig_write(int32_t p, const uint8_t* data, size_t n) {
  uint8_t b[ZKAKU_PAGE] = {};
  std::memcpy(b + 2, data, n);
  return write_page(p, b);
}

// Works on the sheet loaded last, as do fig_put and fig_del, so a call that loads a sheet must
// come first. An entry past the count or without a page gives ZKAKU_NO_SHEET.
void fig_get(int kind, int32_t i, uint8_t* data, size_t n, int32_t* status) {
  *status = ZKAKU_NO_SHEET;
  if (!is_open || loaded_page == 0) return;
  const FigList f = list_of(kind);
  if (i < 1 || i > fig_count(layout, f) || fig_page(layout, f, i) == 0) return;
  *status = fig_read(fig_page(layout, f, i), data, n) ? 0 : -1;
}

void fig_put(int kind, int32_t i, const uint8_t* data, size_t n, int32_t* status) {
  *status = ZKAKU_NO_SHEET;
  if (!is_open || loaded_page == 0) return;
  const FigList f = list_of(kind);
  if (i < 1 || i > f.cap) return;
  if (fig_page(layout, f, i) == 0) {
    const int32_t p = new_page();
    if (p == 0) {
      *status = -1;
      return;
    }
    // Only the layout in memory learns the new page number here; the figure page itself is written
    // at once, the layout at the next unload.
    set16(layout, f.pages_at + 2 * (i - 1), p);
  }
  // The count is the highest entry used, not the number of figures: a put to entry 3 of an empty
  // list makes it 3, with entries 1 and 2 empty.
  if (i > fig_count(layout, f)) set16(layout, f.count_at, i);
  *status = fig_write(fig_page(layout, f, i), data, n) ? 0 : -1;
}

void fig_del(int kind, int32_t i, int32_t* status) {
  *status = ZKAKU_NO_SHEET;
  if (!is_open || loaded_page == 0) return;
  const FigList f = list_of(kind);
  if (i < 1 || i > f.cap || fig_page(layout, f, i) == 0) return;
  free_page(fig_page(layout, f, i));
  set16(layout, f.pages_at + 2 * (i - 1), 0);
  // Empty entries at the end are dropped, those in between stay so that other figures keep their
  // numbers. With entries 1, 2 and 5, deleting 5 lowers the count to 2, while deleting 2 leaves it
  // at 5.
  int32_t count = fig_count(layout, f);
  while (count > 0 && fig_page(layout, f, count) == 0) --count;
  set16(layout, f.count_at, count);
  *status = 0;
}

}  // namespace

// Packs the date in decimal digits with the year counted from 1988: 5 March 2024 gives 36 * 10000
// + 300 + 5 = 360305.
int32_t seika_era_date(int32_t year, int32_t month, int32_t day) {
  return (year - 1988) * 10000 + month * 100 + day;
}

extern "C" void GET_RAN_DEF(ZKAKU_RANGAI* margin) {
  std::memset(margin, 0, sizeof *margin);
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  // std::tm counts years from 1900 and months from 0, hence the two corrections.
  margin->date = seika_era_date(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
  for (int32_t i = 0; i < 5; ++i) margin->sw[i] = 1;
}

extern "C" int32_t STT_ZUKAKU_DB(const uint8_t* name) {
  // A database still open is closed first, which writes its layout and directory back before dir
  // is reused.
  if (is_open) END_ZUKAKU_DB();
  loaded_page = 0;
  if (!L_FSTAT(name)) {
    // A missing file is made with just a directory page and closed again. It then passes through
    // the same opening and checks as an existing one: one page, page_count 0.
    std::memset(&dir, 0, sizeof dir);
    GET_RAN_DEF(&dir.margin_rec);
    if (RECF_REWRITE(&file, name, ZKAKU_PAGE) != 0) return -1;
    const int32_t w = RECF_WRITE(&file, &dir);
    if (RECF_CLOSE(&file) != 0 || w != 0) return -1;
  }
  const int32_t size = FILESIZE(name);
  if (size < ZKAKU_PAGE || size % ZKAKU_PAGE != 0) return -1;
  if (RECF_UPDATE(&file, name, ZKAKU_PAGE) != 0) return -1;
  if (RECF_SEEK(&file, 0) != 0 || RECF_READ(&file, &dir) != 0 || !dir_ok(size / ZKAKU_PAGE)) {
    RECF_CLOSE(&file);
    std::memset(&dir, 0, sizeof dir);
    return -1;
  }
  // Set only after the directory has been checked, so the calls that test is_open never work on a
  // rejected file.
  is_open = true;
  return 0;
}

extern "C" int32_t END_ZUKAKU_DB() {
  if (!is_open) return 0;
  // The loaded sheet must be written while the file is still open. The file is closed even when
  // writing the directory failed, and either failure gives -1.
  unload();
  int32_t rc = RECF_SEEK(&file, 0);
  if (rc == 0) rc = RECF_WRITE(&file, &dir);
  const int32_t c = RECF_CLOSE(&file);
  is_open = false;
  return rc != 0 || c != 0 ? -1 : 0;
}

// This is the highest sheet number in use, so a loop up to it must expect ZKAKU_NO_SHEET for gaps,
// as DSP_ZUKAKU_ALL does by skipping them.
extern "C" int16_t MAX_ZUKAKU_NO() { return is_open ? dir.sheet_count : 0; }

extern "C" void GET_ZUKAKU_INF(int32_t z, uint8_t* frame77, uint8_t* extra42, uint8_t* place50,
                               int32_t* status) {
  *status = load(z, false);
  if (*status != 0) return;
  std::memcpy(frame77, layout.sheet_frame, ZKAKU_FRAME);
  std::memcpy(extra42, layout.sheet_extra, ZKAKU_EXTRA);
  std::memcpy(place50, layout.sheet_place, ZKAKU_PLACE);
}

// Makes the sheet when it is new and leaves it loaded, so figure calls that follow apply to it.
// The GET and PUT calls for names load their sheet in the same way.
extern "C" void PUT_ZUKAKU_INF(int32_t z, const uint8_t* frame77, const uint8_t* extra42,
                               const uint8_t* place50, int32_t* status) {
  *status = load(z, true);
  if (*status != 0) return;
  std::memcpy(layout.sheet_frame, frame77, ZKAKU_FRAME);
  std::memcpy(layout.sheet_extra, extra42, ZKAKU_EXTRA);
  std::memcpy(layout.sheet_place, place50, ZKAKU_PLACE);
}

extern "C" void GET_ZKNAME_INF(int32_t z, uint8_t* name21, uint8_t* title61, int32_t* status) {
  *status = load(z, false);
  if (*status != 0) return;
  std::memcpy(name21, layout.sheet_name, sizeof layout.sheet_name);
  std::memcpy(title61, layout.sheet_title, sizeof layout.sheet_title);
}

extern "C" void PUT_ZKNAME_INF(int32_t z, const uint8_t* name21, const uint8_t* title61, int32_t* status) {
  *status = load(z, true);
  if (*status != 0) return;
  std::memcpy(layout.sheet_name, name21, sizeof layout.sheet_name);
  std::memcpy(layout.sheet_title, title61, sizeof layout.sheet_title);
}

extern "C" void DEL_ZUKAKU_INF(int32_t z, int32_t* status) {
  *status = ZKAKU_NO_SHEET;
  if (!is_open || z < 1 || z > ZKAKU_SHEETS || dir.sheet_page[z - 1] == 0) return;
  const int32_t p = dir.sheet_page[z - 1];
  ZKAKU_LAYOUT l{};
  if (p == loaded_page) {
    // The copy in memory may list figure pages that the page on file does not have yet.
    // loaded_page is cleared without a write, since a later unload would overwrite the free-list
    // link that free_page puts in this page.
    l = layout;
    loaded_page = 0;
  } else if (!read_page(p, &l) || !layout_ok(l)) {
    *status = -1;
    return;
  }
  if (l.locmap_page != 0) free_page(l.locmap_page);
  for (int k = 0; k < 4; ++k) {
    const FigList f = list_of(k);
    for (int32_t i = 1; i <= f.cap; ++i)
      if (fig_page(l, f, i) != 0) free_page(fig_page(l, f, i));
  }
  free_page(p);
  dir.sheet_page[z - 1] = 0;
  while (dir.sheet_count > 0 && dir.sheet_page[dir.sheet_count - 1] == 0) --dir.sheet_count;
  *status = 0;
}

// This call and those down to PUT_MONITER_INF use dir in memory and do not test is_open. Opening a
// database replaces what was put before, and END_ZUKAKU_DB writes what was put while it was open.
extern "C" void GET_YOUSHI_INF(uint8_t* paper102) { std::memcpy(paper102, dir.paper_rec, ZKAKU_PAPER); }
extern "C" void PUT_YOUSHI_INF(const uint8_t* paper102) { std::memcpy(dir.paper_rec, paper102, ZKAKU_PAPER); }
extern "C" void GET_AP_NAME_INF(uint8_t* name9) { std::memcpy(name9, dir.ap_name, sizeof dir.ap_name); }
extern "C" void PUT_AP_NAME_INF(const uint8_t* name9) { std::memcpy(dir.ap_name, name9, sizeof dir.ap_name); }
extern "C" void GET_RANGAI_INF(ZKAKU_RANGAI* margin) { *margin = dir.margin_rec; }
extern "C" void PUT_RANGAI_INF(const ZKAKU_RANGAI* margin) { dir.margin_rec = *margin; }
extern "C" void GET_MONITER_INF(int32_t* sheet) { *sheet = dir.shown_sheet; }
extern "C" void PUT_MONITER_INF(int32_t sheet) { dir.shown_sheet = static_cast<int16_t>(sheet); }

extern "C" void GET_CHIBAN_INF(int16_t* value, int32_t* status) {
  *status = ZKAKU_NO_SHEET;
  // The value belongs to the whole database, its page being named in the directory, so no sheet
  // has to be loaded. Until the first put there is no page and the status is ZKAKU_NO_SHEET.
  if (!is_open || dir.lot_page == 0) return;
  uint8_t b[2] = {};
  if (!fig_read(dir.lot_page, b, 2)) {
    *status = -1;
    return;
  }
  std::memcpy(value, b, 2);
  *status = 0;
}

extern "C" void PUT_CHIBAN_INF(int16_t value, int32_t* status) {
  *status = ZKAKU_NO_SHEET;
  if (!is_open) return;
  if (dir.lot_page == 0) {
    const int32_t p = new_page();
    if (p == 0) {
      *status = -1;
      return;
    }
    dir.lot_page = static_cast<int16_t>(p);
  }
  uint8_t b[2];
  std::memcpy(b, &value, 2);
  *status = fig_write(dir.lot_page, b, 2) ? 0 : -1;
}

extern "C" void STT_LAYOUT_INF(int32_t z, int32_t* status) { *status = load(z, false); }
// Writes the loaded sheet back; figure calls then answer ZKAKU_NO_SHEET until a sheet is loaded
// again.
extern "C" void END_LAYOUT_INF() {
  if (is_open) unload();
}

extern "C" void GET_SYOZAIZU_INF(uint8_t* data96, int32_t* status) {
  *status = ZKAKU_NO_SHEET;
  if (!is_open || loaded_page == 0 || layout.locmap_page == 0) return;
  *status = fig_read(layout.locmap_page, data96, ZKAKU_LOCMAP) ? 0 : -1;
}

extern "C" void PUT_SYOZAIZU_INF(const uint8_t* data96, int32_t* status) {
  *status = ZKAKU_NO_SHEET;
  if (!is_open || loaded_page == 0) return;
  // Each sheet has one such page, kept outside the four lists. A later put writes over the same
  // page.
  if (layout.locmap_page == 0) {
    const int32_t p = new_page();
    if (p == 0) {
      *status = -1;
      return;
    }
    layout.locmap_page = static_cast<int16_t>(p);
  }
  *status = fig_write(layout.locmap_page, data96, ZKAKU_LOCMAP) ? 0 : -1;
}

extern "C" void DEL_SYOZAIZU_INF(int32_t* status) {
  *status = ZKAKU_NO_SHEET;
  if (!is_open || loaded_page == 0 || layout.locmap_page == 0) return;
  free_page(layout.locmap_page);
  layout.locmap_page = 0;
  *status = 0;
}

// The first argument picks the list in list_of: 0 has room for 50 entries, 1 to 3 for 10 each. Get
// and put of a kind must pass the same size, ZKAKU_MAP for 0 and 1, ZKAKU_MARK for 2 and 3.
extern "C" void GET_KAKUDAIZU_INF(int32_t i, uint8_t* d, int32_t* s) { fig_get(0, i, d, ZKAKU_MAP, s); }
extern "C" void PUT_KAKUDAIZU_INF(int32_t i, const uint8_t* d, int32_t* s) { fig_put(0, i, d, ZKAKU_MAP, s); }
extern "C" void DEL_KAKUDAIZU_INF(int32_t i, int32_t* s) { fig_del(0, i, s); }
extern "C" void GET_BUNZOKUZU_INF(int32_t i, uint8_t* d, int32_t* s) { fig_get(1, i, d, ZKAKU_MAP, s); }
extern "C" void PUT_BUNZOKUZU_INF(int32_t i, const uint8_t* d, int32_t* s) { fig_put(1, i, d, ZKAKU_MAP, s); }
extern "C" void DEL_BUNZOKUZU_INF(int32_t i, int32_t* s) { fig_del(1, i, s); }
extern "C" void GET_HOUIMARK_INF(int32_t i, uint8_t* d, int32_t* s) { fig_get(2, i, d, ZKAKU_MARK, s); }
extern "C" void PUT_HOUIMARK_INF(int32_t i, const uint8_t* d, int32_t* s) { fig_put(2, i, d, ZKAKU_MARK, s); }
extern "C" void DEL_HOUIMARK_INF(int32_t i, int32_t* s) { fig_del(2, i, s); }
extern "C" void GET_TITLEBOX_INF(int32_t i, uint8_t* d, int32_t* s) { fig_get(3, i, d, ZKAKU_MARK, s); }
extern "C" void PUT_TITLEBOX_INF(int32_t i, const uint8_t* d, int32_t* s) { fig_put(3, i, d, ZKAKU_MARK, s); }
extern "C" void DEL_TITLEBOX_INF(int32_t i, int32_t* s) { fig_del(3, i, s); }

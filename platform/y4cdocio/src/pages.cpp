// Pages, the item list of the current page, and the items other than
// charts: texts, free cells, figures and inserted pictures.
#include <algorithm>
#include <cstring>

#include "items.h"
#include "qcore/text.h"

namespace qor::cda {

// Edits the page list and the items of the current page, other than the inside of charts. Items
// are named by an entry, with the kind in the low byte and the number in the high byte, and looked
// up in the current page alone, so the same entry can mean another item after the page changes.
// The editing calls share one order: find the document, check the arguments, open a Change, write
// to the page's own copy, commit. Checking first means that a refused call leaves no undo step and
// the revision as it was.
int32_t item_index(const Document& d, uint16_t entry) {
  const Page* p = d.current_page();
  if (!p || (entry & 0xFF) == 0) return -1;
  for (size_t i = 0; i < p->items.size(); ++i)
    if (p->items[i].entry() == entry) return int32_t(i);
  return -1;
}

// The pointer leads into the page as it is now. It is for reading; writes go through
// item_for_change().
const Item* item_of(const Document& d, uint16_t entry, uint8_t kind) {
  if ((entry & 0xFF) != kind) return nullptr;
  int32_t i = item_index(d, entry);
  return i < 0 ? nullptr : &d.current_page()->items[i];
}

Item* item_for_change(Document& d, uint16_t entry, uint8_t kind) {
  if ((entry & 0xFF) != kind) return nullptr;
  int32_t i = item_index(d, entry);
  if (i < 0) return nullptr;
  // The index found above still fits, because a copied page keeps the order of its items.
  return &d.page_for_change(d.state.current).items[i];
}

// Returns kCdaNotPlaced when the kind has no number left. `entry` may be null if the caller does
// not need it.
int32_t add_item(Document& d, Item item, uint16_t* entry) {
  const Page* p = d.current_page();
  if (!p) return kCdaNotFound;
  // The smallest number its kind does not use yet on the page.
  bool used[256] = {};
  for (const Item& it : p->items)
    if (it.kind == item.kind) used[it.number] = true;
  // Numbers begin at 1, as parse() refuses 0. With 1, 2 and 4 in use the new item gets 3, so the
  // number of a deleted item can come back.
  int n = 1;
  while (n <= kMaxItemsOfAKind && used[n]) ++n;
  if (n > kMaxItemsOfAKind) return kCdaNotPlaced;
  item.number = uint8_t(n);
  // Worked out before the item is moved away. Kind 2 with number 3 makes 0x0302.
  const uint16_t made = item.entry();
  Change c(d);
  d.page_for_change(d.state.current).items.push_back(std::move(item));
  c.commit();
  if (entry) *entry = made;
  return 0;
}

}  // namespace qor::cda

using namespace qor::cda;

namespace {

// A null text becomes an empty one through clip_text().
int32_t add_text_item(CdaDoc* doc, uint8_t kind, const CdaTextRec* rec, const char* text,
                      uint16_t* entry) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  if (!rec) return kCdaNotPlaced;
  Item it;
  it.kind = kind;
  it.text_rec = *rec;
  it.text = clip_text(text);
  return add_item(*d, std::move(it), entry);
}

// `rec` and `text` may each be null to skip that part. An entry of another kind gives
// kCdaBadPlace, just as a missing one does.
int32_t get_text_item(CdaDoc* doc, uint8_t kind, uint16_t entry, CdaTextRec* rec, char* text) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  const Item* it = item_of(*d, entry, kind);
  if (!it) return kCdaBadPlace;
  if (rec) *rec = it->text_rec;
  copy_text_out(it->text, text);
  return 0;
}

int32_t put_text_item(CdaDoc* doc, uint8_t kind, uint16_t entry, const CdaTextRec* rec,
                      const char* text) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  if (!rec || !item_of(*d, entry, kind)) return kCdaBadPlace;
  Change c(*d);
  // Fetched after the Change is made, so that the page is shared with the snapshot by then and the
  // write goes to a copy.
  Item* it = item_for_change(*d, entry, kind);
  it->text_rec = *rec;
  it->text = clip_text(text);
  c.commit();
  return 0;
}

}  // namespace

extern "C" {

int32_t CdaGetPageCount(CdaDoc* doc, int32_t* count) {
  Document* d = find(doc);
  if (!d || !count) return kCdaNotFound;
  *count = int32_t(d->state.pages.size());
  return 0;
}

int32_t CdaGetCurPage(CdaDoc* doc, int32_t* page) {
  Document* d = find(doc);
  if (!d || !page) return kCdaNotFound;
  *page = d->state.current;
  return 0;
}

// Turning to another page is not a Change: it makes no undo step and does not mark the document as
// modified. The page number is still part of the State, so snapshots and saved files carry it.
int32_t CdaPutCurPage(CdaDoc* doc, int32_t page) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  if (page < 1 || page > int32_t(d->state.pages.size())) return kCdaNotFound;
  d->state.current = page;
  return 0;
}

int32_t CdaInsertPage(CdaDoc* doc, int32_t where) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  if (where != 0 && where != 1) return kCdaNotPlaced;
  int32_t n = int32_t(d->state.pages.size());
  if (n >= kMaxPages) return kCdaNotPlaced;
  Change c(*d);
  // `where` is 0 for before the current page and 1 for after it. With page 3 current the new page
  // becomes 3 or 4. In an empty document both give page 1. The new page becomes the current one.
  int32_t at = n == 0 ? 1 : d->state.current + where;
  d->state.pages.insert(d->state.pages.begin() + (at - 1), std::make_shared<Page>());
  d->state.current = at;
  c.commit();
  return 0;
}

int32_t CdaDeletePage(CdaDoc* doc) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  if (!d->current_page()) return kCdaNotFound;
  Change c(*d);
  d->state.pages.erase(d->state.pages.begin() + (d->state.current - 1));
  // The page after the deleted one takes its place. Deleting page 3 of 3 leaves page 2 current,
  // and deleting the single page leaves 0.
  d->state.current = std::min(d->state.current, int32_t(d->state.pages.size()));
  c.commit();
  return 0;
}

// `to` is the place the page has after the move. From 1 to 3 turns A B C D into B C A D.
int32_t CdaMovePage(CdaDoc* doc, int32_t from, int32_t to) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  int32_t n = int32_t(d->state.pages.size());
  if (from < 1 || from > n || to < 1 || to > n) return kCdaNotFound;
  if (from == to) return 0;
  Change c(*d);
  auto& pages = d->state.pages;
  std::shared_ptr<Page> p = pages[from - 1];
  pages.erase(pages.begin() + (from - 1));
  pages.insert(pages.begin() + (to - 1), std::move(p));
  // The current page keeps showing the same page.
  int32_t& cur = d->state.current;
  // Pages between the two places shift by one. Moving 1 to 3 with page 2 current makes it 1;
  // moving 4 to 2 with page 2 current makes it 3.
  if (cur == from) cur = to;
  else if (from < cur && cur <= to) --cur;
  else if (to <= cur && cur < from) ++cur;
  c.commit();
  return 0;
}

int32_t CdaConcatDoc(CdaDoc* doc, CdaDoc* other) {
  Document* d = find(doc);
  Document* o = find(other);
  if (!d || !o) return kCdaNotFound;
  if (o->state.pages.empty()) return 0;
  if (d->state.pages.size() + o->state.pages.size() > size_t(kMaxPages)) return kCdaNotPlaced;
  Change c(*d);
  // The pages are shared until either document changes them.
  std::vector<std::shared_ptr<Page>> add = o->state.pages;
  d->state.pages.insert(d->state.pages.end(), add.begin(), add.end());
  // A document that had no pages now shows its first; otherwise the current page stays.
  if (d->state.current == 0) d->state.current = 1;
  c.commit();
  return 0;
}

int32_t CdaGetPageDataCount(CdaDoc* doc, int32_t* count) {
  Document* d = find(doc);
  if (!d || !count) return kCdaNotFound;
  const Page* p = d->current_page();
  if (!p) return kCdaNotFound;
  *count = int32_t(p->items.size());
  return 0;
}

// The index counts from 1 in list order, which is also the order in the file.
int32_t CdaGetPageData(CdaDoc* doc, int32_t index, uint16_t* entry) {
  Document* d = find(doc);
  if (!d || !entry) return kCdaNotFound;
  const Page* p = d->current_page();
  if (!p) return kCdaNotFound;
  if (index < 1 || index > int32_t(p->items.size())) return kCdaBadPlace;
  *entry = p->items[index - 1].entry();
  return 0;
}

// Walks the list: an entry with a zero low byte starts at the first item, and each call replaces
// the entry with the next one. At the end it gives kCdaNotFound and leaves the entry alone. An
// entry deleted in the meantime gives kCdaBadPlace, so take the next entry before deleting one.
int32_t CdaNextPageData(CdaDoc* doc, uint16_t* entry) {
  Document* d = find(doc);
  if (!d || !entry) return kCdaNotFound;
  const Page* p = d->current_page();
  if (!p) return kCdaNotFound;
  size_t next = 0;
  if ((*entry & 0xFF) != 0) {
    int32_t i = item_index(*d, *entry);
    if (i < 0) return kCdaBadPlace;
    next = size_t(i) + 1;
  }
  if (next >= p->items.size()) return kCdaNotFound;
  *entry = p->items[next].entry();
  return 0;
}

int32_t CdaDeletePageData(CdaDoc* doc, uint16_t entry) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  int32_t i = item_index(*d, entry);
  if (i < 0) return kCdaBadPlace;
  Change c(*d);
  auto& items = d->page_for_change(d->state.current).items;
  items.erase(items.begin() + i);
  c.commit();
  return 0;
}

int32_t CdaMoveBottomPageData(CdaDoc* doc, uint16_t entry) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  int32_t i = item_index(*d, entry);
  if (i < 0) return kCdaBadPlace;
  // Already last: no step is filed and the revision stays.
  if (size_t(i) + 1 == d->current_page()->items.size()) return 0;
  Change c(*d);
  auto& items = d->page_for_change(d->state.current).items;
  // Moves the item to the end and keeps the order of the others: with i = 1, A B C D becomes A C D
  // B.
  std::rotate(items.begin() + i, items.begin() + i + 1, items.end());
  c.commit();
  return 0;
}

int32_t CdaMoveTopPageData(CdaDoc* doc, uint16_t entry) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  int32_t i = item_index(*d, entry);
  if (i < 0) return kCdaBadPlace;
  if (i == 0) return 0;
  Change c(*d);
  auto& items = d->page_for_change(d->state.current).items;
  // The same towards the front: with i = 2, A B C D becomes C A B D.
  std::rotate(items.begin(), items.begin() + i, items.begin() + i + 1);
  c.commit();
  return 0;
}

int32_t CdaAddText(CdaDoc* doc, const CdaTextRec* rec, const char* text, uint16_t* entry) {
  return add_text_item(doc, kCdaText, rec, text, entry);
}
int32_t CdaGetText(CdaDoc* doc, uint16_t entry, CdaTextRec* rec, char* text) {
  return get_text_item(doc, kCdaText, entry, rec, text);
}
int32_t CdaPutText(CdaDoc* doc, uint16_t entry, const CdaTextRec* rec, const char* text) {
  return put_text_item(doc, kCdaText, entry, rec, text);
}
int32_t CdaAddFreCell(CdaDoc* doc, const CdaTextRec* rec, const char* text, uint16_t* entry) {
  return add_text_item(doc, kCdaFreeCell, rec, text, entry);
}
int32_t CdaGetFreCell(CdaDoc* doc, uint16_t entry, CdaTextRec* rec, char* text) {
  return get_text_item(doc, kCdaFreeCell, entry, rec, text);
}
int32_t CdaPutFreCell(CdaDoc* doc, uint16_t entry, const CdaTextRec* rec, const char* text) {
  return put_text_item(doc, kCdaFreeCell, entry, rec, text);
}

// The record is stored as given; its fields are not checked here.
int32_t CdaAddFigure(CdaDoc* doc, const CdaFigureRec* rec, uint16_t* entry) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  if (!rec) return kCdaNotPlaced;
  Item it;
  it.kind = kCdaFigure;
  it.figure = *rec;
  return add_item(*d, std::move(it), entry);
}

// With a null `rec` this just tells whether the figure exists.
int32_t CdaGetFigure(CdaDoc* doc, uint16_t entry, CdaFigureRec* rec) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  const Item* it = item_of(*d, entry, kCdaFigure);
  if (!it) return kCdaBadPlace;
  if (rec) *rec = it->figure;
  return 0;
}

int32_t CdaPutFigure(CdaDoc* doc, uint16_t entry, const CdaFigureRec* rec) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  if (!rec || !item_of(*d, entry, kCdaFigure)) return kCdaBadPlace;
  Change c(*d);
  item_for_change(*d, entry, kCdaFigure)->figure = *rec;
  c.commit();
  return 0;
}

// Keeps the path as text, cut to 255 bytes; the picture file itself is not opened here.
int32_t CdaAddInsFigure(CdaDoc* doc, const CdaInsFigureRec* rec, const char* path,
                        uint16_t* entry) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  if (!rec) return kCdaNotPlaced;
  Item it;
  it.kind = kCdaPicture;
  it.picture = *rec;
  it.text = clip_text(path);
  return add_item(*d, std::move(it), entry);
}

// `path` needs room for 256 bytes, as copy_text_out() adds a terminator.
int32_t CdaGetInsFigure(CdaDoc* doc, uint16_t entry, CdaInsFigureRec* rec, char* path) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  const Item* it = item_of(*d, entry, kCdaPicture);
  if (!it) return kCdaBadPlace;
  if (rec) *rec = it->picture;
  copy_text_out(it->text, path);
  return 0;
}

// Replaces the record alone; the path given when the picture was added stays.
int32_t CdaPutInsFigure(CdaDoc* doc, uint16_t entry, const CdaInsFigureRec* rec) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  if (!rec || !item_of(*d, entry, kCdaPicture)) return kCdaBadPlace;
  Change c(*d);
  item_for_change(*d, entry, kCdaPicture)->picture = *rec;
  c.commit();
  return 0;
}

}  // extern "C"

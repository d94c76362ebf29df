// Page items as document images of one page (the private sheet
// clipboard's page items).
#include "y4cdocio/item_image.h"

#include "items.h"

namespace qor::cda {

namespace {

// Carries single items between documents as serialised one-page documents. item_image() wraps a
// copy of one item in a fresh State and serialises it; add_item_image() parses such an image,
// shifts its items by an offset and adds them to the current page through add_item().
void move_item(Item& it, int32_t dx, int32_t dy) {
  switch (it.kind) {
    case kCdaChart:
      it.chart->left += dx;
      it.chart->top += dy;
      break;
    case kCdaText:
    case kCdaFreeCell:
      it.text_rec.left += dx, it.text_rec.right += dx;
      it.text_rec.top += dy, it.text_rec.bottom += dy;
      break;
    case kCdaFigure:
      // A circle keeps its radius in x2.
      it.figure.x1 += dx, it.figure.y1 += dy;
      if (it.figure.kind != 3) it.figure.x2 += dx, it.figure.y2 += dy;
      break;
    case kCdaPicture:
      it.picture.left += dx, it.picture.right += dx;
      it.picture.top += dy, it.picture.bottom += dy;
      break;
  }
}

}  // namespace

int32_t item_image(CdaDoc* doc, uint16_t entry, std::string& out) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  const int32_t i = item_index(*d, entry);
  if (i < 0) return kCdaNotFound;
  State s;
  s.info = d->state.info;
  auto page = std::make_shared<Page>();
  // The copy shares its chart with the document, which is fine here because serialise() just reads
  // it.
  page->items.push_back(d->current_page()->items[size_t(i)]);
  s.pages.push_back(std::move(page));
  s.current = 1;
  out = serialise(s);
  return 0;
}

// Items get new numbers from add_item(), so those in the image need not be free on the page.
// Outside an undo block each item becomes a step of its own.
int32_t add_item_image(CdaDoc* doc, const uint8_t* data, size_t size, int32_t dx, int32_t dy) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  if (!d->current_page()) return kCdaNotFound;
  State s;
  if (!data) return kCdaBadData;
  if (int32_t rc = parse(data, size, s); rc != 0) return rc;
  if (s.pages.size() != 1) return kCdaBadData;
  for (Item it : s.pages[0]->items) {
    // Shifts charts in place; they belong to the State just parsed, not to the document.
    move_item(it, dx, dy);
    if (int32_t rc = add_item(*d, std::move(it), nullptr); rc != 0) return rc;
  }
  return 0;
}

}  // namespace qor::cda

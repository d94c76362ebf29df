// Items of the current page by their entry.
#pragma once

#include "model.h"

namespace qor::cda {

// Index of the entry in the current page's list, or -1.
int32_t item_index(const Document& d, uint16_t entry);
// The item of that entry when it is of `kind`, else null.
const Item* item_of(const Document& d, uint16_t entry, uint8_t kind);
// The same for changing (the page's own copy); call inside a Change.
Item* item_for_change(Document& d, uint16_t entry, uint8_t kind);
// Adds the item at the end of the current page's list under the smallest
// number its kind does not use there.
int32_t add_item(Document& d, Item item, uint16_t* entry);

}  // namespace qor::cda

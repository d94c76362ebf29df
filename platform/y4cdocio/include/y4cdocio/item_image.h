// Page items as bytes, for the private sheet clipboard: one item of the
// current page written in the document file format (a document of one
// page holding that item), and the items of such images added to the
// current page of another document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "y4cdocio/records.h"

namespace qor::cda {

// The image of the item `entry` of the current page: 0, or kCdaNotFound
// when the document, page or item is not there.
int32_t item_image(CdaDoc* doc, uint16_t entry, std::string& out);

// Adds the items of an image to the end of the current page, moved by
// (dx, dy) in 0.1 mm, under the smallest free numbers of their kinds (an
// undo block of the caller makes them one step). 0; kCdaBadData or kCdaNewerVersion for an image that does
// not hold up (nothing added); kCdaNotFound without a current page;
// kCdaNotPlaced when a kind has no free number left (the items before it
// stay added).
int32_t add_item_image(CdaDoc* doc, const uint8_t* data, size_t size, int32_t dx, int32_t dy);

}  // namespace qor::cda

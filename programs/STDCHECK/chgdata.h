// CHGDATA: the attribute change of picked elements. The elements of one
// pick (a single element, the members of a set, or every element of an
// area pick) that pass the user's attribute filter get the given layer,
// colour, line width and line kind; the paint colour follows the colour.
#pragma once

#include <cstdint>

// The command's own, apart from the attribute change of other commands.
namespace stdcheck {

// `element` is the first picked element (-1: none); `mode` 2 is an area
// pick whose further elements come from the pick list. Each value -1
// keeps the element's own. One call is at most one undo step; `changed`
// tells whether any element was rewritten.
void CHANGE_ATTRIB_DB(uint8_t* dbcb, int32_t element, int32_t mode, int32_t layer, int32_t colour,
                      int32_t width, int32_t line_kind, bool* changed);

}  // namespace stdcheck

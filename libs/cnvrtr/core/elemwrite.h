// Elements that the readers append to a drawing through the element
// cursor, with the drawing's refusals noted.
//
// A put answers 0 (written in place) or 2 (appended), and the skip that
// closes a written element 0 (on the next element) or 1 (at the end). Any
// other answer is a drawing that refused the element (it has no room left
// for it): the call notes the refusal, and a reader that sees one stops and
// answers its error, so nothing is lost without a word.
#pragma once

#include <cstdint>

namespace cnvrtr {

// DB_PUT of `count` bytes at the cursor; its answer.
uint8_t put_element_data(uint8_t* dbcb, const void* data, int16_t count);
// DB_SKP that closes the element just written; its answer.
uint8_t close_element(uint8_t* dbcb);
// Whether a put or close was refused since the last clear (the readers
// clear it at the start of each run).
bool element_refused();
void clear_element_refused();

}  // namespace cnvrtr

/*
 * Wraps DB_PUT and DB_SKP around one shared flag: a later good answer does not reset a noted
 * refusal, so it holds until it is cleared.
 */
#include "core/elemwrite.h"

#include "y4dbcal/y4dbcal.h"

namespace cnvrtr {

namespace {

bool g_refused = false;

}  // namespace

uint8_t put_element_data(uint8_t* dbcb, const void* data, int16_t count) {
  const uint8_t r = ::DB_PUT(dbcb, data, count);
  if (r != 0 && r != 2) g_refused = true;
  return r;
}

uint8_t close_element(uint8_t* dbcb) {
  const uint8_t r = ::DB_SKP(dbcb);
  if (r != 0 && r != 1) g_refused = true;
  return r;
}

bool element_refused() { return g_refused; }
void clear_element_refused() { g_refused = false; }

}  // namespace cnvrtr
